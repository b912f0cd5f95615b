/*
 * Makes a written copy of a score, with onsets on a rhythm grid and durations that suit them.
 * Score::writtenCopy looks for a grid the onsets already lie on, falls back to an estimated fit,
 * snaps the onsets and then derives durations from the snapped onsets, so that order matters.
 * Onsets, durations and notes are matched by index throughout.
 */
#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/ExactGrid.h"
#include "QuorvalenModels/Score/Score.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double minimumDuration = 0.02;

std::vector<double> snappedOnsets(const RhythmGrid::Fit& fit)
{
    std::vector<double> snapped;
    snapped.reserve(fit.times.size());
    for (double t : fit.times) {
        if (fit.step > 0) {
            // With step 0.25 and offset 0.1, an onset of 0.62 is 2.08 steps in, rounds to 2 and
            // lands on 0.6.
            t = std::round((t - fit.offset) / fit.step) * fit.step + fit.offset;
        }
        // Two onsets that round to the same grid line would collide, so the later one moves a step
        // on: 0.98 and 1.05 with step 0.25 both give 1.0, and the second becomes 1.25. The tenth
        // of a step absorbs floating-point error.
        if (!snapped.empty() && t - snapped.back() < 0.1 * fit.step) {
            t = snapped.back() + fit.step;
        }
        snapped.push_back(t);
    }
    return snapped;
}

double figureSeconds(double playedDuration, double quarter)
{
    const NotatedDuration figure = NotatedDuration::nearest(playedDuration / quarter);
    return figure.quarterLength() * quarter;
}

std::vector<double> writtenDurations(const std::vector<TranscribedNote>& notes,
                                     const std::vector<double>& onsets, double step, double quarter)
{
    // Keeps the division below from dividing by zero when the fit has no step.
    const double s = std::max(step, 0.000000001);
    const auto rounded = [s](double g) { return std::max(s, std::round(g / s) * s); };
    std::vector<double> durations(notes.size());
    for (std::size_t j = 0; j < notes.size(); ++j) {
        const double figure = rounded(figureSeconds(notes[j].duration(), quarter));
        double duration = figure;
        if (j + 1 < notes.size()) {
            const double gap = onsets[j + 1] - onsets[j];
            // A note held for at least a third of the gap is written up to the next onset; a
            // shorter one keeps its own figure and leaves silence after it. With a gap of 0.6,
            // 0.25 played becomes 0.6, while 0.1 stays short. The last note has no gap and takes
            // its figure.
            const bool fillsGap = notes[j].isRest() || notes[j].duration() >= gap / 3.0;
            duration = fillsGap ? gap : std::min(gap, figure);
        }
        durations[j] = std::max(duration, minimumDuration);
    }
    return durations;
}

} // namespace

std::optional<RhythmGrid::Fit> exactGridFit(const std::vector<double>& onsets, double quarter)
{
    // Written as a negation so that NaN is turned away too.
    if (onsets.empty() || !(quarter > 0)) {
        return std::nullopt;
    }
    using D = RhythmGrid::Division;
    // The first match wins, so the coarser straight grids come first: onsets all on quarters also
    // fit eighths and triplets, but are reported as quarters.
    const std::pair<D, int> candidates[] = {{D::quarter, 1},   {D::eighth, 2},  {D::sixteenth, 4},
                                            {D::sixteenth, 8}, {D::triplet, 3}, {D::triplet, 6},
                                            {D::triplet, 12}};
    for (const auto& [division, subdivisions] : candidates) {
        const double step = quarter / subdivisions;
        const bool fits = std::all_of(onsets.begin(), onsets.end(), [step](double onset) {
            // The distance to the nearest grid line in seconds, which must stay under a
            // millisecond: 0.7505 with step 0.25 is 3.002 steps, so 0.0005 off, and fits.
            return std::fabs(onset / step - std::round(onset / step)) * step < 0.001;
        });
        if (fits) {
            return RhythmGrid::Fit{division, step, 0, 0, onsets, 0};
        }
    }
    return std::nullopt;
}

std::optional<Score> Score::writtenCopy(std::optional<std::string> newTitle, Timestamp now) const
{
    const double quarter = tempo.secondsPerQuarter();
    if (notes.size() < 2 || !(quarter > 0)) {
        return std::nullopt;
    }
    std::vector<double> onsets;
    for (const TranscribedNote& note : notes) {
        onsets.push_back(note.onset());
    }
    auto fit = exactGridFit(onsets, quarter);
    if (!fit) {
        fit = RhythmGrid::fit(onsets, quarter);
    }
    if (!fit) {
        return std::nullopt;
    }
    const std::vector<double> snapped = snappedOnsets(*fit);
    const std::vector<double> durations = writtenDurations(notes, snapped, fit->step, quarter);

    ScoreContent copy = *this;
    copy.title = newTitle.value_or(title);
    copy.origin = Origin::written;
    copy.drums.clear();
    copy.created = now;
    copy.modified = now;
    copy.formatVersion = currentFormatVersion;
    copy.notes.clear();
    for (std::size_t j = 0; j < notes.size(); ++j) {
        // Every field is kept, the rest flag included: a rest stays a rest in the written copy.
        TranscribedNote::Fields fields = notes[j].fields();
        fields.cents = 0;
        fields.onset = snapped[j];
        fields.duration = durations[j];
        copy.notes.emplace_back(std::move(fields));
    }
    // The score gets a new id, but the notes keep theirs, since their fields were copied whole.
    return Score(Uuid::random(), std::move(copy));
}

} // namespace qv
