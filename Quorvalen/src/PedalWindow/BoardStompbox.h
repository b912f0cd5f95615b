#pragma once

#include "PedalWindow/SlotMoves.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QWidget>

#include <functional>

namespace qv {

class PedalStompbox;
struct PedalSpec;

// A stompbox on the board at the board's scale: the real stompbox drawn smaller, its knobs,
// footswitch and selection working through the scaled picture. Its natural size is the
// stompbox's own. Spoken as the stompbox is (a button, selected with the pedal, pressed to select
// it, with a named action that switches it), and on the board it may move earlier or later in
// the chain. [main thread]
class BoardStompbox : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    BoardStompbox(const PedalSpec& spec, double scale, QWidget* parent = nullptr);

    PedalStompbox& stompbox() { return *stompbox_; }
    QSize naturalSize() const;
    double scale() const { return scale_; }
    void setScale(double scale);
    // Whether a press here would turn a knob or press the footswitch rather than pick the
    // pedal up.
    bool isControlAt(QPointF position) const;

    QSize sizeHint() const override;

    void setMoves(SlotMoves moves) { moves_ = std::move(moves); }
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override;
    bool accessibleSelected() const override;
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override;
    QStringList accessibleNamedActions() const override;
    void accessibleNamedAction(int index) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void forward(QMouseEvent* event);

    PedalStompbox* stompbox_;
    double scale_;
    SlotMoves moves_;
};

} // namespace qv
