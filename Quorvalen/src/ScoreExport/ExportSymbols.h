#pragma once

namespace qv {

/// Adds the symbols of the export controls to the interface's symbol table: four
/// formats ("doc.richtext", "pianokeys", "text.alignleft", "doc.text"; the fifth,
/// "music.note.list", is the design's own), "square.and.arrow.up" and
/// "arrow.turn.down.right". Once is enough;
/// later calls change nothing. [main thread]
void registerExportSymbols();

} // namespace qv
