#pragma once

#include "PedalWindow/ChainDrag.h"
#include "PedalWindow/PedalWindowServices.h"
#include "Pedals/PedalSpec.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <QObject>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

struct LoadedPlugin;

// The pedal window's state and commands, shared by the window and the Amp page's compact dock:
// the selected pedal and the mode (kept in the defaults store, so every instance follows them),
// what the board shows, and every change of the engine, the board and the chain order the window
// makes. A change of the chain order marks the amplifier preset as changed; switching pedals on
// or off and putting them on the board does not. [main thread]
class PedalWindowController : public QObject {
    Q_OBJECT

public:
    enum class BoardMode { category, pedalboard };

    static constexpr const char* selectedKey = "Quorvalen.pedalWindow.selected";
    static constexpr const char* modeKey = "Quorvalen.pedalWindow.board";

    PedalWindowController(const PedalWindowServices& services, bool compact, QObject* parent = nullptr);

    const PedalWindowServices& services() const { return services_; }
    bool isCompact() const { return compact_; }

    BoardMode mode() const;
    void setMode(BoardMode mode);
    // The stored selection, which may name no pedal (an old or edited value).
    QString selection() const;
    void select(const QString& id);
    // The selected pedal, or the first of the catalogue when the selection names none.
    const PedalSpec& selectedSpec() const;

    // The live order during a board drag, else the engine's.
    PedalChain::Order currentOrder() const;
    // The pedals the board shows: on the board or switched on, in chain order; or the selected
    // pedal's category in catalogue order.
    std::vector<const PedalSpec*> shownSpecs() const;
    std::set<std::string> shownIds() const;
    // The chain entries the board shows, in order.
    std::vector<std::string> boardSlots() const;
    bool isShownOnBoard(const QString& id) const;
    bool isOn(const QString& id) const;
    const LoadedPlugin* plugin(const std::string& token) const;
    // "3 pedals on", with the board's count in board mode.
    QString countText() const;
    // The whole order with `id` one place earlier (step < 0) or later among the shown entries.
    std::optional<PedalChain::Order> movedOrder(const std::string& id, int step) const;

    void toggleSelected();
    void removeSelected();
    void applyOrder(const PedalChain::Order& order);
    void restoreClassicOrder();
    void selectCategory(PedalCategory category);
    void togglePedal(const QString& id);
    void addPedal(const QString& id);
    void removePedal(const QString& id);
    void moveEntry(const std::string& id, int step);
    void removePlugin(const std::string& token);
    void togglePluginBypass(const std::string& token);
    void showPluginEditor(const std::string& token);

    // The board's drag: started on the first movement of an item with a known frame; the order is
    // committed once, on release, and only when it changed.
    const ChainDrag& boardDrag() const { return drag_; }
    bool beginBoardDrag(const std::string& id, QPointF start, const ChainDrag::Frames& frames);
    void moveBoardDrag(QPointF location, const ChainDrag::Frames& frames);
    void endBoardDrag();

    // The category names the chips and the add list show.
    static QString categoryName(PedalCategory category);
    // The categories at least one pedal belongs to, in their declared order.
    static std::vector<PedalCategory> shownCategories();

signals:
    void selectionChanged();
    void modeChanged();
    // The engine's pedals, plug-ins or chain order, or the board, changed.
    void boardChanged();
    // The board drag started, moved its live order or ended.
    void dragChanged();

private:
    bool setOrder(const PedalChain::Order& order);

    PedalWindowServices services_;
    bool compact_;
    ChainDrag drag_;
};

} // namespace qv
