#include "About/LinkButton.h"

#include "About/AboutContent.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Help/ExternalLink.h"
#include "Shell/Localization/Localizer.h"

#include <QPainter>
#include <QUrl>

namespace qv {

namespace {

constexpr QChar arrow(0x2197); // north-east arrow: leaves the application

QFont linkFont()
{
    QFont font = BrandType::font(BrandType::caption());
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

LinkButton::LinkButton(const std::string& titleKey, std::string url, QWidget* parent)
    : QAbstractButton(parent), url_(std::move(url))
{
    setText(localized(titleKey) + QStringLiteral(" ") + arrow);
    setFont(linkFont());
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setToolTip(QString::fromStdString(url_));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (AboutContent::isOpenableLink(url_))
            ExternalLink::open(QUrl(QString::fromStdString(url_), QUrl::StrictMode), window());
    });
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2, metrics.height() + 2};
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    QColor color = BrandColor::accent().color(this);
    if (isDown())
        color.setAlphaF(0.6f);
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus() || underMouse()) {
        const QFontMetrics metrics(font());
        const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2 + 1;
        painter.drawLine(0, baseline + 1, metrics.horizontalAdvance(text()), baseline + 1);
    }
}

} // namespace qv
