/*
 * Composes printed content from blocks that pair a size with a painting function. Measuring
 * happens when a block is made and painting later, so each function owns copies of what it draws.
 * Painters are handed back in the state they came in, which lets blocks be nested and stacked
 * freely.
 */
#include "ScoreExport/PrintBlock.h"

#include "QuorvalenDesign/BrandType.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int wrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

PrintBlock PrintBlock::space(double width, double height)
{
    // The function does nothing but is not empty, since calling an empty std::function throws.
    return {QSizeF(width, height), [](QPainter&) {}};
}

PrintBlock PrintBlock::text(const QString& text, const QFont& font, const QColor& color, double width)
{
    const QFontMetricsF metrics(font);
    // Measured with the flags and width used for drawing, so the line breaks agree. The height of
    // 1e6 leaves the wrapped text practically unbounded.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), wrapFlags, text);
    const QSizeF size(width, std::ceil(bounds.height()));
    return {size, [text, font, color, size](QPainter& painter) {
                painter.save();
                painter.setFont(font);
                painter.setPen(color);
                painter.drawText(QRectF(QPointF(0, 0), size), wrapFlags, text);
                painter.restore();
            }};
}

PrintBlock PrintBlock::stack(std::vector<PrintBlock> blocks, double spacing, double width)
{
    double height = 0;
    // Spacing falls between blocks only: three of height 10 at spacing 4 make 38.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        width = std::max(width, blocks[i].size.width());
        height += blocks[i].height() + (i > 0 ? spacing : 0);
    }
    return {QSizeF(width, height), [blocks = std::move(blocks), spacing](QPainter& painter) {
                double y = 0;
                for (const PrintBlock& block : blocks) {
                    painter.save();
                    // Each block expects its corner at the origin, so the painter is moved and
                    // then restored for the next.
                    painter.translate(0, y);
                    block.paint(painter);
                    painter.restore();
                    y += block.height() + spacing;
                }
            }};
}

PrintBlock PrintBlock::withHeight(double height) const
{
    return {QSizeF(size.width(), height), paint};
}

PrintBlock PrintBlock::scaled(double factor) const
{
    // The member is copied into the lambda, which therefore does not depend on this block staying
    // alive.
    return {size * factor, [paint = paint, factor](QPainter& painter) {
                painter.save();
                painter.scale(factor, factor);
                paint(painter);
                painter.restore();
            }};
}

QFont printFont(double size, QFont::Weight weight, bool italic)
{
    QFont font = BrandType::font(size, weight);
    font.setItalic(italic);
    return font;
}

QFont printSystemFont(double size, bool italic)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Pixel sizes are whole and must be positive, so 10.4 becomes 10 and anything that rounds
    // below 1 becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setItalic(italic);
    return font;
}

QColor printGrey(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

} // namespace qv
