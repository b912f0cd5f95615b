/*
 * Registers an up-right arrow, drawn as a diagonal shaft and a bent head, and returns early once a
 * symbol of that name exists.
 */
#include "ScorePickers/PickerSymbols.h"

#include "ScoreWidgets/SymbolStrokes.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

namespace qv {

void registerPickerSymbols()
{
    if (Symbols::has("arrow.up.right"))
        return;
    Symbols::add("arrow.up.right", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        SymbolStrokes::lines(p, b, c, s, {{{0.2, 0.8}, {0.8, 0.2}}, {{0.36, 0.2}, {0.8, 0.2}, {0.8, 0.64}}});
    });
}

} // namespace qv
