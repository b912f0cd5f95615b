#pragma once

#include "Pedals/PedalSpec.h"

#include <QWidget>

#include <functional>

class QLabel;
#include <vector>

namespace qv {

class EffectKnob;
class PedalDisplayWidget;
class PedalPowerButton;

// One built-in pedal as a control surface: a header with the power button, the title and the
// category with the nickname; a large knob per parameter that reads and writes the engine through
// the pedal's knobs; the display drawn large under its caption. [main thread]
class PedalEditorPanel : public QWidget {
    Q_OBJECT

public:
    explicit PedalEditorPanel(const PedalSpec& spec, QWidget* parent = nullptr);

    const PedalSpec& spec() const { return spec_; }
    bool isOn() const { return isOn_; }
    void setOn(bool isOn);
    void setOnToggle(std::function<void()> action) { onToggle_ = std::move(action); }
    // Reads every knob's value from the engine again (after a change elsewhere).
    void reloadValues();

    const std::vector<EffectKnob*>& knobs() const { return knobs_; }
    QString caption() const;
    // The subtitle: "DYNAMICS · Velour".
    static QString subtitle(const PedalDesign& design);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeKnobs();
    void applyScheme();

    PedalSpec spec_;
    bool isOn_ = false;
    std::function<void()> onToggle_;
    std::vector<float> values_;
    std::vector<EffectKnob*> knobs_;
    PedalPowerButton* power_ = nullptr;
    PedalDisplayWidget* display_ = nullptr;
    QWidget* header_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* caption_ = nullptr;
};

} // namespace qv
