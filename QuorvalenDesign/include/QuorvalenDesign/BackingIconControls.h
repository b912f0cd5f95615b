#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/NameBubble.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class AnimatedValue;

// Switches one backing setting on or off, showing besides on and off that the
// setting applies in some sections only (`partial`) and that the instrument is
// playing now although switched off (`lit`). A click flips the setting (reported
// through `isOnChanged`) and floats the setting's name above the button for
// 1.4 s. [main thread]
class BackingIconToggle : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    BackingIconToggle(std::string icon, const QString& name, bool isOn, bool partial, bool lit,
                      QWidget* parent = nullptr);
    ~BackingIconToggle() override;

    void setState(bool isOn, bool partial, bool lit);
    // What a click writes, told before `isOnChanged`.
    void setOnChange(std::function<void(bool)> onChange) { onChange_ = std::move(onChange); }
    // Becomes `fresh`, a toggle built anew for this one's place: its icon, name, binding and
    // state. What the user has of this one (the name bubble of a click, the focus, a screen
    // reader's place on it) lasts.
    void takeOver(const BackingIconToggle& fresh);
    bool isOn() const { return isOn_; }
    // Partial and not lit: half the disc is tinted.
    bool isHalf() const { return partial_ && !lit_; }
    // On or lit, and not half.
    bool isActive() const { return (isOn_ || lit_) && !isHalf(); }
    // How far the face shows the active look now: 1 when active, 0 when not, in
    // between while a change of `isActive` fades in or out (ease-out, 0.15 s).
    double activeLook() const;
    NameBubble& nameBubble() const { return *bubble_; }
    QSize sizeHint() const override { return {30, 30}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    std::optional<bool> accessibleChecked() const override { return isOn_; }
    QString accessibleValue() const override;
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

signals:
    void isOnChanged(bool isOn);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void stateChanged();
    void announceChecked();

    std::string icon_;
    std::function<void(bool)> onChange_;
    bool isOn_;
    bool partial_;
    bool lit_;
    // The inactive look that the active look fades over: the last state that was
    // not active, so that a fade in starts from what was shown before.
    bool restHalf_ = false;
    bool restHalfOnTop_ = false;
    std::unique_ptr<AnimatedValue> activeLook_;
    QPointer<NameBubble> bubble_;
};

// Chooses one value out of a list: the icon of the current choice with a small
// chevron; a click opens a popover list of the choices with their icons and
// labels and a check mark at the current one; it folds into the screen's free area and
// scrolls when taller, and the keyboard drives it (Up or Down opens it on the current
// choice, the arrows move, Return or Space chooses, Escape closes). When the choice is
// unavailable the button is dimmed and the popover explains why instead. [main thread]
class BackingIconMenu : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    BackingIconMenu(const QString& name, std::vector<QVariant> options, QVariant selection,
                    std::function<std::string(const QVariant&)> icon,
                    std::function<QString(const QVariant&)> label,
                    std::optional<QString> unavailable = std::nullopt, QWidget* parent = nullptr);

    void setSelection(const QVariant& selection);
    const QVariant& selection() const { return selection_; }
    void setUnavailable(std::optional<QString> unavailable);
    bool isOpen() const { return popover_ != nullptr; }
    QFrame* popover() const { return popover_; }
    QSize sizeHint() const override { return {42, 30}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::ButtonMenu; }
    QString accessibleValue() const override;
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

signals:
    void selected(const QVariant& option);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Up and Down open the list.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggleOpen();
    QWidget* buildContent();
    void refreshTooltip();

    QString name_;
    std::vector<QVariant> options_;
    QVariant selection_;
    std::function<std::string(const QVariant&)> icon_;
    std::function<QString(const QVariant&)> label_;
    std::optional<QString> unavailable_;
    QPointer<QFrame> popover_;
};

} // namespace qv
