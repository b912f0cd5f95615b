/*
 * Builds the tempo controls and ties them to the engine in a loop. A control's signal calls the
 * engine, the engine's changed signal runs refresh(), and refresh() writes the engine's tempo back
 * into the field and the slider. The slider's signals are blocked during that write, which keeps
 * it from answering with a tempo of its own.
 */
#include "Metronome/MetronomeTempoSection.h"

#include "Metronome/MetronomeControls.h"
#include "Metronome/MetronomeEngine.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/TempoField.h"

#include <QBoxLayout>
#include <QSignalBlocker>

#include <cmath>

namespace qv {

namespace {

// The face shows only a bare text such as "-5", so the button takes its spoken name from labelKey.
// The parent owns it.
OutlinedButton* stepButton(const char* text, const char* labelKey, QWidget* parent)
{
    auto* button = new OutlinedButton(
        QString::fromLatin1(text),
        {{}, BrandType::monospacedDigits(BrandType::font(10, BrandWeight::bold)), {}, QSize(32, 26)}, parent);
    button->setAccessibleName(localized(labelKey));
    return button;
}

// Given to the slider to phrase its value, with the same localized key as the tempo readout.
QString spokenTempo(int wholeBpm)
{
    return localizedFormat("a11y.metronome.bpm.value", {std::int64_t{wholeBpm}});
}

} // namespace

MetronomeTempoSection::MetronomeTempoSection(MetronomeEngine& engine, QWidget* parent)
    : QWidget(parent), engine_(engine)
{
    // The controls are made in reading order (a screen reader walks them in that order):
    // the header, the field beside it, then the row of steps and slider.
    TokenLabel* header = metronomeHeader("metronome.section.tempo", true, this);
    field_ = new TempoField(engine.bpm(), 1, {MetronomeEngine::minimumBpm, MetronomeEngine::maximumBpm},
                            false, 13, BrandColor::accent(), this);
    auto* title = new QHBoxLayout;
    title->setSpacing(10);
    title->addWidget(header);
    title->addStretch(1);
    title->addWidget(field_);

    slower_ = stepButton("-5", "a11y.metronome.bpm.decrement", this);
    slider_ = new MetronomeSlider(30, 300, 1, spokenTempo, this);
    slider_->setAccessibleName(localized("a11y.metronome.bpm.label"));
    faster_ = stepButton("+5", "a11y.metronome.bpm.increment", this);
    auto* steps = new QHBoxLayout;
    steps->setSpacing(8);
    steps->addWidget(slower_);
    steps->addWidget(slider_, 1);
    steps->addWidget(faster_);

    tap_ = new OutlinedButton(
        localized("metronome.tap_tempo"),
        {"hand.tap.fill", BrandType::font(10, BrandWeight::semibold), QMargins(12, 7, 12, 7), QSize(), false},
        this);
    tap_->setAccessibleDescription(localized("a11y.metronome.tap.hint"));
    auto* tapRow = new QHBoxLayout;
    tapRow->addWidget(tap_);
    tapRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(title);
    column->addLayout(steps);
    column->addLayout(tapRow);

    // The engine is held by reference and must outlive this section.
    connect(field_, &TempoField::bpmChanged, this, [this](double bpm) { engine_.setTempo(bpm); });
    connect(slider_, &QSlider::valueChanged, this, [this](int bpm) { engine_.setTempo(bpm); });
    // The step starts from the engine's tempo, not from the slider's whole number, so a fraction
    // is carried along: 92.5 asks for 87.5.
    connect(slower_, &QAbstractButton::clicked, this, [this] { engine_.setTempo(engine_.bpm() - 5); });
    connect(faster_, &QAbstractButton::clicked, this, [this] { engine_.setTempo(engine_.bpm() + 5); });
    connect(tap_, &QAbstractButton::clicked, this, [this] { engine_.tapTempo(); });
    connect(&engine_, &MetronomeEngine::changed, this, &MetronomeTempoSection::refresh);
    // Fills the controls now instead of leaving the slider unset until the first change.
    refresh();
}

void MetronomeTempoSection::refresh()
{
    field_->setBpm(engine_.bpm());
    // The slider shows and speaks the whole tempo, its fraction cut off.
    const QSignalBlocker quiet(slider_);
    // At 92.7 the slider is set to 92. With its signals on, that 92 would go to setTempo() and
    // replace the engine's fraction.
    slider_->setValue(static_cast<int>(std::trunc(engine_.bpm())));
    // QSlider skips its own repaint when the value stays the same, so one is requested in any
    // case.
    slider_->update();
}

} // namespace qv
