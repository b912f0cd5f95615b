/*
 * Writes the bass line of a whole song and, in a second pass, fits it to the drums. bassPart
 * splits the bars into runs of one meter, has runLine generate each run, and joins them in bar
 * order before humanizing the whole line. A custom line skips the runs and is placed over all bars
 * at once. bassFollowingDrums takes a finished line and applies only when the bassist's humanizing
 * is on.
 */
#include "QuorvalenBacking/Arrangement/BassPart.h"

#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Bass/BassModeLine.h"

#include <algorithm>
#include <set>

namespace qv {
namespace {

/// The start of the last chord of every bar that leads into a labelled bar, and of the final
/// bar when the song has no written ending, when that chord reads.
std::set<std::int64_t> sectionClosingTicks(const BassPartRequest& request)
{
    std::set<std::int64_t> ticks;
    const auto& bars = request.bars;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const bool last = i + 1 == bars.size();
        // The final bar has no bar after it to carry a label, so the ending decides. A label list
        // shorter than the bars counts as unlabelled from there on.
        const bool closes =
            last ? !request.hasEnding : i + 1 < request.labelled.size() && request.labelled[i + 1];
        const std::int64_t end = last ? request.arrangement.endTick : bars[i + 1].start;
        const ChordSegment* lastSegment = nullptr;
        // The last match wins, so the timeline must be in start order. A bar in which no chord
        // starts adds no tick, even if an earlier chord still sounds.
        for (const ChordSegment& segment : request.timeline) {
            if (segment.start >= bars[i].start && segment.start < end) {
                lastSegment = &segment;
            }
        }
        if (closes && lastSegment != nullptr && lastSegment->tones) {
            ticks.insert(lastSegment->start);
        }
    }
    return ticks;
}

// Generates the bars [first, end). They must be at least one bar and share a meter, because
// pattern, pulse length and pulse count are read from the first bar alone.
std::vector<NoteEvent> runLine(const BassPartRequest& request, std::size_t first, std::size_t end,
                               const std::set<std::int64_t>& closing)
{
    const std::int64_t runStart = request.bars[first].start;
    const std::int64_t runEnd =
        end < request.bars.size() ? request.bars[end].start : request.arrangement.endTick;
    const Meter& meter = request.bars[first].meter;
    const std::int64_t division = request.arrangement.division;
    BassModeRun run;
    const ChordSegment* next = nullptr;
    for (const ChordSegment& segment : request.timeline) {
        if (segment.start >= runStart && segment.start < runEnd) {
            run.segments.push_back(segment);
        } else if (segment.start >= runEnd && next == nullptr) {
            next = &segment;
        }
    }
    // The run leads to the next run's first chord; the song's last run leads back to the
    // song's first sounding chord when it loops (past a bar of no chord it opens with), and
    // to nothing when it ends.
    if (next != nullptr) {
        // An unreadable next chord leaves the run with nothing to lead to; the search does not go
        // on to a later one.
        run.following = next->tones;
    } else if (!request.hasEnding) {
        const auto sounding =
            std::find_if(request.timeline.begin(), request.timeline.end(),
                         [](const ChordSegment& segment) { return segment.tones.has_value(); });
        if (sounding != request.timeline.end()) {
            run.following = sounding->tones;
        }
    }
    run.pattern = request.style.bassPattern(meter);
    // A division of 480 with a pulse divisor of 2 gives 240 ticks per beat. The lower bound of 1
    // keeps a zero divisor from dividing by zero.
    run.ticksPerBeat = division / std::max<std::int64_t>(meter.pulseDivisor, 1);
    run.mode = request.options.effectiveBassMode();
    // The measured offbeat as a share of the division: 320 of 480 gives about 0.67. Without a
    // measurement, half the division gives an even 0.5.
    run.swing =
        division > 0 ? static_cast<double>(request.offbeatMedian.value_or(division / 2)) / division : 0.5;
    run.scales = request.options.bassScales;
    run.version = request.options.bassVersion;
    run.sectionClosingTicks = closing;
    run.pulses = meter.pulses;
    if (run.mode == BassMode::style || run.mode == BassMode::custom) {
        return BassLine::generate(run.segments, run.pattern, run.ticksPerBeat, run.swing);
    }
    return generateBassModeLine(run);
}

} // namespace

std::vector<NoteEvent> bassPart(const BassPartRequest& request)
{
    const BassMode mode = request.options.effectiveBassMode();
    std::vector<NoteEvent> line;
    // This branch relies on effectiveBassMode answering custom only when customBass holds a line.
    if (mode == BassMode::custom) {
        line = CustomBassLine::events(request.bars, request.arrangement.endTick, request.arrangement.division,
                                      request.options.customBass->notes);
    } else {
        // Found once for the whole song, since a run's last bar needs the label of the bar after
        // it, which belongs to the next run.
        const std::set<std::int64_t> closing = sectionClosingTicks(request);
        // Each run starts where the previous one ended and holds at least one bar, so the loop
        // moves forward. Meters A, A, B, A give the runs [0, 2), [2, 3) and [3, 4).
        for (std::size_t first = 0; first < request.bars.size();) {
            std::size_t end = first + 1;
            while (end < request.bars.size() && request.bars[end].meter == request.bars[first].meter) {
                ++end;
            }
            const std::vector<NoteEvent> run = runLine(request, first, end, closing);
            line.insert(line.end(), run.begin(), run.end());
            first = end;
        }
    }
    const BassHumanizer::Form form{request.bars,
                                   request.places,
                                   request.timeline,
                                   request.style,
                                   mode,
                                   request.arrangement.division,
                                   request.arrangement.endTick};
    return BassHumanizer::humanize(std::move(line), form);
}

std::vector<NoteEvent> bassFollowingDrums(std::vector<NoteEvent> line, const BassPartRequest& request)
{
    if (!request.options.humanize.bassist) {
        return line;
    }
    // The request is const, so its drummer is copied before division, seed and end are filled in.
    BassHumanizer::Drummer drummer = request.drummer;
    drummer.division = request.arrangement.division;
    drummer.seed = request.options.bassVersion;
    // A looping song ends its notes at the loop's end; an ending lets the closing note ring.
    drummer.endTick = request.hasEnding ? std::nullopt : std::optional(request.arrangement.endTick);
    return BassHumanizer::followDrums(line, request.bars, drummer);
}

} // namespace qv
