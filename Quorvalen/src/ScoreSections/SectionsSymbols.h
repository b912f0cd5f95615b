#pragma once

namespace qv {

// Adds the symbols of the reader's row and of the sections window to the shared table
// (once): the editor's header symbols, "pencil", "drum", "arrow.up" and "arrow.down".
// [main thread]
void registerSectionsSymbols();

} // namespace qv
