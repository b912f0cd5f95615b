/*
 * Fills the shared symbol table with the stroke-drawn symbols of the sections views. The editor's
 * symbols are registered first, and a name already in the table keeps its drawing, so repeated
 * calls add nothing here.
 */
#include "ScoreSections/SectionsSymbols.h"

#include "ScoreWidgets/EditorSymbols.h"
#include "ScoreWidgets/SymbolStrokes.h"

#include "QuorvalenDesign/Symbols.h"

namespace qv {

void registerSectionsSymbols()
{
    registerEditorSymbols();
    using SymbolStrokes::lines;
    if (!Symbols::has("pencil"))
        Symbols::add("pencil", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
            lines(p, b, c, s,
                  {{{0.7, 0.1}, {0.9, 0.3}, {0.32, 0.88}, {0.1, 0.9}, {0.12, 0.68}, {0.7, 0.1}},
                   {{0.58, 0.22}, {0.78, 0.42}}});
        });
    if (!Symbols::has("line.3.horizontal"))
        Symbols::add("line.3.horizontal", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
            lines(p, b, c, s,
                  {{{0.1, 0.22}, {0.9, 0.22}}, {{0.1, 0.5}, {0.9, 0.5}}, {{0.1, 0.78}, {0.9, 0.78}}});
        });
    // The early return works because "drum" comes last: a symbol added below it would be left out
    // whenever "drum" is already present.
    if (Symbols::has("drum"))
        return;
    Symbols::add("drum", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s,
              {{{0.12, 0.42}, {0.12, 0.78}, {0.5, 0.9}, {0.88, 0.78}, {0.88, 0.42}},
               {{0.12, 0.42}, {0.5, 0.3}, {0.88, 0.42}, {0.5, 0.54}, {0.12, 0.42}},
               {{0.3, 0.1}, {0.46, 0.4}},
               {{0.74, 0.1}, {0.56, 0.4}}});
    });
}

} // namespace qv
