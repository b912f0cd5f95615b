/*
 * Lays out the amplifier knobs in four groups, at a size chosen to fit the width. Turning a knob
 * writes its field to the engine, and showEngine brings the engine's values back to the knobs and
 * both strips. A change of size step or a skin of another name deletes the whole row and builds it
 * anew, so pointers to knobs, strips and captions last only until the next build. Each build ends
 * with setSkin and showEngine, which put colours and values on the fresh widgets.
 */
#include "Amp/AmpKnobRow.h"

#include "Amp/Skin/AmpSkinRule.h"
#include "Pedalboard/PedalboardEngine.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TabChain.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AmpSkinEnvironment.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "QuorvalenDesign/LEDStrip.h"
#include "QuorvalenDesign/ProKnob.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <optional>

namespace qv {

namespace {

struct KnobSpec {
    const char* label;
    float defaultValue;
    std::optional<QString> unit;
    bool large;
    const char* topic;
};

// Rows are picked by the numeric value of Knob, so their order has to follow the enum.
const KnobSpec& spec(AmpKnobRow::Knob knob)
{
    static const KnobSpec specs[AmpKnobRow::knobCount] = {
        {"amp.section.gain", 0.5f, std::nullopt, true, "guide.amp.head.gain"},
        {"amp.knob.bass", 0.5f, QStringLiteral("dB"), false, "guide.amp.head.eq"},
        {"amp.knob.mid", 0.5f, QStringLiteral("dB"), false, "guide.amp.head.eq"},
        {"amp.knob.treble", 0.5f, QStringLiteral("dB"), false, "guide.amp.head.eq"},
        {"amp.section.drive", 0.0f, std::nullopt, false, "guide.amp.head.drive"},
        {"amp.knob.blend", 0.5f, QStringLiteral("%"), false, "guide.amp.head.blend"},
        {"amp.section.master", 0.7f, std::nullopt, true, "guide.amp.head.master"},
    };
    return specs[knob];
}

// Returns a reference, so one mapping serves both reading in showEngine and writing in the knobs'
// handlers. Any value without a case of its own lands on master.
float& field(PedalboardEngine::AmpSettings& amp, AmpKnobRow::Knob knob)
{
    switch (knob) {
    case AmpKnobRow::gain:
        return amp.gain;
    case AmpKnobRow::bass:
        return amp.bass;
    case AmpKnobRow::mid:
        return amp.mid;
    case AmpKnobRow::treble:
        return amp.treble;
    case AmpKnobRow::drive:
        return amp.drive;
    case AmpKnobRow::blend:
        return amp.blend;
    default:
        return amp.master;
    }
}

// Knobs without a colour of their own, such as bass and blend, take the text colour that holds for
// the widget when the row is built.
QColor knobColor(AmpKnobRow::Knob knob, const QWidget* widget)
{
    switch (knob) {
    case AmpKnobRow::gain:
        return HardwareColor::amber();
    case AmpKnobRow::drive:
        return HardwareColor::orange();
    case AmpKnobRow::master:
        return HardwareColor::red();
    default:
        return BrandColor::text().color(widget);
    }
}

} // namespace

AmpKnobRow::AmpKnobRow(PedalboardEngine& engine, const AmpSkin& skin, QWidget* parent)
    : QWidget(parent), engine_(engine), skin_(skin)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The final width is not known yet, so the first layout is built and resizeEvent swaps it if
    // another suits better. The box layout must exist by now, because build adds the row to it.
    build(0);
    connect(&engine_, &PedalboardEngine::ampChanged, this, &AmpKnobRow::showEngine);
}

int AmpKnobRow::rowWidth(int index)
{
    // Zero marks a layout not measured yet; the result is kept for later calls.
    if (widths_[static_cast<std::size_t>(index)] == 0) {
        const Layout& l = layouts[static_cast<std::size_t>(index)];
        // Four groups and three rules leave six gaps. With a spacing of 10 this starts at 6 + 60 =
        // 66, and the three gaps inside the groups make it 96 before the knobs are counted.
        int width = 3 * 2 + 6 * l.spacing; // three rules between four groups
        for (int k = 0; k < knobCount; ++k) {
            const KnobSpec& s = spec(static_cast<Knob>(k));
            width += ProKnob(localized(s.label), 0, 0, s.unit, Qt::white, s.large ? l.large : l.small)
                         .sizeHint()
                         .width();
        }
        widths_[static_cast<std::size_t>(index)] = width + 3 * l.spacing; // the spacing inside the groups
    }
    return widths_[static_cast<std::size_t>(index)];
}

int AmpKnobRow::layoutFor(int width)
{
    // The first layout that fits wins, so their order is the order of preference. If the first
    // needs 900 and the second 700, a width of 800 takes the second; when none fits, the last is
    // used.
    for (int index = 0; index < static_cast<int>(layouts.size()); ++index)
        if (rowWidth(index) <= width)
            return index;
    return static_cast<int>(layouts.size()) - 1;
}

QSize AmpKnobRow::sizeHint() const
{
    return row_ ? row_->sizeHint() : QSize();
}

QSize AmpKnobRow::minimumSizeHint() const
{
    // A minimum width of 0 lets the parent squeeze the row below what its present layout needs,
    // and resizeEvent can then change to a narrower one.
    return {0, row_ ? row_->sizeHint().height() : 0};
}

void AmpKnobRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int index = layoutFor(event->size().width());
    if (index != layoutIndex_)
        build(index);
}

void AmpKnobRow::build(int index)
{
    // Looked up while the old knobs still exist; the first build has no earlier place to keep.
    QWidget* const before = row_ ? TabChain::stopBefore(*knobs_.front()) : nullptr;
    // Knobs, strips, rules and captions go with the row as its children. skinned_ is emptied
    // because its pointers are dead from here on.
    delete row_;
    skinned_.clear();
    layoutIndex_ = index;
    const Layout& l = layouts[static_cast<std::size_t>(index)];
    row_ = new QWidget(this);
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(l.spacing);

    const auto makeKnob = [&](Knob which) {
        const KnobSpec& s = spec(which);
        auto* knob = new ProKnob(localized(s.label), 0, s.defaultValue, s.unit, knobColor(which, this),
                                 s.large ? l.large : l.small);
        // Reads the settings afresh, changes one field and hands all of them back, so the other
        // knobs' values survive. The handler outlives build and therefore copies which.
        connect(knob, &ProKnob::valueChanged, this, [this, which](float value) {
            PedalboardEngine::AmpSettings amp = engine_.amp();
            field(amp, which) = value;
            engine_.setAmp(amp);
        });
        reportQuickHelpHover(knob, s.topic);
        knobs_[which] = knob;
        return knob;
    };
    const auto caption = [&](const char* key) {
        auto* label = new QLabel(localized(key));
        // In capitals on the panel, heard as written.
        QFont font = BrandType::font(9, QFont::Bold, 2);
        font.setCapitalization(QFont::AllUppercase);
        label->setFont(font);
        label->setAlignment(Qt::AlignHCenter);
        // The knobs above it say what they are: a screen reader meets them only.
        markAsDecorative(*label);
        skinned_.push_back(label);
        return label;
    };
    const auto strip = [&] {
        auto* led =
            new LEDStrip(0, 8, LEDStrip::Orientation::horizontal, LEDColorScheme::solid(skin_.scale.lit));
        led->setFixedHeight(12);
        // The gain and master knobs speak their values; their strips only picture them.
        markAsDecorative(*led);
        return led;
    };
    // The widgets are made without a parent; adding the box to the row's layout puts them under
    // row_, which then owns them.
    const auto group = [&](std::initializer_list<Knob> knobs, QWidget* below, int spacing) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(spacing);
        auto* line = new QHBoxLayout;
        line->setSpacing(l.spacing);
        for (const Knob knob : knobs)
            line->addWidget(makeKnob(knob));
        column->addLayout(line);
        column->addWidget(below, 0, Qt::AlignHCenter);
        return box;
    };

    gainStrip_ = strip();
    masterStrip_ = strip();
    row->addStretch();
    row->addWidget(group({gain}, gainStrip_, 8));
    row->addWidget(new AmpSkinRule(skin_));
    row->addWidget(group({bass, mid, treble}, caption("amp.equalizer"), 4));
    row->addWidget(new AmpSkinRule(skin_));
    row->addWidget(group({drive, blend}, caption("amp.overdrive"), 4));
    row->addWidget(new AmpSkinRule(skin_));
    row->addWidget(group({master}, masterStrip_, 8));
    row->addStretch();
    static_cast<QHBoxLayout*>(layout())->addWidget(row_);
    // The name passed is the one already stored, so setSkin only colours the captions and does not
    // build again.
    setSkin(skin_);
    showEngine();
    row_->show();
    updateGeometry();
    // A row made anew would come last in the window's Tab chain: it takes the old one's place.
    if (before != nullptr)
        TabChain::putAfter(*before, TabChain::stops(*this));
}

void AmpKnobRow::setSkin(const AmpSkin& skin)
{
    // Only the name decides: a skin of the same name with other colours leaves the rules and
    // strips as they were made.
    const bool rebuild = skin.name != skin_.name && row_ != nullptr;
    skin_ = skin;
    if (rebuild) {
        // The rules and strips take the skin's colours when they are made.
        build(layoutIndex_);
        // build has already called setSkin with the new skin stored, so the steps below are done.
        return;
    }
    setAmpSkinEnvironment(*this, skin_);
    for (QWidget* label : skinned_) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, skin_.textDim);
        label->setPalette(palette);
    }
    update();
}

void AmpKnobRow::showEngine()
{
    // A copy, because field needs settings it could change; nothing is written back from here.
    PedalboardEngine::AmpSettings amp = engine_.amp();
    for (int k = 0; k < knobCount; ++k)
        knobs_[static_cast<std::size_t>(k)]->setValue(field(amp, static_cast<Knob>(k)));
    gainStrip_->setLevel(amp.gain);
    masterStrip_->setLevel(amp.master);
}

} // namespace qv
