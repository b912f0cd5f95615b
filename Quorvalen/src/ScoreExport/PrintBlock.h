#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace qv {

/// A laid-out piece of a printed page: its size in points and how it paints itself with
/// its top-left corner at the painter's origin. The same block is measured for the
/// pagination and drawn on the page, so the heights used are the heights drawn.
/// [main thread]
struct PrintBlock {
    QSizeF size;
    std::function<void(QPainter&)> paint;

    double height() const { return size.height(); }

    /// An empty strip.
    static PrintBlock space(double width, double height);
    /// Text wrapped at `width`; its height follows the text.
    static PrintBlock text(const QString& text, const QFont& font, const QColor& color, double width);
    /// Blocks one below the other, left-aligned, `spacing` apart; as wide as the widest
    /// or `width` when that is larger.
    static PrintBlock stack(std::vector<PrintBlock> blocks, double spacing, double width = 0);
    /// The block with its height forced (top-aligned; what reaches below is still drawn).
    PrintBlock withHeight(double height) const;
    /// The block drawn at `factor` of its size.
    PrintBlock scaled(double factor) const;
};

/// The interface font at a size in points and a weight.
QFont printFont(double size, QFont::Weight weight, bool italic = false);
/// The desktop's own text font at `size` points, for texts set apart from the interface's.
QFont printSystemFont(double size, bool italic = false);
/// The opaque sRGB grey of a white level.
QColor printGrey(double white);

} // namespace qv
