/*
 * Registers the editor's symbols by name, each as a function that draws into whatever box it is
 * given. Points are written as fractions of the box, from 0 to 1 with y growing downwards, and
 * SymbolStrokes turns them into strokes and filled shapes. The stroke weight s is a fraction too,
 * so a symbol keeps its proportions at different sizes.
 */
#include "ScoreWidgets/EditorSymbols.h"

#include "ScoreWidgets/SymbolStrokes.h"

#include "QuorvalenDesign/Symbols.h"

namespace qv {

using SymbolStrokes::fill;
using SymbolStrokes::lines;

void registerEditorSymbols()
{
    // The first symbol added below stands for the whole set: once it is in the table, a repeated
    // call adds nothing. It must therefore stay among the symbols registered here.
    if (Symbols::has("backward.end.fill"))
        return;
    // The bar at 0.2 is drawn heavier than the usual stroke to hold its own beside the filled
    // triangle, whose tip stops at 0.3.
    Symbols::add("backward.end.fill", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s * 1.4, {{{0.2, 0.2}, {0.2, 0.8}}});
        fill(p, b, c, {{0.3, 0.5}, {0.82, 0.18}, {0.82, 0.82}});
    });
    // The turn is made of straight pieces with cut corners; the arrowhead's tip at 0.16 lies just
    // beyond the shaft's end at 0.18.
    Symbols::add("arrow.uturn.backward", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s,
              {{{0.18, 0.38}, {0.66, 0.38}, {0.84, 0.52}, {0.84, 0.66}, {0.66, 0.82}, {0.4, 0.82}},
               {{0.36, 0.18}, {0.16, 0.38}, {0.36, 0.58}}});
    });
    Symbols::add("trash", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s,
              {{{0.14, 0.24}, {0.86, 0.24}},
               {{0.38, 0.24}, {0.38, 0.1}, {0.62, 0.1}, {0.62, 0.24}},
               {{0.22, 0.24}, {0.28, 0.9}, {0.72, 0.9}, {0.78, 0.24}},
               {{0.42, 0.4}, {0.42, 0.74}},
               {{0.58, 0.4}, {0.58, 0.74}}});
    });
    Symbols::add("arrow.left.to.line", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s,
              {{{0.14, 0.18}, {0.14, 0.82}},
               {{0.86, 0.5}, {0.28, 0.5}},
               {{0.5, 0.28}, {0.28, 0.5}, {0.5, 0.72}}});
    });
    // The outline ends on the point it started from, which closes it; the same holds for the
    // framed symbols further down.
    Symbols::add("delete.left", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s,
              {{{0.34, 0.2}, {0.9, 0.2}, {0.9, 0.8}, {0.34, 0.8}, {0.08, 0.5}, {0.34, 0.2}},
               {{0.48, 0.36}, {0.74, 0.64}},
               {{0.74, 0.36}, {0.48, 0.64}}});
    });
    Symbols::add("guitars", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        // A bass: a round body and a long neck with its head.
        p.setPen(QPen(c, s * b.width()));
        // Without this, a brush left on the painter would fill the body. The pen above is scaled
        // by hand, since the ellipse is drawn directly: s of 0.08 in a box 20 wide gives a pen 1.6
        // wide.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(SymbolStrokes::at(b, {0.1, 0.52}), SymbolStrokes::at(b, {0.48, 0.9})));
        lines(p, b, c, s, {{{0.36, 0.64}, {0.84, 0.16}}, {{0.78, 0.1}, {0.92, 0.24}}});
    });
    Symbols::add("text.quote", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        // Two opening quotation marks.
        lines(p, b, c, s * 1.4,
              {{{0.4, 0.22}, {0.22, 0.5}, {0.22, 0.62}}, {{0.78, 0.22}, {0.6, 0.5}, {0.6, 0.62}}});
    });
    // The frame is 0.84 wide, so each third is 0.28: the dividers stand at 0.08 + 0.28 = 0.36 and
    // at 0.64.
    Symbols::add("rectangle.split.3x1", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s,
              {{{0.08, 0.26}, {0.92, 0.26}, {0.92, 0.74}, {0.08, 0.74}, {0.08, 0.26}},
               {{0.36, 0.26}, {0.36, 0.74}},
               {{0.64, 0.26}, {0.64, 0.74}}});
    });
    Symbols::add("chevron.right.to.line", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s, {{{0.3, 0.14}, {0.62, 0.5}, {0.3, 0.86}}, {{0.82, 0.14}, {0.82, 0.86}}});
    });
    // The dividers at 0.37 and 0.63 leave cells of 0.25, 0.26 and 0.25, symmetric about the
    // middle.
    Symbols::add("square.grid.3x3", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        // A chord chart: three rows of three bars.
        lines(p, b, c, s,
              {{{0.12, 0.12}, {0.88, 0.12}, {0.88, 0.88}, {0.12, 0.88}, {0.12, 0.12}},
               {{0.37, 0.12}, {0.37, 0.88}},
               {{0.63, 0.12}, {0.63, 0.88}},
               {{0.12, 0.37}, {0.88, 0.37}},
               {{0.12, 0.63}, {0.88, 0.63}}});
    });
}

} // namespace qv
