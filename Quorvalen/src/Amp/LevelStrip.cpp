/*
 * Ties two rows of slider, readout and meter to the engine's input and output gains and levels. A
 * moved slider goes through setGain to the engine, and the engine's gainsChanged brings the value
 * back through showGains, which sets both knob and readout. Code that moves a knob just to mirror
 * or animate the gain blocks the slider's signals, so such a move is not sent to the engine as a
 * new gain. The meters run one way, from levelsChanged to showLevels.
 */
#include "Amp/LevelStrip.h"

#include "Pedalboard/PedalboardEngine.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/FirstFitLayout.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/LEDStrip.h"
#include "Shell/Views/TokenColor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVariantAnimation>

#include <cmath>

namespace qv {

namespace {

// The slider counts half decibels.
constexpr int stepsPerDecibel = 2;

} // namespace

QString ampGainText(float decibels, const Localizer& localizer)
{
    // Only the plus is added here: a negative number brings its own minus from decimalText, and
    // zero gets no sign.
    const QString sign = decibels > 0 ? QStringLiteral("+") : QString();
    return sign + decimalText(decibels, 1, localizer) + QStringLiteral(" dB");
}

namespace {

// A gain slider that speaks its gain as the readout shows it, not its half-decibel steps.
class GainSlider : public QSlider, public AccessibleControl {
public:
    explicit GainSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

    QAccessible::Role accessibleRole() const override { return QAccessible::Slider; }
    QString accessibleValue() const override
    {
        // The cast comes before the division: 7 steps give 3.5 dB, where whole-number division
        // would speak 3.
        return ampGainText(static_cast<float>(value()) / stepsPerDecibel);
    }
    bool accessibleAdjustable() const override { return true; }
    // Uses the slider's own step action, so the range holds and valueChanged carries the new gain
    // to the engine as a drag does.
    void accessibleIncrement() override { triggerAction(SliderSingleStepAdd); }
    void accessibleDecrement() override { triggerAction(SliderSingleStepSub); }
};

} // namespace

LevelStrip::LevelStrip(PedalboardEngine& engine, QWidget* parent) : QWidget(parent), engine_(engine)
{
    auto* layout = new FirstFitLayout(32, 6, Qt::AlignVCenter, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setColumnTrailing(true);
    // The rows come before the connections and the first reads, since showGains and showLevels use
    // the pointers makeRow stores in rows_.
    layout->addWidget(makeRow(Side::input));
    layout->addWidget(makeRow(Side::output));
    connect(&engine_, &PedalboardEngine::gainsChanged, this, &LevelStrip::showGains);
    connect(&engine_, &PedalboardEngine::levelsChanged, this, &LevelStrip::showLevels);
    showGains();
    showLevels();
}

QWidget* LevelStrip::makeRow(Side side)
{
    const bool input = side == Side::input;
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* name = new TokenLabel(localized(input ? "IN" : "OUT"), BrandType::font(9, QFont::Black, 1),
                                BrandColor::textSecondary(), row);
    name->setFixedWidth(input ? 24 : 28);
    layout->addWidget(name);

    Row& parts = rows_[input ? 0 : 1];
    parts.slider = new GainSlider(row);
    // From -48 to 24 steps, with 0 dB at step 0.
    parts.slider->setRange(-24 * stepsPerDecibel, 12 * stepsPerDecibel);
    parts.slider->setFixedWidth(100);
    parts.slider->setAccessibleName(localized(input ? "a11y.io.input.label" : "a11y.io.output.label"));
    parts.slider->setAccessibleDescription(localized(input ? "a11y.io.input.hint" : "a11y.io.output.hint"));
    keepTokenColor(*parts.slider, QPalette::Highlight, BrandColor::accent());
    parts.slider->installEventFilter(this);
    parts.spring = new QVariantAnimation(this);
    QSlider* knob = parts.slider;
    connect(parts.spring, &QVariantAnimation::valueChanged, knob, [knob](const QVariant& value) {
        // With signals on, each frame of the spring would go through setGain and overwrite the 0
        // dB already set.
        const QSignalBlocker quiet(knob);
        knob->setValue(static_cast<int>(std::lround(value.toDouble())));
    });
    // A hand on the knob takes it from the spring.
    connect(knob, &QSlider::sliderPressed, parts.spring, &QAbstractAnimation::stop);
    connect(parts.slider, &QSlider::valueChanged, this,
            [this, side](int steps) { setGain(side, static_cast<float>(steps) / stepsPerDecibel); });
    layout->addWidget(parts.slider);

    parts.readout = new TokenLabel({}, BrandType::monospacedDigits(BrandType::font(10, QFont::DemiBold)),
                                   BrandColor::text(), row);
    parts.readout->setFixedWidth(50);
    parts.readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The slider speaks the same text as its value.
    markAsDecorative(*parts.readout);
    layout->addWidget(parts.readout);

    parts.meter = new LEDStrip(0, 12, LEDStrip::Orientation::horizontal, LEDColorScheme::goldToRed(), row);
    parts.meter->setFixedSize(parts.meter->sizeHint());
    markAsDecorative(*parts.meter);
    layout->addWidget(parts.meter);
    return row;
}

QSlider* LevelStrip::slider(Side side) const
{
    return rows_[side == Side::input ? 0 : 1].slider;
}

QLabel* LevelStrip::readout(Side side) const
{
    return rows_[side == Side::input ? 0 : 1].readout;
}

LEDStrip* LevelStrip::meter(Side side) const
{
    return rows_[side == Side::input ? 0 : 1].meter;
}

void LevelStrip::setGain(Side side, float decibels)
{
    const float current = side == Side::input ? engine_.inputGain() : engine_.outputGain();
    // A gain the engine already holds is not sent again.
    if (decibels == current)
        return;
    if (side == Side::input)
        engine_.setInputGain(decibels);
    else
        engine_.setOutputGain(decibels);
}

bool LevelStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (const Side side : {Side::input, Side::output})
            if (watched == slider(side)) {
                resetGain(side);
                // Swallowed, because QWidget handles a double click as another press by default,
                // and a press on the knob would stop the spring just started.
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void LevelStrip::resetGain(Side side)
{
    QSlider* knob = slider(side);
    // Read before setGain, which can bring the knob to 0 through gainsChanged and showGains and so
    // lose the spring's starting point.
    const int from = knob->value();
    setGain(side, 0.0f);
    // The gain is 0 dB at once; the knob springs there.
    QVariantAnimation* spring = rows_[side == Side::input ? 0 : 1].spring;
    spring->stop();
    if (from == 0 || !BrandMotion::animationsEnabled() || !isVisible())
        return;
    spring->setDuration(BrandMotion::springFast.durationMs());
    spring->setEasingCurve(BrandMotion::springFast.easing());
    // From step 12 (6 dB) the knob is put back at 12 and runs down to 0, while the gain stays at 0
    // dB.
    spring->setStartValue(static_cast<double>(from));
    spring->setEndValue(0.0);
    spring->start();
}

void LevelStrip::showGains()
{
    for (const Side side : {Side::input, Side::output}) {
        const float gain = side == Side::input ? engine_.inputGain() : engine_.outputGain();
        // The knob holds whole steps but the readout keeps the exact gain: 3.2 dB makes 6.4, so
        // the knob goes to 6 while the text is made from 3.2. Unblocked, that 6 would return
        // through setGain as 3.0 dB.
        const QSignalBlocker quiet(slider(side));
        slider(side)->setValue(static_cast<int>(std::lround(gain * stepsPerDecibel)));
        readout(side)->setText(ampGainText(gain));
    }
}

void LevelStrip::showLevels()
{
    meter(Side::input)->setLevel(engine_.inputLevel());
    meter(Side::output)->setLevel(engine_.outputLevel());
}

} // namespace qv
