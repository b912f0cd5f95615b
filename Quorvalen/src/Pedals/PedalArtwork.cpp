/*
 * Turns each pedal's line picture into an alpha mask and prints the pedal's colours through it.
 * The paint functions look a pedal up by its design id, take the mask for the target's pixel size
 * from a shared cache, fill a scratch image with colour, cut it to the mask and draw the result
 * over the given rectangle. A pedal without a table entry, or a picture that fails to load, leaves
 * the painter as it was. The brushed lines and the prism are plain vector paths that use neither
 * table nor cache.
 */
#include "Pedals/PedalArtwork.h"

#include "Pedals/StompParts.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace qv::PedalArtwork {
namespace {

// The defaults describe a dark-lined picture printed in one flat colour, with lettering left to
// the look's ink.
Art art(const char* asset, bool inkIsLight = false, bool colorful = false, std::optional<QColor> text = {})
{
    return Art{QString::fromLatin1(asset), inkIsLight, colorful, text};
}

// Fills `rect` with `fill` through the art's mask.
void printThroughMask(QPainter& painter, const QRectF& rect, const Art& entry, const QBrush& fill,
                      double opacity)
{
    // The mask is made in device pixels to stay sharp on dense screens: a 100 x 60 rectangle at
    // ratio 2 asks for 200 x 120. Rounding up and the floor of 1 keep a tiny rectangle from asking
    // for an empty image.
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(std::max(1, int(std::ceil(rect.width() * scale))),
                       std::max(1, int(std::ceil(rect.height() * scale))));
    const QImage mask = inkMask(entry, pixels);
    if (mask.isNull())
        return;
    // The cut happens on a scratch image because DestinationIn also thins whatever is already on
    // its target; used directly on the caller's painter it would erase the enclosure underneath.
    QImage printed(pixels, QImage::Format_ARGB32_Premultiplied);
    printed.fill(Qt::transparent);
    {
        QPainter inked(&printed);
        // These two steps map the rectangle onto the whole image, so a gradient defined in the
        // caller's coordinates lands where it would have landed on the painter itself.
        inked.scale(pixels.width() / rect.width(), pixels.height() / rect.height());
        inked.translate(-rect.topLeft());
        inked.fillRect(rect, fill);
        // The mask is already in pixels, so it must be drawn without the scale set for the fill.
        inked.resetTransform();
        inked.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        inked.drawImage(0, 0, mask);
    }
    painter.save();
    // Multiplied rather than set, so a caller that has faded its painter to 0.5 gets 0.8 art at
    // 0.4.
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(rect, printed);
    painter.restore();
}

} // namespace

const std::map<QString, Art>& table()
{
    // Keys must match the design ids exactly. Wah and Envelope Filter have no entry here, so they
    // get no art layer.
    static const std::map<QString, Art> entries{
        {"Boost", art("pedale-boost", false, true, QColor(Qt::black))},
        {"Overdrive", art("pedale-overdrive", true, true, QColor(Qt::black))},
        {"Distortion", art("pedale-distortion", false, true, QColor(Qt::white))},
        {"Noise Gate", art("pedale-noisegate")},
        {"Reverb", art("pedale-reverb")},
        {"Chorus", art("pedale-chorus")},
        {"Flanger", art("pedale-flanger")},
        {"Phaser", art("pedale-phaser")},
        {"Tremolo", art("pedale-tremolo")},
        {"Delay", art("pedale-delay")},
        {"EQ", art("pedale-eq")},
        {"Fuzz", art("pedale-fuzz")},
        {"Octaver", art("pedale-octaver")},
        {"Compressor", art("pedale-compressor")},
    };
    return entries;
}

const std::map<QString, Art>& creativeTable()
{
    static const std::map<QString, Art> entries{
        {"Synth", art("pedale-synth")}, {"Plasma", art("pedale-plasma")},     {"Warp", art("pedale-warp")},
        {"Swarm", art("pedale-swarm")}, {"Fracture", art("pedale-fracture")}, {"Tape", art("pedale-tape")},
    };
    return entries;
}

QColor labelColor(const PedalSpec& spec)
{
    // Only the classic table is searched, so creative pedals use their look's ink.
    const auto found = table().find(spec.design.id);
    if (found != table().end() && found->second.text)
        return *found->second.text;
    return spec.design.look.ink;
}

QImage inkMask(const Art& entry, QSize size)
{
    // The key leaves out the line polarity, so an asset must keep the same inkIsLight wherever it
    // is used.
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1/%2x%3").arg(entry.asset).arg(size.width()).arg(size.height());
    if (const auto cached = cache.constFind(key); cached != cache.constEnd())
        return *cached;
    QSvgRenderer picture(QStringLiteral(":/qv/pedals/%1.svg").arg(entry.asset));
    // The failure is not cached, so the next call tries to load the picture again.
    if (!picture.isValid())
        return {};
    QImage ground(size, QImage::Format_RGB32);
    // Transparent parts of the picture must count as ground: white under dark lines, black under
    // light ones. Either way the ground ends up black and therefore clear.
    ground.fill(entry.inkIsLight ? Qt::black : Qt::white);
    {
        // Scaled to fill while keeping its aspect ratio, centred; what overflows is cut off.
        QPainter painter(&ground);
        const QSizeF natural = picture.defaultSize();
        // The larger ratio covers both sides: a 100 x 50 picture in a 100 x 100 mask scales by 2
        // to 200 x 100, and 50 pixels fall off at the left and right.
        const double scale = std::max(size.width() / natural.width(), size.height() / natural.height());
        const QSizeF shown = natural * scale;
        picture.render(
            &painter,
            QRectF(QPointF((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2), shown));
    }
    if (!entry.inkIsLight)
        ground.invertPixels();
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(ground.constScanLine(y));
        QRgb* target = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The weights add up to 10000, so white gives exactly 255 and pure red 54.
            const int alpha =
                (qRed(source[x]) * 2126 + qGreen(source[x]) * 7152 + qBlue(source[x]) * 722) / 10000;
            // Premultiplied pixels may not have a channel above their alpha, so the mask is white
            // at that alpha.
            target[x] = qRgba(alpha, alpha, alpha, alpha);
        }
    }
    cache.insert(key, mask);
    return mask;
}

void paintArtLayer(QPainter& painter, const QRectF& rect, const PedalSpec& spec)
{
    const auto found = table().find(spec.design.id);
    if (found == table().end())
        return;
    const PedalLook& look = spec.design.look;
    const Art& entry = found->second;
    if (entry.colorful) {
        const QBrush fill =
            StompParts::diagonalGradient(rect, {look.accent, look.ink, withOpacity(look.accent, 0.9)});
        printThroughMask(painter, rect, entry, fill, 0.8);
    } else {
        printThroughMask(painter, rect, entry, look.ink, 0.42);
    }
}

void paintCreativeArtLayer(QPainter& painter, const QRectF& rect, const PedalSpec& spec, bool isOn)
{
    const auto found = creativeTable().find(spec.design.id);
    if (found == creativeTable().end())
        return;
    // The strength is already in the fill's alpha, so the layer opacity stays at 1.
    printThroughMask(painter, rect, found->second, withOpacity(spec.design.look.accent, isOn ? 0.35 : 0.06),
                     1);
}

QPainterPath brushedLinesPath(const QRectF& rect)
{
    QPainterPath path;
    for (double y = 1; y < rect.height(); y += 2) {
        path.moveTo(rect.left(), rect.top() + y);
        path.lineTo(rect.right(), rect.top() + y);
    }
    return path;
}

void paintBrushedLines(QPainter& painter, const QRectF& rect, double opacity)
{
    QPen pen(grey(1, opacity), 0.5);
    // Qt's default square cap would push each line a quarter unit past both edges of the
    // rectangle.
    pen.setCapStyle(Qt::FlatCap);
    painter.strokePath(brushedLinesPath(rect), pen);
}

QPainterPath prismPath(const QRectF& rect)
{
    QPainterPath path;
    path.moveTo(rect.center().x(), rect.top());
    path.lineTo(rect.right(), rect.bottom());
    path.lineTo(rect.left(), rect.bottom());
    path.closeSubpath();
    return path;
}

} // namespace qv::PedalArtwork
