/*
 * Paints the notes of one staff line, with their beams and tuplet brackets, from geometry already
 * placed in StaffPassContext. drawNotes walks the placed notes once, in order, and hands each to
 * helpers for ties, grace note, head, stem, bend, dots and articulation; drawBeams and drawTuplets
 * are separate passes over the same context. The accidental memory is state carried from note to
 * note, so the order of the walk decides which signs appear. Beamed stems end on the line that
 * drawBeams fills, and both use the same sideways offset from the head. Coordinates are
 * QPainter's, with y growing downwards.
 */
#include "Notation/EngravingGlyphs.h"
#include "Notation/MusicTermNames.h"
#include "Notation/StaffPasses.h"

#include "QuorvalenModels/Score/Bend.h"

#include <QPainter>

#include <cmath>
#include <optional>

namespace qv {

namespace {

using EngravingGlyphs::fillPath;
using EngravingGlyphs::strokePath;

// Unicode places flat, natural and sharp side by side at U+266D, U+266E and U+266F, so alterations
// -1, 0 and 1 reach them by plain addition. Values outside that range land on unrelated symbols.
QString accidentalSign(std::int64_t alteration)
{
    return QString(QChar(static_cast<char16_t>(0x266E + alteration)));
}

/// Remembers the alteration last written on each step within one measure.
class AccidentalMemory {
public:
    explicit AccidentalMemory(std::vector<double> bars) : bars_(std::move(bars)) {}

    /// The accidental to draw for a note, if any; updates the memory.
    std::optional<std::int64_t> accidental(const StaffPassContext& c, const StaffRenderer::Placed& p,
                                           const SpelledPitch& spelled)
    {
        const double start = c.line.startOf(p.note);
        // The measure number is the count of bar times at or before the note. The tolerance puts a
        // note that starts on a bar, give or take rounding, in the measure that bar opens: with
        // bars at 0, 2 and 4, a start of 2 counts 2 bars, and so does 1.9999999999.
        const auto measure =
            std::count_if(bars_.begin(), bars_.end(), [&](double b) { return b <= start + 1e-9; });
        // Signs hold for one measure only, so a new measure falls back to the key signature.
        if (measure != measure_) {
            memory_.clear();
            measure_ = measure;
        }
        // Without bars or measures there is no span over which a sign could hold, so each note
        // then follows its own spelling and the memory is left alone.
        const bool metered = !bars_.empty() || c.line.measure || c.line.lineMeasures;
        if (!metered) {
            if (!spelled.accidentalToDraw) {
                return std::nullopt;
            }
            return static_cast<std::int64_t>(*spelled.accidentalToDraw);
        }
        // A muted note is drawn as a cross with no pitch to alter, so it neither shows a sign nor
        // changes what later notes on its step expect.
        if (p.note.isMuted()) {
            return std::nullopt;
        }
        const auto entry = memory_.find(p.step);
        // The last alteration written on this step wins over the key signature. In C major, a
        // first F sharp differs from the key's 0 and gets a sharp, a second one expects 1 and gets
        // nothing, and an F natural after it gets a natural sign.
        const std::int64_t expected =
            entry != memory_.end() ? entry->second : c.line.key.alteration(static_cast<int>(spelled.letter));
        // Stored before the early return below, so notes that print no sign still set what the
        // next note on this step is compared with.
        memory_[p.step] = spelled.alteration;
        const bool piece = c.split.parentOf.count(p.note.id()) != 0;
        // A piece of a split note prints no sign. Double alterations print none either, because
        // accidentalSign covers only -1 to 1.
        if (spelled.alteration == expected || piece || std::abs(spelled.alteration) > 1) {
            return std::nullopt;
        }
        return spelled.alteration;
    }

private:
    std::vector<double> bars_;
    // Keyed by staff step rather than letter, so a sharp in one octave leaves the same letter in
    // another octave unaffected.
    std::map<std::int64_t, std::int64_t> memory_;
    // No count of bars can be -1, so the first metered or unmetered note always starts a measure.
    std::ptrdiff_t measure_ = -1;
};

// The sign of d chooses the side: positive hangs the curve below the heads, negative arches it
// above. Between level heads the middle lies 1.6 d away, as a quadratic curve weighs its ends, at
// d, by a quarter each and its control point, at 2.2 d, by half.
void tieCurve(const StaffPassContext& c, double x1, double y1, double x2, double y2, double d,
              const QColor& ink)
{
    QPainterPath p;
    p.moveTo(x1, y1 + d);
    p.quadTo((x1 + x2) / 2, y1 + 2.2 * d, x2, y2 + d);
    strokePath(c.painter, p, ink, 1.1);
}

void drawTies(const StaffPassContext& c, std::size_t i, bool up, const QColor& ink)
{
    const auto& p = c.placed[i];
    const double w = c.line.metrics.noteheadWidth;
    const double ls = c.line.metrics.lineSpacing;
    // Ties go on the side away from the stem: an upward stem gives a positive offset, which is
    // below the head.
    const double d = (up ? 0.7 : -0.7) * ls;
    if (const auto next = c.split.nextPiece.find(p.note.id()); next != c.split.nextPiece.end()) {
        // The next piece is sought only among later notes, as the placed notes run from left to
        // right. If it is not on this line, no curve is drawn here.
        for (std::size_t j = i + 1; j < c.placed.size(); ++j) {
            if (c.placed[j].note.id() == next->second) {
                tieCurve(c, p.x + w / 2, p.y, c.placed[j].x - w / 2, c.placed[j].y, d, ink);
                break;
            }
        }
    }
    // A note held over from the previous line has no partner here to join, so a stub 2.2 spaces
    // long leads into its head. The case below mirrors it at the line's end.
    if (c.split.incomingIDs.count(p.note.id()) != 0) {
        tieCurve(c, p.x - w / 2 - 2.2 * ls, p.y, p.x - w / 2, p.y, d, ink);
    }
    if (c.split.cutAtLineEnd.count(p.note.id()) != 0) {
        tieCurve(c, p.x + w / 2, p.y, p.x + w / 2 + 2.2 * ls, p.y, d, ink);
    }
}

// Draws the small note to the left of its main note, with stem, flag and slash, then a slur or
// slide into the main head. The main note must have a grace note, since it is dereferenced
// unchecked; drawNotes tests that first.
void drawGraceNote(const StaffPassContext& c, const StaffRenderer::Placed& main, const QColor& ink,
                   bool mainAccidental)
{
    const GraceNote& grace = *main.note.grace();
    const StaffMetrics& m = c.line.metrics;
    const double ls = m.lineSpacing;
    // Staff pitch is written 12 semitones above the stored one, plus the line's transposition: a
    // stored 64 with no transposition is spelled and placed as 76.
    const std::int64_t written = grace.midiNote() + 12 + c.line.transposition;
    const SpelledPitch spelled = PitchSpelling::spell(written, c.line.key.fifths());
    const std::int64_t step = spelled.diatonicStep(written);
    const double y = c.y(step);
    const double hw = 0.66 * m.noteheadWidth;
    const double hh = 0.66 * m.noteheadHeight;
    // The main note's accidental sits just left of its head, so the grace note moves a further 1.2
    // spaces out to leave it room.
    const double gx = main.x - 1.9 * m.noteheadWidth - (mainAccidental ? 1.2 * ls : 0);
    StaffPasses::drawLedgerLines(c, step, gx);
    // The sign comes from the key alone. It neither consults nor updates the measure's accidental
    // memory, so a grace note does not affect the signs of the main notes.
    if (spelled.accidentalToDraw) {
        EngravingGlyphs::drawText(c.painter,
                                  accidentalSign(static_cast<std::int64_t>(*spelled.accidentalToDraw)),
                                  EngravingGlyphs::musicFont(m.accidentalFontSize, QFont::DemiBold),
                                  withOpacity(c.ink.primary, ink.alphaF()), gx - m.noteheadWidth / 2 - 6, y);
    }
    if (grace.isMuted()) {
        QPainterPath cross;
        cross.moveTo(gx - hw / 2, y - hh / 2);
        cross.lineTo(gx + hw / 2, y + hh / 2);
        cross.moveTo(gx - hw / 2, y + hh / 2);
        cross.lineTo(gx + hw / 2, y - hh / 2);
        strokePath(c.painter, cross, ink, 1.1);
    } else {
        QPainterPath head;
        head.addEllipse(QPointF(0, 0), hw / 2, hh / 2);
        QTransform place;
        // QTransform applies the later call to the points first, so the ellipse, built around the
        // origin, is tilted about its own centre and then moved into place. Swapping the calls
        // would swing it around the page origin.
        place.translate(gx, y);
        place.rotateRadians(-0.35);
        fillPath(c.painter, place.map(head), ink);
    }
    const double sx = gx + hw / 2 - 0.4;
    const double top = y - 2.4 * ls;
    QPainterPath strokes;
    strokes.moveTo(sx, y);
    strokes.lineTo(sx, top);
    strokes.quadTo(sx + 0.9 * hw, top + 0.3 * ls, sx + 0.9 * hw, top + 1.2 * ls);
    // The slash rises from left to right across the stem and flag.
    strokes.moveTo(sx - 0.6 * hw, top + 1.3 * ls);
    strokes.lineTo(sx + 0.8 * hw, top + 0.3 * ls);
    // The slur bows below the lower of the two heads, since the larger y is the lower one. A shift
    // slide goes without it and keeps only the straight line drawn further down.
    if (grace.link() != NoteLink::shiftSlide) {
        strokes.moveTo(gx, y + 0.8 * hh);
        strokes.quadTo((gx + main.x) / 2, std::max(y, main.y) + 1.2 * ls, main.x - 0.15 * m.noteheadWidth,
                       main.y + 0.6 * m.noteheadHeight);
    }
    strokePath(c.painter, strokes, ink, 0.9);
    if (isSlide(grace.link())) {
        QPainterPath slide;
        slide.moveTo(gx + hw / 2 + 1, y);
        slide.lineTo(main.x - m.noteheadWidth / 2 - 1, main.y);
        strokePath(c.painter, slide, ink, 1.0);
    }
}

// Chooses the head's shape: a cross for a muted note, else a diamond for a harmonic, else a tilted
// ellipse. Muting is tested first, so a muted harmonic is a cross.
void drawHead(const StaffPassContext& c, const StaffRenderer::Placed& p, const QColor& ink)
{
    const double w = c.line.metrics.noteheadWidth;
    const double h = c.line.metrics.noteheadHeight;
    const double x = p.x;
    const double y = p.y;
    if (p.note.isMuted()) {
        QPainterPath cross;
        cross.moveTo(x - w / 2, y - w / 2);
        cross.lineTo(x + w / 2, y + w / 2);
        cross.moveTo(x + w / 2, y - w / 2);
        cross.lineTo(x - w / 2, y + w / 2);
        strokePath(c.painter, cross, ink, 1.8);
        return;
    }
    if (p.note.techniques().contains(PlayingTechniques::harmonic)) {
        QPainterPath diamond;
        diamond.moveTo(x - w / 2, y);
        diamond.lineTo(x, y - 0.62 * h);
        diamond.lineTo(x + w / 2, y);
        diamond.lineTo(x, y + 0.62 * h);
        diamond.closeSubpath();
        strokePath(c.painter, diamond, ink, 1.5);
        return;
    }
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), w / 2, h / 2);
    QTransform place;
    place.translate(x, y);
    place.rotateRadians(-0.32);
    head = place.map(head);
    // Only a known figure can open the head; a note without one is drawn filled.
    if (p.figure && hasOpenHead(p.figure->value())) {
        strokePath(c.painter, head, ink, 2);
    } else {
        fillPath(c.painter, head, ink);
    }
}

// Draws the stem and, for an unbeamed note, its flags. Beamed notes return early because drawBeams
// shows their shorter values as extra beams.
void drawStem(const StaffPassContext& c, std::size_t i, const QColor& ink)
{
    const auto& p = c.placed[i];
    const StaffMetrics& m = c.line.metrics;
    // The 0.6 pulls the stem slightly inside the head's edge so the two join without a gap.
    // drawBeams repeats this offset, and the two must stay equal for partial and inner beams to
    // meet the stems.
    const double offset = m.noteheadWidth / 2 - 0.6;
    if (const auto entry = c.beamIndex.find(i); entry != c.beamIndex.end()) {
        const auto& beam = c.beams[entry->second];
        const double sx = p.x + (beam.up ? offset : -offset);
        QPainterPath stem;
        stem.moveTo(sx, p.y);
        // Follows the beam's slope at the stem's own x, not at the head's centre, so the stem ends
        // on the beam.
        stem.lineTo(sx, beam.yAt(sx));
        strokePath(c.painter, stem, ink, m.stemWidth);
        return;
    }
    // A note without a figure still gets a stem, but no flags.
    if (p.figure && !hasStem(p.figure->value())) {
        return;
    }
    // An unbeamed note on the middle line has its stem down, since only steps below that line
    // count as up.
    const bool up = p.step < StaffRenderer::middleLineStep;
    const double sx = p.x + (up ? offset : -offset);
    const double end = p.y + (up ? -1 : 1) * m.stemLength * m.lineSpacing;
    QPainterPath stem;
    stem.moveTo(sx, p.y);
    stem.lineTo(sx, end);
    strokePath(c.painter, stem, ink, m.stemWidth);
    const int flags = p.figure ? flagCount(p.figure->value()) : 0;
    const double sign = up ? 1 : -1;
    QPainterPath flagPath;
    for (int k = 0; k < flags; ++k) {
        // Flags stack from the stem's tip back towards the head: downwards on an upward stem,
        // upwards on a downward one. They always curl to the right.
        const double yk = end + sign * k * m.flagSpacing;
        flagPath.moveTo(sx, yk);
        flagPath.quadTo(sx + m.flagLength, yk + sign * 0.15 * m.flagLength, sx + 0.8 * m.flagLength,
                        yk + sign * m.flagLength);
    }
    strokePath(c.painter, flagPath, ink, 1.6);
}

// Draws the bend arrow beside the head, its amount above the tip and, for the release kinds, a
// dashed fall back to the note's height. The note must have a bend, which drawNotes checks.
void drawBend(const StaffPassContext& c, const StaffRenderer::Placed& p, const QColor& ink)
{
    const Bend& bend = *p.note.bend();
    const double ls = c.line.metrics.lineSpacing;
    const double w = c.line.metrics.noteheadWidth;
    const double x0 = p.x + 0.75 * w;
    const double tipY = p.y - 1.8 * ls;
    const bool pre = bend.kind() == Bend::Kind::preBend || bend.kind() == Bend::Kind::preBendRelease;
    // A pre-bend is already bent when struck, so its arrow goes straight up; other bends curve out
    // by 1.08 spaces while rising.
    const double tipX = pre ? x0 : x0 + 1.08 * ls;
    QPainterPath rise;
    rise.moveTo(x0, p.y);
    if (pre) {
        rise.lineTo(x0, tipY);
    } else {
        rise.quadTo(tipX, p.y, tipX, tipY);
    }
    strokePath(c.painter, rise, ink, 1.1, Qt::RoundCap);
    QPainterPath arrow;
    arrow.moveTo(tipX - 0.252 * ls, tipY + 0.405 * ls);
    arrow.lineTo(tipX, tipY);
    arrow.lineTo(tipX + 0.252 * ls, tipY + 0.405 * ls);
    strokePath(c.painter, arrow, ink, 1.1, Qt::RoundCap, Qt::RoundJoin);
    EngravingGlyphs::drawText(c.painter,
                              QString::fromStdString(MusicTermNames::bendAmountName(bend.quarterTones())),
                              EngravingGlyphs::font(0.855 * ls, QFont::DemiBold), ink, tipX,
                              tipY - 0.495 * ls, EngravingGlyphs::Anchor::bottomCentre);
    if (bend.kind() == Bend::Kind::bendRelease || bend.kind() == Bend::Kind::preBendRelease) {
        QPainterPath release;
        release.moveTo(tipX, tipY);
        // Leaves the tip level and arrives vertically, because the control point shares its height
        // with the start and its x with the end.
        release.quadTo(x0 + 2.4 * w, tipY, x0 + 2.4 * w, p.y);
        QPen pen(ink, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        // Qt measures dashes in pen widths; with a pen of width 1 this is 2.5 units drawn and 2
        // left open.
        pen.setDashPattern({2.5, 2});
        c.painter.strokePath(release, pen);
    }
}

void drawDots(const StaffPassContext& c, const StaffRenderer::Placed& p, const QColor& ink)
{
    if (!p.figure) {
        return;
    }
    const StaffMetrics& m = c.line.metrics;
    // An even distance from the bottom line means the note is on a line, where a dot would be
    // lost, so it moves up half a space into the gap. This holds below the staff as well: -2
    // leaves remainder 0, and -1 leaves -1, which is not 0.
    const double y = (p.step - StaffRenderer::bottomLineStep) % 2 == 0 ? p.y - 0.5 * m.lineSpacing : p.y;
    QPainterPath dots;
    for (int k = 0; k < p.figure->dots(); ++k) {
        // Centres are three radii apart, which leaves one radius of clear space between
        // neighbouring dots.
        dots.addEllipse(QPointF(p.x + m.noteheadWidth / 2 + m.dotOffset + 3 * k * m.dotRadius, y),
                        m.dotRadius, m.dotRadius);
    }
    fillPath(c.painter, dots, ink);
}

// Draws the length mark nearest the head and the attack mark beyond it, on the side opposite the
// stem. Rests and plain notes draw nothing.
void drawArticulation(const StaffPassContext& c, const StaffRenderer::Placed& p, bool up, const QColor& ink)
{
    const Articulation& a = p.note.articulation();
    if (p.note.isRest() || a.isPlain()) {
        return;
    }
    const double ls = c.line.metrics.lineSpacing;
    const double x = p.x;
    const auto placement = c.line.articulationPlacement(a, p.step, up);
    // Points away from the head: 1 is downwards, for upward stems. Multiplying a vertical offset
    // by it mirrors the mark for the other side.
    const double sigma = up ? 1 : -1;
    const double yl = placement.lengthY;
    const auto tenuto = [&](double y) {
        QPainterPath line;
        line.moveTo(x - 0.4 * ls, y);
        line.lineTo(x + 0.4 * ls, y);
        strokePath(c.painter, line, ink, 0.16 * ls, Qt::RoundCap);
    };
    QPainterPath fill;
    switch (a.length) {
    case Articulation::Length::normal:
        break;
    case Articulation::Length::staccato:
        fill.addEllipse(QPointF(x, yl), 0.17 * ls, 0.17 * ls);
        break;
    case Articulation::Length::staccatissimo:
        // The wedge has its flat side towards the head and its point away from it.
        fill.moveTo(x - 0.24 * ls, yl - 0.29 * ls * sigma);
        fill.lineTo(x + 0.24 * ls, yl - 0.29 * ls * sigma);
        fill.lineTo(x, yl + 0.29 * ls * sigma);
        fill.closeSubpath();
        break;
    case Articulation::Length::tenuto:
        tenuto(yl);
        break;
    case Articulation::Length::portato:
        fill.addEllipse(QPointF(x, yl), 0.16 * ls, 0.16 * ls);
        // The tenuto line lies outside the dot, 0.52 spaces further from the head.
        tenuto(yl + 0.52 * ls * sigma);
        break;
    }
    fillPath(c.painter, fill, ink);
    const double ya = yl + sigma * placement.attackOffset;
    QPainterPath attack;
    // The accent opens to the left on either side of the staff, so it needs no mirroring; the
    // marcato does, as its point faces away from the head.
    if (a.attack == Articulation::Attack::accent) {
        attack.moveTo(x - 0.46 * ls, ya - 0.3 * ls);
        attack.lineTo(x + 0.46 * ls, ya);
        attack.lineTo(x - 0.46 * ls, ya + 0.3 * ls);
    } else if (a.attack == Articulation::Attack::marcato) {
        attack.moveTo(x - 0.34 * ls, ya - 0.26 * ls * sigma);
        attack.lineTo(x, ya + 0.26 * ls * sigma);
        attack.lineTo(x + 0.34 * ls, ya - 0.26 * ls * sigma);
    }
    strokePath(c.painter, attack, ink, 0.16 * ls, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

// Draws the short lines for a note outside the staff, centred on x. Grace notes use it too, with
// their own position but the full head width.
void StaffPasses::drawLedgerLines(const StaffPassContext& c, std::int64_t step, double x)
{
    const StaffMetrics& m = c.line.metrics;
    const double half = m.noteheadWidth / 2 + m.ledgerOverhang;
    QPainterPath lines;
    // Steps 16 and 28 are the first lines below and above the staff, and lines fall on every
    // second step. Step 13 gets lines at 16 and 14, step 27 gets none, and for any one step at
    // most one of the two loops runs.
    for (std::int64_t s = 16; s >= step; s -= 2) {
        lines.moveTo(x - half, c.y(s));
        lines.lineTo(x + half, c.y(s));
    }
    for (std::int64_t s = 28; s <= step; s += 2) {
        lines.moveTo(x - half, c.y(s));
        lines.lineTo(x + half, c.y(s));
    }
    strokePath(c.painter, lines, withOpacity(c.ink.primary, 0.45), m.ledgerLineWidth);
}

// Draws each placed note with all that belongs to it. Later parts paint over earlier ones, so
// ledger lines and the selection ring lie under the head.
void StaffPasses::drawNotes(const StaffPassContext& c)
{
    const StaffMetrics& m = c.line.metrics;
    // One memory serves the whole line, and every note must pass through it once, in order.
    // Skipping a note would leave later signs compared with stale alterations.
    AccidentalMemory memory(c.line.notes.empty() ? std::vector<double>{}
                                                 : c.line.barTimes(c.line.contentEnd() + 1e-6));
    for (std::size_t i = 0; i < c.placed.size(); ++i) {
        const auto& p = c.placed[i];
        const QColor ink = c.noteInk(p.note);
        const bool up = c.stemsUp(i);
        drawLedgerLines(c, p.step, p.x);
        if (c.line.selectedNoteIDs.count(p.note.id()) != 0) {
            QPainterPath ring;
            ring.addEllipse(QPointF(p.x, p.y), 1.15 * m.lineSpacing, 1.15 * m.lineSpacing);
            strokePath(c.painter, ring, withOpacity(c.ink.accent, 0.55), 1.4);
        }
        const SpelledPitch spelled = c.line.spelledPitch(p.note, c.split.parentOf);
        const auto accidental = memory.accidental(c, p, spelled);
        if (accidental) {
            // The sign takes the primary colour but the note's opacity, so it fades with its note
            // without taking on the note's own colour.
            EngravingGlyphs::drawText(c.painter, accidentalSign(*accidental),
                                      EngravingGlyphs::musicFont(m.accidentalFontSize, QFont::DemiBold),
                                      withOpacity(c.ink.primary, ink.alphaF()), p.x - m.noteheadWidth / 2 - 6,
                                      p.y);
        }
        drawTies(c, i, up, ink);
        if (p.note.grace()) {
            // The grace note needs to know whether a sign was really printed, not merely whether
            // the pitch is altered, to decide how far left to stand.
            drawGraceNote(c, p, ink, accidental.has_value());
        }
        drawHead(c, p, ink);
        drawStem(c, i, ink);
        if (p.note.techniques().contains(PlayingTechniques::ghost)) {
            const QFont font = EngravingGlyphs::font(1.7 * m.noteheadHeight, QFont::Normal);
            EngravingGlyphs::drawText(c.painter, QStringLiteral("("), font, ink, p.x - 0.95 * m.noteheadWidth,
                                      p.y);
            EngravingGlyphs::drawText(c.painter, QStringLiteral(")"), font, ink, p.x + 0.95 * m.noteheadWidth,
                                      p.y);
        }
        if (p.note.bend() && !p.note.isRest()) {
            drawBend(c, p, ink);
        }
        drawDots(c, p, ink);
        drawArticulation(c, p, up, ink);
    }
}

// Fills one full-length beam per group, then adds the inner beams for shorter values, level by
// level. Stems were cut to the outer beam's line, so inner levels stack from there towards the
// heads.
void StaffPasses::drawBeams(const StaffPassContext& c)
{
    const StaffMetrics& m = c.line.metrics;
    const double ls = m.lineSpacing;
    const double t = m.beamThickness * ls;
    const double pitch = (m.beamThickness + m.beamGap) * ls;
    const QColor colour = withOpacity(c.ink.primary, 0.9);
    // The beam's height is read at both ends, so every segment runs parallel to the main beam
    // whatever its slope; its short sides stay vertical.
    const auto segment = [&](const StaffRenderer::Beam& beam, double x1, double x2, double offset) {
        QPainterPath quad;
        quad.moveTo(x1, beam.yAt(x1) + offset - t / 2);
        quad.lineTo(x2, beam.yAt(x2) + offset - t / 2);
        quad.lineTo(x2, beam.yAt(x2) + offset + t / 2);
        quad.lineTo(x1, beam.yAt(x1) + offset + t / 2);
        quad.closeSubpath();
        fillPath(c.painter, quad, colour);
    };
    for (const auto& beam : c.beams) {
        segment(beam, beam.xStart, beam.xEnd, 0);
        const int levels = beam.beams.empty() ? 1 : *std::max_element(beam.beams.begin(), beam.beams.end());
        const double dx = (beam.up ? 1 : -1) * (m.noteheadWidth / 2 - 0.6);
        // Members without a stored count are treated as having one beam.
        const auto countOf = [&](std::size_t k) { return k < beam.beams.size() ? beam.beams[k] : 1; };
        for (int level = 2; level <= levels; ++level) {
            const double offset = (beam.up ? 1 : -1) * (level - 1) * pitch;
            for (std::size_t k = 0; k < beam.members.size();) {
                // Finds each run of neighbours with at least this many beams. Counts 1, 2, 2 at
                // level 2 skip the first note and join the second and third.
                if (countOf(k) < level) {
                    ++k;
                    continue;
                }
                std::size_t end = k;
                while (end + 1 < beam.members.size() && countOf(end + 1) >= level) {
                    ++end;
                }
                const double x1 = c.placed[beam.members[k]].x + dx;
                double x2 = c.placed[beam.members[end]].x + dx;
                // A lone note gets a short stub: rightwards from the group's first note, leftwards
                // from any other, so it stays within the group. Counts 1 and 2, as in a dotted
                // eighth and a sixteenth, give a stub to the left from the second note.
                if (end == k) {
                    x2 = x1 + (k == 0 ? 1 : -1) * m.partialBeamLength * ls;
                }
                segment(beam, x1, x2, offset);
                k = end + 1;
            }
        }
    }
}

// Brackets each tuplet run with its number in a gap at the middle. Runs are found in the notated
// figures and matched to placed notes by id, since the two lists need not share indices.
void StaffPasses::drawTuplets(const StaffPassContext& c)
{
    if (c.placed.empty()) {
        return;
    }
    const auto runs = RhythmicNotation::tupletRuns(c.figures);
    std::unordered_map<Uuid, std::size_t> indexOf;
    for (std::size_t i = 0; i < c.placed.size(); ++i) {
        indexOf[c.placed[i].note.id()] = i;
    }
    const StaffMetrics& m = c.line.metrics;
    for (const auto& run : runs) {
        std::vector<std::size_t> members;
        for (std::size_t e = run.begin; e < run.end && e < c.figures.size(); ++e) {
            if (const auto& id = c.figures[e].noteID; id && indexOf.count(*id) != 0) {
                members.push_back(indexOf.at(*id));
            }
        }
        // A bracket needs two ends, so a run with fewer than two placed notes is left unmarked.
        if (members.size() < 2) {
            continue;
        }
        std::int64_t decider = c.placed[members.front()].step;
        double highest = c.placed[members.front()].y;
        double lowest = highest;
        for (std::size_t i : members) {
            // The note furthest from step 22, the middle of the staff, chooses the side. Steps 20
            // and 25 lie 2 and 3 away, so 25 decides; on a tie the earlier note stays.
            if (std::abs(c.placed[i].step - 22) > std::abs(decider - 22)) {
                decider = c.placed[i].step;
            }
            highest = std::min(highest, c.placed[i].y);
            lowest = std::max(lowest, c.placed[i].y);
        }
        const double sign = decider < StaffRenderer::middleLineStep ? -1 : 1;
        // Starts from the outermost head on the chosen side and clears a full stem plus 0.9
        // spaces.
        const double y = (sign < 0 ? highest : lowest) + sign * (m.stemLength + 0.9) * m.lineSpacing;
        const double x1 = c.placed[members.front()].x;
        const double x2 = c.placed[members.back()].x;
        const double mid = (x1 + x2) / 2;
        // The hooks turn back towards the notes: down from a bracket above, up from one below.
        const double hook = y - sign * 0.45 * m.lineSpacing;
        QPainterPath bracket;
        bracket.moveTo(x1, hook);
        bracket.lineTo(x1, y);
        bracket.lineTo(mid - 12, y);
        bracket.moveTo(mid + 12, y);
        bracket.lineTo(x2, y);
        bracket.lineTo(x2, hook);
        strokePath(c.painter, bracket, withOpacity(c.ink.primary, 0.8), 1.1);
        EngravingGlyphs::drawText(c.painter, QString::number(run.tuplet.count()),
                                  EngravingGlyphs::musicFont(11, QFont::DemiBold),
                                  withOpacity(c.ink.primary, 0.9), mid, y);
    }
}

} // namespace qv
