#pragma once

#include "Shell/Localization/Localizer.h"

#include <QWidget>

class QLabel;
class QSlider;
class QVariantAnimation;

namespace qv {

class LEDStrip;
class PedalboardEngine;

// "+3.0 dB", "0.0 dB", "-6.5 dB" ("+3,0 dB" in French): the gain readout and the slider's
// spoken value.
QString ampGainText(float decibels, const Localizer& localizer = Localizer::shared());

// The input and output rows of the Amp page's header: a label, a gain slider over
// -24...+12 dB in half steps (a double click springs it back to 0 dB), the gain as text and
// a twelve-segment meter of the engine's level on that side. The rows stand side by
// side when the header has room, else one above the other. [main thread]
class LevelStrip : public QWidget {
    Q_OBJECT

public:
    enum class Side { input, output };

    explicit LevelStrip(PedalboardEngine& engine, QWidget* parent = nullptr);

    QSlider* slider(Side side) const;
    QLabel* readout(Side side) const;
    LEDStrip* meter(Side side) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QSlider* slider = nullptr;
        QLabel* readout = nullptr;
        LEDStrip* meter = nullptr;
        QVariantAnimation* spring = nullptr;
    };
    QWidget* makeRow(Side side);
    void setGain(Side side, float decibels);
    // A double click: 0 dB, the knob moving there along the quick spring.
    void resetGain(Side side);
    void showGains();
    void showLevels();

    PedalboardEngine& engine_;
    Row rows_[2];
};

} // namespace qv
