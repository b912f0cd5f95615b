/*
 * Paints a link as a symbol followed by a label and opens its address on a click. sizeHint() and
 * paintEvent() lay both out from the same constants and the widget's font, so a change to one has
 * to be made in the other. The address is checked at the click, so a button whose address may not
 * be opened is still shown.
 */
#include "About/LinkButton.h"

#include "About/AboutContent.h"
#include "About/AboutSymbols.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Help/ExternalLink.h"
#include "Shell/Localization/Localizer.h"

#include <QPainter>
#include <QUrl>

#include <algorithm>

namespace qv {

namespace {

// The symbol's size and the space between it and the label.
constexpr double symbolSize = 11;
constexpr int symbolSpacing = 6;

QFont linkFont()
{
    QFont font = BrandType::font(BrandType::caption());
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

LinkButton::LinkButton(const AboutLink& link, QWidget* parent)
    : QAbstractButton(parent), url_(link.url), icon_(link.icon)
{
    registerAboutSymbols();
    setText(localized(link.titleKey));
    setFont(linkFont());
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setToolTip(QString::fromStdString(url_));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // StrictMode makes QUrl refuse a malformed address instead of repairing it.
        if (AboutContent::isOpenableLink(url_))
            ExternalLink::open(QUrl(QString::fromStdString(url_), QUrl::StrictMode), window());
    });
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A label 50 pixels wide asks for 11 + 6 + 50 + 2 = 69.
    return {static_cast<int>(symbolSize) + symbolSpacing + metrics.horizontalAdvance(text()) + 2,
            std::max(metrics.height(), static_cast<int>(symbolSize)) + 2};
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    QColor color = BrandColor::accent().color(this);
    if (isDown())
        color.setAlphaF(0.6f);
    Symbols::paint(painter, icon_, QPointF(symbolSize / 2, height() / 2.0), symbolSize, color);
    const int textLeft = static_cast<int>(symbolSize) + symbolSpacing;
    painter.setPen(color);
    painter.drawText(rect().adjusted(textLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus() || underMouse()) {
        const QFontMetrics metrics(font());
        // The baseline of the centred text: height 18, ascent 12 and descent 4 give 26 / 2 + 1 =
        // 14, so the underline lies at 15.
        const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2 + 1;
        painter.drawLine(textLeft, baseline + 1, textLeft + metrics.horizontalAdvance(text()), baseline + 1);
    }
}

} // namespace qv
