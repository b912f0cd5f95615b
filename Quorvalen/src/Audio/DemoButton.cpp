#include "Audio/DemoButton.h"

#include "Audio/DemoFrame.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qv {

namespace {

constexpr double symbolSize = 10;
constexpr double spacing = 5;
constexpr double horizontalInset = 12;
constexpr double verticalInset = 7;

QFont titleFont()
{
    auto font = BrandType::font(BrandType::caption().size, BrandWeight::semibold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

} // namespace

DemoButton::DemoButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void DemoButton::setState(const DemoButtonState& state)
{
    state_ = state;
    setEnabled(!state.blocked);
    setAccessibleName(localized(state.nameKey));
    setAccessibleDescription(localized(state.hintKey));
    updateGeometry();
    update();
}

QString DemoButton::title() const
{
    return localized(state_.nameKey).toUpper();
}

QString DemoButton::accessibleValue() const
{
    return state_.valueKey.empty() ? QString() : localized(state_.valueKey);
}

QSize DemoButton::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    const double width = symbolSize + spacing + metrics.horizontalAdvance(title()) + 2 * horizontalInset;
    const double height = std::max(symbolSize, metrics.height()) + 2 * verticalInset;
    return QSizeF(width, height).toSize();
}

void DemoButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(state_.opacity);
    if (state_.active)
        paintDemoFrame(painter, rect(), BrandColor::accent().color(this), Qt::transparent);
    else
        paintDemoFrame(painter, rect(), Qt::transparent, BrandColor::text().color(this, 0.3));

    const QColor ink = state_.active ? BrandColor::ink().color(this) : BrandColor::text().color(this);
    const auto font = titleFont();
    const QFontMetricsF metrics(font);
    const double contentWidth = symbolSize + spacing + metrics.horizontalAdvance(title());
    const double left = (width() - contentWidth) / 2;
    Symbols::paint(painter, state_.symbol, QPointF(left + symbolSize / 2, height() / 2.0), symbolSize, ink,
                   QFont::Bold);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(left + symbolSize + spacing, 0, metrics.horizontalAdvance(title()) + 2, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, title());
}

} // namespace qv
