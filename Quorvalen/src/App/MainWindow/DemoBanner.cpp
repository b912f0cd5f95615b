/*
 * Paints a one-line strip with a sign, a text cut to fit and a bottom rule, and reports the
 * pointer's coming and going under a help topic. Its height follows the caption font, and the
 * painting keeps the last pixel row for the rule.
 */
#include "App/MainWindow/DemoBanner.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Localization/Localizer.h"

#include <QFontMetrics>
#include <QPainter>

namespace qv {

namespace {

constexpr int horizontalPadding = 14;
constexpr int verticalPadding = 8;
constexpr int spacing = 10;
constexpr double iconSize = 12;
const char* const topic = "guide.start.window.demo";

} // namespace

DemoBanner::DemoBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("demoBanner"));
    setAccessibleName(localized("banner.demo"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

QSize DemoBanner::sizeHint() const
{
    // The extra 1 is the rule's row. With a font 15 high the strip is 15 + 2 * 8 + 1 = 32.
    const QFontMetrics metrics(BrandType::textFont(BrandType::caption()));
    return {400, metrics.height() + 2 * verticalPadding + 1};
}

void DemoBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), BrandColor::surface().color(this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), BrandColor::line().color(this));
    const QColor foreground = BrandColor::textSecondary().color(this);
    // Centres on the area above the rule: at height 32 the middle is 15.5, not 16.
    const double middle = (height() - 1) / 2.0;
    Symbols::paint(painter, "info.circle", QPointF(horizontalPadding + iconSize / 2, middle), iconSize,
                   foreground);
    const BrandTextStyle& style = BrandType::caption();
    painter.setFont(BrandType::textFont(style));
    painter.setPen(foreground);
    // The text starts at 14 + 12 + 10 = 36. In a strip 400 wide it gets 400 - 36 - 14 = 350, and a
    // longer text ends in an ellipsis.
    const int textLeft = horizontalPadding + static_cast<int>(iconSize) + spacing;
    const QRect textRect(textLeft, 0, width() - textLeft - horizontalPadding, height() - 1);
    const QString text = BrandType::styledText(style, localized("banner.demo"));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

void DemoBanner::enterEvent(QEnterEvent* event)
{
    emit hoverChanged(true, QString::fromLatin1(topic));
    QWidget::enterEvent(event);
}

void DemoBanner::leaveEvent(QEvent* event)
{
    emit hoverChanged(false, QString::fromLatin1(topic));
    QWidget::leaveEvent(event);
}

} // namespace qv
