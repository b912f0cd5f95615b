/*
 * Shows the engine's volume as a slider and a percentage, and sends slider moves back as a
 * fraction, 35 becoming 0.35. The engine holds the volume: its changed signal runs refresh(),
 * which derives both displays from it, so they show the same whole number.
 */
#include "Metronome/MetronomeVolumeSection.h"

#include "Metronome/MetronomeControls.h"
#include "Metronome/MetronomeEngine.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QBoxLayout>
#include <QPainter>
#include <QSignalBlocker>

namespace qv {

namespace {

// A speaker symbol in the secondary text colour.
class SpeakerSymbol : public QWidget {
public:
    SpeakerSymbol(const char* name, QWidget* parent) : QWidget(parent), name_(name)
    {
        setFixedSize(14, 14);
        markAsDecorative(*this);
        // The colour is looked up at each paint, so a scheme change needs only a repaint.
        connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Symbols::paint(painter, name_, QPointF(7, 7), 10, BrandColor::textSecondary().color(this));
    }

private:
    // Only the pointer is kept, so the text must outlive the widget; both uses pass string
    // literals.
    const char* name_;
};

} // namespace

// Multiplying in float matters for the cut. 0.35f lies just below 0.35, and the float product
// rounds back to 35, where a double product would be cut to 34.
int MetronomeVolumeSection::percent(float volume)
{
    return static_cast<int>(volume * 100.0f);
}

MetronomeVolumeSection::MetronomeVolumeSection(MetronomeEngine& engine, QWidget* parent)
    : QWidget(parent), engine_(engine)
{
    // Made without a parent; it becomes this section's child when its row joins the column layout
    // below.
    slider_ = new MetronomeSlider(0, 100, 5, [](int value) {
        return localizedFormat("a11y.knob.value.percent", {std::int64_t{value}});
    });
    slider_->setAccessibleName(localized("metronome.section.volume"));
    percent_ = new TokenLabel({}, BrandType::monospacedDigits(BrandType::font(10, BrandWeight::bold)),
                              BrandColor::textSecondary(), this);
    // A fixed width keeps the slider from changing length as the text goes from "5%" to "100%".
    percent_->setFixedWidth(38);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    markAsDecorative(*percent_);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new SpeakerSymbol("speaker.fill", this));
    row->addWidget(slider_, 1);
    row->addWidget(new SpeakerSymbol("speaker.wave.3.fill", this));
    row->addWidget(percent_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(metronomeHeader("metronome.section.volume", true, this));
    column->addLayout(row);

    connect(slider_, &QSlider::valueChanged, this,
            [this](int value) { engine_.setVolume(static_cast<float>(value / 100.0)); });
    connect(&engine_, &MetronomeEngine::changed, this, &MetronomeVolumeSection::refresh);
    refresh();
}

QString MetronomeVolumeSection::percentText() const
{
    return percent_->text();
}

void MetronomeVolumeSection::refresh()
{
    const int whole = percent(engine_.volume());
    percent_->setText(QString::number(whole) + QLatin1Char('%'));
    const QSignalBlocker quiet(slider_);
    // A volume of 0.456 shows as 45; unblocked, the slider would send 0.45 back to the engine.
    slider_->setValue(whole);
    slider_->update();
}

} // namespace qv
