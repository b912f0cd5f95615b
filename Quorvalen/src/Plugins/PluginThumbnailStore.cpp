/*
 * Turns a plug-in's editor into a small picture and keeps it in memory and on disk. A capture goes
 * from the widget or the screen to a full image, is checked for content, cut to the strip,
 * encoded, written, and then put into the memory map and announced. Lookups go the other way, from
 * the map to the file. One key, built from the component's codes, serves both places.
 */
#include "Plugins/PluginThumbnailStore.h"

#include "QuorvalenPlatform/Paths/AppPaths.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <set>

namespace qv {

namespace {

constexpr int sampleStep = 6;

QString filePath(const std::filesystem::path& directory, const QString& key)
{
    return QString::fromStdString((directory / (key.toStdString() + ".png")).string());
}

} // namespace

PluginThumbnailStore& PluginThumbnailStore::shared()
{
    static PluginThumbnailStore store;
    return store;
}

PluginThumbnailStore::PluginThumbnailStore(std::optional<std::filesystem::path> directory, QObject* parent)
    : QObject(parent), directory_(directory ? *directory : AppPaths::supportFolder() / "PluginThumbnails")
{
}

QString PluginThumbnailStore::key(const PluginCodes& codes)
{
    return QStringLiteral("%1-%2-%3").arg(codes.type).arg(codes.subType).arg(codes.manufacturer);
}

bool PluginThumbnailStore::hasContent(const QImage& image)
{
    if (image.height() < 1 || image.width() < 1)
        return false;
    int sampled = 0;
    int lit = 0;
    std::set<int> colours;
    for (int y = 0; y < image.height(); y += sampleStep) {
        for (int x = 0; x < image.width(); x += sampleStep) {
            const QColor colour = image.pixelColor(x, y).toRgb();
            ++sampled;
            if (colour.alphaF() > 0.1f && colour.redF() + colour.greenF() + colour.blueF() > 0.06f)
                ++lit;
            // Each channel falls into one of 16 levels, for example 1.0 into 15 and 0.5 into 7.
            // The levels are then packed as base-16 digits, so different triples give different
            // numbers and slight shading does not count as a new colour.
            const auto level = [](float component) {
                return static_cast<int>(std::floor(component * 15.0f));
            };
            colours.insert(level(colour.redF()) * 256 + level(colour.greenF()) * 16 + level(colour.blueF()));
        }
    }
    return sampled > 0 && static_cast<double>(lit) / sampled >= 0.2 && colours.size() > 7;
}

QImage PluginThumbnailStore::topStrip(const QImage& image)
{
    const double sourceWidth = image.width();
    const double scale = width / sourceWidth;
    // The part of the source that fills the strip without distortion, limited to what exists. An
    // editor of 680 × 500 has a scale of 0.5, so its top 184 rows are used. The source width must
    // not be zero, which the size check in capture ensures.
    const double stripHeight = std::min(height / scale, static_cast<double>(image.height()));
    QImage strip(width, height, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    // Source mode copies the picture's alpha as it is instead of blending it over the empty strip.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, width, height), image, QRectF(0, 0, sourceWidth, stripHeight));
    return strip;
}

void PluginThumbnailStore::capture(QWidget& editor, const PluginCodes& codes)
{
    if (editor.width() <= 20 || editor.height() <= 20)
        return;
    if (editor.testAttribute(Qt::WA_NativeWindow)) {
        // Another library draws into a native editor: only the screen holds its picture.
        if (QScreen* screen = editor.screen())
            capture(screen->grabWindow(editor.winId()).toImage(), codes);
        // A native editor ends here even without a screen or a usable grab; it is not rendered as
        // an ordinary widget.
        return;
    }
    // Drawn at one pixel per point, so the strip covers the same part of the editor on every screen.
    QImage drawn(editor.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    editor.render(&drawn);
    capture(drawn, codes);
}

void PluginThumbnailStore::capture(const QImage& editor, const PluginCodes& codes)
{
    // The size is tested again because a screen grab or a caller's picture need not have the
    // widget's size.
    if (editor.width() <= 20 || editor.height() <= 20 || !hasContent(editor))
        return;
    const QImage strip = topStrip(editor);
    QByteArray png;
    // Encoding into memory first means that a failed encoding touches no file and that the number
    // of bytes written can be compared with the whole.
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !strip.save(&buffer, "PNG"))
        return;
    if (!AppPaths::ensureFolder(directory_))
        return;
    // QSaveFile replaces the target on commit, so a write that fails halfway leaves the earlier
    // snapshot in place.
    QSaveFile file(filePath(directory_, key(codes)));
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return;
    // Memory follows the file: the map changes and the signal goes out only once the commit has
    // succeeded.
    images_[key(codes)] = strip;
    emit imagesChanged();
}

std::optional<QImage> PluginThumbnailStore::image(const PluginCodes& codes)
{
    const QString name = key(codes);
    if (const auto found = images_.find(name); found != images_.end())
        return found->second;
    QImage read;
    // A miss is not remembered, so the next request tries the file again.
    if (!read.load(filePath(directory_, name), "PNG"))
        return std::nullopt;
    // Kept quietly: the asking view is being built and already has the picture.
    images_[name] = read;
    return read;
}

} // namespace qv
