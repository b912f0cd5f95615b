/*
 * Paints one line of tablature with QPainter and builds its spoken description. TabDrawing::draw
 * scales the painter, lays out the fingering and placements once in a TabPassContext, then runs
 * the passes from back to front: strings, signatures, bars and rests first, then links, fret
 * numbers and markings, and the cursor last. The passes work in unscaled line coordinates taken
 * from the TabRenderer and leave it unchanged, so size has to apply the scale itself. Several
 * passes draw nothing for fewer than two strings, which have no space between them to draw in.
 */
#include "Notation/TabDrawing.h"

#include "Notation/EngravingGlyphs.h"
#include "Notation/TabPasses.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>

#include <cmath>

namespace qv {

namespace {

using EngravingGlyphs::fillPath;
using EngravingGlyphs::strokePath;

std::size_t stringCount(const TabRenderer& line)
{
    return line.tuning.strings.size();
}

void drawStrings(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    const std::size_t n = stringCount(line);
    const double end = line.stringsEndX();
    for (std::size_t s = 0; s < n; ++s) {
        QPainterPath path;
        path.moveTo(line.metrics.gutterWidth, line.yOfString(static_cast<std::int64_t>(s)));
        path.lineTo(end, line.yOfString(static_cast<std::int64_t>(s)));
        // Width grows evenly from the first string to the last. With six strings, string 0 has the
        // thinnest width, string 2 adds 2/5 of the range and string 5 all of it. The lower limit
        // of 1 keeps a single string from dividing by zero.
        const double width = line.metrics.thinnestStringWidth
                             + line.metrics.stringWidthRange * static_cast<double>(s)
                                   / static_cast<double>(std::max<std::size_t>(n - 1, 1));
        strokePath(c.painter, path, withOpacity(c.ink.strings, 0.55), width);
    }
}

// Takes the sign's left edge, while drawSignature wants its centre, so the width is measured first
// and half of it added. The sign is 22 units high, centred between the outer strings.
void drawSignatureAt(const TabPassContext& c, const TimeSignature& signature, double left)
{
    const double w = TimeSignatureSign::width(signature.beats(), signature.unit(), 22).width;
    EngravingGlyphs::drawSignature(c.painter, signature, left + w / 2, c.line.middle() - 11,
                                   c.line.middle() + 11, withOpacity(c.ink.primary, 0.85));
}

void drawTimeSignatures(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    if (!line.signature || stringCount(line) < 2) {
        return;
    }
    if (line.showsLeadingSignature) {
        // Leaves the width of the key signature free, then a margin of 6.
        drawSignatureAt(c, *line.signature,
                        line.metrics.gutterWidth + line.leadingSignatureWidth().keyWidth + 6);
    }
    if (line.lineMeasures) {
        // Changes within the line stand just right of the bar where they take effect, whether or
        // not the line shows a leading signature.
        for (const auto& change : line.lineMeasures->changes) {
            drawSignatureAt(c, change.signature, line.barX(change.time) + 6);
        }
    }
}

void verticalLine(const TabPassContext& c, double x, const QColor& colour)
{
    QPainterPath p;
    p.moveTo(x, c.line.top());
    p.lineTo(x, c.line.bottom());
    strokePath(c.painter, p, colour, 1);
}

// Draws a thick bar, a thin line and dots, with d giving the side of the repeated music: 1 for a
// start, -1 for an end. For a start at x 100, the thick bar is centred on 100, the thin line is at
// 105 and the dots at 110.5. It needs at least two strings, which drawBarLines ensures.
void drawRepeatBar(const TabPassContext& c, double time, double d)
{
    const TabRenderer& line = c.line;
    const double x0 = line.barX(time);
    c.painter.fillRect(QRectF(x0 - 1.5, line.top(), 3, line.bottom() - line.top()), c.ink.primary);
    const double x1 = x0 + 5 * d;
    verticalLine(c, x1, c.ink.primary);
    const auto n = static_cast<std::int64_t>(stringCount(line));
    // With six strings this is halfway between strings 2 and 3, and the two dots lie half a string
    // spacing above and below it. Up to three strings there is room for only one dot.
    const double yDots = (line.yOfString(n / 2 - 1) + line.yOfString(n / 2)) / 2;
    QPainterPath dots;
    if (n <= 3) {
        dots.addEllipse(QPointF(x1 + 5.5 * d, yDots), 2, 2);
    } else {
        for (double dy : {-0.5, 0.5}) {
            dots.addEllipse(QPointF(x1 + 5.5 * d, yDots + dy * line.metrics.stringSpacing), 2, 2);
        }
    }
    fillPath(c.painter, dots, c.ink.primary);
}

void drawBarLines(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    // Bars need some measure to follow and something to enclose; notes held over from an earlier
    // line are enough.
    if ((!line.measureDuration && !line.lineMeasures) || (line.notes.empty() && line.incoming.empty())
        || stringCount(line) < 2) {
        return;
    }
    const std::vector<double> bars = line.drawnBarTimes();
    // The thick closing bar stands just right of the last ordinary one, which the loop below still
    // draws.
    if (line.isFinalLine && !bars.empty()) {
        c.painter.fillRect(QRectF(line.barX(bars.back()) + 2.5, line.top(), 3, line.bottom() - line.top()),
                           withOpacity(c.ink.primary, 0.85));
    }
    for (double bar : bars) {
        // A bar left of the gutter's edge would run through the string names, so it is skipped.
        if (line.barX(bar) >= line.metrics.gutterWidth) {
            verticalLine(c, line.barX(bar), withOpacity(c.ink.primary, 0.45));
        }
    }
    // Repeat bars are painted over the faint ordinary bars at the same times.
    for (double t : line.repeatEnds) {
        drawRepeatBar(c, t, -1);
    }
    for (double t : line.repeatStarts) {
        drawRepeatBar(c, t, 1);
    }
}

void drawRests(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    if (stringCount(line) < 2) {
        return;
    }
    const double w = line.metrics.stringSpacing / 2;
    const double y0 = line.middle();
    for (const auto& rest : line.placedRests()) {
        // A placed rest refers back to its entry in the line's notes by index, which is where its
        // selection is looked up.
        const bool selected = line.selectedNoteIDs.count(line.notes[rest.index].id()) != 0;
        const QColor colour = selected ? c.ink.accent : withOpacity(c.ink.primary, 0.7);
        EngravingGlyphs::drawRest(c.painter, rest.figure.value(), rest.figure.dots(), rest.x, y0, w, 1.6,
                                  colour);
        if (selected) {
            const double side = line.metrics.stringSpacing - 4;
            const QPainterPath ring =
                continuousRoundedRect(QRectF(rest.x - side / 2, y0 - side / 2, side, side), 4);
            strokePath(c.painter, ring, c.ink.accent, 1.6);
        }
    }
}

void drawStringNames(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    const auto names = NoteNaming::tuningStringNames(line.tuning);
    const QFont font = EngravingGlyphs::monospacedFont(line.metrics.stringNameFontSize, QFont::DemiBold);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EngravingGlyphs::drawText(c.painter, QString::fromStdString(names[i]), font, c.ink.faint,
                                  line.metrics.gutterWidth - 12,
                                  line.yOfString(static_cast<std::int64_t>(i)));
    }
}

void tickWithLabel(const TabPassContext& c, double x, double y, const QString& label, const QColor& colour)
{
    QPainterPath tick;
    tick.moveTo(x, y - 4);
    tick.lineTo(x, y + 4);
    strokePath(c.painter, tick, colour, 1.5);
    const QFont font = EngravingGlyphs::monospacedFont(8, QFont::DemiBold);
    EngravingGlyphs::drawText(c.painter, label, font, colour, x + 3, y, EngravingGlyphs::Anchor::leading);
}

// Marks notes that the fingering could not place on a string, below the strings at their onset,
// with the pitch name in place of a fret.
void drawUnplayable(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    const QColor colour = withOpacity(c.ink.alert, 0.9);
    const double y = line.bottom() + line.metrics.verticalPadding / 2;
    for (std::size_t index : c.fingering.unplayableIndices) {
        // Guards the lookup, as the indices come from the fingering and not from the notes
        // themselves.
        if (index < line.notes.size()) {
            const TranscribedNote& note = line.notes[index];
            tickWithLabel(c, line.xPosition(line.onsetOf(note)), y,
                          QString::fromStdString(NoteNaming::pitchName(static_cast<int>(note.midiNote()))),
                          colour);
        }
    }
}

// Marks missed notes above the top string, clear of the unplayable ones below, each in the colour
// the mark carries.
void drawMissed(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    const double y = line.top() - 0.6 * line.metrics.stringSpacing;
    for (const TabRenderer::MissedMark& mark : line.missedMarks)
        tickWithLabel(c, line.xPosition(mark.time), y, QString::fromStdString(mark.label),
                      EngravingInk::colour(mark.colour));
}

void drawCursor(const TabPassContext& c)
{
    const TabRenderer& line = c.line;
    if (!line.cursorTime) {
        return;
    }
    EngravingGlyphs::drawCursor(c.painter, line.xPosition(*line.cursorTime), line.top(), line.bottom(),
                                withOpacity(c.ink.accent, 0.85));
}

} // namespace

// The placement's index must be valid for both the notes and the fingering's positions, which run
// in parallel. A note without a position is passed on as fret 0.
std::string TabPassContext::label(const TabRenderer::Placement& placement) const
{
    const TranscribedNote& note = line.notes[placement.index];
    const auto& position = fingering.positions[placement.index];
    return TabRenderer::fretLabel(position ? position->fret : 0, note.isMuted(), note.techniques());
}

QSizeF TabDrawing::size(const TabRenderer& renderer)
{
    return {renderer.contentWidth() * renderer.scale, renderer.height() * renderer.scale};
}

void TabDrawing::draw(QPainter& painter, const TabRenderer& renderer, const EngravingInk& ink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(renderer.scale, renderer.scale);
    // The drum lane is drawn first, at the top, and the translation then moves everything after it
    // down by the lane's height. It stays in force until the painter is restored.
    if (!renderer.drums.empty()) {
        const double u = 0.42 * renderer.metrics.stringSpacing;
        EngravingGlyphs::drawDrumRow(
            painter, renderer.drums, [&](double t) { return renderer.xPosition(t); }, u, 2.5 * u,
            renderer.metrics.gutterWidth, renderer.stringsEndX(), ink.primary);
        painter.translate(0, renderer.drumLaneHeight());
    }
    // Placements depend on the fingering, so the context starts with an empty list and is filled
    // on the next line; every pass then shares that one result.
    TabPassContext c{painter, renderer, ink, renderer.fingering(), {}};
    c.placements = renderer.placements(c.fingering);
    drawStrings(c);
    drawTimeSignatures(c);
    drawBarLines(c);
    drawRests(c);
    drawStringNames(c);
    // Links go under the fret numbers, so a number stays readable where a line meets it.
    TabPasses::drawLinks(c);
    TabPasses::drawFretNumbers(c);
    TabPasses::drawGraceNotes(c);
    TabPasses::drawTechniqueBand(c);
    drawUnplayable(c);
    drawMissed(c);
    drawCursor(c);
    painter.restore();
}

// Joins the spoken notes into one comma-separated text in the renderer's order. An empty line gets
// a message of its own instead of an empty description.
QString TabDrawing::accessibilityText(const TabRenderer& renderer)
{
    const auto spoken = renderer.spokenNotes();
    if (spoken.empty()) {
        return localized("transcription.tab.empty");
    }
    QStringList items;
    for (const auto& item : spoken) {
        switch (item.kind) {
        case TabRenderer::SpokenNote::Kind::unplayable:
            items << localizedFormat("transcription.tab.unplayable",
                                     {NoteNaming::pitchName(static_cast<int>(item.midiNote))});
            break;
        case TabRenderer::SpokenNote::Kind::open:
            // String names are converted as a list, so a list of one is passed and its first entry
            // taken.
            items << localizedFormat("transcription.tab.open",
                                     {NoteNaming::stringNames({item.stringName}).front()});
            break;
        case TabRenderer::SpokenNote::Kind::fret:
            items << localizedFormat("transcription.tab.fret",
                                     {NoteNaming::stringNames({item.stringName}).front(), item.fret});
            break;
        }
    }
    return items.join(QStringLiteral(", "));
}

} // namespace qv
