#pragma once

#include "PedalWindow/ChainDrag.h"
#include "PedalWindow/SlotMoves.h"

#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace qv {

class HeldPedal;
class PatchCables;
class PedalAddTile;
class PedalWindowController;

// The board area of the pedal window. In category mode it shows the selected pedal's category;
// in board mode the user's board in chain order with the amplifier, the cabinet and the loaded
// plug-ins as stages and an add tile, scaled to fit its width in one or two rows. Cables join the
// slots except while an item is dragged. The board places its slots itself and grows to the
// height they need. [main thread]
class PedalBoardView : public QWidget {
    Q_OBJECT

public:
    explicit PedalBoardView(PedalWindowController& controller, QWidget* parent = nullptr);

    double scale() const { return scale_; }
    // The slot frames in the board's coordinates, by chain identifier.
    const ChainDrag::Frames& slotFrames() const { return frames_; }
    // The slot widget of a chain identifier, or null.
    QWidget* slot(const std::string& id) const;
    const std::vector<std::string>& slotOrder() const { return order_; }
    PedalAddTile* addTile() const { return addTile_; }
    bool showsCables() const;
    bool isEmptyBoard() const;

    // Brings the slots in line with the controller: new and removed items, the live order, the
    // scale and every pedal's values, on state and selection.
    void sync();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press {
        std::string id;
        QPointF point;
        bool onControl = false;
    };

    void relayout();
    std::optional<double> slotHeight() const;
    QWidget* makeSlot(const std::string& id);
    void updateSlot(const std::string& id, QWidget* widget);
    void showMenu(const std::string& id, QPoint globalPosition);
    SlotMoves movesOf(const std::string& id);
    bool canDrag(const std::string& id) const;
    std::string slotId(const QObject* widget) const;
    bool handleMouse(QWidget* widget, QMouseEvent* event);

    PedalWindowController& controller_;
    std::map<std::string, QWidget*> slots_;
    std::vector<std::string> order_;
    ChainDrag::Frames frames_;
    PedalAddTile* addTile_ = nullptr;
    PatchCables* cables_;
    HeldPedal* held_;
    QLabel* empty_;
    double scale_ = 1;
    int contentHeight_ = 200;
    std::optional<Press> press_;
    QWidget* dragged_ = nullptr;
    // While a drop lays the board out: the slots settle along their spring.
    bool dropping_ = false;
};

} // namespace qv
