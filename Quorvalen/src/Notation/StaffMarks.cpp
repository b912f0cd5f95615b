/*
 * Draws the marks around the noteheads: the technique band above the staff, the dynamics below it,
 * the slides and slurs between linked notes, and the rests. The passes read positions from
 * StaffPassContext, so its figures and placed notes must be filled first. dynamicMarks takes the
 * renderer and placed notes instead, so one layout serves both drawing and box queries.
 */
#include "Notation/EngravingGlyphs.h"
#include "Notation/StaffPasses.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Score/NoteSequence.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace qv {

namespace {

using EngravingGlyphs::fillPath;
using EngravingGlyphs::strokePath;

const char* dynamicText(Dynamic dynamic)
{
    switch (dynamic) {
    case Dynamic::ppp:
        return "ppp";
    case Dynamic::pp:
        return "pp";
    case Dynamic::p:
        return "p";
    case Dynamic::mp:
        return "mp";
    case Dynamic::mf:
        return "mf";
    case Dynamic::f:
        return "f";
    case Dynamic::ff:
        return "ff";
    case Dynamic::fff:
        return "fff";
    }
    return "";
}

QFont dynamicFont(const StaffRenderer& line)
{
    QFont font = EngravingGlyphs::musicFont(1.7 * line.metrics.lineSpacing, QFont::Bold);
    font.setItalic(true);
    return font;
}

void drawStaffPalmMute(const StaffPassContext& c, const StaffRenderer::Placed& first,
                       const TranscribedNote& last, double y, const QColor& colour)
{
    const StaffMetrics& m = c.line.metrics;
    // The line ends a head width before the last note's end, but at least 24 after the first note:
    // from x 100, with the end at 110 and heads 12 wide, it reaches max(124, 98) = 124.
    const double endX =
        std::max(first.x + 24, c.line.xPosition(c.line.startOf(last) + last.duration()) - m.noteheadWidth);
    const double fontSize = m.lineSpacing * 1.05;
    EngravingGlyphs::drawPalmMuteLine(c.painter, first.x - m.noteheadWidth / 2, endX, y, fontSize,
                                      c.ink.primary, colour);
}

} // namespace

void StaffPasses::drawTechniqueBand(const StaffPassContext& c)
{
    const StaffRenderer& line = c.line;
    const double bands = line.bandsRoom();
    if (!line.showsTechniqueBand || bands == 0) {
        return;
    }
    const StaffMetrics& m = line.metrics;
    const double ls = m.lineSpacing;
    const double noteRoom = static_cast<double>(line.stepRange().second - StaffRenderer::topLineStep) * ls / 2
                            + std::max(line.articulationRoom(), line.stemRoom());
    // The row lies 0.8 spaces above the notes' room, and the max keeps it from rising out of the
    // band. With a spacing of 10, bands of 30, a margin of 70 and a note room of 25, it is at
    // max(30, 45) - 8 = 37.
    const double rowY = std::max(bands, line.topMargin() - noteRoom) - 0.8 * ls;
    // Palm mute lines move up 1.6 spaces to clear the letters and waves on the row, to 21 in that
    // example.
    const double palmY = line.hasTechniqueMarks() ? rowY - 1.6 * ls : rowY;
    const QColor shade = withOpacity(c.ink.primary, 0.85);
    // `first` and `last` span the open run of palm-muted notes. Muted notes 2, 3 and 4 followed by
    // a plain note 5 give one line from 2 to 4.
    std::optional<std::size_t> first;
    std::size_t last = 0;
    const auto close = [&] {
        if (first) {
            drawStaffPalmMute(c, c.placed[*first], c.placed[last].note, palmY, shade);
            first.reset();
        }
    };
    for (std::size_t i = 0; i < c.placed.size(); ++i) {
        const auto& p = c.placed[i];
        if (p.note.techniques().contains(PlayingTechniques::palmMute)) {
            if (!first) {
                first = i;
            }
            last = i;
        } else {
            close();
        }
        const char* letter = EngravingGlyphs::techniqueLetter(p.note.techniques());
        if (letter) {
            EngravingGlyphs::drawText(c.painter, QString::fromLatin1(letter),
                                      EngravingGlyphs::font(1.25 * ls, QFont::ExtraBold), c.ink.primary, p.x,
                                      rowY);
        }
        if (p.note.techniques().contains(PlayingTechniques::vibrato)) {
            // A letter shares the wave's height, so the wave starts to the right of it; it runs
            // for at least 12 however short the note.
            const double start = letter ? p.x + m.noteheadWidth : p.x - m.noteheadWidth / 2;
            const double end = std::max(start + 12, line.xPosition(line.startOf(p.note) + p.note.duration())
                                                        - m.noteheadWidth);
            strokePath(c.painter, EngravingGlyphs::vibratoWave(start, end, rowY, 2 * 0.22 * ls), shade, 1.1,
                       Qt::RoundCap);
        }
    }
    // A run that reaches the last note has met no plain note to close it.
    close();
}

// Expects `placed` in time order, since a dynamic's hold is the time to the next candidate, not
// the note's own duration.
std::vector<StaffPasses::DynamicMark>
StaffPasses::dynamicMarks(const StaffRenderer& line, const std::vector<StaffRenderer::Placed>& placed)
{
    std::vector<DynamicMark> marks;
    if (line.dynamicsRoom() == 0) {
        return marks;
    }
    const double ls = line.metrics.lineSpacing;
    const double y = line.topMargin() + 4 * ls + line.bottomRoom() - line.dynamicsRoom() / 2;
    // The tolerance lets a hold of one quarter pass despite rounding. Without a quarter length the
    // limit falls just below zero, so a hold of zero or more passes.
    const double threshold = line.quarter ? *line.quarter - 1e-6 : -1e-6;
    std::vector<const StaffRenderer::Placed*> candidates;
    for (const auto& p : placed) {
        if (p.note.dynamic() && !p.note.isRest()) {
            candidates.push_back(&p);
        }
    }
    const QFont font = dynamicFont(line);
    const QFontMetricsF metrics(font);
    // Neighbouring marks keep a gap of a third of a staff space: a later mark that would
    // touch the one before moves along, as engravers do, instead of running into it.
    const double gap = ls / 3;
    std::optional<Dynamic> shown;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const auto& p = *candidates[k];
        const double start = line.startOf(p.note);
        const double held = k + 1 < candidates.size() ? line.startOf(candidates[k + 1]->note) - start
                                                      : line.contentEnd() - start;
        const Dynamic dynamic = *p.note.dynamic();
        const bool selected = line.selectedNoteIDs.count(p.note.id()) != 0;
        // A selected note always shows its dynamic. Otherwise the first candidate, or one held for
        // a quarter, shows if it differs from the last mark shown. With a quarter of 0.5, mf at 0,
        // f at 1 and mf at 1.2 held to 3 give a single mf: the f is held for only 0.2, and the
        // second mf repeats the first.
        if (selected || ((k == 0 || held >= threshold) && shown != dynamic)) {
            const QString text = QString::fromLatin1(dynamicText(dynamic));
            const double width = metrics.horizontalAdvance(text);
            double left = p.x - width / 2;
            if (!marks.empty()) {
                left = std::max(left, marks.back().box.right() + gap);
            }
            marks.push_back({text, QRectF(left, y - (metrics.ascent() + metrics.descent()) / 2, width,
                                          metrics.ascent() + metrics.descent())});
            shown = dynamic;
        }
    }
    return marks;
}

void StaffPasses::drawDynamics(const StaffPassContext& c)
{
    const QFont font = dynamicFont(c.line);
    // Drawn from the box's left edge, as a mark may have been moved off its note's centre.
    for (const DynamicMark& mark : dynamicMarks(c.line, c.placed)) {
        EngravingGlyphs::drawText(c.painter, mark.text, font, c.ink.primary, mark.box.left(),
                                  mark.box.center().y(), EngravingGlyphs::Anchor::leading);
    }
}

void StaffPasses::drawLinks(const StaffPassContext& c)
{
    const auto linked = linkedNoteIndices(c.line.notes);
    if (linked.empty()) {
        return;
    }
    const StaffMetrics& m = c.line.metrics;
    const double ls = m.lineSpacing;
    const double w = m.noteheadWidth;
    const QColor colour = withOpacity(c.ink.primary, 0.9);
    std::unordered_map<Uuid, std::size_t> indexOf;
    for (std::size_t i = 0; i < c.placed.size(); ++i) {
        indexOf[c.placed[i].note.id()] = i;
    }
    for (std::size_t i : linked) {
        // Index i links note i to note i - 1, so the list must never hold 0. A source split at bar
        // lines is followed to its last piece: if A continues as A2 and A3, the link starts at A3.
        Uuid source = c.line.notes[i - 1].id();
        for (auto next = c.split.nextPiece.find(source); next != c.split.nextPiece.end();
             next = c.split.nextPiece.find(source)) {
            source = next->second;
        }
        const auto from = indexOf.find(source);
        const auto to = indexOf.find(c.line.notes[i].id());
        if (from == indexOf.end() || to == indexOf.end()) {
            continue;
        }
        const auto& a = c.placed[from->second];
        const auto& b = c.placed[to->second];
        const NoteLink link = c.line.notes[i].link();
        if (isSlide(link)) {
            const bool accidental =
                c.line.spelledPitch(b.note, c.split.parentOf).accidentalToDraw.has_value();
            const double sx = a.x + w / 2 + 1.5;
            // The slide stops 1.3 spaces short of the head's edge when an accidental stands there.
            // If less than 3 remains, no slide is drawn.
            const double ex = b.x - w / 2 - (accidental ? 1.3 * ls : 1.5);
            if (ex - sx >= 3) {
                QPainterPath slide;
                slide.moveTo(sx, a.y);
                slide.lineTo(ex, b.y);
                strokePath(c.painter, slide, colour, 1.1);
            }
        }
        if (!isSlurred(link)) {
            continue;
        }
        const bool upA = c.stemsUp(from->second);
        const bool upB = c.stemsUp(to->second);
        // The slur goes below only when both stems point up, otherwise above. `e` carries that
        // side as a sign, with y growing downwards.
        const bool below = upA && upB;
        const double e = below ? 1 : -1;
        QPointF start(a.x + 0.1 * w, a.y + 0.75 * ls * e);
        QPointF end(b.x - 0.1 * w, b.y + 0.75 * ls * e);
        const auto clearMarks = [&](QPointF& point, const StaffRenderer::Placed& p, bool up) {
            // Articulation is taken to lie opposite the stem, so it is in the way only when the
            // stem points away from the slur. That end then moves 0.35 spaces beyond the
            // articulation's outer edge.
            if (p.note.articulation().isPlain() || up != below) {
                return;
            }
            const double outer = c.line.articulationPlacement(p.note.articulation(), p.step, up).outerY;
            point.setY(below ? std::max(point.y(), outer + 0.35 * ls)
                             : std::min(point.y(), outer - 0.35 * ls));
        };
        clearMarks(start, a, upA);
        clearMarks(end, b, upB);
        // Longer slurs arch higher, up to a limit: with a spacing of 10, a span of 50 gives 0.08 *
        // 50 + 3 = 7, and a span of 200 gives 12 instead of 19. A negative height turns the arch
        // downwards.
        double height = std::min(0.08 * std::abs(end.x() - start.x()) + 3, 1.2 * ls);
        if (below) {
            height = -height;
        }
        const QPointF mid = (start + end) / 2;
        // Puts the second control point nearer the notes on either side, which gives the slur its
        // thickness.
        const double inner = below ? -0.36 * ls : 0.36 * ls;
        fillPath(c.painter,
                 EngravingGlyphs::crescent(start, end, {mid.x(), mid.y() - 2 * height},
                                           {mid.x(), mid.y() - 2 * height + inner}),
                 colour);
    }
}

void StaffPasses::drawRests(const StaffPassContext& c)
{
    const StaffRenderer& line = c.line;
    const double ls = line.metrics.lineSpacing;
    const double middle = line.topMargin() + 2 * ls;
    const auto whole = line.wholeMeasureRests();
    std::set<Uuid> drawn;
    for (const NotatedEvent& event : c.figures) {
        if (!event.isRest) {
            continue;
        }
        const bool selected = event.noteID && line.selectedNoteIDs.count(*event.noteID) != 0;
        const QColor colour = selected ? c.ink.accent : withOpacity(c.ink.primary, 0.75);
        if (event.noteID) {
            if (const auto entry = whole.find(*event.noteID); entry != whole.end()) {
                // Several figures can carry the same noteID; the set lets a whole-measure rest be
                // drawn once, and the others are skipped.
                if (drawn.insert(*event.noteID).second) {
                    // The block hangs half a space down from the line above the middle one,
                    // centred on the x that wholeMeasureRests gives, not on the figure's time.
                    c.painter.fillRect(QRectF(entry->second - 0.45 * ls, middle - ls, 0.9 * ls, 0.5 * ls),
                                       colour);
                }
                continue;
            }
        }
        EngravingGlyphs::drawRest(c.painter, event.duration.value(), event.duration.dots(),
                                  line.xPosition(event.time), middle, ls, line.metrics.dotRadius, colour);
    }
}

} // namespace qv
