#pragma once

#include "Plugins/PluginLoadController.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace qv {

class BrandSearchField;
class PedalboardEngine;
class PluginThumbnailStore;
class PluginWindowController;

// The plug-in screen: the rack of the loaded plug-ins in chain order (bypass, editor, move, remove)
// beside a 300-point catalogue of the available ones by maker, with a search field, a rescan button,
// the detected count and the help link. Everything it changes goes through the engine and the editor
// windows. [main thread]
class ExternalPluginsView : public QWidget {
    Q_OBJECT

public:
    ExternalPluginsView(PedalboardEngine& engine, QWidget* parent = nullptr);
    // With the stores the view uses, for tests.
    ExternalPluginsView(PedalboardEngine& engine, PluginThumbnailStore& thumbnails,
                        PluginWindowController* windows, QWidget* parent = nullptr);

    PluginLoadController& loads() { return loads_; }
    BrandSearchField& searchField() { return *search_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeCatalogue();
    void scheduleRebuild();
    // The catalogue's count, or how far the reading of the descriptions has come.
    void showListing();
    void rebuild();
    void rebuildRack();
    void rebuildList();

    PedalboardEngine& engine_;
    PluginThumbnailStore& thumbnails_;
    QPointer<PluginWindowController> windows_;
    PluginLoadController loads_;
    BrandSearchField* search_ = nullptr;
    QLabel* counts_ = nullptr;
    QLabel* detected_ = nullptr;
    QVBoxLayout* rack_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    bool rebuildScheduled_ = false;
};

} // namespace qv
