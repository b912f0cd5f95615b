/*
 * Paints the marks that belong to the notes of one tablature line, from fret numbers and duration
 * bars to slides, slurs, ties, grace notes and bends. Four passes read the same context, paint
 * straight into its painter and keep nothing between calls. A placement holds a position and an
 * index into the line's notes, and that index is how a pass gets from a place to its note. Smaller
 * y is higher on the page, so offsets that lift a mark are subtracted. The fret-number and grace
 * passes fill nearly opaque plates behind their text, so the order of the passes decides what
 * stays visible.
 */
#include "Notation/EngravingGlyphs.h"
#include "Notation/MusicTermNames.h"
#include "Notation/TabPasses.h"

#include "QuorvalenModels/Score/Bend.h"
#include "QuorvalenModels/Score/NoteSequence.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qv {

namespace {

using EngravingGlyphs::fillPath;
using EngravingGlyphs::strokePath;

// Searches the placements for the one that carries this note index, and gives null when the note
// has none. The pointer leads into the context's own vector, so it must not outlive the context.
const TabRenderer::Placement* placementOf(const TabPassContext& c, std::size_t index)
{
    const auto found = std::find_if(c.placements.begin(), c.placements.end(),
                                    [&](const TabRenderer::Placement& p) { return p.index == index; });
    return found != c.placements.end() ? &*found : nullptr;
}

// Marks beside a number start at this distance from its centre, so a wider label pushes them
// further out.
double halfWidth(const TabPassContext& c, const TabRenderer::Placement& p)
{
    return c.line.labelHalfWidth(c.label(p));
}

// The arrow rises from the number to just below rowY, with the amount written over its tip. The
// limit only bounds the release, through noteEndX.
void drawBend(const TabPassContext& c, const TabRenderer::Placement& p, const Bend& bend, double rowY,
              double limit)
{
    const double f = c.line.metrics.fretFontSize;
    const QColor colour = withOpacity(c.ink.primary, 0.85);
    const bool pre = bend.kind() == Bend::Kind::preBend || bend.kind() == Bend::Kind::preBendRelease;
    const double sy = p.y - f / 2 - 1;
    // A pre-bend is already bent when struck, so its arrow stands straight over the number's
    // centre. Other bends leave from the number's right edge and end 9.6 further right.
    const double sx = pre ? p.x : p.x + halfWidth(c, p);
    const double tipY = rowY + 4;
    const double ax = pre ? sx : sx + 9.6;
    QPainterPath rise;
    rise.moveTo(sx, sy);
    if (pre) {
        rise.lineTo(sx, tipY);
    } else {
        // With the control point straight below the tip, the curve leaves level and arrives
        // vertically, in line with the upright arrowhead.
        rise.quadTo(ax, sy, ax, tipY);
    }
    strokePath(c.painter, rise, colour, 1.1, Qt::RoundCap);
    QPainterPath arrow;
    arrow.moveTo(ax - 2.24, tipY + 3.6);
    arrow.lineTo(ax, tipY);
    arrow.lineTo(ax + 2.24, tipY + 3.6);
    strokePath(c.painter, arrow, colour, 1.1, Qt::RoundCap, Qt::RoundJoin);
    EngravingGlyphs::drawText(c.painter,
                              QString::fromStdString(MusicTermNames::bendAmountName(bend.quarterTones())),
                              EngravingGlyphs::font(7.6, QFont::DemiBold), c.ink.primary, ax, tipY - 4.4,
                              EngravingGlyphs::Anchor::bottomCentre);
    if (bend.kind() == Bend::Kind::bendRelease || bend.kind() == Bend::Kind::preBendRelease) {
        // The release comes down at most 26 right of the start, or sooner where the note ends.
        // With sx at 100, a note ending at 118 gives 118, and one ending at 140 gives 126.
        const double xr = std::min(sx + 26, c.line.noteEndX(p.index, limit));
        QPainterPath release;
        release.moveTo(ax, tipY);
        release.quadTo(xr, tipY, xr, sy);
        // Dash lengths count in pen widths, and the pen is 1 wide, so this is 2.5 drawn and 2
        // open. Flat caps matter here: round or square ones would reach into the gaps.
        QPen pen(colour, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setDashPattern({2.5, 2});
        c.painter.strokePath(release, pen);
    }
}

} // namespace

// Each index names the note a link arrives at. That note's link() tells how it is reached from the
// note just before it, so an index must be at least 1.
void TabPasses::drawLinks(const TabPassContext& c)
{
    const double f = c.line.metrics.fretFontSize;
    const QColor colour = withOpacity(c.ink.primary, 0.85);
    for (std::size_t w : linkedNoteIndices(c.line.notes)) {
        const auto* a = placementOf(c, w - 1);
        const auto* b = placementOf(c, w);
        // A link needs both ends placed on this line; with one end missing, nothing is drawn.
        if (!a || !b) {
            continue;
        }
        const NoteLink link = c.line.notes[w].link();
        if (isSlide(link)) {
            // The line slants with the pitch. At a font size of 10, a rising slide starts 3 below
            // the centre of the first number and ends 3 above that of the second. Equal pitches
            // take the falling slant.
            const double s = (c.line.notes[w - 1].midiNote() < c.line.notes[w].midiNote() ? 0.3 : -0.3) * f;
            QPainterPath slide;
            slide.moveTo(a->x + halfWidth(c, *a) - 1, a->y + s);
            slide.lineTo(b->x - halfWidth(c, *b) + 1, b->y - s);
            strokePath(c.painter, slide, colour, 1.2);
        }
        // Tested apart from the slide, so a link that counts as both gets the line and the arc.
        if (isSlurred(link)) {
            // Takes the higher of the two notes, so that the arc clears both numbers when they lie
            // on different strings.
            const double ya = std::min(a->y, b->y) - f / 2 - 3;
            const double x1 = a->x - 1;
            const double x2 = b->x + 1;
            const double xm = (x1 + x2) / 2;
            // Longer arcs rise higher, up to a cap: a span of 50 gives 7, and spans of 75 or more
            // give 9. The two middle points lie 2.8 apart, while both edges share their end
            // points.
            const double h = std::min(std::abs(x2 - x1) * 0.08 + 3, 9.0);
            fillPath(
                c.painter,
                EngravingGlyphs::crescent({x1, ya}, {x2, ya}, {xm, ya - 2 * h}, {xm, ya - 2 * (h - 1.4)}),
                colour);
        }
    }
}

namespace {

// A tie over the fret numbers, from x1 to x2 at the height y.
void tie(const TabPassContext& c, double x1, double x2, double y)
{
    const double xm = (x1 + x2) / 2;
    const double h = std::min(std::abs(x2 - x1) * 0.08 + 3, 9.0);
    fillPath(c.painter, EngravingGlyphs::crescent({x1, y}, {x2, y}, {xm, y - 2 * h}, {xm, y - 2 * (h - 1.4)}),
             withOpacity(c.ink.primary, 0.85));
}

// A note as its pieces, one a measure it sounds in on the line: each with its duration bar,
// each after the first tied to the one before it, its fret number paler (brackets would
// read as a ghost note). A piece tied in from the line before is tied from the line's
// start. `placedX` is where the note's own fret number stands; none for a piece tied in.
void drawPieces(const TabPassContext& c, const TranscribedNote& note, const std::string& label, double y,
                std::optional<double> placedX, const QColor& text)
{
    const TabRenderer& line = c.line;
    const TabMetrics& m = line.metrics;
    const double f = m.fretFontSize;
    // Null when the line has no spacing of its own; spacedTime is handed the pointer either way.
    const EngravingSpacing* map = line.spacing ? &*line.spacing : nullptr;
    const bool highlighted = line.highlightedNoteID == note.id();
    const bool selected = line.selectedNoteIDs.count(note.id()) != 0;
    const bool tiedIn = !placedX;
    std::optional<double> previousX;
    if (tiedIn) {
        // Setting this before the loop makes the first piece count as a continuation: it is drawn
        // paler and tied from the gutter's edge.
        previousX = m.gutterWidth;
    }
    bool first = true;
    for (const auto& [start, end] : line.heldPieces(note)) {
        // The note's own number stands where it was placed, which need not be its place by time.
        // Pieces after it, and those tied in, stand at their start time.
        const double x = first && placedX ? *placedX : line.xPosition(start);
        // Measured in spaced time. From 2.0 to 2.5 at 100 pixels a second the length is 50; with a
        // minimum spacing of 20, the bar starts 10 right of the number's centre and is 30 long. A
        // piece no longer than the minimum gets no bar, as its width would be zero or less.
        const double length = (spacedTime(map, end) - spacedTime(map, start)) * m.pixelsPerSecond;
        if (length > m.minimumNoteSpacing) {
            const QPainterPath bar =
                continuousRoundedRect(QRectF(x + m.minimumNoteSpacing / 2, y + f / 2 + 2,
                                             length - m.minimumNoteSpacing, m.durationBarHeight),
                                      m.durationBarHeight / 2);
            fillPath(c.painter, bar,
                     highlighted ? withOpacity(c.ink.accentLight, 0.75) : withOpacity(c.ink.accent, 0.35));
        }
        // Both rings go only on the piece where the note begins on this line, so a note held over
        // several measures is ringed once.
        if (selected && first && !tiedIn) {
            const double side = m.stringSpacing - 4;
            const QPainterPath ring =
                continuousRoundedRect(QRectF(x - side / 2, y - side / 2, side, side), 4);
            strokePath(c.painter, ring, c.ink.accent, 1.6);
        }
        if (const auto marked = line.markedNotes.find(note.id());
            marked != line.markedNotes.end() && first && !tiedIn) {
            const double diameter = m.stringSpacing + 2;
            QPainterPath ring;
            ring.addEllipse(QPointF(x, y), diameter / 2, diameter / 2);
            strokePath(c.painter, ring, EngravingInk::colour(marked->second), 2);
        }
        const double plateWidth = 2 * line.labelHalfWidth(label);
        const QRectF plate(x - plateWidth / 2, y - f / 2 - 2, plateWidth, f + 4);
        // The plate hides the string behind the digits. It must come after the bar and the rings
        // and before the glow and the text, or it would cover them.
        c.painter.fillRect(plate, withOpacity(c.ink.plate, 0.92));
        if (selected || highlighted) {
            const QPainterPath glow = continuousRoundedRect(plate.adjusted(-2, -1, 2, 1), 3);
            fillPath(c.painter, glow, withOpacity(c.ink.accentLight, 0.28));
        }
        EngravingGlyphs::drawText(c.painter, QString::fromStdString(label),
                                  EngravingGlyphs::monospacedFont(f, QFont::Bold),
                                  previousX ? withOpacity(text, 0.55) : text, x, y);
        if (previousX) {
            tie(c, *previousX + 2, x - 2, y - f / 2 - 3);
        }
        previousX = x;
        first = false;
    }
    // Held on into the next line: the tie leaves towards the line's end.
    if (previousX && line.lineEnd && line.endOf(note) > *line.lineEnd + 1e-6) {
        tie(c, *previousX + 2, line.stringsEndX(), y - f / 2 - 3);
    }
}

} // namespace

void TabPasses::drawFretNumbers(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    // Less certain notes are fainter but stay readable: a confidence of 0.8 is drawn at 0.8, one
    // of 0.2 at 0.45. The highlighted note ignores confidence.
    const auto ink = [&](const TranscribedNote& note) {
        return line.highlightedNoteID == note.id()
                   ? c.ink.accentLight
                   : withOpacity(c.ink.primary,
                                 std::clamp(static_cast<double>(note.confidence()), 0.45, 1.0));
    };
    for (const TranscribedNote& note : line.incoming) {
        const auto& position = note.position();
        // Incoming notes have no placement, so their own position is used and checked here. The
        // string must be an index into the tuning before yOfString is asked for its height.
        if (note.isRest() || !position || position->string < 0
            || position->string >= static_cast<std::int64_t>(line.tuning.strings.size())) {
            continue;
        }
        drawPieces(c, note, TabRenderer::fretLabel(position->fret, note.isMuted(), note.techniques()),
                   line.yOfString(position->string), std::nullopt, ink(note));
    }
    for (const auto& p : c.placements) {
        const TranscribedNote& note = line.notes[p.index];
        drawPieces(c, note, c.label(p), p.y, p.x, ink(note));
    }
}

// Draws each grace note as a smaller number to the left of its main note. The main note needs a
// fingering, since the grace position may be worked out from it.
void TabPasses::drawGraceNotes(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    const double f = line.metrics.fretFontSize;
    const double gf = 0.72 * f;
    const QColor colour = withOpacity(c.ink.primary, 0.85);
    for (const auto& p : c.placements) {
        const TranscribedNote& note = line.notes[p.index];
        if (!note.grace() || !c.fingering.positions[p.index]) {
            continue;
        }
        const GraceNote& grace = *note.grace();
        const TabPosition main = *c.fingering.positions[p.index];
        // Without a position of its own, the grace note goes on the main note's string, shifted by
        // the difference in pitch. A main note 64 at fret 7 with a grace note 62 gives fret 5. The
        // result can fall below the open string, and is then skipped.
        const TabPosition at = grace.position().value_or(
            TabPosition{main.string, main.fret + (grace.midiNote() - note.midiNote())});
        if (at.fret < 0 || at.string < 0
            || at.string >= static_cast<std::int64_t>(line.tuning.strings.size())) {
            continue;
        }
        const std::string label = grace.isMuted() ? "x" : std::to_string(at.fret);
        const auto cg = static_cast<double>(label.size());
        const double hw = halfWidth(c, p);
        // xg is the centre of the small label, moved left as digits are added. With f at 10, gf is
        // 7.2, so a single digit is centred 8.28 left of the main number's edge, and its plate
        // ends about 5 short of that edge.
        const double xg = p.x - hw - (0.55 * cg + 0.6) * gf;
        const double yg = line.yOfString(at.string);
        c.painter.fillRect(QRectF(xg - 0.32 * gf * cg - 1, yg - 0.55 * gf, 0.64 * gf * cg + 2, 1.1 * gf),
                           withOpacity(c.ink.plate, 0.92));
        EngravingGlyphs::drawText(c.painter, QString::fromStdString(label),
                                  EngravingGlyphs::monospacedFont(gf, QFont::DemiBold), c.ink.primary, xg,
                                  yg);
        if (isSlide(grace.link())) {
            const double s = (grace.midiNote() < note.midiNote() ? 0.3 : -0.3) * gf;
            QPainterPath slide;
            slide.moveTo(xg + 0.4 * gf, yg + s);
            slide.lineTo(p.x - hw + 1, p.y - s);
            strokePath(c.painter, slide, colour, 1);
        }
        if (isSlurred(grace.link())) {
            const double ya = std::min(p.y, yg) - f / 2 - 2;
            const double xm = (xg + p.x) / 2;
            const double h = std::min(std::abs(p.x - xg) * 0.08 + 3, 9.0);
            fillPath(
                c.painter,
                EngravingGlyphs::crescent({xg, ya}, {p.x, ya}, {xm, ya - 2 * h}, {xm, ya - 2 * (h - 1.1)}),
                colour);
        }
    }
}

// Draws the rows above the strings: palm-mute lines first, then the letter, vibrato wave and bend
// of each placed note. When both bands are zero, nothing is drawn, bends included.
void TabPasses::drawTechniqueBand(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    if (line.palmBand() == 0 && line.techniqueBand() == 0) {
        return;
    }
    const QColor colour = withOpacity(c.ink.primary, 0.85);
    // Palm-mute lines take the row at 7, so the other marks move down to 19 when there are any.
    const double rowY = line.palmBand() > 0 ? 19 : 7;
    const auto endX = line.lineEndX();
    // Marks stop 3 short of the line's end; a line without an end sets no bound.
    const double limit = endX ? *endX - 3 : std::numeric_limits<double>::infinity();
    for (const auto& run : line.palmMuteRuns(c.placements)) {
        // Keeps a short run visible: with the first note at 100 and an end at 110, the line still
        // runs from 94 to 122.
        const double xEnd = std::max(run.first.x + 22, line.noteEndX(run.last, limit));
        EngravingGlyphs::drawPalmMuteLine(c.painter, run.first.x - 6, xEnd, 7, 8.5, c.ink.primary, colour);
    }
    for (const auto& p : c.placements) {
        const TranscribedNote& note = line.notes[p.index];
        if (note.isRest()) {
            continue;
        }
        const char* letter = EngravingGlyphs::techniqueLetter(note.techniques());
        if (letter) {
            EngravingGlyphs::drawText(c.painter, QString::fromLatin1(letter),
                                      EngravingGlyphs::font(9.5, QFont::ExtraBold), c.ink.primary, p.x, rowY);
        }
        if (note.techniques().contains(PlayingTechniques::vibrato)) {
            // The wave starts clear of the letter if there is one, and is at least 12 long however
            // short the note is.
            const double start = letter ? p.x + 6 : p.x - 4;
            const double stop = std::max(start + 12, line.noteEndX(p.index, limit));
            strokePath(c.painter, EngravingGlyphs::vibratoWave(start, stop, rowY, 4), colour, 1.1,
                       Qt::RoundCap);
        }
        if (note.bend()) {
            drawBend(c, p, *note.bend(), rowY, limit);
        }
    }
}

} // namespace qv
