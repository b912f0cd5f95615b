#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>

#include <memory>
#include <optional>

class QFrame;
class QTimer;

namespace qv {

class AnimatedValue;
class DrawFlashes;

// The round "another take" button of the sound panel's sections. While it works a press runs
// the section's action and flashes its light; while `unavailable` holds a reason the button is
// dimmed, runs nothing, and a press shows or hides the reason in a popover. [main thread]
class DrumDrawButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    DrumDrawButton(std::optional<QString> unavailable, const QString& help, QWidget* parent = nullptr);
    ~DrumDrawButton() override;

    // Tells `flashes` of every working press and, when a press of a button with the same help
    // text is still fading there, takes its light over. `flashes` outlives the button.
    void keepFlashIn(DrawFlashes& flashes);

    const std::optional<QString>& unavailable() const { return unavailable_; }
    // How lit the button looks: 1 just after a working press, fading back to 0.
    double light() const;
    bool isExplaining() const { return popover_ != nullptr; }
    QFrame* popover() const { return popover_; }
    QSize sizeHint() const override { return {28, 28}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return unavailable_.value_or(QString()); }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

signals:
    // A press while the button works.
    void drawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void pressed();
    // The light `sincePress` milliseconds after a working press, and its fade from there.
    void flash(qint64 sincePress);
    void toggleExplanation();

    std::optional<QString> unavailable_;
    QString help_;
    DrawFlashes* flashes_ = nullptr;
    std::unique_ptr<AnimatedValue> light_;
    QTimer* fadeDelay_;
    QPointer<QFrame> popover_;
};

} // namespace qv
