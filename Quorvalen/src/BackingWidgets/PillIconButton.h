#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QFont>
#include <QSize>

#include <string>

namespace qv {

// How a pill button's symbol sits in its frame.
struct PillFace {
    QSize frame;
    double symbolSize = 12;
    QFont::Weight weight = QFont::Normal;
};

// An icon-only button outlined by a capsule (continuous corners, 1 pt, text at 0.3), which is
// also where it takes the pointer; its tooltip is its spoken label. Drawn at 0.35 and inert when
// disabled. [main thread]
class PillIconButton final : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    PillIconButton(std::string systemImage, const QString& label, PillFace face, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    std::string systemImage_;
    PillFace face_;
};

} // namespace qv
