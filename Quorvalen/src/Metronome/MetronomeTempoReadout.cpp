#include "Metronome/MetronomeTempoReadout.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QPainter>

#include <algorithm>

namespace qv {

MetronomeTempoReadout::MetronomeTempoReadout(QWidget* parent)
    : TokenLabel({}, BrandType::font(18, BrandWeight::bold), BrandColor::text(), parent)
{
}

int MetronomeTempoReadout::cellWidth() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    return widest;
}

QSize MetronomeTempoReadout::sizeHint() const
{
    return {cellWidth() * static_cast<int>(text().size()), QFontMetrics(font()).height()};
}

void MetronomeTempoReadout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int cell = cellWidth();
    const int left = (width() - cell * static_cast<int>(text().size())) / 2;
    for (qsizetype i = 0; i < text().size(); ++i)
        painter.drawText(QRect(left + cell * static_cast<int>(i), 0, cell, height()), Qt::AlignCenter,
                         text().at(i));
}

} // namespace qv
