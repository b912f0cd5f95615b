/*
 * Draws a selectable chip sized to its text. The size hint and the painting both take their font
 * from nameFont, and must keep sharing it for the name to fit. Whoever owns the chip decides
 * whether it is lit, through setChosen.
 */
#include "ScorePanels/RootChip.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ChoiceFrame.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace qv {

namespace {

constexpr double sidePadding = 6;
constexpr double endPadding = 3;

QFont nameFont()
{
    return BrandType::font(10, BrandWeight::semibold);
}

} // namespace

RootChip::RootChip(const QString& name, QWidget* parent) : QAbstractButton(parent)
{
    setText(name);
    setCursor(Qt::PointingHandCursor);
}

void RootChip::setChosen(bool chosen)
{
    // A repeated value stops here, so an owner may set a whole row of chips and only the ones that
    // change are announced and repainted.
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    announceSelectedChange(*this);
    update();
}

QSize RootChip::sizeHint() const
{
    const QFontMetricsF metrics(nameFont());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * sidePadding)),
            static_cast<int>(std::ceil(metrics.height() + 2 * endPadding))};
}

void RootChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rim is stroked inside the chip, so that its whole width shows.
    paintChoiceFrame(painter, QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), chosen_, this);
    painter.setFont(nameFont());
    painter.setPen(BrandColor::text().color(this));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
}

} // namespace qv
