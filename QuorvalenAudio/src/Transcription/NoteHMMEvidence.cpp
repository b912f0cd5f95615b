/*
 * Measures what the decoder needs to know of a take before it runs: reference levels drawn from
 * the take's own loudness, an onset probability for each frame and a transient measure. Given
 * onsets are weighed by whether the sound around them supports them, and short losses of clarity
 * within a sounding passage add weaker evidence of their own. The steps build on one another
 * through the shared evidence, so levels come before onsets and onsets before dips.
 */
#include "Transcription/NoteHMMModel.h"

#include <algorithm>
#include <cmath>

namespace qv::NoteHMM {

namespace {

// The one threshold for a clear pitch, shared by the dip test, the support of an onset and the
// transient measure.
constexpr float clearEnough = 0.85f;

class Measures {
public:
    Measures(std::span<const TakeTracker::Frame> frames, double silenceLevel)
        : frames_(frames), count_(static_cast<int>(frames.size())), silence_(silenceLevel)
    {
    }

    // A dip is a brief loss of clarity between two clear stretches while the sound goes on. With
    // 0.95 before, 0.9 after and 0.6 at the frame, the drop is 0.3 and passes the limit of 0.25.
    // The level may be at most 8 dB below the earlier peak, which keeps out real gaps between
    // notes.
    bool isDip(int k) const
    {
        // Both windows must fit whole, so the first and last eight frames are never dips.
        if (k < 8 || k + 8 >= count_)
            return false;
        const float before = highest(k - 8, k - 3, &TakeTracker::Frame::clarity);
        const float after = highest(k + 3, k + 8, &TakeTracker::Frame::clarity);
        const double levelBefore = highest(k - 8, k - 3, &TakeTracker::Frame::level);
        return before >= clearEnough && after >= clearEnough
               && std::min(before, after) - at(k).clarity >= 0.25f && at(k).level >= levelBefore - 8
               && levelBefore >= silence_;
    }

    // Never negative, because the window of the highest level contains that of the lowest.
    double rise(int k) const
    {
        return highest(k - 6, k + 3, &TakeTracker::Frame::level)
               - lowest(k - 6, k, &TakeTracker::Frame::level);
    }

    float bandPeak(int k) const { return highest(k - 3, k + 3, &TakeTracker::Frame::bandEnergy); }

    // The larger of how unclear the frame is and how far its level rose over the last frames.
    double transient(int k) const
    {
        // A clarity of 0.55 gives 0.3 / 0.6 = 0.5, and 0.25 or less gives 1. Below, a rise of 3 dB
        // likewise gives 0.5 and 6 dB or more gives 1.
        const double unclear = std::clamp((clearEnough - static_cast<double>(at(k).clarity)) / 0.6, 0.0, 1.0);
        const double risen =
            std::clamp((at(k).level - lowest(k - 4, k, &TakeTracker::Frame::level)) / 6, 0.0, 1.0);
        return std::max(unclear, risen);
    }

    const TakeTracker::Frame& at(int k) const { return frames_[static_cast<std::size_t>(k)]; }

    template <typename T> T highest(int first, int last, T TakeTracker::Frame::*field) const
    {
        // The window is cut to the take at both ends, so callers may ask beyond it as long as the
        // window's start lies before the last frame's end.
        T result = at(std::max(first, 0)).*field;
        for (int k = std::max(first, 0); k <= std::min(last, count_ - 1); ++k)
            result = std::max(result, at(k).*field);
        return result;
    }

    template <typename T> T lowest(int first, int last, T TakeTracker::Frame::*field) const
    {
        T result = at(std::max(first, 0)).*field;
        for (int k = std::max(first, 0); k <= std::min(last, count_ - 1); ++k)
            result = std::min(result, at(k).*field);
        return result;
    }

private:
    std::span<const TakeTracker::Frame> frames_;
    int count_;
    double silence_;
};

double upperMedian(std::vector<double> values)
{
    // For an even count this takes the upper of the middle two: of 1, 2, 3 and 4 it is 3. The list
    // must not be empty.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void addOnsets(const Measures& measures, std::span<const Onset> onsets, const Configuration& c,
               Evidence& evidence)
{
    const int count = static_cast<int>(evidence.onset.size());
    for (const Onset& onset : onsets) {
        const int j = frameOf(onset.time, evidence.firstTime, evidence.hop, count);
        bool dip = false;
        // The given time may be a little off the dip, so three frames on either side are searched.
        for (int k = std::max(j - 3, 0); k <= std::min(j + 3, count - 1) && !dip; ++k)
            dip = measures.isDip(k);
        const bool supported = dip || measures.rise(j) >= 2 || measures.at(j).clarity < clearEnough;
        double& value = evidence.onset[static_cast<std::size_t>(j)];
        // Taking the larger value means that a weak onset falling on the same frame cannot lower a
        // strong one, whatever their order.
        value = std::max(value, supported ? c.onsetProbability : c.unsupportedOnsetProbability);
    }
}

void addDips(const Measures& measures, const Configuration& c, Evidence& evidence)
{
    const int count = static_cast<int>(evidence.onset.size());
    for (int j = 0; j < count; ++j) {
        double& value = evidence.onset[static_cast<std::size_t>(j)];
        // Frames that already hold at least this probability are passed over before the costlier
        // dip test.
        if (!(c.dipProbability > value) || !measures.isDip(j))
            continue;
        // Of a run of dipping frames only the clearest-bottomed one counts.
        if (j > 0 && measures.isDip(j - 1) && measures.at(j - 1).clarity <= measures.at(j).clarity)
            continue;
        if (measures.rise(j) >= 2.5 && measures.at(j).level >= evidence.loudLevel
            && measures.bandPeak(j) >= c.dipBandFloor)
            value = std::max(value, c.dipProbability);
    }
}

// How loud a muted note may be expected: the typical peak after an onset, less a margin.
double muteLevel(const Measures& measures, std::span<const Onset> onsets, const Evidence& evidence, int count,
                 const Configuration& c)
{
    // With no onsets there are no peaks to take a median of, so the loudest frame of the take
    // stands in.
    if (onsets.empty())
        return evidence.peak - c.muteLevelWithinDb;
    std::vector<double> peaks;
    for (const Onset& onset : onsets) {
        const int j = frameOf(onset.time, evidence.firstTime, evidence.hop, count);
        peaks.push_back(measures.highest(j, j + 10, &TakeTracker::Frame::level));
    }
    return upperMedian(std::move(peaks)) - c.muteLevelWithinDb;
}

} // namespace

int frameOf(double time, double firstTime, double hop, int frameCount)
{
    const double index = std::round((time - firstTime) / hop);
    // Clamping lets NaN through, and converting that to an integer is undefined. Clamping before
    // the conversion also keeps far-off times from overflowing.
    if (std::isnan(index))
        return 0;
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(frameCount - 1)));
}

Evidence measureEvidence(std::span<const TakeTracker::Frame> frames, std::span<const Onset> onsets,
                         const Configuration& c)
{
    const int count = static_cast<int>(frames.size());
    Evidence evidence;
    evidence.firstTime = frames[0].time;
    evidence.hop = frames[1].time - frames[0].time;
    std::vector<double> levels;
    for (const TakeTracker::Frame& frame : frames)
        levels.push_back(frame.level);
    evidence.peak = *std::max_element(levels.begin(), levels.end());
    std::sort(levels.begin(), levels.end());
    // The level that about a tenth of the frames lie below: index 20 of 200 sorted frames. It
    // serves as the take's background.
    const double quiet = levels[levels.size() / 10];
    // With a background of -60 and a lower floor, silence is penalised above -50 and pitches below
    // -57, so levels between the two cost neither. The loud level is never above the silence
    // level.
    evidence.silenceLevel = std::max(c.silenceFloorDb, quiet + 10);
    evidence.loudLevel = std::max(c.silenceFloorDb, quiet + 3);

    // The silence level is copied here, so it must be set before this line.
    const Measures measures(frames, evidence.silenceLevel);
    // Gives every frame its starting value, and the size from which the two passes below take
    // their frame count.
    evidence.onset.assign(frames.size(), c.onsetFloor);
    addOnsets(measures, onsets, c, evidence);
    addDips(measures, c, evidence);
    evidence.muteLevel = muteLevel(measures, onsets, evidence, count, c);
    for (int k = 0; k < count; ++k)
        evidence.transient.push_back(measures.transient(k));
    return evidence;
}

} // namespace qv::NoteHMM
