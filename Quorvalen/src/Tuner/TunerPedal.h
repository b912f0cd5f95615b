#pragma once

#include <QMargins>
#include <QWidget>

#include <string>
#include <vector>

class QHBoxLayout;

namespace qv {

class DefaultsStore;
class EffectKnob;
class TunerEngine;
class TunerFootswitch;
class TunerLeverSwitch;
class TunerPedalHeader;
class TunerPedalScreen;
class TunerSteppedKnob;
class TunerStringButton;

// The tuner drawn as an effect pedal: header and listening LED, the screen, a button per
// open string of the chosen tuning, the tuning selector, the concert-pitch knob, the
// display lever and the footswitch. Always dark. Follows the engine; keeps the tuning
// and the display choice in the defaults store. [main thread]
class TunerPedal : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* tuningKey = "Quorvalen.tuner.tuningID";
    static constexpr const char* strobeKey = "Quorvalen.tuner.strobe";
    // The enclosure's widest.
    static constexpr int maximumWidth = 600;
    // Room around the enclosure for its soft shadow, which falls 8 points below it.
    static constexpr QMargins shadowRoom{18, 10, 18, 26};

    TunerPedal(TunerEngine& engine, DefaultsStore& defaults, QWidget* parent = nullptr);

    TunerPedalScreen* screen() const { return screen_; }
    const std::vector<TunerStringButton*>& stringButtons() const { return strings_; }
    TunerSteppedKnob* tuningKnob() const { return tuningKnob_; }
    EffectKnob* referenceKnob() const { return referenceKnob_; }
    TunerLeverSwitch* displayLever() const { return lever_; }
    TunerFootswitch* footswitch() const { return footswitch_; }
    std::string tuningID() const;
    bool isStrobe() const;
    // Where the enclosure stands, inside the room its shadow takes.
    QRectF enclosure() const;
    // The opacity of the amber wash behind the engraving.
    double artworkOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildStrings();
    void refresh();
    void reportHover(QWidget* area, const char* topic);

    TunerEngine& engine_;
    DefaultsStore& defaults_;
    TunerPedalHeader* header_;
    TunerPedalScreen* screen_;
    QHBoxLayout* stringsRow_;
    std::vector<TunerStringButton*> strings_;
    TunerSteppedKnob* tuningKnob_;
    EffectKnob* referenceKnob_;
    TunerLeverSwitch* lever_;
    TunerFootswitch* footswitch_;
};

} // namespace qv
