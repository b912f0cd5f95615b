/*
 * Draws one staff line by running a chain of passes over a shared StaffPassContext. draw sets the
 * scale, fills the context step by step and hands it to the passes; the frame comes first because
 * it needs no placed notes, while later passes read what those steps stored. size, dynamicBoxes
 * and accessibilityText work from the renderer alone, without a painter.
 */
#include "Notation/StaffDrawing.h"

#include "Notation/EngravingGlyphs.h"
#include "Notation/StaffPasses.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace qv {

namespace {

using EngravingGlyphs::Anchor;

// One pitch per sign, in drawing order from left to right. The pitches serve only to find each
// sign's staff step.
constexpr std::array<int, 7> sharpPitches{53, 48, 55, 50, 45, 52, 47};
constexpr std::array<int, 7> flatPitches{47, 52, 45, 50, 43, 48, 53};

double staffTop(const StaffPassContext& c)
{
    return c.top;
}

double staffBottom(const StaffPassContext& c)
{
    return c.top + 4 * c.line.metrics.lineSpacing;
}

void verticalLine(const StaffPassContext& c, double x, const QColor& colour, double width)
{
    QPainterPath p;
    p.moveTo(x, staffTop(c));
    p.lineTo(x, staffBottom(c));
    EngravingGlyphs::strokePath(c.painter, p, colour, width);
}

void drawStaffLines(const StaffPassContext& c)
{
    const double ls = c.line.metrics.lineSpacing;
    const double end = c.line.staffEndX();
    QPainterPath lines;
    for (int i = 0; i < 5; ++i) {
        const double y = staffBottom(c) - i * ls;
        lines.moveTo(c.line.metrics.gutterWidth, y);
        lines.lineTo(end, y);
    }
    EngravingGlyphs::strokePath(c.painter, lines, withOpacity(c.ink.primary, 0.35),
                                c.line.metrics.staffLineWidth);
}

// Draws a thick bar at `time`, then a thin bar and two dots on the side `direction` gives: 1 for a
// repeat start, -1 for a repeat end. With a spacing of 10 and direction 1, the thin bar is at x0 +
// 5 and the dots, of radius 1.8, are centred at x0 + 10.3.
void drawRepeatBar(const StaffPassContext& c, double time, double direction)
{
    const double ls = c.line.metrics.lineSpacing;
    const double x0 = c.line.barX(time);
    c.painter.fillRect(QRectF(x0 - 1.5, staffTop(c), 3, staffBottom(c) - staffTop(c)), c.ink.primary);
    const double x1 = x0 + 5 * direction;
    verticalLine(c, x1, c.ink.primary, c.line.metrics.barLineWidth);
    const double middle = staffTop(c) + 2 * ls;
    const double r = 0.18 * ls;
    QPainterPath dots;
    for (double dy : {-0.5 * ls, 0.5 * ls}) {
        dots.addEllipse(QPointF(x1 + direction * (3.5 + r), middle + dy), r, r);
    }
    EngravingGlyphs::fillPath(c.painter, dots, c.ink.primary);
}

void drawBarLines(const StaffPassContext& c)
{
    const StaffRenderer& line = c.line;
    // Returning here drops the repeat bars and the final bar as well, so a line with neither notes
    // nor incoming ones shows no bars.
    if ((!line.measure && !line.lineMeasures) || (line.notes.empty() && line.incoming.empty())) {
        return;
    }
    const std::vector<double> bars = line.drawnBarTimes();
    // The closing thick bar starts 2.5 to the right of the last bar time; its thin partner comes
    // from the loop below.
    if (line.isFinalLine && !bars.empty()) {
        c.painter.fillRect(QRectF(line.barX(bars.back()) + 2.5, staffTop(c), 3, staffBottom(c) - staffTop(c)),
                           withOpacity(c.ink.primary, 0.85));
    }
    // Bars left of the gutter's edge are left out, which keeps them off the clef.
    for (double bar : bars) {
        if (line.barX(bar) >= line.metrics.gutterWidth) {
            verticalLine(c, line.barX(bar), withOpacity(c.ink.primary, 0.45), line.metrics.barLineWidth);
        }
    }
    for (double t : line.repeatEnds) {
        drawRepeatBar(c, t, -1);
    }
    for (double t : line.repeatStarts) {
        drawRepeatBar(c, t, 1);
    }
}

void drawClef(const StaffPassContext& c)
{
    const StaffMetrics& m = c.line.metrics;
    EngravingGlyphs::drawText(c.painter, QStringLiteral("\U0001D122"),
                              EngravingGlyphs::musicFont(m.clefFontSize), withOpacity(c.ink.primary, 0.8),
                              m.gutterWidth / 2 + 2, c.y(24) + 0.35 * m.lineSpacing);
}

void drawKeySignature(const StaffPassContext& c)
{
    const std::int64_t fifths = c.line.key.fifths();
    if (fifths == 0) {
        return;
    }
    // The sign tables hold seven keys a side: a larger count draws all seven.
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(c.line.key.accidentalCount(), 7));
    const auto& pitches = fifths > 0 ? sharpPitches : flatPitches;
    const QString sign = fifths > 0 ? QStringLiteral("\u266F") : QStringLiteral("\u266D");
    const QFont font = EngravingGlyphs::musicFont(c.line.metrics.accidentalFontSize, QFont::DemiBold);
    for (std::size_t i = 0; i < count; ++i) {
        // Spelling the table's pitch in this key gives the step that sets the sign's height. Signs
        // stand 8 apart, so the third one is at gutterWidth + 8 + 16.
        const std::int64_t step = PitchSpelling::spell(pitches[i], fifths).diatonicStep(pitches[i]);
        EngravingGlyphs::drawText(c.painter, sign, font, withOpacity(c.ink.primary, 0.85),
                                  c.line.metrics.gutterWidth + 8 + 8 * static_cast<double>(i), c.y(step));
    }
}

void drawSignatureAt(const StaffPassContext& c, const TimeSignature& signature, double left)
{
    const double w = TimeSignatureSign::width(signature.beats(), signature.unit(), 22).width;
    EngravingGlyphs::drawSignature(c.painter, signature, left + w / 2, c.y(24), c.y(20),
                                   withOpacity(c.ink.primary, 0.85));
}

void drawTimeSignatures(const StaffPassContext& c)
{
    const StaffRenderer& line = c.line;
    if (!line.signature) {
        return;
    }
    if (line.showsLeadingSignature) {
        drawSignatureAt(c, *line.signature,
                        line.metrics.gutterWidth + line.leadingSignatureWidth().keyWidth + 6);
    }
    // Changes within the line start 6 to the right of their bar. They are reached only when the
    // line has a signature of its own.
    if (line.lineMeasures) {
        for (const auto& change : line.lineMeasures->changes) {
            drawSignatureAt(c, change.signature, line.barX(change.time) + 6);
        }
    }
}

} // namespace

// A highlighted or selected note takes the full accent. Others fade with their confidence, but not
// below 0.45: a confidence of 0.2 is drawn at 0.45, one of 0.8 at 0.8.
QColor StaffPassContext::noteInk(const TranscribedNote& note) const
{
    const bool marked = line.highlightedNoteID == note.id() || line.selectedNoteIDs.count(note.id()) != 0;
    if (marked) {
        return ink.accent;
    }
    return withOpacity(ink.primary, std::clamp(static_cast<double>(note.confidence()), 0.45, 1.0));
}

// Runs before draw fills in the figures, placed notes and beams, so nothing in the frame may read
// those fields of the context.
void StaffPasses::drawStaffFrame(const StaffPassContext& c)
{
    drawStaffLines(c);
    drawBarLines(c);
    drawClef(c);
    drawKeySignature(c);
    drawTimeSignatures(c);
}

void StaffPasses::drawChordSymbols(const StaffPassContext& c)
{
    const StaffRenderer& line = c.line;
    // Grid entries are placed by measure and beat, which needs a quarter and a positive measure
    // length. An empty grid ends the pass even when chordPlacements is set.
    if (line.grid.isEmpty() || !line.quarter || !line.measure || !(*line.measure > 0)) {
        return;
    }
    const double ls = line.metrics.lineSpacing;
    // Scales the quarter to the signature's beat: with a quarter of 0.5 and eighths as the unit, a
    // beat lasts 0.25.
    const double beat = *line.quarter * (line.signature ? lengthInQuarters(line.signature->unit()) : 1);
    const double drums = line.drumsRow();
    const double noteRoom = static_cast<double>(line.stepRange().second - StaffRenderer::topLineStep) * ls / 2
                            + std::max(line.articulationRoom(), line.stemRoom()) + line.bandsRoom();
    // The row stands 1.17 spaces above the room the notes need, but at least as far below the drum
    // row. With a spacing of 10, a top margin of 80, a note room of 30 and drums at 25, y is
    // max(36.7, 38.3) = 38.3.
    const double y = std::max(drums + 1.17 * ls, line.topMargin() - noteRoom - 1.17 * ls);
    QFont font = EngravingGlyphs::musicFont(1.5 * ls, QFont::DemiBold);
    const auto draw = [&](double time, const std::string& symbol) {
        EngravingGlyphs::drawText(c.painter, QString::fromStdString(NoteNaming::chordSymbol(symbol)), font,
                                  c.ink.primary, line.xPosition(time), y, Anchor::leading);
    };
    // Given placements replace the grid's entries entirely; the two are not mixed.
    if (line.chordPlacements) {
        for (const auto& placement : *line.chordPlacements) {
            draw(placement.time, placement.symbol);
        }
        return;
    }
    // Entries may lie up to one measure before the first note: with that note at 12 and a measure
    // of 2, from 10 on. With incoming notes, or no notes, the limit is one measure before time
    // zero.
    const double lower = line.incoming.empty() && !line.notes.empty()
                             ? line.startOf(line.notes.front()) - *line.measure
                             : -*line.measure;
    for (const ChordEntry& entry : line.grid.entries()) {
        // Measures and beats count from 1: measure 3, beat 2 with a measure of 2 and a beat of 0.5
        // gives 4 + 0.5 = 4.5.
        const double t = static_cast<double>(entry.measure() - 1) * *line.measure
                         + static_cast<double>(entry.beat() - 1) * beat;
        if (t >= lower && t <= line.contentEnd() + beat) {
            draw(t, entry.symbol());
        }
    }
}

void StaffPasses::drawDrumRow(const StaffPassContext& c)
{
    if (c.line.drums.empty()) {
        return;
    }
    const double ls = c.line.metrics.lineSpacing;
    EngravingGlyphs::drawDrumRow(
        c.painter, c.line.drums, [&](double t) { return c.line.xPosition(t); }, ls, 2.5 * ls,
        c.line.metrics.gutterWidth, c.line.staffEndX(), c.ink.primary);
}

void StaffPasses::drawCursor(const StaffPassContext& c)
{
    if (!c.line.cursorTime) {
        return;
    }
    EngravingGlyphs::drawCursor(c.painter, c.line.xPosition(*c.line.cursorTime), staffTop(c), staffBottom(c),
                                withOpacity(c.ink.accent, 0.85));
}

QSizeF StaffDrawing::size(const StaffRenderer& renderer)
{
    return {renderer.contentWidth() * renderer.scale, renderer.height() * renderer.scale};
}

void StaffDrawing::draw(QPainter& painter, const StaffRenderer& renderer, const EngravingInk& ink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(renderer.scale, renderer.scale);
    // The empty fields are filled below in order of need: placed notes come from the figures,
    // beams from the placed notes, and the index from the beams. The split at bar lines is
    // computed here once and shared by the passes.
    StaffPassContext c{
        painter, renderer, ink, {}, {}, {}, {}, renderer.splitAtBarLines(), renderer.topMargin()};
    StaffPasses::drawStaffFrame(c);
    c.figures = renderer.figures();
    c.placed = renderer.placedNotes(c.figures);
    // Without a quarter length the notes are not grouped, so the beams stay empty and so does the
    // source of the index.
    if (renderer.quarter) {
        c.beams = renderer.beamLayout(c.placed, renderer.beamGroups(c.figures, *renderer.quarter));
    }
    c.beamIndex = StaffRenderer::beamIndex(c.beams);
    StaffPasses::drawNotes(c);
    StaffPasses::drawTechniqueBand(c);
    StaffPasses::drawDynamics(c);
    StaffPasses::drawBeams(c);
    StaffPasses::drawLinks(c);
    StaffPasses::drawRests(c);
    StaffPasses::drawTuplets(c);
    StaffPasses::drawChordSymbols(c);
    StaffPasses::drawDrumRow(c);
    StaffPasses::drawCursor(c);
    painter.restore();
}

std::vector<QRectF> StaffDrawing::dynamicBoxes(const StaffRenderer& renderer)
{
    std::vector<QRectF> boxes;
    // Goes through the same dynamicMarks as drawDynamics, so the boxes match the marks drawn.
    for (const StaffPasses::DynamicMark& mark :
         StaffPasses::dynamicMarks(renderer, renderer.placedNotes(renderer.figures()))) {
        boxes.push_back(mark.box);
    }
    return boxes;
}

QString StaffDrawing::accessibilityText(const StaffRenderer& renderer)
{
    if (renderer.notes.empty()) {
        return localized("transcription.staff.empty");
    }
    QStringList names;
    for (std::size_t i = 0; i < renderer.notes.size() && i < 12; ++i) {
        // A rest keeps a pitch of no meaning: a listener would hear a note that is not there.
        const TranscribedNote& note = renderer.notes[i];
        names << (note.isRest()
                      ? localized("transcription.staff.rest")
                      : QString::fromStdString(NoteNaming::pitchName(static_cast<int>(note.midiNote()))));
    }
    const QString joined = names.join(QStringLiteral(", "));
    // Twelve notes or fewer give the plain list. With 30 notes the text carries the count 30 and
    // the first twelve names; rests count among the twelve.
    if (renderer.notes.size() > 12) {
        return localizedFormat("transcription.staff.notesTruncated",
                               {static_cast<std::int64_t>(renderer.notes.size()), joined.toStdString()});
    }
    return localizedFormat("transcription.staff.notes", {joined.toStdString()});
}

} // namespace qv
