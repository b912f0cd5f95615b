#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>

#include <functional>
#include <string>
#include <string_view>

class QPainter;

namespace qv {

// The interface's symbols, named as the design names them ("power",
// "chevron.down", "magnifyingglass", "xmark.circle.fill", "plus", "minus",
// "checkmark", ...), drawn by our own painters from one table.
//
// [main thread]
namespace Symbols {

// Draws one symbol into `box` (a square whose side is the symbol's point size).
// `stroke` is the line width in units of that side.
using Painter = std::function<void(QPainter& painter, const QRectF& box, const QColor& color, double stroke)>;

bool has(std::string_view name);
// Adds a symbol to the table or replaces one.
void add(const std::string& name, Painter painter);
// Paints the symbol `name` at `size` points centred on `center`, with the stroke
// of the given weight. Unknown names draw nothing.
void paint(QPainter& painter, std::string_view name, QPointF center, double size, const QColor& color,
           QFont::Weight weight = QFont::Normal);
// The symbol drawn in the middle of a transparent square `side` points wide, with a margin
// for its strokes, at the screen's pixel ratio: for icons of menus and tabs.
QPixmap pixmap(std::string_view name, int side, const QColor& color, qreal ratio);

} // namespace Symbols

} // namespace qv
