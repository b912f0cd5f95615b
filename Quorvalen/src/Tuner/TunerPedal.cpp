/*
 * Lays out the tuner pedal, wires its controls to the engine and the defaults store, and paints
 * the enclosure behind them. The reference knob and the footswitch call the engine, while the
 * tuning and display choices go to the store. The engine's signals come back into refresh, which
 * takes a fresh reading and hands it on to the header, the screen, the string buttons and the
 * footswitch. A new tuning needs rebuildStrings before refresh, since new buttons get their light
 * and spoken value only there.
 */
#include "Tuner/TunerPedal.h"

#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/EffectKnob.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"
#include "Tuner/TunerEngine.h"
#include "Tuner/TunerEngraving.h"
#include "Tuner/TunerInstruments.h"
#include "Tuner/TunerPalette.h"
#include "Tuner/TunerPedalControls.h"
#include "Tuner/TunerPedalParts.h"
#include "Tuner/TunerReadings.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

namespace {

EffectKnobModel referenceModel()
{
    EffectKnobModel model;
    model.label = QStringLiteral("REFERENCE");
    model.range = {430, 450};
    model.defaultValue = 440;
    model.unit = QStringLiteral("Hz");
    model.step = 1.0f;
    return model;
}

} // namespace

TunerPedal::TunerPedal(TunerEngine& engine, DefaultsStore& defaults, QWidget* parent)
    : QWidget(parent), engine_(engine), defaults_(defaults)
{
    setAccessibleName(localized("a11y.module.tuner"));
    // The limit counts the shadow's room too: 600 + 18 + 18 = 636, so the enclosure itself stops
    // at 600.
    setMaximumWidth(maximumWidth + shadowRoom.left() + shadowRoom.right());
    header_ = new TunerPedalHeader(this);
    screen_ = new TunerPedalScreen(this);
    screen_->setMinimumHeight(162);
    // The screen and the lever both start from the stored choice; later the lever's signal carries
    // a change to the instrument.
    screen_->instrument()->setStrobe(isStrobe());

    auto* stringsArea = new QWidget(this);
    stringsRow_ = new QHBoxLayout(stringsArea);
    stringsRow_->setContentsMargins(0, 0, 0, 0);
    stringsRow_->setSpacing(10);

    tuningKnob_ = new TunerSteppedKnob(QStringLiteral("TUNING"), TunerReadings::tuningNames(),
                                       TunerReadings::tuningIndex(tuningID()), this);
    referenceKnob_ = new EffectKnob(referenceModel(), static_cast<float>(engine_.referenceA4()),
                                    TunerPalette::amber(), true, 48, false, this);
    referenceKnob_->setFixedWidth(92);
    lever_ = new TunerLeverSwitch(QStringLiteral("DISPLAY"), localized("tuner.display.needle"),
                                  localized("tuner.display.strobe"), isStrobe(), this);
    auto* controls = new QHBoxLayout;
    controls->setSpacing(26);
    controls->addStretch();
    for (QWidget* control : {static_cast<QWidget*>(tuningKnob_), static_cast<QWidget*>(referenceKnob_),
                             static_cast<QWidget*>(lever_)})
        controls->addWidget(control, 0, Qt::AlignTop);
    controls->addStretch();

    footswitch_ = new TunerFootswitch(this);

    auto* column = new QVBoxLayout(this);
    // The contents stand 26 points inside the enclosure, so the left margin is 18 + 26 = 44 and
    // the bottom one 26 + 26 = 52.
    column->setContentsMargins(shadowRoom + QMargins(26, 26, 26, 26));
    column->setSpacing(18);
    column->addWidget(header_);
    column->addWidget(screen_);
    column->addWidget(stringsArea, 0, Qt::AlignHCenter);
    column->addLayout(controls);
    column->addWidget(footswitch_, 0, Qt::AlignHCenter);

    connect(tuningKnob_, &TunerSteppedKnob::indexChosen, this, [this](int index) {
        // The knob's index is used directly on Tuning::all(), so tuningNames() must list the
        // tunings in the same order. The ID is stored first because rebuildStrings and refresh
        // read it back through tuningID().
        defaults_.setText(tuningKey, Tuning::all()[static_cast<std::size_t>(index)].id);
        rebuildStrings();
        refresh();
    });
    // Rounded to whole hertz before it reaches the engine: 441.6 becomes 442.
    connect(referenceKnob_, &KnobControl::valueChanged, this,
            [this](float value) { engine_.setReferenceA4(std::round(static_cast<double>(value))); });
    connect(lever_, &TunerLeverSwitch::toggled, this, [this](bool strobe) {
        defaults_.setBoolean(strobeKey, strobe);
        screen_->instrument()->setStrobe(strobe);
    });
    // Only asks the engine; the pedal's look follows when listeningChanged calls refresh.
    connect(footswitch_, &QAbstractButton::clicked, this, [this] {
        if (engine_.isListening())
            engine_.stop();
        else
            engine_.start();
    });
    connect(&engine_, &TunerEngine::readingChanged, this, &TunerPedal::refresh);
    connect(&engine_, &TunerEngine::listeningChanged, this, &TunerPedal::refresh);
    connect(&engine_, &TunerEngine::referenceA4Changed, this, [this](double value) {
        referenceKnob_->setValue(static_cast<float>(value));
        refresh();
    });

    reportHover(screen_, "guide.tuner.pedal.display");
    reportHover(stringsArea, "guide.tuner.pedal.strings");
    reportHover(tuningKnob_, "guide.tuner.pedal.tuning");
    reportHover(referenceKnob_, "guide.tuner.pedal.reference");
    reportHover(lever_, "guide.tuner.pedal.mode");
    reportHover(footswitch_, "guide.tuner.pedal.footswitch");
    // Comes last, as refresh uses the header, the screen and the footswitch created above.
    rebuildStrings();
    refresh();
}

std::string TunerPedal::tuningID() const
{
    return defaults_.text(tuningKey).value_or(Tuning::standard().id);
}

bool TunerPedal::isStrobe() const
{
    return defaults_.boolean(strobeKey).value_or(false);
}

QRectF TunerPedal::enclosure() const
{
    return QRectF(rect() - shadowRoom);
}

double TunerPedal::artworkOpacity() const
{
    return engine_.isListening() ? 0.42 : 0.07;
}

void TunerPedal::reportHover(QWidget* area, const char* topic)
{
    HoverReporter::attach(area, QString::fromLatin1(topic), [](bool entered, const QString& key) {
        QuickHelp::shared().hoverChanged(entered, key);
    });
}

void TunerPedal::rebuildStrings()
{
    // Deleting a widget also takes it out of its layout, so the row needs no clearing. The list is
    // emptied before new buttons go in, so refresh meets no deleted one.
    for (auto* button : strings_)
        delete button;
    strings_.clear();
    for (const auto& string : TunerReadings::strings(TunerReadings::currentTuning(tuningID()))) {
        auto* button = new TunerStringButton(string, stringsRow_->parentWidget());
        // The lambda holds its own copy of midi, so a later click doesn't depend on the loop's
        // string. For midi 40 the class is 4 and the octave (40 - 4) / 12 - 1 = 2.
        connect(button, &QAbstractButton::clicked, this, [this, midi = string.midi] {
            const int pitchClass = ((midi % 12) + 12) % 12;
            engine_.playReferenceTone(pitchClass, (midi - pitchClass) / 12 - 1);
        });
        stringsRow_->addWidget(button);
        strings_.push_back(button);
    }
}

void TunerPedal::refresh()
{
    const auto reading = TunerReading::of(engine_);
    const auto& tuning = TunerReadings::currentTuning(tuningID());
    header_->setListening(reading.isListening);
    screen_->show(reading, tuning);
    for (auto* button : strings_) {
        button->setLed(TunerReadings::ledColor(button->string(), reading));
        button->setSpokenValue(TunerReadings::stringValue(button->string(), reading.referenceA4));
    }
    footswitch_->setAccessibleName(
        localized(reading.isListening ? "a11y.tuner.stop.label" : "a11y.tuner.start.label"));
    footswitch_->setAccessibleDescription(
        localized(reading.isListening ? "a11y.tuner.stop.hint" : "a11y.tuner.start.hint"));
    // The enclosure is repainted too, as the strength of its wash depends on whether the engine
    // listens.
    update();
}

void TunerPedal::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = enclosure();
    const QPainterPath outline = continuousRoundedRect(body, 18);
    // The shadow is painted first, so the opaque fill leaves only its soft edge showing around the
    // enclosure.
    paintBlurred(painter, outline, QColor::fromRgbF(0, 0, 0, 0.7f), 12, {0, 8});
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, TunerPalette::white(0.2));
    fill.setColorAt(1, TunerPalette::white(0.09));
    painter.fillPath(outline, fill);

    // The clip keeps the engraving inside the rounded corners. It is dropped before the rim, whose
    // 2-point pen lies half outside the outline and would lose that half.
    painter.save();
    painter.setClipPath(outline);
    QColor wash = TunerPalette::amber();
    wash.setAlphaF(static_cast<float>(artworkOpacity()));
    drawTunerEngraving(painter, body, wash);
    painter.restore();

    QLinearGradient rim(body.topLeft(), body.bottomLeft());
    rim.setColorAt(0, TunerPalette::brassLight());
    rim.setColorAt(1, TunerPalette::brassDark());
    painter.setPen(QPen(QBrush(rim), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

} // namespace qv
