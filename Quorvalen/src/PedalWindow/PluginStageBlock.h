#pragma once

#include "PedalWindow/SlotMoves.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QFont>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace qv {

// Where a plug-in stage's items stand: "PLUG-IN", the name and the switch's 24 x 24 area, stacked
// 8 x scale apart and centred together in the block. The name takes at most three lines, shrinking
// to 0.7 of its size before its third line is cut with an ellipsis.
struct PluginStageLayout {
    QRectF tag;
    QFont nameFont;
    QStringList nameLines;
    QRectF name;
    QRectF switchArea;
};

// A loaded plug-in on the board: "PLUG-IN", its name on up to three lines and a power switch,
// 96 x scale wide at the top of its slot, dimmed while bypassed. A click on the switch toggles
// the bypass; a click anywhere else opens the plug-in's editor. Spoken as the plug-in with its
// state and an action that opens the editor; the switch is a button of its own, reached by the
// keyboard. [main thread]
class PluginStageBlock : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    PluginStageBlock(const QString& name, bool bypassed, double scale, std::optional<double> height,
                     QWidget* parent = nullptr);

    void setOnToggle(std::function<void()> action) { onToggle_ = std::move(action); }
    void setOnOpen(std::function<void()> action) { onOpen_ = std::move(action); }
    void setMoves(SlotMoves moves) { moves_ = std::move(moves); }

    void setState(const QString& name, bool bypassed, double scale, std::optional<double> height);

    QSize sizeHint() const override;
    QRectF blockRect() const;
    const PluginStageLayout& layout() const { return layout_; }
    // The switch's 24 x 24 click area.
    QRectF switchArea() const { return layout_.switchArea; }
    QAbstractButton* powerSwitch() const { return switch_; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
    QString accessibleValue() const override;
    QStringList accessibleNamedActions() const override;
    void accessibleNamedAction(int index) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString name_;
    bool bypassed_;
    double scale_;
    std::optional<double> height_;
    PluginStageLayout layout_;
    std::function<void()> onToggle_;
    std::function<void()> onOpen_;
    QAbstractButton* switch_;
    SlotMoves moves_;
};

} // namespace qv
