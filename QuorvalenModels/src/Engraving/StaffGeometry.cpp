/*
 * Converts between musical values and places on the staff: time to x, diatonic step to y, and back
 * again for pointer positions. The notes' step range and the room for stems, articulations, bands,
 * chords and drums give the top margin, and all step heights hang from it. Horizontal places add
 * the gutter, leading signature and lead-in to the spaced time since the origin. Results are
 * unscaled; only the functions that take a pointer position apply the scale.
 */
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"
#include "QuorvalenModels/Engraving/StaffRenderer.h"

#include "LineShared.h"
#include "TimeSearch.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double headSignatureHeight = 22;

bool hasTechniqueMark(const TranscribedNote& note)
{
    const PlayingTechniques marks = PlayingTechniques::slap | PlayingTechniques::pop
                                    | PlayingTechniques::vibrato | PlayingTechniques::artificialHarmonic;
    return note.techniques().intersects(marks);
}

} // namespace

double StaffRenderer::startOf(const TranscribedNote& note) const
{
    // A quantised onset, where there is one, replaces the played onset for everything placed on
    // this line.
    const auto entry = quantisedOnsets.find(note.id());
    return entry != quantisedOnsets.end() ? entry->second : note.onset();
}

SpelledPitch StaffRenderer::spelledPitch(const TranscribedNote& note,
                                         const std::unordered_map<Uuid, Uuid>& parentOf) const
{
    // A piece cut at a bar line has an id of its own, so its spelling is looked up under the note
    // it came from. Without this the pieces of one tied note could be spelled differently.
    const auto parent = parentOf.find(note.id());
    const Uuid& id = parent != parentOf.end() ? parent->second : note.id();
    if (const auto entry = spellings.find(id); entry != spellings.end()) {
        return entry->second;
    }
    return PitchSpelling::spell(note.midiNote() + 12 + transposition, key.fifths());
}

std::int64_t StaffRenderer::stepOf(const TranscribedNote& note,
                                   const std::unordered_map<Uuid, Uuid>& parentOf) const
{
    // The offset of 12 plus the transposition must match the one in spelledPitch, or the step
    // would belong to another pitch than the spelling.
    return spelledPitch(note, parentOf).diatonicStep(note.midiNote() + 12 + transposition);
}

std::pair<std::int64_t, std::int64_t> StaffRenderer::stepRange() const
{
    // Starting from the outer staff lines means notes inside the staff leave the range unchanged,
    // so neither margin is reduced by them.
    std::int64_t lowest = bottomLineStep;
    std::int64_t highest = topLineStep;
    for (const TranscribedNote& note : notes) {
        const std::int64_t s = stepOf(note, {});
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    return {lowest, highest};
}

double StaffRenderer::articulationRoom() const
{
    double largest = 0;
    for (const TranscribedNote& note : notes) {
        largest = std::max(largest, ArticulationGlyph::stackExtent(note.articulation()));
    }
    // A line without articulations takes no room here, not even the fixed 1.5 spacings and
    // notehead height.
    return largest > 0 ? (1.5 + largest) * metrics.lineSpacing + metrics.noteheadHeight : 0;
}

double StaffRenderer::stemRoom() const
{
    return (metrics.stemLength + metrics.beamThickness) * metrics.lineSpacing + metrics.noteheadHeight;
}

bool StaffRenderer::hasPalmMute() const
{
    return std::any_of(notes.begin(), notes.end(), [](const TranscribedNote& note) {
        return note.techniques().contains(PlayingTechniques::palmMute);
    });
}

bool StaffRenderer::hasTechniqueMarks() const
{
    return std::any_of(notes.begin(), notes.end(), hasTechniqueMark);
}

double StaffRenderer::bandsRoom() const
{
    if (!showsTechniqueBand) {
        return 0;
    }
    // Each kind of mark present gets its own row, so palm mutes together with slaps take 3.2 line
    // spacings.
    const int bands = (hasPalmMute() ? 1 : 0) + (hasTechniqueMarks() ? 1 : 0);
    return bands * 1.6 * metrics.lineSpacing;
}

double StaffRenderer::chordRow() const
{
    return grid.isEmpty() ? 0 : 2.6 * metrics.lineSpacing;
}

double StaffRenderer::drumsRow() const
{
    return drums.empty() ? 0 : 4.3 * metrics.lineSpacing;
}

namespace {

// The room above and below the staff, from the notes' step range and the room their
// stems and articulations take, which a staff's height reads for both.
double marginAbove(const StaffRenderer& staff, std::pair<std::int64_t, std::int64_t> range, double marks)
{
    const double ls = staff.metrics.lineSpacing;
    // Neighbouring steps lie half a line spacing apart: a note 4 steps above the top line adds 2
    // spacings. The bands, chord row and drum row count towards the minimum padding, so they
    // enlarge the margin only once the sum exceeds it.
    const double top = marks + static_cast<double>(range.second - StaffRenderer::topLineStep) * ls / 2
                       + staff.bandsRoom() + staff.chordRow() + staff.drumsRow();
    return std::max(staff.metrics.minimumVerticalPadding, top);
}

double roomBelow(const StaffRenderer& staff, std::pair<std::int64_t, std::int64_t> range, double marks)
{
    const double below =
        marks
        + static_cast<double>(StaffRenderer::bottomLineStep - range.first) * staff.metrics.lineSpacing / 2;
    // The dynamics room is added outside the maximum, so it is reserved in full even where the
    // minimum padding wins.
    return staff.dynamicsRoom() + std::max(staff.metrics.minimumVerticalPadding, below);
}

} // namespace

double StaffRenderer::topMargin() const
{
    return marginAbove(*this, stepRange(), std::max(articulationRoom(), stemRoom()));
}

double StaffRenderer::dynamicsRoom() const
{
    const bool any = std::any_of(notes.begin(), notes.end(),
                                 [](const TranscribedNote& note) { return note.dynamic().has_value(); });
    return any ? 2.4 * metrics.lineSpacing : 0;
}

double StaffRenderer::bottomRoom() const
{
    return roomBelow(*this, stepRange(), std::max(articulationRoom(), stemRoom()));
}

double StaffRenderer::yOfStep(std::int64_t step) const
{
    // This form recomputes the top margin, which walks through the notes several times. Loops
    // should compute the margin once and pass it to the other overload.
    return yOfStep(step, topMargin());
}

double StaffRenderer::yOfStep(std::int64_t step, double top) const
{
    // y grows downwards, so a step below the top line gives a larger y.
    return top + static_cast<double>(topLineStep - step) * metrics.lineSpacing / 2;
}

double StaffRenderer::originTime() const
{
    // Notes tied in from the line before begin at time 0, so the line must be measured from there.
    // Otherwise the first note's start becomes the origin and lands right after the lead-in.
    return incoming.empty() && !notes.empty() ? startOf(notes.front()) : 0;
}

StaffRenderer::LeadingWidth StaffRenderer::leadingSignatureWidth() const
{
    const double fifths = static_cast<double>(key.accidentalCount());
    // Three accidentals take 3 * 8 + 8 = 32, while a key without accidentals takes nothing, not
    // even the fixed 8.
    const double keyWidth = fifths > 0 ? fifths * 8 + 8 : 0;
    double width = keyWidth;
    if (showsLeadingSignature && signature) {
        width += TimeSignatureSign::width(signature->beats(), signature->unit(), headSignatureHeight).width
                 + 6 + 4;
    }
    return {width, keyWidth};
}

double StaffRenderer::barPadding(double time) const
{
    if (lineMeasures) {
        return lineMeasures->padding(time);
    }
    return BarLineEngraving::uniformPadding(measure, time);
}

double StaffRenderer::xPosition(double time) const
{
    const EngravingSpacing* map = spacing ? &*spacing : nullptr;
    // The spacing map stretches time before it becomes pixels, and the origin goes through the
    // same map so that its difference is zero at the line start. Bar padding is added afterwards
    // and does not scale with pixelsPerSecond.
    return metrics.gutterWidth + leadingSignatureWidth().width + metrics.noteLeadIn
           + (spacedTime(map, time) - spacedTime(map, originTime())) * metrics.pixelsPerSecond
           + barPadding(time);
}

double StaffRenderer::timeAtX(double x) const
{
    const double target = x / scale;
    const double lo = originTime();
    // The upper end of the search is held at or above the lower one, so an empty line searches a
    // single point.
    const double hi = notes.empty() ? lo : std::max(lo, startOf(notes.back()) + notes.back().duration());
    // The time is searched for through xPosition itself instead of a separate inverse formula, so
    // changes to the spacing or padding carry over to pointer positions.
    return timeNearestX(lo, hi, target, [this](double t) { return xPosition(t); });
}

std::int64_t StaffRenderer::step(double y) const
{
    const double half = 0.5 * metrics.lineSpacing * scale;
    // Stops a division by zero, and also catches a negative or NaN scale or spacing.
    if (!(half > 0)) {
        return bottomLineStep;
    }
    // Counts half spacings upwards from the bottom line, which lies 4 spacings below the top
    // margin. A point one spacing above that line gives 2, hence two steps up.
    const double u = (scale * (topMargin() + 4 * metrics.lineSpacing) - y) / half;
    return bottomLineStep + static_cast<std::int64_t>(std::round(u));
}

StaffRenderer::CursorSpan StaffRenderer::cursorSpan(double time) const
{
    const double top = topMargin();
    return {xPosition(time), top - 6, top + 4 * metrics.lineSpacing + 6};
}

double StaffRenderer::contentEnd() const
{
    return notes.empty() ? 0 : startOf(notes.back()) + notes.back().duration();
}

std::vector<double> StaffRenderer::drawnBarTimes() const
{
    if (notes.empty() && incoming.empty()) {
        return {};
    }
    // Tied-in notes can outlast the line's own notes, so the later of the two ends decides how far
    // bars are drawn.
    const double end = std::max(
        contentEnd(), incomingEnd(incoming, [this](const TranscribedNote& n) { return startOf(n); }));
    return closedBarTimes(barTimes(end + 1e-6), end, isFinalLine, lineMeasures, measure);
}

double StaffRenderer::contentWidth() const
{
    const EngravingSpacing* map = spacing ? &*spacing : nullptr;
    const std::vector<double> bars = drawnBarTimes();
    // The closing bar may lie beyond the last note, and the width has to reach it.
    const double end = std::max(contentEnd(), bars.empty() ? 0.0 : bars.back());
    return metrics.gutterWidth + leadingSignatureWidth().width + metrics.noteLeadIn
           + std::max(0.0, spacedTime(map, end) - spacedTime(map, originTime())) * metrics.pixelsPerSecond
           + barPadding(end) + metrics.trailingPadding;
}

double StaffRenderer::height() const
{
    // Range and marks are computed once and shared by both margins; calling topMargin and
    // bottomRoom would walk the notes twice for the same values.
    const auto range = stepRange();
    const double marks = std::max(articulationRoom(), stemRoom());
    return marginAbove(*this, range, marks) + 4 * metrics.lineSpacing + roomBelow(*this, range, marks);
}

double StaffRenderer::barX(double time) const
{
    // The bar stands 20 left of where a note at the same time would be. A signature change at that
    // time moves it further left, which leaves the room for the sign to the right of the bar.
    return xPosition(time) - 20 - (lineMeasures ? lineMeasures->changeWidth(time) : 0);
}

std::optional<double> StaffRenderer::lastBarX() const
{
    if (!endsAtLastBar || (notes.empty() && incoming.empty())) {
        return std::nullopt;
    }
    const std::vector<double> bars = drawnBarTimes();
    if (bars.empty()) {
        return std::nullopt;
    }
    // The final line reaches 5.5 further than an ordinary closing bar.
    return barX(bars.back()) + (isFinalLine ? 5.5 : 0);
}

double StaffRenderer::staffEndX() const
{
    // Without a closing bar to stop at, the staff lines run on to halfway through the trailing
    // padding.
    return lastBarX().value_or(contentWidth() - metrics.trailingPadding / 2);
}

} // namespace qv
