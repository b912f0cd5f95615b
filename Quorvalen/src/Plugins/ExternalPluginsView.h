#pragma once

#include "Plugins/PluginLoadController.h"

#include "QuorvalenPlatform/Plugins/PluginCatalogue.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace qv {

class BrandSearchField;
class CatalogueRow;
class PedalboardEngine;
class PluginThumbnailStore;
class PluginWindowController;
class RackBlank;
class RackModule;
struct CatalogueSection;
struct RackModuleState;

// The plug-in screen: the rack of the loaded plug-ins in chain order (bypass, editor, move, remove)
// beside a 300-point catalogue of the available ones by maker, with a search field, a rescan button,
// the detected count and the help link. Everything it changes goes through the engine and the editor
// windows. A change remakes only what it touches: a module lives as long as its plug-in is loaded,
// and the catalogue's rows as long as the catalogue lists their plug-in; a search only hides rows.
// [main thread]
class ExternalPluginsView : public QWidget {
    Q_OBJECT

public:
    ExternalPluginsView(PedalboardEngine& engine, QWidget* parent = nullptr);
    // With the stores the view uses, for tests.
    ExternalPluginsView(PedalboardEngine& engine, PluginThumbnailStore& thumbnails,
                        PluginWindowController* windows, QWidget* parent = nullptr);

    PluginLoadController& loads() { return loads_; }
    BrandSearchField& searchField() { return *search_; }
    // The rack's modules in chain order.
    std::vector<RackModule*> rackModules() const;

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
    RackModule* makeModule(const QUuid& id, RackModuleState state);
    // Moves the loaded plug-in one place up (-1) or down (+1), from where it is when asked.
    void moveModule(const QUuid& id, int step);
    void rebuildList();
    // Makes the maker blocks of `sections` anew, keeping the rows of plug-ins listed before.
    void remakeList(const std::vector<CatalogueSection>& sections);

    PedalboardEngine& engine_;
    PluginThumbnailStore& thumbnails_;
    QPointer<PluginWindowController> windows_;
    PluginLoadController loads_;
    BrandSearchField* search_ = nullptr;
    QWidget* titles_ = nullptr;
    QLabel* counts_ = nullptr;
    QLabel* detected_ = nullptr;
    QVBoxLayout* rack_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    std::map<QUuid, RackModule*> modules_;
    RackBlank* blank_ = nullptr;
    // One maker's block of the catalogue with its plug-ins and their rows.
    struct Block {
        QWidget* widget;
        std::vector<std::pair<PluginDescription, CatalogueRow*>> rows;
    };
    std::vector<Block> blocks_;
    std::vector<std::string> listedKeys_; // what the blocks show, to know when to make them anew
    bool rebuildScheduled_ = false;
};

} // namespace qv
