/*
 * Adds notes the list lacks on the steps of its own rhythm grid. fill fits the grid to the onsets,
 * walks the steps from the first note to the last, and on each one without a note asks ClarityDips
 * for loudness, then for a dip between two clear stretches, then for a pitch; a step failing any
 * of these is passed over. Findings gather apart and are joined to the notes at the end, so they
 * don't affect the tests of later steps.
 */
#include "QuorvalenAudio/Transcription/GridFiller.h"

#include "QuorvalenModels/Notation/RhythmGrid.h"
#include "Transcription/ClarityDips.h"
#include "Transcription/NoteListRules.h"

#include <algorithm>
#include <cmath>

namespace qv::GridFiller {

namespace {

constexpr std::size_t fewestNotes = 4;
constexpr std::int64_t smallestWindow = 9;
constexpr double shortestStep = 0.02;
constexpr double mostSteps = 10000;
constexpr double readingLowest = 40;
constexpr float readingMargin = 0.35f;

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration value{};
    return value;
}

Result fill(const std::vector<TranscribedNote>& notes, std::span<const float> signal,
            NoteSegmenter::PitchRange pitchRange, const Configuration& configuration, double sampleRate,
            double beat, double referenceA4)
{
    Result result{notes, 0, {}};
    if (notes.size() < fewestNotes || !(beat > 0) || !(sampleRate > 0))
        return result;
    std::vector<double> onsets;
    for (const TranscribedNote& note : notes)
        onsets.push_back(note.onset());
    const auto grid = RhythmGrid::fit(onsets, beat);
    const auto window = static_cast<std::int64_t>(std::max(0.0, sampleRate * configuration.analysisWindow));
    // ClarityDips needs a take longer than one window, so this has to be settled before it is
    // built.
    if (!grid || window < smallestWindow || window >= static_cast<std::int64_t>(signal.size())
        || !std::isfinite(grid->step) || !std::isfinite(grid->offset) || grid->step < shortestStep)
        return result;
    const double first = onsets.front();
    const double last = onsets.back();
    // The cap bounds the loop over the steps; as a negated <= it refuses a NaN ratio too.
    if (!std::isfinite(first) || !std::isfinite(last) || !((last - first) / grid->step <= mostSteps))
        return result;

    ClarityDips dips(signal, sampleRate, configuration.analysisWindow, configuration.step);
    std::vector<float> velocities;
    std::vector<double> loudness;
    for (const TranscribedNote& note : notes) {
        velocities.push_back(note.velocity());
        // loudness centres its window, so half a window is added to make it begin at the onset.
        // The test on an empty step centres it on the step instead.
        loudness.push_back(dips.loudness(note.onset() + configuration.analysisWindow / 2));
    }
    const float velocity = NoteListRules::upperMedian(std::move(velocities));
    const double floor = configuration.loudnessFloor * NoteListRules::upperMedian(std::move(loudness));
    std::vector<TranscribedNote> added;
    const auto k0 = static_cast<std::int64_t>(std::round((first - grid->offset) / grid->step));
    const auto k1 = static_cast<std::int64_t>(std::round((last - grid->offset) / grid->step));
    for (std::int64_t k = k0; k <= k1; ++k) {
        const double t = grid->offset + static_cast<double>(k) * grid->step;
        // With a step of 0.25 s, an onset less than 0.125 s away takes the step.
        const bool taken = std::any_of(onsets.begin(), onsets.end(),
                                       [&](double onset) { return std::abs(onset - t) < grid->step / 2; });
        if (taken || dips.loudness(t) < floor)
            continue;
        const auto dip = dips.dipAt(t, configuration.step);
        if (dip.before < configuration.clarityFloor || dip.after < configuration.clarityFloor
            || dip.depth() < configuration.dip)
            continue;
        // Readings this soon after the strike may be 0.35 less clear than the stretches around it.
        auto reading = dips.readPitch(t, readingLowest, configuration.clarityFloor - readingMargin,
                                      referenceA4, pitchRange);
        if (!reading)
            continue;
        added.push_back(reading->newNote(t, grid->step, velocity));
        result.additions.push_back(
            {t, dip.before, dip.minimum, dip.after, std::move(reading->pitches), reading->note});
    }
    if (added.empty())
        return result;
    result.added = static_cast<std::int64_t>(added.size());
    result.notes = NoteListRules::joined(notes, added);
    return result;
}

} // namespace qv::GridFiller
