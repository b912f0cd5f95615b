/*
 * Adds the export symbols to the shared symbol table as functions that draw them on demand. Shapes
 * are given in fractions of the box they are drawn in, so they scale with the size asked for. The
 * two document symbols share the page outline and differ in what is drawn on it.
 */
#include "ScoreExport/ExportSymbols.h"

#include "ScoreWidgets/SymbolStrokes.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

namespace qv {

namespace {

using SymbolStrokes::at;
using SymbolStrokes::lines;

/// A sheet with a folded corner.
void page(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    // The first stroke is the outline with the corner cut off, the second the fold, whose inner
    // corner lies at (0.62, 0.22).
    lines(p, box, color, stroke,
          {{{0.62, 0.04}, {0.2, 0.04}, {0.2, 0.96}, {0.8, 0.96}, {0.8, 0.22}, {0.62, 0.04}},
           {{0.62, 0.04}, {0.62, 0.22}, {0.8, 0.22}}});
}

} // namespace

void registerExportSymbols()
{
    // One name stands for the whole set: if it is present, none of the symbols below are added.
    if (Symbols::has("doc.text"))
        return;
    Symbols::add("doc.text", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        page(p, b, c, s);
        lines(p, b, c, s,
              {{{0.32, 0.45}, {0.68, 0.45}}, {{0.32, 0.6}, {0.68, 0.6}}, {{0.32, 0.75}, {0.56, 0.75}}});
    });
    Symbols::add("doc.richtext", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        page(p, b, c, s);
        p.fillRect(QRectF(at(b, {0.32, 0.4}), at(b, {0.5, 0.58})), c);
        lines(p, b, c, s,
              {{{0.56, 0.45}, {0.68, 0.45}}, {{0.56, 0.55}, {0.68, 0.55}}, {{0.32, 0.75}, {0.68, 0.75}}});
    });
    Symbols::add("pianokeys", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s,
              {{{0.08, 0.14}, {0.92, 0.14}, {0.92, 0.9}, {0.08, 0.9}, {0.08, 0.14}},
               {{0.36, 0.56}, {0.36, 0.9}},
               {{0.64, 0.56}, {0.64, 0.9}}});
        // The filled keys end at 0.56, where the dividing lines begin, and each is centred on its
        // line: 0.28 to 0.44 around 0.36.
        p.fillRect(QRectF(at(b, {0.28, 0.14}), at(b, {0.44, 0.56})), c);
        p.fillRect(QRectF(at(b, {0.56, 0.14}), at(b, {0.72, 0.56})), c);
    });
    Symbols::add("square.and.arrow.up", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s,
              {{{0.34, 0.4}, {0.16, 0.4}, {0.16, 0.96}, {0.84, 0.96}, {0.84, 0.4}, {0.66, 0.4}},
               {{0.5, 0.64}, {0.5, 0.04}},
               {{0.32, 0.2}, {0.5, 0.03}, {0.68, 0.2}}});
    });
    Symbols::add("arrow.turn.down.right", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s, {{{0.2, 0.1}, {0.2, 0.7}, {0.88, 0.7}}, {{0.66, 0.48}, {0.9, 0.7}, {0.66, 0.92}}});
    });
}

} // namespace qv
