/*
 * Paints a check box and its label by hand and sizes itself from the same measures, leaving the
 * checked state to QAbstractButton.
 */
#include "Settings/SettingsCheckBox.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"

#include <QPainter>

#include <algorithm>

namespace qv {

namespace {

constexpr double boxSide = 16;
constexpr double gap = 8;

} // namespace

SettingsCheckBox::SettingsCheckBox(const QString& label, QWidget* parent) : QAbstractButton(parent)
{
    setText(label);
    // Without this a click would not change the state and isChecked() would stay false.
    setCheckable(true);
    setFont(BrandType::font(BrandType::body()));
    setCursor(Qt::PointingHandCursor);
}

QSize SettingsCheckBox::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Box, gap and text width plus two spare pixels, since the box starts half a pixel in and its
    // rim reaches outside it. The height is at least 18, more when the font is taller.
    return {static_cast<int>(boxSide + gap) + metrics.horizontalAdvance(text()) + 2,
            std::max(static_cast<int>(boxSide) + 2, metrics.height())};
}

void SettingsCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred vertically: at a height of 20 the box runs from 2 to 18.
    const QRectF box(0.5, (height() - boxSide) / 2, boxSide, boxSide);
    // The rim runs along the box's outline, half of it outside.
    paintRoundedFrame(painter, box.adjusted(-0.5, -0.5, 0.5, 0.5), 4.5,
                      (isChecked() ? BrandColor::accent() : BrandColor::well()).color(this),
                      BrandColor::line().color(this), 1);
    if (isChecked()) {
        QPen tick(BrandColor::ink().color(this), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(tick);
        // The tick's points are offsets within the 16-pixel box, so they must change along with
        // `boxSide`.
        const QPointF origin = box.topLeft();
        painter.drawPolyline(
            QPolygonF{origin + QPointF(4, 8.5), origin + QPointF(7, 11.5), origin + QPointF(12, 5)});
    }
    painter.setFont(font());
    painter.setPen(BrandColor::text().color(this));
    painter.drawText(rect().adjusted(static_cast<int>(boxSide + gap), 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace qv
