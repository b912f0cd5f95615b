#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "Tuner/TunerReadings.h"

#include <QAbstractButton>
#include <QWidget>

#include <optional>

namespace qv {

class TunerInstrument;

// The parts of the tuner pedal, each painting what the pedal hands it. [main thread]

// "TUNER", the maker's name and the listening LED.
class TunerPedalHeader : public QWidget {
    Q_OBJECT
public:
    explicit TunerPedalHeader(QWidget* parent = nullptr);
    void setListening(bool listening);
    QSize sizeHint() const override { return {400, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isListening_ = false;
};

// The screen: the note name with its deviation and frequency (or the placeholder), and
// the needle or strobe beside it. Spoken as one element whose value is the reading.
class TunerPedalScreen : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    explicit TunerPedalScreen(QWidget* parent = nullptr);
    void show(const TunerReading& reading, const Tuning& tuning);
    TunerInstrument* instrument() const { return instrument_; }
    const QString& shownNote() const { return note_; }
    QSize sizeHint() const override { return {500, 162}; }

    // Read as a text: the desktop's bus tells an indicator as an element of no role.
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleValue() const override { return spoken_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TunerInstrument* instrument_;
    TunerReading reading_;
    QString note_ = QStringLiteral("\u2013");
    QColor noteColor_;
    QString spoken_;
};

// One open string: its LED over its name plate; a click plays its reference note. Spoken as a
// button whose value is the string's reference frequency.
class TunerStringButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    TunerStringButton(TunerString string, QWidget* parent = nullptr);
    const TunerString& string() const { return string_; }
    void setLed(std::optional<QColor> color);
    const std::optional<QColor>& led() const { return led_; }
    void setSpokenValue(const QString& value);

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return spokenValue_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }
    QSize sizeHint() const override { return {46, 50}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TunerString string_;
    std::optional<QColor> led_;
    QString spokenValue_;
};

// The chrome footswitch that starts and stops listening.
class TunerFootswitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit TunerFootswitch(QWidget* parent = nullptr);
    // Room around the 54-point face for its soft shadow, which falls 3 points below it.
    QSize sizeHint() const override { return {66, 66}; }
    QRectF face() const { return {6, 3, 54, 54}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
