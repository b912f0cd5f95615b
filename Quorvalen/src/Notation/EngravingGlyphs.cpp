#include "Notation/EngravingGlyphs.h"

#include "Notation/EngravingInk.h"
#include "Notation/InkLayer.h"
#include "Notation/PreparedTexts.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::EngravingGlyphs {

namespace {

constexpr double digitHeight = 22;
constexpr double digitWidth = 0.78 * digitHeight;
constexpr double digitPitch = 0.84 * digitHeight;

/// A cubic segment written as end point, first control, second control.
void curve(QPainterPath& path, QPointF end, QPointF c1, QPointF c2)
{
    path.cubicTo(c1, c2, end);
}

QPainterPath six()
{
    QPainterPath p;
    p.moveTo(0.74, 0.1);
    curve(p, {0.17, 0.62}, {0.44, 0.14}, {0.2, 0.34});
    curve(p, {0.5, 0.94}, {0.15, 0.82}, {0.28, 0.94});
    curve(p, {0.85, 0.68}, {0.72, 0.94}, {0.85, 0.84});
    curve(p, {0.17, 0.62}, {0.85, 0.5}, {0.44, 0.44});
    return p;
}

QPainterPath digitOutline(int digit)
{
    QPainterPath p;
    switch (digit) {
    case 0:
        p.addEllipse(QRectF(0.14, 0.06, 0.72, 0.88));
        break;
    case 1:
        p.moveTo(0.2, 0.28);
        curve(p, {0.52, 0.06}, {0.34, 0.24}, {0.45, 0.16});
        p.lineTo(0.52, 0.9);
        p.moveTo(0.24, 0.91);
        p.lineTo(0.8, 0.91);
        break;
    case 2:
        p.moveTo(0.13, 0.3);
        curve(p, {0.55, 0.07}, {0.15, 0.12}, {0.36, 0.06});
        curve(p, {0.78, 0.42}, {0.76, 0.09}, {0.86, 0.27});
        curve(p, {0.16, 0.91}, {0.7, 0.58}, {0.42, 0.7});
        p.lineTo(0.87, 0.91);
        break;
    case 3:
        p.moveTo(0.16, 0.26);
        curve(p, {0.58, 0.08}, {0.21, 0.11}, {0.43, 0.05});
        curve(p, {0.54, 0.47}, {0.78, 0.16}, {0.8, 0.38});
        curve(p, {0.74, 0.86}, {0.82, 0.49}, {0.9, 0.7});
        curve(p, {0.13, 0.78}, {0.58, 0.98}, {0.28, 0.95});
        break;
    case 4:
        p.moveTo(0.66, 0.07);
        p.lineTo(0.09, 0.69);
        p.lineTo(0.94, 0.69);
        p.moveTo(0.66, 0.07);
        p.lineTo(0.66, 0.92);
        break;
    case 5:
        p.moveTo(0.83, 0.09);
        p.lineTo(0.29, 0.09);
        p.lineTo(0.26, 0.41);
        curve(p, {0.84, 0.61}, {0.48, 0.32}, {0.78, 0.38});
        curve(p, {0.15, 0.8}, {0.91, 0.86}, {0.44, 1.02});
        break;
    case 6:
        p = six();
        break;
    case 7:
        p.moveTo(0.1, 0.1);
        p.lineTo(0.89, 0.1);
        curve(p, {0.43, 0.92}, {0.7, 0.32}, {0.51, 0.6});
        break;
    case 8:
        p.addEllipse(QRectF(0.21, 0.06, 0.58, 0.42));
        p.addEllipse(QRectF(0.14, 0.46, 0.72, 0.48));
        break;
    case 9: {
        QTransform turn;
        turn.translate(0.5, 0.5);
        turn.rotateRadians(M_PI);
        turn.translate(-0.5, -0.5);
        p = turn.map(six());
        break;
    }
    default:
        break;
    }
    return p;
}

void drawNumber(QPainter& painter, int number, double centreX, double centreY)
{
    const std::vector<int> digits = TimeSignatureSign::digits(number);
    const auto n = static_cast<double>(digits.size());
    double left = centreX - (n * digitWidth + (n - 1) * (digitPitch - digitWidth)) / 2;
    for (int digit : digits) {
        QTransform box;
        box.translate(left, centreY - digitHeight / 2);
        box.scale(digitWidth, digitHeight);
        painter.drawPath(box.map(digitPath(digit)));
        left += digitPitch;
    }
}

} // namespace

QPainterPath digitPath(int digit)
{
    return digitOutline(digit);
}

void drawSignature(QPainter& painter, const TimeSignature& signature, double centreX, double upperY,
                   double lowerY, const QColor& colour)
{
    QPen pen(colour, 0.17 * digitHeight, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    drawNumber(painter, signature.beats(), centreX, upperY);
    drawNumber(painter, TimeSignatureSign::unitDenominator(signature.unit()), centreX, lowerY);
    painter.restore();
}

void drawRest(QPainter& painter, RhythmicValue value, int dots, double x, double middleY, double unit,
              double dotRadius, const QColor& colour)
{
    const double u = unit;
    const double w = middleY;
    switch (value) {
    case RhythmicValue::doubleWhole:
        painter.fillRect(QRectF(x - 0.25 * u, w - u, 0.5 * u, 2 * u), colour);
        break;
    case RhythmicValue::whole:
        painter.fillRect(QRectF(x - 0.45 * u, w - u, 0.9 * u, 0.5 * u), colour);
        break;
    case RhythmicValue::half:
        painter.fillRect(QRectF(x - 0.45 * u, w - 0.5 * u, 0.9 * u, 0.5 * u), colour);
        break;
    case RhythmicValue::quarter: {
        QPainterPath p;
        p.moveTo(x + 0.22 * u, w - u);
        p.lineTo(x - 0.18 * u, w - 0.42 * u);
        p.lineTo(x + 0.24 * u, w + 0.06 * u);
        p.lineTo(x - 0.26 * u, w + 0.66 * u);
        p.quadTo(x + 0.1 * u, w + 0.62 * u, x + 0.2 * u, w + u);
        strokePath(painter, p, colour, 0.16 * u);
        break;
    }
    default: {
        const int hooks = flagCount(value);
        QPainterPath stem;
        stem.moveTo(x + 0.22 * u, w - 0.55 * u);
        stem.lineTo(x - 0.18 * u, w + (0.45 + 0.35 * (hooks - 1)) * u);
        strokePath(painter, stem, colour, 0.12 * u);
        const double r = 0.17 * u;
        for (int k = 0; k < hooks; ++k) {
            const double a = x + 0.22 * u - 0.14 * u * k;
            const double b = w - 0.55 * u + 0.35 * u * k;
            QPainterPath knob;
            knob.addEllipse(QPointF(a - 0.6 * r, b), r, r);
            fillPath(painter, knob, colour);
            QPainterPath hook;
            hook.moveTo(a - 0.6 * r, b - 0.7 * r);
            hook.quadTo(a + 1.1 * r, b - 1.1 * r, a + 1.4 * r, b + 0.2 * r);
            strokePath(painter, hook, colour, 0.1 * u);
        }
        break;
    }
    }
    for (int k = 0; k < dots; ++k) {
        QPainterPath dot;
        dot.addEllipse(QPointF(x + (0.55 + 0.22 * k) * u, w - 0.5 * u), dotRadius, dotRadius);
        fillPath(painter, dot, colour);
    }
}

void drawDrumRow(QPainter& painter, const std::vector<GrooveHit>& hits,
                 const std::function<double(double)>& xOf, double unit, double lineY, double startX,
                 double endX, const QColor& primary)
{
    const double u = unit;
    QPainterPath line;
    line.moveTo(startX, lineY);
    line.lineTo(endX, lineY);
    strokePath(painter, line, withOpacity(primary, 0.45), 0.8);
    QPainterPath clef;
    for (double offset : {0.6, 1.05}) {
        clef.moveTo(startX + offset * u, lineY - 0.7 * u);
        clef.lineTo(startX + offset * u, lineY + 0.7 * u);
    }
    strokePath(painter, clef, withOpacity(primary, 0.8), 0.18 * u);
    for (const GrooveHit& hit : hits) {
        const double x = xOf(hit.onset);
        if (x < startX - 1 || x > endX + 1) {
            continue;
        }
        const QColor colour = withOpacity(primary, hit.accented ? 1.0 : 0.85);
        const auto oval = [&](double y) {
            QPainterPath head;
            head.addEllipse(QPointF(0, 0), 1.15 * u / 2, 0.8 * u / 2);
            QTransform place;
            place.translate(x, y);
            place.rotateRadians(-0.35);
            fillPath(painter, place.map(head), colour);
        };
        const auto cross = [&](double y) {
            QPainterPath head;
            head.moveTo(x - 0.38 * u, y - 0.38 * u);
            head.lineTo(x + 0.38 * u, y + 0.38 * u);
            head.moveTo(x + 0.38 * u, y - 0.38 * u);
            head.lineTo(x - 0.38 * u, y + 0.38 * u);
            strokePath(painter, head, colour, 0.16 * u);
        };
        switch (hit.piece) {
        case GroovePiece::kick:
            oval(lineY + 0.5 * u);
            break;
        case GroovePiece::snare:
            oval(lineY - 0.5 * u);
            break;
        case GroovePiece::tom:
            oval(lineY);
            break;
        case GroovePiece::openHiHat: {
            const double y = lineY - 1.5 * u;
            cross(y);
            QPainterPath ring;
            ring.addEllipse(QRectF(x - 0.25 * u, y - 0.38 * u - 0.6 * u, 0.5 * u, 0.5 * u));
            strokePath(painter, ring, colour, 0.1 * u);
            break;
        }
        case GroovePiece::crash:
            cross(lineY - 2 * u);
            break;
        case GroovePiece::pedalHiHat:
            cross(lineY + 1.3 * u);
            break;
        case GroovePiece::hiHat:
        case GroovePiece::ride:
        case GroovePiece::other:
            cross(lineY - 1.5 * u);
            break;
        }
    }
}

QFont font(double size, QFont::Weight weight)
{
    return BrandType::font(size, weight);
}

QFont monospacedFont(double size, QFont::Weight weight)
{
    return BrandType::monospacedDigits(font(size, weight));
}

QFont musicFont(double size, QFont::Weight weight)
{
    QFont f(QString::fromLatin1(BrandType::musicFamily));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    f.setWeight(weight);
    return f;
}

double drawText(QPainter& painter, const QString& text, const QFont& font, const QColor& colour, double x,
                double y, Anchor anchor)
{
    // On images and widgets a text is shaped once and its glyphs drawn again after; other
    // devices (PDF, recordings) are given the text itself.
    const QPaintEngine* engine = painter.paintEngine();
    const PreparedText* prepared = engine != nullptr && engine->type() == QPaintEngine::Raster
                                       ? PreparedTexts::find(text, font)
                                       : nullptr;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    if (prepared != nullptr) {
        width = prepared->advance;
        ascent = prepared->ascent;
        descent = prepared->descent;
    } else {
        const QFontMetricsF metrics(font);
        width = metrics.horizontalAdvance(text);
        ascent = metrics.ascent();
        descent = metrics.descent();
    }
    const double left = anchor == Anchor::leading ? x : x - width / 2;
    const double baseline = anchor == Anchor::bottomCentre ? y - descent : y + (ascent - descent) / 2;
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    if (prepared != nullptr) {
        painter.drawStaticText(QPointF(left, baseline - ascent), prepared->glyphs);
    } else {
        painter.drawText(QPointF(left, baseline), text);
    }
    painter.restore();
    return width;
}

namespace {

/// The rectangles a pen of `width` with `cap` covers along `path`, when every subpath of it
/// is one segment along a pixel row or column and no two of them touch: staff lines,
/// strings, bar lines, stems and ledger lines. Empty otherwise.
std::vector<QRectF> straightStrokes(const QPainterPath& path, double width, Qt::PenCapStyle cap)
{
    const int count = path.elementCount();
    if (count == 0 || count % 2 != 0 || cap == Qt::RoundCap) {
        return {};
    }
    const double half = width / 2;
    const double reach = cap == Qt::SquareCap ? half : 0;
    std::vector<QRectF> rects;
    rects.reserve(static_cast<std::size_t>(count / 2));
    for (int i = 0; i < count; i += 2) {
        const QPainterPath::Element from = path.elementAt(i);
        const QPainterPath::Element to = path.elementAt(i + 1);
        if (!from.isMoveTo() || !to.isLineTo() || (from.x == to.x && from.y == to.y)) {
            return {};
        }
        QRectF rect;
        if (from.y == to.y) {
            rect = QRectF(QPointF(std::min(from.x, to.x) - reach, from.y - half),
                          QPointF(std::max(from.x, to.x) + reach, from.y + half));
        } else if (from.x == to.x) {
            rect = QRectF(QPointF(from.x - half, std::min(from.y, to.y) - reach),
                          QPointF(from.x + half, std::max(from.y, to.y) + reach));
        } else {
            return {};
        }
        // Overlapping strokes are covered once by a stroke, twice by two fills.
        for (const QRectF& other : rects) {
            if (other.intersects(rect)) {
                return {};
            }
        }
        rects.push_back(rect);
    }
    return rects;
}

/// Fills `rect`, in device pixels. Qt hands a translucent fill of more than about a hundred
/// spans (a bar line or a stem makes a few a row) to its thread pool and waits for it: such
/// a fill goes in bands of rows that meet on whole pixel rows, so that each pixel is
/// covered by one band exactly as by the whole.
void fillStraight(QPainter& painter, const QRectF& rect, const QColor& colour, bool translucent)
{
    constexpr double bandRows = 16;
    if (!translucent || rect.height() <= bandRows) {
        painter.fillRect(rect, colour);
        return;
    }
    double top = rect.top();
    while (top < rect.bottom()) {
        const double next = std::min(rect.bottom(), (std::floor(top / bandRows) + 1) * bandRows);
        painter.fillRect(QRectF(QPointF(rect.left(), top), QPointF(rect.right(), next)), colour);
        top = next;
    }
}

} // namespace

void strokePath(QPainter& painter, const QPainterPath& path, const QColor& colour, double width,
                Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    const QPaintEngine* engine = painter.paintEngine();
    const bool raster = engine != nullptr && engine->type() == QPaintEngine::Raster;
    // On images a straight line along a pixel row or column is a rectangle, which Qt's
    // rasteriser fills in a few spans a row; stroked as a path it walks every pixel of the
    // outline, ten times as long for a staff-long line. Qt draws a pen of a unit or less as
    // a unit-wide line made fainter by its width; so does this.
    if (raster && painter.deviceTransform().type() <= QTransform::TxScale) {
        const std::vector<QRectF> rects = straightStrokes(path, std::max(width, 1.0), cap);
        if (!rects.empty()) {
            QColor ink = colour;
            if (width < 1) {
                ink.setAlphaF(colour.alphaF() * std::max(width, 0.0));
            }
            // Drawn in device pixels, so that the bands below meet on whole rows.
            const QTransform device = painter.deviceTransform();
            const bool translucent = ink.alpha() < 255 || painter.opacity() < 1;
            painter.save();
            painter.setWorldTransform(device.inverted() * painter.worldTransform());
            for (const QRectF& rect : rects) {
                fillStraight(painter, device.mapRect(rect), ink, translucent);
            }
            painter.restore();
            return;
        }
    }
    // On images Qt draws pens of a unit or less with its thin-line stroker, which walks
    // every pixel of a staff-long line (a hundred times slower than filling the line's
    // outline); the outline is the same shape, so it is filled instead. Other devices (PDF,
    // recordings) keep the stroke.
    if (width <= 1 && raster) {
        // Qt draws a thinner pen as a unit-wide line made fainter by its width; so does this.
        QPainterPathStroker stroker;
        stroker.setWidth(1);
        stroker.setCapStyle(cap);
        stroker.setJoinStyle(join);
        stroker.setMiterLimit(10);
        QColor faded = colour;
        faded.setAlphaF(colour.alphaF() * std::max(width, 0.0));
        fillPath(painter, stroker.createStroke(path), faded);
        return;
    }
    const auto stroke = [&](QPainter& target, const QColor& ink) {
        QPen pen(ink, width, Qt::SolidLine, cap, join);
        pen.setMiterLimit(10);
        target.strokePath(path, pen);
    };
    // A mitred corner reaches out at most the miter limit (10) times the width.
    const double reach = 10 * width;
    if (!InkLayer::draw(painter, path, reach, colour, stroke)) {
        stroke(painter, colour);
    }
}

void fillPath(QPainter& painter, const QPainterPath& path, const QColor& colour)
{
    const auto fill = [&](QPainter& target, const QColor& ink) { target.fillPath(path, ink); };
    if (!InkLayer::draw(painter, path, 0, colour, fill)) {
        fill(painter, colour);
    }
}

QPainterPath crescent(QPointF from, QPointF to, QPointF outer, QPointF inner)
{
    QPainterPath p;
    p.moveTo(from);
    p.quadTo(outer, to);
    p.quadTo(inner, from);
    p.closeSubpath();
    return p;
}

/// "P.M." followed by a dashed line with an end tick, from `startX` to `endX` on `y`.
void drawPalmMuteLine(QPainter& painter, double startX, double endX, double y, double fontSize,
                      const QColor& text, const QColor& line)
{
    const double tick = 0.35 * fontSize;
    const double width = drawText(painter, localized("P.M."), font(fontSize, QFont::Bold), text, startX, y,
                                  EngravingGlyphs::Anchor::leading);
    const double dashStart = startX + width + 3;
    if (!(endX > dashStart + 4)) {
        return;
    }
    QPainterPath path;
    path.moveTo(dashStart, y);
    path.lineTo(endX, y);
    path.moveTo(endX, y - tick);
    path.lineTo(endX, y + tick);
    QPen pen(line, 0.9, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({3 / 0.9, 2.5 / 0.9});
    painter.strokePath(path, pen);
}

/// A vibrato wave from `startX` to at most `stopX`, humps of 2.5 alternating by `amplitude`.
QPainterPath vibratoWave(double startX, double stopX, double y, double amplitude)
{
    QPainterPath wave;
    wave.moveTo(startX, y);
    double sign = -1;
    for (double x = startX; x + 2.5 <= stopX; x += 2.5) {
        wave.quadTo(x + 1.25, y + sign * amplitude, x + 2.5, y);
        sign = -sign;
    }
    return wave;
}

const char* techniqueLetter(PlayingTechniques techniques)
{
    if (techniques.contains(PlayingTechniques::slap)) {
        return "S";
    }
    if (techniques.contains(PlayingTechniques::pop)) {
        return "P";
    }
    if (techniques.contains(PlayingTechniques::artificialHarmonic)) {
        return "A.H.";
    }
    return nullptr;
}

void drawCursor(QPainter& painter, double x, double top, double bottom, const QColor& colour)
{
    QPainterPath stroke;
    stroke.moveTo(x, top - 6);
    stroke.lineTo(x, bottom + 6);
    strokePath(painter, stroke, colour, 1.6);
    QPainterPath marker;
    marker.moveTo(x - 5, top - 6);
    marker.lineTo(x + 5, top - 6);
    marker.lineTo(x, top + 1);
    marker.closeSubpath();
    fillPath(painter, marker, colour);
}

} // namespace qv::EngravingGlyphs
