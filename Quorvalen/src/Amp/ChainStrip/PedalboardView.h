#pragma once

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include "QuorvalenDesign/BrandMotion.h"

#include <QPixmap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

#include <map>
#include <optional>
#include <set>
#include <string>

class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace qv {

class HeldPedal;
class PedalboardEngine;
struct LoadedPlugin;
class TileAccessibility;

// The Amp page's summary of the signal chain: one tile per switched-on pedal and loaded plug-in, in
// chain order, with chevrons between them, under a title row whose trailing end holds an accessory
// (the preset selector). Tiles are dragged sideways to reorder the chain: the other tiles follow the
// order the drop would give while a copy floats under the pointer, and the order is committed once,
// on release. [main thread]
class PedalboardView : public QWidget {
    Q_OBJECT

public:
    static constexpr double dragThreshold = 3.0;

    PedalboardView(PedalboardEngine& engine, QWidget* parent = nullptr);

    // The chain entries of the tiles in the order shown (the live order during a drag).
    std::vector<std::string> shownEntries() const;
    QWidget* tile(const std::string& entry) const;
    QWidget* stripContent() const { return content_; }
    const std::optional<std::string>& dragging() const { return dragging_; }

public slots:
    // Puts a widget at the trailing end of the title row, replacing any earlier one.
    void setHeaderAccessory(QWidget* accessory);

signals:
    // A pedal's name was pressed: the pedal window should open with that pedal selected.
    void pedalWindowRequested(const QString& pedalId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::set<std::string> switchedOn() const;
    std::set<std::string> loadedTokens() const;
    const PedalChain::Order& order() const;
    // Tiles are made anew after the event that changed the engine has finished with the old ones.
    void scheduleRebuild();
    // Makes the tiles the chain shows that are missing or whose face changed, and drops the others.
    void rebuild();
    QWidget* makeTile(const std::string& entry, const std::map<std::string, const LoadedPlugin*>& plugins);
    // Puts the tiles at their places in the row; with a motion, the shown tiles slide there.
    void layoutTiles(std::optional<Motion> slide = std::nullopt);
    void placeTile(const std::string& entry, QWidget& widget, const QRect& slot,
                   const std::optional<Motion>& slide);
    void setMoveActions(TileAccessibility& tile, const std::string& entry);
    void beginDrag(const std::string& entry, QWidget& tile);
    void moveDrag(QPoint global);
    void endDrag(bool commit);

    PedalboardEngine& engine_;
    QHBoxLayout* titleRow_;
    QPointer<QWidget> accessory_;
    QLabel* empty_;
    QScrollArea* scroll_;
    QWidget* content_;
    HeldPedal* held_;
    std::map<std::string, QWidget*> tiles_;
    std::map<std::string, QRect> slots_; // each tile's place in the row, in the content's space
    std::map<std::string, QPointer<QPropertyAnimation>> slides_;
    std::map<std::string, std::string> faces_; // what each tile shows, to know when to make it anew
    std::optional<std::string> dragging_;
    std::optional<PedalChain::Order> liveOrder_;
    std::optional<std::string> pressed_;
    bool rebuildScheduled_ = false;
    QPoint pressGlobal_;
    QPoint grab_;
};

} // namespace qv
