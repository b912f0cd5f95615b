/*
 * Paints the editor's two custom widgets from state pushed in by their owner. Neither reads the
 * engine: setOn() and setState() store what they are given and ask for a repaint, and paintEvent()
 * draws from that.
 */
#include "Pedals/PedalEditorParts.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "Shell/Localization/Localizer.h"

#include "Pedals/PedalDisplayPainter.h"
#include "Pedals/StompParts.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

namespace qv {

// The button is not checkable, so a click leaves its look alone until the owner calls setOn().
PedalPowerButton::PedalPowerButton(QColor accent, QWidget* parent) : QAbstractButton(parent), accent_(accent)
{
    setFixedSize(26, 26);
    setCursor(Qt::PointingHandCursor);
}

void PedalPowerButton::setOn(bool isOn)
{
    // An unchanged state stops here, so repeated reloads do not send assistive technology the same
    // value again.
    if (isOn == isOn_)
        return;
    // Stored before the event is built, since accessibleValue() reads it.
    isOn_ = isOn;
    QAccessibleValueChangeEvent changed(this, accessibleValue());
    QAccessible::updateAccessibility(&changed);
    update();
}

QString PedalPowerButton::accessibleValue() const
{
    return localized(isOn_ ? "a11y.enabled" : "a11y.disabled");
}

void PedalPowerButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool light = effectiveScheme(this) == ColorScheme::light;
    const QColor disc = isOn_ ? accent_ : light ? BrandColor::line().color(this) : grey(0.2);
    // The pedal's own colour is the same in both appearances: its symbol takes the ink
    // that reads on it there, not the light appearance's pale ink.
    const QColor symbol =
        isOn_ ? brandLabel(accent_, ColorScheme::dark, this) : BrandColor::textSecondary().color(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(rect()));
    Symbols::paint(painter, "power", QRectF(rect()).center(), 12, symbol, QFont::Bold);
}

// The spec is held by reference and must outlive the widget.
PedalDisplayWidget::PedalDisplayWidget(const PedalSpec& spec, QWidget* parent) : QWidget(parent), spec_(spec)
{
    setFixedSize(280, 140);
    // A picture of what the knobs set: the knobs beside it speak for it.
    markAsDecorative(*this);
}

void PedalDisplayWidget::setState(std::vector<float> values, bool isOn)
{
    values_ = std::move(values);
    isOn_ = isOn;
    update();
}

void PedalDisplayWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool light = effectiveScheme(this) == ColorScheme::light;
    const QColor accent = spec_.design.look.accent;
    // Inset by half a pixel to keep the 1-wide border inside the widget and sharp.
    const QRectF window = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withOpacity(accent, 0.2), 1));
    painter.setBrush(grey(0, light ? 0.9 : 0.6));
    painter.drawPath(continuousRoundedRect(window, 8));
    // A margin of 10 leaves the picture 260 x 120 of the 280 x 140 window. When off, the picture
    // keeps its shape and just loses the accent for grey.
    paintPedalDisplay(painter, QRectF(rect()).adjusted(10, 10, -10, -10), spec_, values_,
                      isOn_ ? accent : grey(0.45), false);
}

} // namespace qv
