/*
 * Turns times and strings into tab coordinates for one line of music. A renderer starts from
 * forScore, and applyingVarying and applyingSystem return modified copies that carry the line's
 * measures, notes and spacing. Horizontal positions all rest on xPosition, which the bar, line-end
 * and width methods build on, while vertical ones rest on top and yOfString. These coordinates are
 * unscaled; timeAtX divides its input by scale before searching.
 */
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"
#include "QuorvalenModels/Engraving/TabRenderer.h"
#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/Score.h"

#include "LineShared.h"
#include "TimeSearch.h"

#include <algorithm>

namespace qv {

namespace {

// Palm mute is left out because it has a band of its own in palmBand.
bool hasTabTechnique(const TranscribedNote& note)
{
    const PlayingTechniques marks = PlayingTechniques::slap | PlayingTechniques::pop
                                    | PlayingTechniques::vibrato | PlayingTechniques::artificialHarmonic;
    return note.techniques().intersects(marks) || note.bend().has_value();
}

} // namespace

TabRenderer TabRenderer::forScore(const Score& score, TabMetrics metrics, double scale)
{
    TabRenderer renderer;
    renderer.tuning = score.tuning();
    renderer.metrics = metrics;
    renderer.scale = scale;
    renderer.signature = score.tempo.signature();
    renderer.measureDuration = score.tempo.secondsPerMeasure();
    renderer.key = score.displayedKeySignature();
    return renderer;
}

TabRenderer TabRenderer::applyingVarying(const std::optional<ScoreSystem::Varying>& varying) const
{
    TabRenderer copy = *this;
    if (!varying) {
        return copy;
    }
    copy.lineMeasures = varying->line;
    // Reads the duration and signature of this renderer, not of the copy, so the old measure
    // length is converted from the old signature to the new one.
    copy.measureDuration = measureForSignature(measureDuration, signature, varying->signature);
    copy.signature = varying->signature;
    return copy;
}

TabRenderer TabRenderer::applyingSystem(const ScoreSystem& system) const
{
    TabRenderer copy = *this;
    copy.notes = system.notes;
    copy.showsLeadingSignature = system.showsSignature;
    copy.endsAtLastBar = system.isFinal || system.writtenScore;
    copy.spacing = system.spacing;
    copy.lineEnd = system.duration;
    // A line that is neither final nor followed by incoming notes leaves incoming and isFinalLine
    // as this renderer already had them.
    if (system.isFinal || !system.incoming.empty()) {
        copy.incoming = system.incoming;
        copy.isFinalLine = system.isFinal;
    }
    return copy;
}

double TabRenderer::palmBand() const
{
    const bool any = std::any_of(notes.begin(), notes.end(), [](const TranscribedNote& note) {
        return note.techniques().contains(PlayingTechniques::palmMute);
    });
    return any ? 12 : 0;
}

double TabRenderer::techniqueBand() const
{
    return std::any_of(notes.begin(), notes.end(), hasTabTechnique) ? 12 : 0;
}

double TabRenderer::top() const
{
    return metrics.verticalPadding + palmBand() + techniqueBand();
}

double TabRenderer::yOfString(std::int64_t string) const
{
    return top() + static_cast<double>(string) * metrics.stringSpacing;
}

double TabRenderer::bottom() const
{
    // The last string's index is its count minus one: six strings put bottom five spacings under
    // top. With no strings the index is held at 0, so bottom equals top.
    return yOfString(std::max<std::int64_t>(static_cast<std::int64_t>(tuning.strings.size()) - 1, 0));
}

double TabRenderer::middle() const
{
    return (top() + bottom()) / 2;
}

double TabRenderer::drumLaneHeight() const
{
    return drums.empty() ? 0 : 0.42 * metrics.stringSpacing * 4.3;
}

double TabRenderer::height() const
{
    // Raising the count to at least 1 before subtracting keeps the unsigned size from wrapping
    // round when the tuning has no strings.
    const auto strings = static_cast<double>(std::max<std::size_t>(tuning.strings.size(), 1) - 1);
    return palmBand() + techniqueBand() + metrics.stringSpacing * strings + 2 * metrics.verticalPadding
           + drumLaneHeight();
}

// A quantised onset, looked up by note id, replaces the note's own. Geometry should read onsets
// through here, or notes and bars would be placed on different times.
double TabRenderer::onsetOf(const TranscribedNote& note) const
{
    const auto entry = quantisedOnsets.find(note.id());
    return entry != quantisedOnsets.end() ? entry->second : note.onset();
}

double TabRenderer::endOf(const TranscribedNote& note) const
{
    return onsetOf(note) + note.duration();
}

// The time drawn at the left edge of the music. It is the first note's onset unless there are
// incoming notes, in which case it is 0.
double TabRenderer::originTime() const
{
    return incoming.empty() && !notes.empty() ? onsetOf(notes.front()) : 0;
}

// Returns the total width and the key's share of it. Three accidentals take 8 * 3 + 8 = 32, none
// take 0, and a shown time signature adds its own width plus 10.
TabRenderer::LeadingWidth TabRenderer::leadingSignatureWidth() const
{
    const double fifths = static_cast<double>(key.accidentalCount());
    const double keyWidth = fifths > 0 ? 8 * fifths + 8 : 0;
    double width = keyWidth;
    if (showsLeadingSignature && signature) {
        width += TimeSignatureSign::width(signature->beats(), signature->unit(), 22).width + 6 + 4;
    }
    return {width, keyWidth};
}

double TabRenderer::barPadding(double t) const
{
    return lineMeasures ? lineMeasures->padding(t) : BarLineEngraving::uniformPadding(measureDuration, t);
}

// Distance is measured between spaced times, so the origin must go through the same spacing as t.
// Bar padding is added after the pixel conversion and does not stretch with pixelsPerSecond.
double TabRenderer::xPosition(double t) const
{
    const EngravingSpacing* map = spacing ? &*spacing : nullptr;
    return metrics.gutterWidth + leadingSignatureWidth().width + metrics.noteLeadIn
           + (spacedTime(map, t) - spacedTime(map, originTime())) * metrics.pixelsPerSecond + barPadding(t);
}

double TabRenderer::contentEnd() const
{
    return notes.empty() ? 0 : endOf(notes.back());
}

std::vector<double> TabRenderer::drawnBarTimes() const
{
    if (notes.empty() && incoming.empty()) {
        return {};
    }
    // The line reaches to the later of its own last note and the incoming ones. The small margin
    // passed to barTimes keeps a bar that rounding puts just past the end.
    const double end = std::max(
        contentEnd(), incomingEnd(incoming, [this](const TranscribedNote& n) { return onsetOf(n); }));
    return closedBarTimes(barTimes(end + 1e-6), end, isFinalLine, lineMeasures, measureDuration);
}

double TabRenderer::contentWidth() const
{
    const EngravingSpacing* map = spacing ? &*spacing : nullptr;
    const std::vector<double> bars = drawnBarTimes();
    // The closing bar can lie beyond the last note, so the width covers whichever comes later.
    const double end = std::max(contentEnd(), bars.empty() ? 0.0 : bars.back());
    return metrics.gutterWidth + leadingSignatureWidth().width + metrics.noteLeadIn
           + std::max(0.0, spacedTime(map, end) - spacedTime(map, originTime())) * metrics.pixelsPerSecond
           + barPadding(end) + metrics.trailingPadding;
}

// A bar sits 20 units left of where a note at the same time would be drawn, and further left by
// the room a signature change needs there.
double TabRenderer::barX(double t) const
{
    return xPosition(t) - 20 - (lineMeasures ? lineMeasures->changeWidth(t) : 0);
}

// Gives a position only when the line should stop at its last bar and has both measures and music.
// The final line extends 5.5 past that bar; stringsEndX falls back to the content width when this
// is empty.
std::optional<double> TabRenderer::lineEndX() const
{
    if (!endsAtLastBar || (!measureDuration && !lineMeasures) || (notes.empty() && incoming.empty())) {
        return std::nullopt;
    }
    const std::vector<double> bars = drawnBarTimes();
    if (bars.empty()) {
        return std::nullopt;
    }
    return barX(bars.back()) + (isFinalLine ? 5.5 : 0);
}

double TabRenderer::stringsEndX() const
{
    return lineEndX().value_or(contentWidth() - metrics.trailingPadding / 2);
}

double TabRenderer::noteEndX(std::size_t index, double limit) const
{
    return std::min(limit, xPosition(endOf(notes[index])) - metrics.minimumNoteSpacing / 2);
}

std::vector<double> TabRenderer::barTimes(double limit) const
{
    // Explicit line measures win over the uniform duration, since their bars need not be evenly
    // spaced. With neither, there are no bars.
    if (lineMeasures) {
        std::vector<double> bars;
        std::copy_if(lineMeasures->bars.begin(), lineMeasures->bars.end(), std::back_inserter(bars),
                     [&](double b) { return b <= limit + 1e-9; });
        return bars;
    }
    if (measureDuration) {
        return stepTimes(limit, *measureDuration);
    }
    return {};
}

// Inverts xPosition by bisection, which needs x to grow with time. An x outside the music gives
// the nearer end, and a line without notes gives the origin.
double TabRenderer::timeAtX(double x) const
{
    const double target = x / scale;
    const double lo = originTime();
    const double hi = notes.empty() ? lo : std::max(lo, contentEnd());
    return timeNearestX(lo, hi, target, [this](double t) { return xPosition(t); });
}

} // namespace qv
