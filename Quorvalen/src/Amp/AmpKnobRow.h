#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <QWidget>

#include <array>

namespace qv {

class LEDStrip;
class PedalboardEngine;
class ProKnob;

// The head's knobs in their four groups (gain, equaliser, drive, master) with rules
// between them, drawn in the skin. Of four layouts, from 56-point large knobs down to
// 42, the first that fits the width is shown, the smallest when none fits. Every knob
// writes its engine property as it turns and follows it when it changes elsewhere.
// [main thread]
class AmpKnobRow : public QWidget {
    Q_OBJECT

public:
    enum Knob { gain, bass, mid, treble, drive, blend, master, knobCount };
    struct Layout {
        int spacing;
        double large;
        double small;
    };
    static constexpr std::array<Layout, 4> layouts{{{12, 56, 48}, {12, 50, 44}, {12, 46, 40}, {8, 42, 36}}};

    AmpKnobRow(PedalboardEngine& engine, const AmpSkin& skin, QWidget* parent = nullptr);

    void setSkin(const AmpSkin& skin);
    ProKnob* knob(Knob which) const { return knobs_[which]; }
    // The first layout whose row fits `width`.
    int layoutFor(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build(int index);
    void showEngine();
    int rowWidth(int index);

    PedalboardEngine& engine_;
    AmpSkin skin_;
    int layoutIndex_ = -1;
    std::array<int, 4> widths_{};
    QWidget* row_ = nullptr;
    std::array<ProKnob*, knobCount> knobs_{};
    LEDStrip* gainStrip_ = nullptr;
    LEDStrip* masterStrip_ = nullptr;
    std::vector<QWidget*> skinned_;
};

} // namespace qv
