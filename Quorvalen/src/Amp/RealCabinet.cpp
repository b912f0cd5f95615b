/*
 * Paints the front of a speaker cabinet as flat layers, each covering part of the one before. The
 * entry point fits a face of the type's proportions into the area, then lays down shadow, shell,
 * grain, baffle, speakers, grille, ports, badge and corner pieces, in that order. The drawing
 * helpers keep no state of their own but leave their pen and brush set on the painter, so the
 * entry point saves and restores it around them. Sizes mostly scale with the face, with lower
 * limits that keep small details visible.
 */
#include "Amp/RealCabinet.h"

#include "Amp/Skin/SkinLayerCache.h"
#include "Amp/Skin/SkinPaint.h"

#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/HardwareColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace qv::RealCabinet {

namespace {

using SkinPaint::at;
using SkinPaint::linear;

void circle(QPainter& p, QPointF c, double r, const QBrush& brush)
{
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawEllipse(c, r, r);
}

void ring(QPainter& p, QPointF c, double r, const QColor& color, double width)
{
    p.setPen(QPen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
}

// Spreads the colours evenly from radius from around the focal point out to radius to around the
// centre: three colours land at 0, 0.5 and 1. It needs at least two, because the positions divide
// by the count less one.
QRadialGradient radial(QPointF centre, double from, double to, const Colors& colors, QPointF focal)
{
    QRadialGradient gradient(centre, to, focal, from);
    for (std::size_t i = 0; i < colors.size(); ++i)
        gradient.setColorAt(static_cast<double>(i) / static_cast<double>(colors.size() - 1), colors[i]);
    return gradient;
}

void speaker(QPainter& p, QPointF c, double side)
{
    const double r = side / 2;
    // The shadow reaches 1.03 r below the centre and 0.95 r above it, so the 0.96 r frame hides it
    // at the top and leaves it deepest at the bottom.
    circle(p, c + QPointF(0, 0.04 * r), 0.99 * r, at(Qt::black, 0.7));
    circle(p, c, 0.96 * r, linear(c - QPointF(0, r), c + QPointF(0, r), {grey(0.3), grey(0.12), grey(0.07)}));
    ring(p, c, 0.955 * r, at(Qt::white, 0.18), 0.8);
    for (int n = 0; n < 8; ++n) {
        // The half step of 22.5 degrees keeps the eight bolts off the vertical and horizontal
        // axes.
        const double angle = std::numbers::pi / 8 + n * std::numbers::pi / 4;
        const QPointF bolt(c.x() + 0.885 * r * std::cos(angle), c.y() + 0.885 * r * std::sin(angle));
        // The lower limit applies while r is under about 34: at r = 20 the bolt gets 1.2 instead
        // of 0.7.
        const double t = std::max(0.035 * r, 1.2);
        const QPointF focal = bolt - QPointF(0.3 * t, 0.3 * t);
        circle(p, bolt, t, radial(focal, 0, 1.2 * t, {grey(0.85), grey(0.35)}, focal));
    }
    circle(p, c, 0.8 * r, grey(0.03));
    circle(p, c, 0.77 * r,
           linear(c - QPointF(0, 0.77 * r), c + QPointF(0, 0.77 * r), {grey(0.28), grey(0.08), grey(0.04)}));
    circle(p, c, 0.66 * r, grey(0.05));
    circle(p, c, 0.655 * r, radial(c, 0.2 * r, 0.655 * r, {grey(0.07), grey(0.13), grey(0.17)}, c));
    // Highlight and cap are both lit from the upper left, like the bolts.
    const QPointF sheen = c - QPointF(0.25 * r, 0.3 * r);
    circle(p, c, 0.655 * r, radial(sheen, 0, 0.5 * r, {at(Qt::white, 0.08), Qt::transparent}, sheen));
    for (const double rib : {0.41, 0.52, 0.63})
        ring(p, c, rib * r, at(Qt::white, 0.035), 0.8);
    circle(p, c + QPointF(0, 0.015 * r), 0.25 * r, at(Qt::black, 0.6));
    const QPointF cap = c - QPointF(0.08 * r, 0.09 * r);
    circle(p, c, 0.24 * r, radial(cap, 0, 0.26 * r, {grey(0.42), grey(0.16), grey(0.07)}, cap));
    ring(p, c, 0.24 * r, at(Qt::white, 0.08), 0.6);
}

void grain(QPainter& p, double w, double h)
{
    // The fixed seed gives the same grain each time for the same size, so a repainted layer does
    // not shimmer.
    std::uint64_t state = 24301;
    const auto next = [&state] {
        // Unsigned overflow wraps, which the generator relies on. The low bits of such a generator
        // repeat quickly, so the high ones are used; the result lies in 0 to 0.9999.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>((state >> 33) % 10000) / 10000.0;
    };
    const int count = grainCount(w, h);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double x = next() * w, y = next() * h;
        p.setBrush(next() > 0.5 ? at(Qt::white, 0.05) : at(Qt::black, 0.35));
        p.drawEllipse(QRectF(x, y, 1.1, 1.1));
    }
}

void grille(QPainter& p, const QRectF& area)
{
    QPainterPath sheet;
    // Odd-even filling turns each circle inside the sheet into a hole. Parts of circles beyond the
    // area are filled instead, so the caller must clip to the baffle.
    sheet.setFillRule(Qt::OddEvenFill);
    sheet.addRect(area);
    int row = 0;
    for (double y = 0; y < area.height() + 4.6; y += 3.9836, ++row)
        for (double x = row % 2 == 0 ? 0 : 2.3; x < area.width() + 4.6; x += 4.6)
            sheet.addEllipse(QRectF(area.left() + x - 1.5, area.top() + y - 1.5, 3, 3));
    p.fillPath(sheet, linear(area.topLeft(), area.bottomLeft(), {grey(0.22), grey(0.12)}));
}

void speakers(QPainter& p, const QRectF& baffle, CabType type)
{
    const double a = baffle.width(), b = baffle.height();
    // Centres the grid on the baffle and moves it down by half of top. For bass8x10 with b = 200,
    // top is 12 and the grid sits 6 lower, leaving more room for the badge above.
    const auto grid = [&](int rows, int columns, double s, double spacing, double top) {
        const double gridW = columns * s + (columns - 1) * spacing, gridH = rows * s + (rows - 1) * spacing;
        const double x0 = baffle.center().x() - gridW / 2, y0 = baffle.center().y() - gridH / 2 + top / 2;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                speaker(p, QPointF(x0 + c * (s + spacing) + s / 2, y0 + r * (s + spacing) + s / 2), s);
    };
    switch (type) {
    case CabType::bass4x10: {
        const double s = 0.45 * std::min(a, b);
        grid(2, 2, s, 0.08 * s, 0);
        break;
    }
    case CabType::bass1x15:
        // Raised above the centre to leave room for the ports below.
        speaker(p, baffle.center() - QPointF(0, 0.08 * b), 0.86 * std::min(a, b));
        break;
    case CabType::bass8x10: {
        const double s = std::min(b / 4.4, a / 2.15);
        grid(4, 2, s, 0.07 * s, 0.06 * b);
        break;
    }
    case CabType::combo1x12:
        speaker(p, baffle.center(), 0.82 * std::min(a, b));
        break;
    // No speaker is drawn, so the grille covers a bare baffle.
    case CabType::di:
        break;
    }
}

void ports(QPainter& p, const QRectF& baffle)
{
    const double a = baffle.width(), b = baffle.height();
    // With a = 100 the ports span 11 to 41 and 59 to 89, an equal margin on both sides.
    const double w = 0.3 * a, h = 0.06 * b, gap = 0.18 * a;
    const double y = baffle.bottom() - 0.035 * b - h;
    for (const double x : {baffle.center().x() - gap / 2 - w, baffle.center().x() + gap / 2}) {
        const QRectF port(x, y, w, h);
        p.fillPath(continuousRoundedRect(port, 3),
                   linear(port.topLeft(), port.bottomLeft(), {Qt::black, grey(0.08)}));
        p.strokePath(continuousRoundedRect(port, 3), QPen(grey(0.25), 0.8));
    }
}

void badge(QPainter& p, const QRectF& face, CabType type, double inset)
{
    QFont font = BrandType::font(std::max(0.045 * face.width(), 5.0), QFont::Black, 1.5);
    const QString text = QStringLiteral("QUORVALEN");
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    QPointF baseline;
    // Text is placed by its baseline, so the ascent is added under the top edge and the descent
    // taken off above the bottom edge. These two types carry the badge at the top centre, the
    // others at the lower right.
    if (type == CabType::bass1x15 || type == CabType::bass8x10)
        baseline = {face.center().x() - width / 2, face.top() + inset + 3 + metrics.ascent()};
    else
        baseline = {face.right() - inset - 6 - width, face.bottom() - inset - 4 - metrics.descent()};
    QPainterPath letters;
    letters.addText(baseline, font, text);
    p.fillPath(letters.translated(0, 1), at(Qt::black, 0.8));
    const QRectF box = letters.boundingRect();
    p.fillPath(letters, linear(box.topLeft(), box.bottomLeft(), {grey(0.92), grey(0.55)}));
}

void corner(QPainter& p, const QRectF& face, int k)
{
    const double c = std::max(0.08 * face.width(), 7.0);
    // Bit 0 of k picks right over left and bit 1 bottom over top. The piece overhangs the face by
    // 1 on its two outer sides.
    const double x = k % 2 == 0 ? face.left() + c / 2 - 1 : face.right() - c / 2 + 1;
    const double y = k < 2 ? face.top() + c / 2 - 1 : face.bottom() - c / 2 + 1;
    const QRectF piece(x - c / 2, y - c / 2, c, c);
    // The shape is built at the origin, so all four corners ask for the same blur and differ only
    // in the offset.
    paintBlurred(p, continuousRoundedRect(QRectF(0, 0, c, c), 0.3 * c), at(Qt::black, 0.5), 1.5,
                 piece.topLeft() + QPointF(0, 1));
    p.fillPath(continuousRoundedRect(piece, 0.3 * c),
               linear(piece.topLeft(), piece.bottomRight(), {grey(0.88), grey(0.45), grey(0.7)}));
    circle(p, piece.center(), 0.09 * c, grey(0.3));
}

} // namespace

// Width divided by height.
double aspectRatio(CabType type)
{
    switch (type) {
    case CabType::bass4x10:
        return 0.95;
    case CabType::bass1x15:
        return 0.78;
    case CabType::bass8x10:
        return 0.52;
    case CabType::combo1x12:
    case CabType::di:
        return 1.05;
    }
    return 1;
}

QRectF fit(const QRectF& area, CabType type)
{
    const double r = aspectRatio(type);
    // The tighter side decides: bass8x10 in a 200 by 200 area gets h = 200 and w = 104, centred
    // with 48 free on each side.
    const double h = std::min(area.width() / r, area.height());
    const double w = r * h;
    return {area.center().x() - w / 2, area.center().y() - h / 2, w, h};
}

int grainCount(double w, double h)
{
    // One grain per 9 square units, so 90 by 90 gives 900.
    const double count = w * h / 9;
    return count > 0 ? static_cast<int>(count) : 0;
}

void paint(QPainter& p, const QRectF& area, CabType type, bool showsBadge)
{
    const QRectF face = fit(area, type);
    // Leaves before the save, so the painter is untouched.
    if (face.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = face.width();
    const double cr = w >= 80 ? 7 : 4;
    // The lower limit applies up to a width of 100; a width of 200 gives 12.
    const double inset = std::max(0.06 * w, 6.0);
    const QPainterPath shell = continuousRoundedRect(face, cr);
    // Blurred at the origin so that a cabinet moved on the page keeps its cached shadow.
    paintBlurred(p, shell.translated(-face.topLeft()), at(Qt::black, 0.6), 8, face.topLeft() + QPointF(0, 5));
    p.fillPath(shell, grey(0.09));
    p.save();
    p.setClipPath(shell);
    const QSize grainSize = face.size().toSize();
    p.drawPixmap(face.topLeft(), SkinLayerCache::layer(
                                     QStringLiteral("tolex"), grainSize, p.device()->devicePixelRatioF(),
                                     [&](QPainter& q) { grain(q, grainSize.width(), grainSize.height()); }));
    p.restore();
    // Stroked after the clip is lifted, since half of the line lies outside the shell.
    p.strokePath(shell, QPen(at(HardwareColor::gold(), 0.45), 1));

    const QRectF baffle = face.adjusted(inset, inset, -inset, -inset);
    const QPainterPath baffleShape = continuousRoundedRect(baffle, 4);
    p.fillPath(baffleShape, grey(0.05));
    // Before the grille, so the speakers show through its holes.
    speakers(p, baffle, type);
    p.save();
    p.setClipPath(baffleShape);
    grille(p, baffle);
    p.restore();
    // After the grille, so the mesh does not cover the openings.
    if (type == CabType::bass1x15)
        ports(p, baffle);
    p.strokePath(baffleShape, QPen(HardwareColor::gold(), 1.4));
    if (showsBadge)
        badge(p, face, type, inset);
    // Last, so the pieces cover the gold edge at the corners.
    for (int k = 0; k < 4; ++k)
        corner(p, face, k);
    p.restore();
}

} // namespace qv::RealCabinet
