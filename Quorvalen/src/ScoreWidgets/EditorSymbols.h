#pragma once

namespace qv {

// Adds the symbols of the editor's header rows to the shared table (once). [main thread]
void registerEditorSymbols();

} // namespace qv
