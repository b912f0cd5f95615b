/*
 * Draws named symbols as vector shapes, so they take any size and colour without image files. A
 * name leads through one shared table to a drawing function; paint builds a square box around the
 * centre, turns the font weight into a stroke and calls that function, and pixmap does the same
 * into a transparent image. The functions place their points in unit coordinates, from 0 to 1
 * across the box, and give strokes as fractions of its width. add can extend or override the table
 * at run time.
 */
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <map>

namespace qv::Symbols {

namespace {

// Maps unit coordinates into the box, with y growing downwards: in a box that starts at 10 and is
// 20 wide, x 0.5 lands on 20.
QPointF at(const QRectF& box, double x, double y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

// The stroke is a fraction of the box's width, so 0.09 in a box 20 wide gives a pen of 1.8. The
// round caps reach half a pen beyond the end points.
QPen pen(const QRectF& box, const QColor& color, double stroke)
{
    QPen result(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return result;
}

// Strokes all points as a single path, so corners get round joins and a translucent colour does
// not darken where segments meet. The path is not closed; a closed shape repeats its first point
// at the end. The painter's own pen and brush are left alone.
void polyline(QPainter& p, const QRectF& box, const QColor& color, double stroke,
              std::initializer_list<QPointF> unitPoints)
{
    QPainterPath path;
    bool first = true;
    for (QPointF u : unitPoints) {
        const QPointF point = at(box, u.x(), u.y());
        if (first) {
            path.moveTo(point);
            first = false;
        } else {
            path.lineTo(point);
        }
    }
    p.strokePath(path, pen(box, color, stroke));
}

void power(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    const QRectF ring =
        box.adjusted(box.width() * 0.12, box.height() * 0.16, -box.width() * 0.12, -box.height() * 0.08);
    // A ring open at the top, with the bar standing in the gap.
    QPainterPath open;
    // Qt counts degrees counterclockwise from three o'clock. Starting at 58 and sweeping 296
    // clockwise ends at 122, which leaves a gap of 64 degrees centred on the top.
    open.arcMoveTo(ring, 58);
    open.arcTo(ring, 58, -296);
    p.strokePath(open, pen(box, color, stroke));
    polyline(p, box, color, stroke, {{0.5, 0.02}, {0.5, 0.48}});
}

void magnifier(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    const QRectF lens(at(box, 0.08, 0.08), at(box, 0.68, 0.68));
    p.save();
    p.setPen(pen(box, color, stroke));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(lens);
    p.restore();
    // The lens has its centre at 0.38 and a radius of 0.3, so its rim lies near 0.59 on the
    // diagonal. The handle starts just outside, at 0.62, and its thicker round cap closes the gap.
    polyline(p, box, color, stroke * 1.2, {{0.62, 0.62}, {0.92, 0.92}});
}

// The cross is cut out of the disc, not painted over it, so the background shows through in
// whatever colour it has.
void xmarkCircleFill(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    p.save();
    QPainterPath disc;
    disc.addEllipse(box);
    QPainterPath cross;
    for (auto [a, b] : {std::pair{QPointF(0.33, 0.33), QPointF(0.67, 0.67)},
                        std::pair{QPointF(0.67, 0.33), QPointF(0.33, 0.67)}}) {
        QPainterPath line;
        line.moveTo(at(box, a.x(), a.y()));
        line.lineTo(at(box, b.x(), b.y()));
        QPainterPathStroker stroker;
        stroker.setWidth(stroke * box.width());
        stroker.setCapStyle(Qt::RoundCap);
        // Merges the two arms into one outline, so that their crossing is cut out along with the
        // rest.
        cross = cross.united(stroker.createStroke(line));
    }
    p.fillPath(disc.subtracted(cross), color);
    p.restore();
}

// A bold character filling `scale` of the box's height: the bare "?" and "i" marks.
void lettered(QPainter& p, const QRectF& box, const QColor& color, const char* glyph, double scale)
{
    p.save();
    p.setPen(color);
    QFont font = p.font();
    // A font's pixel size must be above zero, and a very small box would truncate to 0. A height
    // of 20 at scale 0.62 gives 12.
    font.setPixelSize(std::max(1, static_cast<int>(box.height() * scale)));
    font.setBold(true);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, glyph);
    p.restore();
}

void circled(QPainter& p, const QRectF& box, const QColor& color, double stroke, const char* glyph)
{
    p.save();
    p.setPen(pen(box, color, stroke));
    // An inset of 0.05 holds half of the lightest stroke, 0.045, so at that weight the ring stays
    // inside the box.
    p.drawEllipse(
        box.adjusted(box.width() * 0.05, box.height() * 0.05, -box.width() * 0.05, -box.height() * 0.05));
    p.restore();
    lettered(p, box, color, glyph, 0.62);
}

// A ring with three dots across its middle: a menu of more choices.
void ellipsisCircle(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    p.save();
    p.setPen(pen(box, color, stroke));
    p.drawEllipse(
        box.adjusted(box.width() * 0.05, box.height() * 0.05, -box.width() * 0.05, -box.height() * 0.05));
    // Without a pen the dots keep their radius of 0.075 whatever the weight. Their centres lie
    // 0.23 apart, which leaves 0.08 between them.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const double x : {0.27, 0.5, 0.73})
        p.drawEllipse(at(box, x, 0.5), 0.075 * box.width(), 0.075 * box.height());
    p.restore();
}

// The unnamed stroke keeps the signature the table expects; a filled shape looks the same at each
// weight.
void playFill(QPainter& p, const QRectF& box, const QColor& color, double)
{
    QPainterPath path;
    path.moveTo(at(box, 0.2, 0.1));
    path.lineTo(at(box, 0.9, 0.5));
    path.lineTo(at(box, 0.2, 0.9));
    path.closeSubpath();
    p.fillPath(path, color);
}

void pauseFill(QPainter& p, const QRectF& box, const QColor& color, double)
{
    // Two bars 0.2 wide with a gap of 0.2, which puts the pair in the middle of the box.
    p.fillRect(QRectF(at(box, 0.2, 0.1), at(box, 0.4, 0.9)), color);
    p.fillRect(QRectF(at(box, 0.6, 0.1), at(box, 0.8, 0.9)), color);
}

void stopFill(QPainter& p, const QRectF& box, const QColor& color, double)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(at(box, 0.15, 0.15), at(box, 0.85, 0.85)), 0.08 * box.width(),
                        0.08 * box.width());
    p.fillPath(path, color);
}

// The loudspeaker every speaker symbol starts from, on the box's left half.
void speakerFill(QPainter& p, const QRectF& box, const QColor& color, double)
{
    // The cone ends at 0.52, and the waves and the cross that other symbols add stay to the right
    // of that.
    QPainterPath cone;
    cone.moveTo(at(box, 0.08, 0.36));
    cone.lineTo(at(box, 0.28, 0.36));
    cone.lineTo(at(box, 0.52, 0.14));
    cone.lineTo(at(box, 0.52, 0.86));
    cone.lineTo(at(box, 0.28, 0.64));
    cone.lineTo(at(box, 0.08, 0.64));
    cone.closeSubpath();
    p.fillPath(cone, color);
}

// The speaker with `count` sound waves to its right.
void speakerWaves(QPainter& p, const QRectF& box, const QColor& color, double stroke, int count)
{
    speakerFill(p, box, color, stroke);
    p.save();
    p.setPen(pen(box, color, stroke));
    p.setBrush(Qt::NoBrush);
    for (int wave = 1; wave <= count; ++wave) {
        // The waves share the centre (0.68, 0.5) and grow by 0.14 each, so with two of them the
        // radii are 0.14 and 0.28.
        const double radius = 0.14 * wave;
        // drawArc takes sixteenths of a degree. From -45 a sweep of 90 runs counterclockwise
        // through three o'clock, so the waves bulge to the right.
        p.drawArc(QRectF(at(box, 0.68 - radius, 0.5 - radius), at(box, 0.68 + radius, 0.5 + radius)),
                  -45 * 16, 90 * 16);
    }
    p.restore();
}

void speakerSlashFill(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    speakerFill(p, box, color, stroke);
    // The mark is a cross beside the speaker, made of two strokes between 0.62 and 0.9, not a line
    // through the cone.
    polyline(p, box, color, stroke, {{0.62, 0.36}, {0.9, 0.64}});
    polyline(p, box, color, stroke, {{0.9, 0.36}, {0.62, 0.64}});
}

// Three upright cards side by side: a group of presets or of positions.
void rectangleGroup(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    // The parts below are x, y, width and height in unit coordinates. They span 0.06 to 0.32, 0.37
    // to 0.63 and 0.68 to 0.94, so the group is symmetrical about the middle.
    QPainterPath path;
    for (QRectF part :
         {QRectF(0.06, 0.2, 0.26, 0.6), QRectF(0.37, 0.2, 0.26, 0.6), QRectF(0.68, 0.2, 0.26, 0.6)})
        path.addRoundedRect(QRectF(at(box, part.x(), part.y()), at(box, part.right(), part.bottom())),
                            box.width() * 0.05, box.width() * 0.05);
    p.strokePath(path, pen(box, color, stroke));
}

// The centre is in unit coordinates. Callers put the stem 0.10 to 0.12 to its right, within the
// head's half width of 0.13, so that head and stem join.
void noteHead(QPainter& p, const QRectF& box, const QColor& color, QPointF centre)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(at(box, centre.x(), centre.y()), 0.13 * box.width(), 0.1 * box.height());
    p.restore();
}

// An eighth note: a head, its stem and a flag.
void musicNote(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    // One stroke runs up the stem and down into the flag, which gives their corner a round join.
    polyline(p, box, color, stroke, {{0.6, 0.78}, {0.6, 0.1}, {0.84, 0.3}});
    noteHead(p, box, color, {0.48, 0.8});
}

// Three quarter notes whose stems are joined by a beam: a run of notes, a scale.
void musicQuarterNote3(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    for (const double stem : {0.34, 0.62, 0.9})
        polyline(p, box, color, stroke, {{stem, 0.78}, {stem, 0.16}});
    // The beam runs at 0.16, where the stems end, from the first stem to the last.
    polyline(p, box, color, stroke, {{0.34, 0.16}, {0.9, 0.16}});
    for (const double head : {0.22, 0.5, 0.78})
        noteHead(p, box, color, {head, 0.8});
}

// Lines of a list with a note beside them.
void musicNoteList(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    polyline(p, box, color, stroke, {{0.06, 0.2}, {0.5, 0.2}});
    polyline(p, box, color, stroke, {{0.06, 0.45}, {0.5, 0.45}});
    // The last line is shorter to keep clear of the note head, whose left edge lies at 0.59.
    polyline(p, box, color, stroke, {{0.06, 0.7}, {0.38, 0.7}});
    polyline(p, box, color, stroke, {{0.82, 0.72}, {0.82, 0.12}, {0.96, 0.22}});
    noteHead(p, box, color, {0.72, 0.76});
}

// A sheet with a pencil across its corner: write or edit.
void squareAndPencil(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    // The sheet's outline stays open from (0.55, 0.15) to (0.85, 0.45), where the pencil crosses
    // its corner.
    polyline(p, box, color, stroke, {{0.55, 0.15}, {0.12, 0.15}, {0.12, 0.88}, {0.85, 0.88}, {0.85, 0.45}});
    // The pencil's tip is the point (0.38, 0.66); the last point repeats the first to close the
    // outline.
    polyline(p, box, color, stroke,
             {{0.88, 0.05}, {0.98, 0.15}, {0.52, 0.61}, {0.38, 0.66}, {0.42, 0.51}, {0.88, 0.05}});
}

// A cross in a ring.
// The outlined circle around a circled symbol's mark.
void outlineCircle(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    p.save();
    p.setPen(pen(box, color, stroke));
    p.setBrush(Qt::NoBrush);
    // The inset of 0.08 is half of the heaviest stroke, 0.16, so the ring fits the box at each
    // weight strokeFor returns.
    p.drawEllipse(QRectF(at(box, 0.08, 0.08), at(box, 0.92, 0.92)));
    p.restore();
}

void xmarkCircle(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    outlineCircle(p, box, color, stroke);
    polyline(p, box, color, stroke, {{0.34, 0.34}, {0.66, 0.66}});
    polyline(p, box, color, stroke, {{0.66, 0.34}, {0.34, 0.66}});
}

void plusCircle(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    outlineCircle(p, box, color, stroke);
    polyline(p, box, color, stroke, {{0.5, 0.28}, {0.5, 0.72}});
    polyline(p, box, color, stroke, {{0.28, 0.5}, {0.72, 0.5}});
}

// A warning triangle, outlined, with its exclamation mark.
void exclamationTriangle(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    // Returning to the first point leaves two round caps on the apex, which look like the round
    // joins of the other corners.
    polyline(p, box, color, stroke, {{0.5, 0.1}, {0.94, 0.88}, {0.06, 0.88}, {0.5, 0.1}});
    polyline(p, box, color, stroke * 1.2, {{0.5, 0.38}, {0.5, 0.6}});
    // A segment only 0.01 long: its round caps make it a dot about 1.6 strokes wide.
    polyline(p, box, color, stroke * 1.6, {{0.5, 0.75}, {0.5, 0.76}});
}

// The same triangle filled, its mark in white.
void exclamationTriangleFill(QPainter& p, const QRectF& box, const QColor& color, double)
{
    QPainterPath triangle;
    triangle.moveTo(at(box, 0.5, 0.08));
    triangle.lineTo(at(box, 0.95, 0.9));
    triangle.lineTo(at(box, 0.05, 0.9));
    triangle.closeSubpath();
    p.fillPath(triangle, color);
    // The pen is not put back here; paint saves the painter before the call and restores it
    // afterwards.
    p.setPen(QPen(Qt::white, 0.1 * box.width(), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(box, 0.5, 0.36), at(box, 0.5, 0.62));
    // A point drawn with a round cap is a dot as wide as the pen, here the same 0.1 as the bar
    // above it.
    p.drawPoint(at(box, 0.5, 0.77));
}

// The map is built on the first call and handed out by reference, so what add writes is seen by
// later lookups. std::less<> lets find take a string_view without building a std::string.
std::map<std::string, Painter, std::less<>>& table()
{
    using P = QPointF;
    static std::map<std::string, Painter, std::less<>> symbols{
        {"power", power},
        {"chevron.down",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             polyline(p, b, c, s, {P(0.12, 0.32), P(0.5, 0.7), P(0.88, 0.32)});
         }},
        {"chevron.up",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             // Mirrors the downward chevron about the middle: 0.32 becomes 0.68 and 0.7 becomes
             // 0.3.
             polyline(p, b, c, s, {P(0.12, 0.68), P(0.5, 0.3), P(0.88, 0.68)});
         }},
        {"chevron.right",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             polyline(p, b, c, s, {P(0.32, 0.12), P(0.7, 0.5), P(0.32, 0.88)});
         }},
        {"chevron.left",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             polyline(p, b, c, s, {P(0.68, 0.12), P(0.3, 0.5), P(0.68, 0.88)});
         }},
        {"chevron.up.chevron.down",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             polyline(p, b, c, s, {P(0.2, 0.38), P(0.5, 0.08), P(0.8, 0.38)});
             polyline(p, b, c, s, {P(0.2, 0.62), P(0.5, 0.92), P(0.8, 0.62)});
         }},
        {"magnifyingglass", magnifier},
        {"xmark",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             polyline(p, b, c, s, {P(0.15, 0.15), P(0.85, 0.85)});
             polyline(p, b, c, s, {P(0.85, 0.15), P(0.15, 0.85)});
         }},
        {"xmark.circle", xmarkCircle},
        {"xmark.circle.fill", xmarkCircleFill},
        {"plus.circle", plusCircle},
        {"plus",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             polyline(p, b, c, s, {P(0.5, 0.1), P(0.5, 0.9)});
             polyline(p, b, c, s, {P(0.1, 0.5), P(0.9, 0.5)});
         }},
        {"text.alignleft",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             polyline(p, b, c, s, {P(0.1, 0.2), P(0.9, 0.2)});
             polyline(p, b, c, s, {P(0.1, 0.4), P(0.66, 0.4)});
             polyline(p, b, c, s, {P(0.1, 0.6), P(0.9, 0.6)});
             polyline(p, b, c, s, {P(0.1, 0.8), P(0.56, 0.8)});
         }},
        {"minus",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             polyline(p, b, c, s, {P(0.1, 0.5), P(0.9, 0.5)});
         }},
        {"checkmark",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             polyline(p, b, c, s, {P(0.1, 0.55), P(0.38, 0.82), P(0.9, 0.18)});
         }},
        {"info.circle",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) { circled(p, b, c, s, "i"); }},
        {"ellipsis.circle", ellipsisCircle},
        {"exclamationmark.triangle", exclamationTriangle},
        {"exclamationmark.triangle.fill", exclamationTriangleFill},
        {"questionmark.circle",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) { circled(p, b, c, s, "?"); }},
        {"info", [](QPainter& p, const QRectF& b, const QColor& c, double) { lettered(p, b, c, "i", 1.0); }},
        {"questionmark",
         [](QPainter& p, const QRectF& b, const QColor& c, double) { lettered(p, b, c, "?", 1.0); }},
        {"repeat",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) {
             // The upper line ends in an arrowhead on the right. The lower pair of strokes is the
             // same shape turned by half a circle, so (0.85, 0.3) becomes (0.15, 0.7).
             polyline(p, b, c, s, {P(0.15, 0.55), P(0.15, 0.3), P(0.85, 0.3)});
             polyline(p, b, c, s, {P(0.72, 0.17), P(0.85, 0.3), P(0.72, 0.43)});
             polyline(p, b, c, s, {P(0.85, 0.45), P(0.85, 0.7), P(0.15, 0.7)});
             polyline(p, b, c, s, {P(0.28, 0.57), P(0.15, 0.7), P(0.28, 0.83)});
         }},
        {"play.fill", playFill},
        {"pause.fill", pauseFill},
        {"stop.fill", stopFill},
        {"speaker.fill", speakerFill},
        {"speaker.slash.fill", speakerSlashFill},
        {"speaker.wave.2.fill",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) { speakerWaves(p, b, c, s, 2); }},
        {"speaker.wave.3.fill",
         [](QPainter& p, const QRectF& b, const QColor& c, double s) { speakerWaves(p, b, c, s, 3); }},
        {"rectangle.3.group", rectangleGroup},
        {"music.note", musicNote},
        {"music.note.list", musicNoteList},
        {"music.quarternote.3", musicQuarterNote3},
        {"square.and.pencil", squareAndPencil},
    };
    return symbols;
}

// Tests run from the heaviest weight down, because each accepts anything above its limit; in
// another order a lighter test would catch Black first. ExtraBold gets 0.14, and weights below
// DemiBold get 0.09.
double strokeFor(QFont::Weight weight)
{
    if (weight >= QFont::Black) {
        return 0.16;
    }
    if (weight >= QFont::Bold) {
        return 0.14;
    }
    if (weight >= QFont::DemiBold) {
        return 0.12;
    }
    return 0.09;
}

} // namespace

bool has(std::string_view name)
{
    return table().find(name) != table().end();
}

// A name already in the table is replaced, built-in symbols included. Pixmaps made earlier keep
// their old drawing.
void add(const std::string& name, Painter painter)
{
    table()[name] = std::move(painter);
}

void paint(QPainter& painter, std::string_view name, QPointF center, double size, const QColor& color,
           QFont::Weight weight)
{
    const auto found = table().find(name);
    if (found == table().end()) {
        // An unknown name draws nothing and reports nothing; has tells beforehand whether a name
        // exists.
        return;
    }
    // Lets a symbol's function leave pen, brush or font changed without touching the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(center.x() - size / 2, center.y() - size / 2, size, size);
    found->second(painter, box, color, strokeFor(weight));
    painter.restore();
}

QPixmap pixmap(std::string_view name, int side, const QColor& color, qreal ratio)
{
    // Sized in device pixels: a side of 16 at ratio 2 gives an image of 32 by 32. With the ratio
    // set before the painter opens, drawing still uses coordinates from 0 to 16.
    QPixmap image(QSize(side, side) * ratio);
    image.setDevicePixelRatio(ratio);
    // A new QPixmap holds undefined pixels, so it is cleared first. An unknown name then yields a
    // fully transparent image.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The symbol takes 86 % of the side, which leaves a margin for strokes that reach past its
    // box: about 1.1 on each edge for a side of 16.
    paint(painter, name, QPointF(side / 2.0, side / 2.0), side * 0.86, color);
    return image;
}

} // namespace qv::Symbols
