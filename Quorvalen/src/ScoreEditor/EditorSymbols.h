#pragma once

namespace qv {

// Adds the symbols of the editor's bar to the shared table (once). [main thread]
void registerEditorSymbols();

} // namespace qv
