/*
 * Draws one demo button from a DemoButtonState that its owner hands in through setState. Two
 * animated values carry the look between states: one blends idle into playing, the other sets the
 * opacity of the whole button. Painting reads the values of the moment, while the text, the symbol
 * and the enabled flag change at once.
 */
#include "Audio/DemoButton.h"

#include "Audio/DemoFrame.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace qv {

namespace {

constexpr double buttonSymbolSize = 10;
constexpr double symbolGap = 5;
constexpr double horizontalInset = 12;
constexpr double verticalInset = 7;

QFont titleFont()
{
    auto font = BrandType::font(BrandType::caption().size, BrandWeight::semibold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

} // namespace

DemoButton::DemoButton(QWidget* parent) : QAbstractButton(parent), playing_(this, 0), opacity_(this, 1)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void DemoButton::setState(const DemoButtonState& state)
{
    state_ = state;
    playing_.animateTo(state.active ? 1 : 0, BrandMotion::springFast);
    opacity_.animateTo(state.opacity, BrandMotion::springFast);
    // A blocked button is disabled and so emits no click. A button faded for lack of power stays
    // enabled unless it is blocked too, so that a press can still bring up the power hint.
    setEnabled(!state.blocked);
    setAccessibleName(localized(state.nameKey));
    setAccessibleDescription(localized(state.hintKey));
    // The title's width depends on the name key, so the layout has to ask for sizeHint again.
    updateGeometry();
    update();
}

QString DemoButton::title() const
{
    // Capitals are for the painted title alone; the accessible name keeps the text as it is
    // localized.
    return localized(state_.nameKey).toUpper();
}

QString DemoButton::accessibleValue() const
{
    // An empty key means the button has no value to report, so no lookup is made for it.
    return state_.valueKey.empty() ? QString() : localized(state_.valueKey);
}

QSize DemoButton::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    const double width =
        buttonSymbolSize + symbolGap + metrics.horizontalAdvance(title()) + 2 * horizontalInset;
    const double height = std::max(buttonSymbolSize, metrics.height()) + 2 * verticalInset;
    return QSizeF(width, height).toSize();
}

void DemoButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(std::clamp(opacity_.value(), 0.0, 1.0));
    // A spring may overshoot: the look is clamped to its two ends.
    const double playing = std::clamp(playing_.value(), 0.0, 1.0);
    QColor fill = BrandColor::accent().color(this);
    // At 0 the fill is fully transparent and the outline has alpha 0.3; at 1 the fill is at full
    // strength and the outline is gone. Halfway, the outline's alpha is 0.15.
    fill.setAlphaF(static_cast<float>(fill.alphaF() * playing));
    paintDemoFrame(painter, rect(), fill, BrandColor::text().color(this, 0.3 * (1 - playing)));

    const QColor idle = BrandColor::text().color(this);
    const QColor active = BrandColor::ink().color(this);
    // Blends each colour channel in a straight line: from 0.2 to 0.6 at half way gives 0.4. This
    // keeps symbol and title in step with the fill behind them.
    const auto mix = [&](float from, float to) { return from + (to - from) * static_cast<float>(playing); };
    const QColor ink =
        QColor::fromRgbF(mix(idle.redF(), active.redF()), mix(idle.greenF(), active.greenF()),
                         mix(idle.blueF(), active.blueF()), mix(idle.alphaF(), active.alphaF()));
    const auto font = titleFont();
    const QFontMetricsF metrics(font);
    const double contentWidth = buttonSymbolSize + symbolGap + metrics.horizontalAdvance(title());
    // Symbol, gap and title are centred as one block, so they stay in the middle when the button
    // is wider than its hint.
    const double left = (width() - contentWidth) / 2;
    Symbols::paint(painter, state_.symbol, QPointF(left + buttonSymbolSize / 2, height() / 2.0),
                   buttonSymbolSize, ink, QFont::Bold);
    painter.setFont(font);
    painter.setPen(ink);
    // The extra 2 points keep rounding in the text width from clipping the last letter.
    painter.drawText(
        QRectF(left + buttonSymbolSize + symbolGap, 0, metrics.horizontalAdvance(title()) + 2, height()),
        Qt::AlignVCenter | Qt::AlignLeft, title());
}

} // namespace qv
