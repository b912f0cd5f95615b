/*
 * Draws the rack's hardware with stateless painter functions: rails with holes, screws, ears and
 * snapshot plates. Ears are built from two screws and rails take their holes from holeTops. The
 * functions that change the painter save and restore it, so a caller's pen, brush, clip and
 * transform survive each call.
 */
#include "Plugins/RackDrawing.h"

#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/HardwareColor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace qv::RackDrawing {

namespace {

} // namespace

// A height of 64 gives holes at 12, 28 and 44, since 60 is past the limit of 56. The limit leaves
// more than 2 points under a 6-point hole, and a height of 20 or less gives no holes.
std::vector<double> holeTops(double height)
{
    std::vector<double> tops;
    for (double y = 12; y < height - 8; y += 16)
        tops.push_back(y);
    return tops;
}

void paintRails(QPainter& painter, const QRectF& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey(0.05));
    painter.drawPath(continuousRoundedRect(area, 8));
    // Each rail is centred 10 inside its edge and is 14 wide, so it covers 3 to 17 from that edge.
    for (const double x : {area.left() + 10, area.right() - 10}) {
        const QRectF bar(x - 7, area.top(), 14, area.height());
        QLinearGradient gradient(bar.topLeft(), bar.topRight());
        gradient.setColorAt(0, grey(0.3));
        gradient.setColorAt(1, grey(0.18));
        painter.setBrush(gradient);
        painter.drawRect(bar);
        painter.setBrush(QColor(0, 0, 0, 217));
        for (const double y : holeTops(area.height()))
            painter.drawPath(continuousRoundedRect(QRectF(x - 3, area.top() + y, 6, 6), 1));
    }
    painter.restore();
}

void paintScrew(QPainter& painter, QPointF topLeft)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF head(topLeft, QSizeF(8, 8));
    QLinearGradient gradient(head.topLeft(), head.bottomLeft());
    gradient.setColorAt(0, grey(0.85));
    gradient.setColorAt(1, grey(0.45));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(head);
    // With the origin moved to the centre, the slot turns about the middle of the head and not
    // about the painter's own origin.
    painter.translate(head.center());
    painter.rotate(35);
    painter.fillRect(QRectF(-2.5, -0.6, 5, 1.2), grey(0.3));
    painter.restore();
}

void paintEar(QPainter& painter, const QRectF& column)
{
    paintScrew(painter, QPointF(column.center().x() - 4, column.top() + 6));
    // The 14 is the head's height of 8 plus the margin of 6, which mirrors the upper screw.
    paintScrew(painter, QPointF(column.center().x() - 4, column.bottom() - 14));
}

void paintPlate(QPainter& painter, const QRectF& plate, const std::optional<QImage>& snapshot, bool bypassed)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = continuousRoundedRect(plate, 3);
    // An absent snapshot and a null image both lead to the generic faceplate.
    if (snapshot && !snapshot->isNull()) {
        painter.setClipPath(outline);
        painter.setOpacity(bypassed ? 0.55 : 1.0);
        // Expanding covers the whole plate and lets the excess be clipped. A 340 × 200 snapshot on
        // a 170 × 46 plate becomes 170 × 100, and centring it cuts 27 from the top and the bottom.
        const QSizeF filled = QSizeF(snapshot->size()).scaled(plate.size(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(), filled);
        target.moveCenter(plate.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, *snapshot);
        // Opacity and clip are reset before the shared border below, which would otherwise fade
        // with a bypassed plug-in and lose its outer half to the clip.
        painter.setOpacity(1.0);
        painter.setClipping(false);
    } else {
        painter.fillPath(outline, grey(0.07));
        // Three 18-wide knobs, each followed by a gap of 10, and a 34-wide grille make 118, which
        // leaves 26 on either side of a 170-wide plate.
        const double rowWidth = 3 * 18 + 3 * 10 + 34;
        double x = plate.center().x() - rowWidth / 2;
        painter.setPen(Qt::NoPen);
        for (int knob = 0; knob < 3; ++knob, x += 28) {
            const QRectF body(x, plate.center().y() - 9, 18, 18);
            QLinearGradient gradient(body.topLeft(), body.bottomLeft());
            gradient.setColorAt(0, grey(0.5));
            gradient.setColorAt(1, grey(0.2));
            painter.setBrush(gradient);
            painter.drawEllipse(body);
        }
        painter.setBrush(grey(0.2));
        const double grilleTop = plate.center().y() - (4 * 2 + 3 * 3) / 2.0;
        // The knob loop has advanced x three times by 28, so it now stands at the grille's left
        // edge.
        for (int bar = 0; bar < 4; ++bar)
            painter.drawPath(continuousRoundedRect(QRectF(x, grilleTop + bar * 5, 34, 2), 1));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 153), 1));
    painter.drawPath(outline);
    painter.restore();
}

} // namespace qv::RackDrawing
