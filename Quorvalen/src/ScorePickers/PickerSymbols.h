#pragma once

namespace qv {

// The symbols the pickers draw that no other screen registers. [main thread]
void registerPickerSymbols();

} // namespace qv
