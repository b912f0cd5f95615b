#pragma once

#include "QuorvalenPlatform/Plugins/PluginCatalogue.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <filesystem>
#include <map>
#include <optional>

class QWidget;

namespace qv {

// Snapshots of plug-in editors for the rack: the top strip of an editor, 340 × 92, kept per component
// in memory and as "<type>-<subtype>-<maker>.png" (the codes in decimal) in a folder, so they outlive
// reloading the plug-in and restarting. Failures are silent: the rack then shows its generic plate.
// [main thread]
class PluginThumbnailStore : public QObject {
    Q_OBJECT

public:
    static constexpr int width = 340;
    static constexpr int height = 92;

    // The application's store, in "PluginThumbnails" of the support folder.
    static PluginThumbnailStore& shared();

    // Nothing is read or created on disk here.
    explicit PluginThumbnailStore(std::optional<std::filesystem::path> directory = std::nullopt,
                                  QObject* parent = nullptr);

    static QString key(const PluginCodes& codes);
    // Whether a picture shows real content: among every sixth pixel of every sixth row, at least a
    // fifth lit (alpha above 0.1, r + g + b above 0.06) and at least 8 distinct colours at 4 bits.
    static bool hasContent(const QImage& image);
    // The top strip of the picture with the strip's proportions, scaled to 340 × 92 (the whole picture
    // stretched when it is less high than the strip).
    static QImage topStrip(const QImage& image);

    // Draws the editor and keeps its strip when the drawing has content.
    void capture(QWidget& editor, const PluginCodes& codes);
    // Same for an editor already drawn into a picture (a foreign window's grab).
    void capture(const QImage& editor, const PluginCodes& codes);
    // The component's snapshot from memory, else from its file; none when there is none.
    std::optional<QImage> image(const PluginCodes& codes);

    const std::filesystem::path& directory() const { return directory_; }

signals:
    void imagesChanged();

private:
    std::filesystem::path directory_;
    std::map<QString, QImage> images_;
};

} // namespace qv
