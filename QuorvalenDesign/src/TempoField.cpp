/*
 * Shows a tempo as an editable number with optional minus and plus buttons, and paints the unit
 * beside it. bpm_ holds the tempo, while the line edit holds text that may still be half typed;
 * Return or loss of focus passes that text through TempoFieldRules. Changes made by the user go
 * through write(), which emits bpmChanged, whereas setBpm() takes a value from outside and emits
 * nothing. An event filter on the edit follows its focus, and stepping_ keeps a button press from
 * committing typed text.
 */
#include "QuorvalenDesign/TempoField.h"

#include "KnobText.h"
#include "Painting.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int rowSpacing = 4;

// Square button for one step. It keeps the symbol's pointer and a reference to the tint, so both
// must outlive it.
class Stepper : public QAbstractButton {
public:
    Stepper(const char* symbol, const char* nameKey, double fontSize, const BrandColor& tint, QWidget* parent)
        : QAbstractButton(parent), symbol_(symbol), fontSize_(fontSize), tint_(tint)
    {
        // The side follows the type size: at 20 it is 34.
        const int side = static_cast<int>(std::lround(1.7 * fontSize));
        setFixedSize(side, side);
        // A click must not move the focus itself; TempoField::step() ends the editing under its
        // own flag.
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(DesignText::text(nameKey));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintRoundedFrame(p, QRectF(rect()), 4, tint_.color(this, 0.12), Qt::transparent, 0,
                          CornerStyle::continuous);
        Symbols::paint(p, symbol_, QRectF(rect()).center(), 0.72 * fontSize_, tint_.color(this), QFont::Bold);
    }

private:
    const char* symbol_;
    double fontSize_;
    const BrandColor& tint_;
};

// WCAG contrast ratio, from 1 for equal luminance to 21 for black against white. A colour without
// a luminance counts as black.
double contrastOf(const QColor& a, const QColor& b)
{
    const double la = brandLuminance(a).value_or(0);
    const double lb = brandLuminance(b).value_or(0);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The unit is the tint faded, a quieter word beside the number, but faded only as far
// as it still reads on the page: a tint that is pale there (the accent on the light
// page) is faded less, or not at all. The fields stand at the top of their page.
QColor unitColor(const BrandColor& tint, const QWidget* widget)
{
    const QColor page = BrandColor::pageTop().color(widget);
    const QColor full = tint.color(widget);
    // Tries opacities 0.65, 0.70 and so on to 0.95 and takes the first that is legible, which is
    // the quietest. If none passes, the full tint is used.
    for (int percent = 65; percent < 100; percent += 5) {
        const double opacity = percent / 100.0;
        // The contrast is measured on the opaque mix with the page, because that is what the
        // translucent colour returned below looks like there.
        if (contrastOf(mixColor(page, full, opacity), page) >= BrandMetrics::minimumContrast)
            return tint.color(widget, opacity);
    }
    return full;
}

} // namespace

TempoField::TempoField(double bpm, double step, TempoRange range, bool showsSteppers, double fontSize,
                       const BrandColor& tint, QWidget* parent)
    : QWidget(parent), bpm_(bpm), step_(step), range_(range), fontSize_(fontSize), tint_(tint),
      edit_(new QLineEdit(this))
{
    setAccessibleName(DesignText::text("a11y.metronome.bpm.label"));
    // The field speaks as one element, so the keyboard that lands in its number lands in the
    // field: it is told focused while typing goes there. Should the number still be announced
    // on its own, it carries the same name.
    edit_->setAccessibleName(accessibleName());
    setFocusProxy(edit_);
    setFocusPolicy(edit_->focusPolicy());
    auto* layout = new QHBoxLayout(this);
    // The unit is painted, not a child widget, so the layout has to leave room for it on the
    // right. The font must match the one in paintEvent(), or the word and its margin drift apart.
    layout->setContentsMargins(
        0, 0,
        static_cast<int>(std::ceil(
            QFontMetricsF(BrandType::font(0.78 * fontSize, QFont::DemiBold)).horizontalAdvance("BPM")))
            + rowSpacing,
        0);
    layout->setSpacing(rowSpacing);
    edit_->setFrame(false);
    edit_->setAlignment(Qt::AlignCenter);
    edit_->setFont(readingFont(fontSize, QFont::Bold));
    edit_->setFixedWidth(static_cast<int>(std::lround(3.4 * fontSize)));
    edit_->setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(edit_->font()).height() + 6)));
    edit_->setAttribute(Qt::WA_TranslucentBackground);
    // Focus events go to the edit, not to this widget, so they are caught on the way there.
    edit_->installEventFilter(this);
    edit_->setText(TempoFieldRules::displayText(bpm));
    if (showsSteppers) {
        auto* minus = new Stepper("minus", "a11y.tempo.slower", fontSize, tint, this);
        auto* plus = new Stepper("plus", "a11y.tempo.faster", fontSize, tint, this);
        layout->addWidget(minus);
        layout->addWidget(edit_);
        layout->addWidget(plus);
        // The constructor's parameter named step hides the method, hence the explicit this.
        connect(minus, &QAbstractButton::clicked, this, [this] { this->step(-step_); });
        connect(plus, &QAbstractButton::clicked, this, [this] { this->step(step_); });
    } else {
        layout->addWidget(edit_);
    }
    connect(edit_, &QLineEdit::returnPressed, this, &TempoField::commit);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyTint();
}

// Takes a tempo from outside. While the edit has focus its text is left alone, so typing is not
// overwritten, but bpm_ already changes and becomes the base for the next step.
void TempoField::setBpm(double bpm)
{
    // Must be read before bpm_ changes, since accessibleValue() is computed from it.
    const QString before = accessibleValue();
    bpm_ = bpm;
    AccessibleValueText::announceChange(this, before, accessibleValue());
    if (!edit_->hasFocus()) {
        edit_->setText(TempoFieldRules::displayText(bpm));
    }
    update();
}

QString TempoField::text() const
{
    return edit_->text();
}

// bpm_ is stored before the signal, so a slot that reads the field back sees the new tempo.
void TempoField::write(double bpm)
{
    bpm_ = bpm;
    emit bpmChanged(bpm);
}

// Text that cannot be read changes no tempo and emits nothing; the edit returns to the current
// one, so "abc" at 120 becomes "120" again. Readable text is written even if the tempo stays the
// same.
void TempoField::commit()
{
    const TempoFieldRules::Commit result = TempoFieldRules::commit(edit_->text(), bpm_, range_);
    if (result.bpm) {
        write(*result.bpm);
    }
    edit_->setText(result.text);
}

// Steps from bpm_, not from the text in the edit.
void TempoField::step(double delta)
{
    const double value = TempoFieldRules::stepped(bpm_, delta, range_);
    // Typed text not yet committed is discarded by a step.
    stepping_ = true;
    // Clearing the focus sends FocusOut through eventFilter() at once, which would otherwise
    // commit the typed text. The flag is needed only during this call.
    edit_->clearFocus();
    stepping_ = false;
    write(value);
    edit_->setText(TempoFieldRules::displayText(value));
}

void TempoField::applyTint()
{
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Text, tint_.color(this));
    palette.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(palette);
}

// The tint depends on the scheme and on the ancestors, so both events call for a new colour.
// applyTint() sets the palette of the edit alone, so it does not bring a palette change back here.
void TempoField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        applyTint();
    }
    QWidget::changeEvent(event);
}

// Spoken as a whole number: 119.6 is read as 120.
QString TempoField::accessibleValue() const
{
    return DesignText::format("a11y.metronome.bpm.value", static_cast<long long>(std::round(bpm_)));
}

bool TempoField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn) {
            edit_->setText(TempoFieldRules::displayText(bpm_));
            update();
            // The number is not offered on its own: a screen reader follows the field.
            QAccessibleEvent focus(this, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the field commits like Return, except when step() itself took the focus
            // away.
            if (!stepping_) {
                commit();
            }
            update();
        }
    }
    // The focus events are only observed; the edit still has to handle them.
    return QWidget::eventFilter(watched, event);
}

void TempoField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The well is painted by the parent, so it lies beneath the edit, whose missing frame and
    // transparent base let it show through.
    const QRectF well = QRectF(edit_->geometry());
    const QColor rim = tint_.color(this, edit_->hasFocus() ? 0.7 : 0.25);
    paintRoundedFrame(p, well, 4, BrandColor::well().color(this), rim, 1, CornerStyle::continuous);
    const QFont unitFont = BrandType::font(0.78 * fontSize_, QFont::DemiBold);
    p.setFont(unitFont);
    p.setPen(unitColor(tint_, this));
    const double unitWidth = QFontMetricsF(unitFont).horizontalAdvance("BPM");
    p.drawText(QRectF(width() - unitWidth, 0, unitWidth, height()), Qt::AlignRight | Qt::AlignVCenter, "BPM");
}

} // namespace qv
