#pragma once

namespace qv {

// Adds the symbols of the reader's row and of the sections window to the shared table
// (once): the editor's header symbols, "pencil", "line.3.horizontal" and "drum".
// [main thread]
void registerSectionsSymbols();

} // namespace qv
