/*
 * Paints shapes and whole drawings blurred and tinted, as for a shadow or glow. A request becomes
 * a text key for one shared cache; on a miss the shape is rasterised into an alpha mask in device
 * pixels, with a margin for the blur, then box-blurred, coloured and stored with the position of
 * its top-left corner. The paint functions add that position to the caller's offset and draw the
 * image. The cache is static and has no lock, so the calls belong on one thread. A returned
 * reference holds only until a later request stores another image, so draw from it at once.
 */
#include "QuorvalenDesign/BlurCache.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace qv {

namespace {

// One box blur pass along rows (or columns) of the alpha channel.
void boxPass(std::vector<float>& data, int width, int height, int radius, bool horizontal)
{
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    // The pass writes its results back into data, while the running sum must still subtract the
    // old values, so each line is copied first.
    std::vector<float> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto index = [&](int i) {
            return static_cast<std::size_t>(horizontal ? l * width + i : i * width + l);
        };
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = data[index(i)];
        }
        float sum = 0;
        // Fills the window centred on the first pixel. Positions outside the line count as zero,
        // so coverage fades out at the image edge instead of being repeated there.
        for (int i = -radius; i <= radius; ++i) {
            sum += (i >= 0 && i < length) ? line[static_cast<std::size_t>(i)] : 0.0f;
        }
        const float scale = 1.0f / static_cast<float>(2 * radius + 1);
        for (int i = 0; i < length; ++i) {
            data[index(i)] = sum * scale;
            const int out = i - radius;
            const int in = i + radius + 1;
            sum -= (out >= 0) ? line[static_cast<std::size_t>(out)] : 0.0f;
            sum += (in < length) ? line[static_cast<std::size_t>(in)] : 0.0f;
        }
    }
}

// The blur reaches this far past a shape, in points.
double reachOf(double radius)
{
    // A radius of 8 gives 18 points. At ratio 1 the three passes then use a box radius of 4 and
    // spread 12 pixels at most, so the blur ends inside the margin.
    return std::ceil(radius * 2 + 2);
}

// The coverage of `mask` (device pixels, with room for the blur on every side) blurred by
// `radius` points and filled with `color`.
QImage blurredMask(const QImage& mask, const QColor& color, double radius, double ratio)
{
    const int width = mask.width();
    const int height = mask.height();
    std::vector<float> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Alpha8 holds one byte per pixel, but its rows may be padded, so each row is fetched by
        // its own pointer.
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            alpha[static_cast<std::size_t>(y * width + x)] = row[x] / 255.0f;
        }
    }
    // Three box passes approximate a Gaussian whose deviation is half the radius.
    const double sigma = radius * ratio / 2;
    // Three boxes of width w have a variance of (w * w - 1) / 4 together; solving for the
    // deviation gives w, and (w - 1) / 2 is the box radius. A deviation of 4 gives w = 8.06 and a
    // radius of 3.53, rounded to 4. Below a deviation of about 0.87 it rounds to 0 and the passes
    // are skipped.
    const int box = std::max(0, static_cast<int>(std::lround(std::sqrt(4 * sigma * sigma + 1) / 2 - 0.5)));
    for (int pass = 0; pass < 3 && box > 0; ++pass) {
        boxPass(alpha, width, height, box, true);
        boxPass(alpha, width, height, box, false);
    }
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float a =
                alpha[static_cast<std::size_t>(y * width + x)] * static_cast<float>(color.alphaF());
            // The format stores colour already multiplied by alpha. The clamp absorbs rounding
            // drift of the running sums, which could leave a value just outside 0 to 1.
            row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(),
                                        static_cast<int>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255))));
        }
    }
    // Makes the image draw at its size in points although it holds device pixels.
    result.setDevicePixelRatio(ratio);
    return result;
}

// The mask of whatever `draw` paints in black within `bounds` (points), at `ratio`.
QImage coverage(const QRectF& bounds, double ratio, const std::function<void(QPainter&)>& draw)
{
    // At least one pixel each way, since a QImage with a zero side is null and cannot be painted
    // on.
    const int width = std::max(1, static_cast<int>(std::ceil(bounds.width() * ratio)));
    const int height = std::max(1, static_cast<int>(std::ceil(bounds.height() * ratio)));
    QImage mask(width, height, QImage::Format_Alpha8);
    // A new QImage has undefined contents, so it must be cleared before anything is drawn.
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ratio, ratio);
    // Comes after the scale, so the shift is in points and the top-left of the bounds lands on
    // pixel 0, 0.
    p.translate(-bounds.topLeft());
    draw(p);
    return mask;
}

QImage blurredImage(const QPainterPath& path, const QColor& color, double radius, double ratio,
                    QPointF& origin)
{
    const double margin = reachOf(radius);
    // A 100 by 40 rectangle at 0, 0 with radius 8 becomes 136 by 76 at -18, -18, and that corner
    // is handed back as the origin.
    const QRectF bounds = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    origin = bounds.topLeft();
    return blurredMask(coverage(bounds, ratio, [&](QPainter& p) { p.fillPath(path, Qt::black); }), color,
                       radius, ratio);
}

// Cached images with their costs in kilobytes: a window being resized makes a new shadow at
// every size, and whole panels' shadows are megabytes each, so the cache is bounded by memory,
// not by count.
const BlurredShape& cached(const QString& key, const std::function<std::unique_ptr<BlurredShape>()>& make)
{
    // The limit is 48 MB, counted in kilobytes. QCache owns what it holds and deletes the least
    // recently used images to make room.
    static QCache<QString, BlurredShape> cache(48 * 1024);
    // A shape too large for the cache is kept here until the next one.
    static std::unique_ptr<BlurredShape> oversized;
    if (BlurredShape* blur = cache.object(key))
        return *blur;
    std::unique_ptr<BlurredShape> blur = make();
    // At least 1, so that images under a kilobyte still count against the limit.
    const qsizetype cost = std::max<qsizetype>(1, blur->image.sizeInBytes() / 1024);
    // QCache deletes an object at once when its cost exceeds the limit, which would leave the
    // returned reference dangling.
    if (cost > cache.maxCost()) {
        oversized = std::move(blur);
        return *oversized;
    }
    BlurredShape* kept = blur.release();
    cache.insert(key, kept, cost);
    return *kept;
}

// The key holds the path's own coordinates to two decimals. A shape moved through the offset
// argument reuses its image, while one moved by editing the path gets a new one.
QString keyFor(const QPainterPath& path, const QColor& color, double radius, double ratio)
{
    QString key = QStringLiteral("%1|%2|%3|").arg(color.rgba()).arg(radius).arg(ratio);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        key +=
            QStringLiteral("%1,%2,%3;").arg(static_cast<int>(e.type)).arg(e.x, 0, 'f', 2).arg(e.y, 0, 'f', 2);
    }
    return key;
}

} // namespace

void paintBlurred(QPainter& painter, const QPainterPath& path, const QColor& color, double radius,
                  QPointF offset)
{
    if (color.alpha() == 0 || path.isEmpty()) {
        return;
    }
    // Without a blur the path is filled directly and the cache stays untouched.
    if (radius <= 0) {
        painter.fillPath(path.translated(offset), color);
        return;
    }
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const BlurredShape& blur = blurredShape(path, color, radius, ratio);
    painter.drawImage(blur.origin + offset, blur.image);
}

const BlurredShape& blurredShape(const QPainterPath& path, const QColor& color, double radius,
                                 double pixelRatio)
{
    return cached(keyFor(path, color, radius, pixelRatio), [&] {
        auto blur = std::make_unique<BlurredShape>();
        blur->image = blurredImage(path, color, radius, pixelRatio, blur->origin);
        return blur;
    });
}

void paintBlurredDrawing(QPainter& painter, const QString& key, QSizeF size,
                         const std::function<void(QPainter&)>& draw, QPointF origin, const QColor& color,
                         double radius)
{
    if (color.alpha() == 0 || size.isEmpty()) {
        return;
    }
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const double margin = reachOf(radius);
    // The drawing itself cannot be compared, and draw runs only on a miss, so the caller's key
    // must change whenever the drawing would look different. The prefix keeps these keys apart
    // from path keys, which start with a number.
    const QString fullKey = QStringLiteral("drawing|%1|%2x%3|%4|%5|%6")
                                .arg(key)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(color.rgba())
                                .arg(radius)
                                .arg(ratio);
    const BlurredShape& blur = cached(fullKey, [&] {
        auto made = std::make_unique<BlurredShape>();
        const QRectF bounds = QRectF(QPointF(), size).adjusted(-margin, -margin, margin, margin);
        made->image = blurredMask(coverage(bounds, ratio, draw), color, radius, ratio);
        made->origin = bounds.topLeft();
        return made;
    });
    painter.drawImage(origin + blur.origin, blur.image);
}

} // namespace qv
