#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AnimatedValue.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class TokenLabel;

// A section or block header of the metronome panel: the "label" text style in the
// tertiary text colour; `isHeader` marks it as a header for assistive technology,
// otherwise it is hidden from it (the control beside it speaks the same words).
TokenLabel* metronomeHeader(std::string_view key, bool isHeader, QWidget* parent = nullptr);

// A plain button whose face is an optional symbol and a text inside an outline of
// radius 6 (the text colour at 0.3); with `hoverFill` the outline strengthens and a
// faint fill fades in over 0.15 s while the pointer is over it. [main thread]
class OutlinedButton : public QAbstractButton {
    Q_OBJECT

public:
    struct Face {
        std::string symbol; // empty: none
        QFont font;
        QMargins insets;
        QSize fixedSize; // invalid: text plus insets
        bool hoverFill = false;
    };

    OutlinedButton(const QString& text, Face face, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Face face_;
    bool hovered_ = false;
    AnimatedValue hover_{this, 0};
};

// The panel's slider: a thin track filled in the accent colour up to a round knob.
// `spokenValue` gives the value assistive technology reads. [main thread]
class MetronomeSlider : public QSlider, public AccessibleControl {
    Q_OBJECT

public:
    MetronomeSlider(int minimum, int maximum, int step, std::function<QString(int)> spokenValue,
                    QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::Slider; }
    QString accessibleValue() const override { return spokenValue_(value()); }
    bool accessibleAdjustable() const override { return true; }
    void accessibleIncrement() override { triggerAction(SliderSingleStepAdd); }
    void accessibleDecrement() override { triggerAction(SliderSingleStepSub); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int valueAt(double x) const;

    std::function<QString(int)> spokenValue_;
};

// A mini switch tinted with the accent colour when on. Spoken as a check box whose value
// says on or off; toggling it is its action. [main thread]
class MetronomeSwitch : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit MetronomeSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {28, 16}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    std::optional<bool> accessibleChecked() const override { return isChecked(); }
    QString accessibleValue() const override;
    QStringList accessibleNamedActions() const override;
    void accessibleNamedAction(int) override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QString valueText(bool on);
};

// A menu picker: the current choice in the accent colour with up-down chevrons,
// centred in the button; a click opens the menu of choices. The face can be drawn
// smaller about the leading edge while the button keeps its size. Spoken as a pop-up
// list whose value is the choice shown; pressing it opens the menu. [main thread]
class MetronomeMenuButton : public QPushButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit MetronomeMenuButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    void setFaceScale(double scale);

    QAccessible::Role accessibleRole() const override { return QAccessible::ComboBox; }
    // What a screen reader hears as the value: the text shown unless a fuller one is given.
    void setSpokenValue(const QString& value);
    QString accessibleValue() const override { return spokenValue_.isEmpty() ? text() : spokenValue_; }
    bool accessiblePressable() const override { return true; }
    // The menu opens on the next turn of the event loop: its own loop would hold back the
    // answer to the assistive technology that pressed.
    void accessiblePress() override { QTimer::singleShot(0, this, &QPushButton::showMenu); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double faceScale_ = 1;
    QString spokenValue_;
};

} // namespace qv
