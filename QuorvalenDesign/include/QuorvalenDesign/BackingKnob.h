#pragma once

#include "QuorvalenDesign/RotaryKnob.h"

#include <QString>

namespace qv {

// A level range in decibels, lower to upper.
struct DecibelRange {
    float lower = -30;
    float upper = 0;
};

// The level knob of the backing screens: a skinned knob with its reading in
// decibels under it and, optionally, its name under the reading. The value stands
// for a level on a linear decibel range; the bottom position can mean off. A
// double click goes to 0 dB. `released` tells the owner that a change is complete
// (end of drag, double click, accessibility action).
//
// [main thread]
class BackingKnob : public RotaryKnob {
    Q_OBJECT

public:
    BackingKnob(const QString& label, float value, double size, DecibelRange range, bool cutsAtZero,
                bool showsLabel, const AmpSkin& skin = AmpSkin::thunder(), QWidget* parent = nullptr);

    // The level for a value, in single precision.
    float decibels(float value) const;
    // The value that stands for 0 dB.
    float zero() const;
    QString reading(float value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QString accessibleValue() const override;
    QStringList accessibleNamedActions() const override;
    void accessibleNamedAction(int index) override;

signals:
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool drawsSkinnedFace() const override { return true; }
    void reset() override;
    void dragFinished() override { emit released(); }
    void accessibilityAdjusted() override { emit released(); }

private:
    // The width of the dial or of the widest reading, whichever is wider.
    double dialAndReadingWidth() const;

    QString label_;
    DecibelRange range_;
    bool cutsAtZero_;
    bool showsLabel_;
    AmpSkin skin_;
};

} // namespace qv
