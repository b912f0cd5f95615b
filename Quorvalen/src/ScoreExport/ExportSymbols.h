#pragma once

namespace qv {

/// Adds the symbols of the export controls to the interface's symbol table: the five
/// formats ("music.note.list", "doc.richtext", "pianokeys", "text.alignleft",
/// "doc.text"), "square.and.arrow.up" and "arrow.turn.down.right". Once is enough;
/// later calls change nothing. [main thread]
void registerExportSymbols();

} // namespace qv
