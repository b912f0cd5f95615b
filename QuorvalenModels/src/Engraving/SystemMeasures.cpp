/*
 * Measures how tightly a score's music is packed and how wide its measures come out. measureWidths
 * lays the whole written score out through EngravingSpacing and takes the spaced distance between
 * neighbouring bars. longestMeasureDuration takes the largest of those widths, or falls back to
 * plain tempo arithmetic when there are none. tightestGap looks at a single system instead and
 * reads that system's own spacing if it has one. Drum hits count in both calculations only while
 * DrumVisibility says drums are visible.
 */
#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Engraving/StaffMetrics.h"
#include "QuorvalenModels/Score/Score.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// An empty fret stands for a rest, a drum hit or a note without a position; eventWidth gives these
// the narrow width.
struct GapEvent {
    double spaced = 0;
    std::optional<std::int64_t> fret;
};

double eventWidth(const GapEvent& event)
{
    return event.fret && *event.fret >= 10 ? 8 : 4;
}

// Sorts a copy of the onsets, so the notes may come in any order. Simultaneous notes give a zero
// gap, which is skipped: onsets 0, 0, 0.5 and 0.75 yield 0.25. Fewer than two onsets, or onsets
// that all coincide, yield nothing.
std::optional<double> smallestOnsetGap(const std::vector<TranscribedNote>& notes)
{
    std::vector<double> onsets;
    for (const TranscribedNote& note : notes) {
        onsets.push_back(note.onset());
    }
    if (onsets.size() < 2) {
        return std::nullopt;
    }
    std::sort(onsets.begin(), onsets.end());
    std::optional<double> best;
    for (std::size_t i = 1; i < onsets.size(); ++i) {
        const double gap = onsets[i] - onsets[i - 1];
        if (gap > 0 && (!best || gap < *best)) {
            best = gap;
        }
    }
    return best;
}

std::optional<std::int64_t> fretOf(const TranscribedNote& note)
{
    return note.position() ? std::optional(note.position()->fret) : std::nullopt;
}

} // namespace

std::optional<double> ScoreSystem::tightestGap() const
{
    if (!spacing) {
        return smallestOnsetGap(notes);
    }
    std::vector<GapEvent> events;
    for (const TranscribedNote& note : incoming) {
        events.push_back({spacing->spacedPosition(note.onset()), fretOf(note)});
    }
    for (const TranscribedNote& note : notes) {
        if (!note.isRest()) {
            events.push_back({spacing->spacedPosition(note.onset()), fretOf(note)});
        }
    }
    for (const TranscribedNote& note : notes) {
        if (note.isRest()) {
            events.push_back({spacing->spacedPosition(note.onset()), std::nullopt});
        }
    }
    if (DrumVisibility::drumsAreVisible()) {
        for (const GrooveHit& hit : drums) {
            events.push_back({spacing->spacedPosition(hit.onset), std::nullopt});
        }
    }
    if (events.size() < 2) {
        return std::nullopt;
    }
    // Ties keep their insertion order: incoming, sounding notes, rests, drums. This affects the
    // result, because in a group at one position the first event is paired with the group before
    // it and the last with the group after.
    std::stable_sort(events.begin(), events.end(),
                     [](const GapEvent& a, const GapEvent& b) { return a.spaced < b.spaced; });
    std::optional<double> best;
    for (std::size_t i = 1; i < events.size(); ++i) {
        const double d = events[i].spaced - events[i - 1].spaced;
        if (!(d > 1e-9)) {
            continue;
        }
        // Wide labels make a gap count as smaller. Two one-digit frets give (4 + 3) / 9, below 1,
        // so d stands; one of each gives exactly 1; two two-digit frets give 11 / 9, so a gap of
        // 1.1 counts as 0.9.
        const double f = ((eventWidth(events[i - 1]) + eventWidth(events[i])) / 2 + 3) / 9;
        const double value = f >= 1 ? d / f : d;
        if (!best || value < *best) {
            best = value;
        }
    }
    return best;
}

// Returns the gutter twice, scaled first and unscaled second. Without signature changes it is
// still barRoom wide.
std::pair<double, double> ScoreSystem::signatureGutter(const Score& score, double scale)
{
    double widest = 0;
    for (const SignatureChange& change : score.signatureChanges) {
        widest = std::max(widest, BarLineEngraving::signatureRoom(change.signature));
    }
    const double gutter = widest + BarLineEngraving::barRoom;
    return {scale * gutter, gutter};
}

// The result is a spaced width when measureWidths has a positive one, and otherwise the longest
// measure in seconds over the opening signature and its changes.
double ScoreSystem::longestMeasureDuration(const Score& score)
{
    if (const auto widths = measureWidths(score); widths && !widths->empty()) {
        const double widest = *std::max_element(widths->begin(), widths->end());
        if (widest > 0) {
            return widest;
        }
    }
    const MeasureMap map = score.measureMap();
    double longest = score.tempo.secondsPerMeasure();
    for (const SignatureChange& change : map.changes()) {
        longest = std::max(longest, score.tempo.measureSeconds(change.signature));
    }
    return longest;
}

// Returns one width per measure, or nothing for a score that isn't written or has no positive end
// time. Passing spellings skips the spelling pass here.
std::optional<std::vector<double>> ScoreSystem::measureWidths(const Score& score, const Spellings* spellings)
{
    const double end = score.endTime();
    if (score.origin != ScoreContent::Origin::written || !(end > 0)) {
        return std::nullopt;
    }
    const MeasureMap map = score.measureMap();
    const std::int64_t last = std::clamp<std::int64_t>(map.measuresCovering(end), 1, maximumMeasureNumber);
    std::vector<double> bars;
    bars.reserve(static_cast<std::size_t>(last + 1));
    // Goes one measure past the last so that its closing bar is included: 3 measures give 4 bar
    // times and 3 widths. The clamp to at least 1 guarantees two entries, which begin() + 1 and
    // back() rely on below.
    for (std::int64_t m = 1; m <= last + 1; ++m) {
        bars.push_back(map.timeOfMeasure(m));
    }
    std::vector<double> events;
    for (const TranscribedNote& note : score.notes) {
        events.push_back(note.onset());
    }
    events.insert(events.end(), bars.begin(), bars.end());
    if (DrumVisibility::drumsAreVisible()) {
        for (const GrooveHit& hit : score.drums) {
            events.push_back(hit.onset);
        }
    }
    const KeySignature key = score.displayedKeySignature();
    const std::vector<TranscribedNote> written = score.writtenNotes();
    const Spellings spelled = spellings != nullptr
                                  ? Spellings()
                                  : PitchSpelling::spellPassage(written, key.fifths(), key.isMinor());
    const auto extra =
        EngravingSpacing::extraRoom(written, std::vector<double>(bars.begin() + 1, bars.end()), key,
                                    spellings != nullptr ? *spellings : spelled, StaffMetrics::standard());
    const double q = score.tempo.secondsPerQuarter();
    const EngravingSpacing spacing =
        EngravingSpacing::build(events, extra, bars.back(), std::isfinite(q) && q > 0 ? q : 0);
    std::vector<double> widths;
    widths.reserve(static_cast<std::size_t>(last));
    for (std::size_t k = 0; k + 1 < bars.size(); ++k) {
        widths.push_back(spacing.spacedPosition(bars[k + 1]) - spacing.spacedPosition(bars[k]));
    }
    return widths;
}

} // namespace qv
