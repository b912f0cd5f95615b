#pragma once

#include "Plugins/SpokenParts.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace qv {

// What a rack module shows of its plug-in.
struct RackModuleState {
    int index = 1;
    QString name;
    QString maker;
    bool bypassed = false;
    std::optional<QImage> thumbnail;
    bool canMoveUp = false;
    bool canMoveDown = false;

    bool operator==(const RackModuleState&) const = default;
};

// One loaded plug-in in the rack: number, power button and LED, name and snapshot plate (opens the
// editor), move buttons and remove button, between two ears. It paints and forwards presses;
// to assistive technology each of its buttons is one. [main thread]
class RackModule : public QWidget, public SpokenParts {
    Q_OBJECT

public:
    enum class Part { none, power, editor, moveUp, moveDown, remove };
    static constexpr int height = 64;
    // Ears, number, power, LED, move and remove buttons (208) and the plate with its gap (178)
    // leave a name at least 74 wide; the plug-ins window at its smallest gives a module 494.
    static constexpr int leastWidth = 460;

    explicit RackModule(RackModuleState state, QWidget* parent = nullptr);
    const RackModuleState& state() const { return state_; }
    // Shows another state of the same plug-in (its place, bypass or snapshot changed).
    void setState(RackModuleState state);
    Part partAt(QPointF point) const;
    QRectF partRect(Part part) const;
    QSize sizeHint() const override { return {640, height}; }
    std::vector<SpokenPart> spokenParts() override;

signals:
    void bypassToggled();
    void editorRequested();
    void moveUpRequested();
    void moveDownRequested();
    void removeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    RackModuleState state_;
};

// The panel under the modules: the empty rack's message, or a plain filler.
class RackBlank : public QWidget, public AccessibleControl {
public:
    explicit RackBlank(bool isEmpty, QWidget* parent = nullptr);
    void setEmpty(bool isEmpty);
    QSize sizeHint() const override { return {640, isEmpty_ ? 64 : 40}; }
    // One element that reads its texts together.
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isEmpty_ = false;
};

// The rails behind the modules.
class RackArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
