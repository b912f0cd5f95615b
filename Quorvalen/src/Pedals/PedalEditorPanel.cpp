/*
 * Builds the editor surface for one pedal and keeps it in step with the engine. The constructor
 * creates the header, knobs and display once; after that, reloadValues() is the path by which
 * engine values reach the widgets. Moving a knob writes to the engine through its PedalKnob and
 * then reloads everything, so the panel shows what the engine holds, not what was asked for. The
 * on state takes another route: a click just runs the toggle callback, and the look changes when
 * setOn() is called. Colours are handled apart from values, in applyScheme() and paintEvent().
 */
#include "Pedals/PedalEditorPanel.h"

#include "Pedals/PedalDisplayMath.h"
#include "Pedals/PedalEditorParts.h"
#include "Pedals/StompParts.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/EffectKnob.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {
namespace {

constexpr double knobSize = 44;
// One width for every knob, so columns line up whatever the label. Four knobs and three gaps of 6
// take 4 x 76 + 18 = 322, which fits the 330 set in makeKnobs().
constexpr int knobWidth = 76;

QString categoryWord(PedalCategory category)
{
    // The length is passed along, so the conversion does not rely on a terminating zero.
    return QString::fromUtf8(displayName(category).data(), int(displayName(category).size()));
}

bool isLight(const QWidget* widget)
{
    return effectiveScheme(widget) == ColorScheme::light;
}

// Contrast ratio as WCAG defines it, the same in either argument order: 1 for equal luminances,
// 1.05 / 0.05 = 21 for black on white. A colour without a luminance counts as black.
double contrastOf(const QColor& a, const QColor& b)
{
    const double la = brandLuminance(a).value_or(0);
    const double lb = brandLuminance(b).value_or(0);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pedal's accent as a text on the panel: on a light panel it goes towards the
// text colour until it reads against the header's ground (the well over the
// surface, a shade darker than the surface itself, hence the margin).
QColor readableAccent(const QColor& accent, const QWidget* panel)
{
    if (!isLight(panel))
        return accent;
    const QColor surface = BrandColor::surface().color(panel);
    const QColor text = BrandColor::text().color(panel);
    // Step 0 is the accent itself, so one that already reads keeps its hue; each further step
    // moves 5% towards the text colour. A red of 0.8 against a text red of 0.2 gives 0.8 - 0.6 x
    // 0.25 = 0.65 at step 5. The first mix that passes wins, which keeps as much of the accent as
    // possible.
    for (int step = 0; step <= 20; ++step) {
        const double amount = step / 20.0;
        const QColor mixed =
            QColor::fromRgbF(float(accent.redF() + (text.redF() - accent.redF()) * amount),
                             float(accent.greenF() + (text.greenF() - accent.greenF()) * amount),
                             float(accent.blueF() + (text.blueF() - accent.blueF()) * amount));
        if (contrastOf(mixed, surface) >= BrandMetrics::minimumContrast + 0.5)
            return mixed;
    }
    // Reached when even the pure text colour of step 20 misses the target.
    return text;
}

} // namespace

QString PedalEditorPanel::subtitle(const PedalDesign& design)
{
    return categoryWord(design.category).toUpper() + QStringLiteral(" · ") + design.nickname;
}

PedalEditorPanel::PedalEditorPanel(const PedalSpec& spec, QWidget* parent) : QWidget(parent), spec_(spec)
{
    setAccessibleName(capitalizedTitle(spec_.design.title));
    // Has to come before makeKnobs(), which reads values_[i] for each knob's starting value.
    values_ = currentValues(spec_.knobs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    // A line between parts: a drawing, nothing to tell.
    markAsDecorative(*divider);
    divider->setObjectName(QStringLiteral("divider"));
    column->addWidget(divider);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(20);
    body->addWidget(makeKnobs(), 0, Qt::AlignTop);
    auto* displayColumn = new QVBoxLayout;
    displayColumn->setSpacing(6);
    caption_ = new QLabel(this);
    caption_->setFont(BrandType::font(8, QFont::Bold, 1));
    caption_->setFixedWidth(280);
    // The display keeps a reference to the spec, so it is given the member, which lives as long as
    // the panel, and not the constructor's argument.
    display_ = new PedalDisplayWidget(spec_, this);
    displayColumn->addWidget(caption_);
    displayColumn->addWidget(display_);
    displayColumn->addStretch();
    body->addLayout(displayColumn);
    body->addStretch();
    column->addLayout(body);
    // Both calls use the labels, knobs, power button and display without null checks, so they come
    // after everything is built.
    applyScheme();
    reloadValues();
}

QWidget* PedalEditorPanel::makeHeader()
{
    header_ = new QWidget(this);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    power_ = new PedalPowerButton(spec_.design.look.accent, header_);
    // The callback is looked up at click time, so it may be set or replaced after construction; an
    // empty one makes the click do nothing.
    connect(power_, &QAbstractButton::clicked, this, [this] {
        if (onToggle_)
            onToggle_();
    });
    row->addWidget(power_);
    // One header for assistive technology, speaking the title and the subtitle together.
    auto* titleBlock = new QWidget(header_);
    markAsHeader(*titleBlock);
    auto* titles = new QVBoxLayout(titleBlock);
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(1);
    title_ = new QLabel(spec_.design.title, titleBlock);
    title_->setFont(BrandType::font(13, QFont::Bold, 1));
    subtitle_ = new QLabel(subtitle(spec_.design), titleBlock);
    subtitle_->setFont(BrandType::font(9, QFont::DemiBold));
    titleBlock->setAccessibleName(title_->text() + QStringLiteral(", ") + subtitle_->text());
    // The block above already speaks both texts, so the labels are hidden from assistive
    // technology to avoid repeating them.
    for (QLabel* label : {title_, subtitle_}) {
        markAsDecorative(*label);
        titles->addWidget(label);
    }
    row->addWidget(titleBlock);
    row->addStretch();
    return header_;
}

QWidget* PedalEditorPanel::makeKnobs()
{
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    // Up to five knobs share one row; six or more wrap after four. With seven knobs, index 5 lands
    // in row 5 / 4 = 1, column 5 % 4 = 1.
    const bool inGrid = spec_.knobs.size() > 5;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(12);
    for (std::size_t i = 0; i < spec_.knobs.size(); ++i) {
        const PedalKnob& knob = spec_.knobs[i];
        EffectKnobModel model{knob.label, {knob.lower, knob.upper}, knob.defaultValue, knob.unit, knob.step};
        auto* control =
            new EffectKnob(model, values_[i], spec_.design.look.accent, isOn_, knobSize, isLight(this), area);
        control->setFixedWidth(knobWidth);
        // Captures the index, not the knob, and goes through the panel's own spec. The reload
        // afterwards brings back the clamped engine value and refreshes the caption and the
        // picture too.
        connect(control, &KnobControl::valueChanged, this, [this, i](float value) {
            spec_.knobs[i].set(value);
            reloadValues();
        });
        // knobs_ gets one entry per spec knob in the same order, so one index serves knobs_,
        // values_ and spec_.knobs.
        knobs_.push_back(control);
        const int index = int(i);
        grid->addWidget(control, inGrid ? index / 4 : 0, inGrid ? index % 4 : index, Qt::AlignCenter);
    }
    if (inGrid)
        area->setFixedWidth(330);
    return area;
}

// Changes the look alone and does not call onToggle_, so the owner can call it from the toggle
// callback without a loop.
void PedalEditorPanel::setOn(bool isOn)
{
    if (isOn == isOn_)
        return;
    isOn_ = isOn;
    reloadValues();
}

void PedalEditorPanel::reloadValues()
{
    // Refreshed first, because the display and caption() below work from values_ and not from the
    // engine.
    values_ = currentValues(spec_.knobs);
    for (std::size_t i = 0; i < knobs_.size(); ++i) {
        knobs_[i]->setValue(values_[i]);
        knobs_[i]->setActive(isOn_);
    }
    power_->setOn(isOn_);
    power_->setAccessibleName(
        localizedFormat("a11y.pedal.toggle.label", {capitalizedTitle(spec_.design.title).toStdString()}));
    display_->setState(values_, isOn_);
    // Capitals are for the eye; the accessible name keeps the caption's own case.
    caption_->setText(caption().toUpper());
    caption_->setAccessibleName(caption());
}

QString PedalEditorPanel::caption() const
{
    return displayCaption(spec_, values_);
}

void PedalEditorPanel::applyScheme()
{
    // Changes one role in a copy of the label's palette, leaving its other colours alone. The
    // colour set is a fixed one, so it does not follow a later scheme change until this runs
    // again.
    const auto colorLabel = [](QLabel* label, QColor color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    };
    colorLabel(title_, BrandColor::text().color(this));
    colorLabel(subtitle_, readableAccent(spec_.design.look.accent, this));
    colorLabel(caption_, BrandColor::textSecondary().color(this));
    for (EffectKnob* knob : knobs_)
        knob->setOnLight(isLight(this));
}

void PedalEditorPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Label palettes and the knobs' light flag hold the result of the last scheme, so they are
    // renewed here; paintEvent() works out its colours on every paint.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyScheme();
}

void PedalEditorPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the 1-wide outline, centred on the path, covers whole pixels
    // instead of straddling the widget's edge.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath outline = continuousRoundedRect(area, 10);
    const bool light = isLight(this);
    const QColor surface = BrandColor::surface().color(this);
    painter.fillPath(outline,
                     StompParts::verticalGradient(area, light ? std::vector<QColor>{surface, surface}
                                                              : std::vector<QColor>{grey(0.09), grey(0.05)}));
    // The header is a plain rectangle: the clip keeps its upper corners inside the rounded
    // outline. Restoring drops the clip before the divider and the outline are drawn.
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(header_->geometry(), light ? BrandColor::well().color(this) : grey(0.11));
    painter.restore();
    // The divider widget only reserves its place in the layout; its line is painted here, found by
    // the object name set in the constructor.
    if (QWidget* divider = findChild<QWidget*>(QStringLiteral("divider")))
        painter.fillRect(divider->geometry(), withOpacity(spec_.design.look.accent, 0.5));
    // Drawn last, so the header's fill and the ends of the divider do not cover it.
    painter.strokePath(outline, QPen(QColor::fromRgbF(0.79f, 0.64f, 0.15f, 0.4f), 1));
}

} // namespace qv
