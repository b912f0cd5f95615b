/*
 * Measures how the notes of a take start and die away, and mutes the dead ones: those with little
 * pitch clarity whose 300 to 2000 Hz band fades enough against the 40 to 300 Hz band. apply sorts
 * the notes, has measure run one Measurer over them, and hands the features to markDead only if
 * the take as a whole is clear enough. Features and notes are matched by index and a note's end is
 * taken from the next onset, so the list has to stay in onset order.
 */
#include "QuorvalenAudio/Transcription/DeadNoteFeatures.h"

#include "Transcription/NoteListRules.h"
#include "Transcription/Spectrum.h"

#include <algorithm>
#include <cmath>

namespace qv::DeadNoteFeatures {

namespace {

// Floor for powers before a logarithm or a division: pure silence reads as 10 * log10(1e-12) =
// -120 dB rather than minus infinity.
constexpr double tiny = 1e-12;
constexpr double crestAt = 0.03;
constexpr double earlyAt = 0.01;
constexpr double lateAt = 0.07;
constexpr double lateWindow = 0.032; // the late spectrum must end before the next note
constexpr double levelStep = 0.005;
constexpr double peakSpan = 0.06;
constexpr double dropAfter = 0.15;
constexpr double dropGuard = 0.015;
constexpr double claritySpan = 0.15;

class Measurer {
public:
    // The crest bins belong to the 512-sample spectrum: 23040 / rate is 45 * 512 / rate, and
    // 1024000 / rate is 2000 * 512 / rate. At 44100 Hz that gives bins 1 to 23.
    Measurer(std::span<const float> signal, double rate, Spectrum& wide, Spectrum& narrow)
        : signal_(signal), rate_(rate), wide_(wide), narrow_(narrow),
          levelWindow_(std::max<std::int64_t>(1, static_cast<std::int64_t>(levelStep * rate))),
          crestLow_(std::max<std::int64_t>(1, std::llround(23040 / rate))),
          crestHigh_(std::min<std::int64_t>(255, std::llround(1024000 / rate)))
    {
    }

    Features measure(double onset, double next, std::span<const TakeTracker::Frame> profile);

private:
    std::int64_t sampleAt(double time) const { return static_cast<std::int64_t>(time * rate_); }
    std::optional<double> level(double time) const;
    double bandEnergy(const std::vector<float>& magnitudes, double low, double high) const;
    double crest(double onset);

    std::span<const float> signal_;
    double rate_;
    Spectrum& wide_;
    Spectrum& narrow_;
    std::int64_t levelWindow_;
    std::int64_t crestLow_;
    std::int64_t crestHigh_;
};

// Mean power in dB over levelWindow_ samples from `time`. None when they don't all lie inside the
// signal, so the take's edge isn't mistaken for a quiet spot.
std::optional<double> Measurer::level(double time) const
{
    const std::int64_t start = sampleAt(time);
    if (start < 0 || start + levelWindow_ > static_cast<std::int64_t>(signal_.size()))
        return std::nullopt;
    double sum = 0;
    for (std::int64_t i = start; i < start + levelWindow_; ++i)
        sum +=
            static_cast<double>(signal_[static_cast<std::size_t>(i)]) * signal_[static_cast<std::size_t>(i)];
    return 10 * std::log10(std::max(sum / static_cast<double>(levelWindow_), tiny));
}

double Measurer::bandEnergy(const std::vector<float>& magnitudes, double low, double high) const
{
    // Bins are rate / 256 wide. At 44100 Hz the 300 to 2000 band covers bins 2 to 12 and the 40 to
    // 300 band bins 1 to 2: 40 Hz rounds to 0 and is raised past the constant term.
    const std::int64_t first = std::max<std::int64_t>(1, std::llround(low * 256 / rate_));
    const std::int64_t last = std::min<std::int64_t>(127, std::llround(high * 256 / rate_));
    double sum = 0;
    for (std::int64_t k = first; k <= last; ++k)
        sum += static_cast<double>(magnitudes[static_cast<std::size_t>(k)])
               * magnitudes[static_cast<std::size_t>(k)];
    return sum + tiny;
}

double Measurer::crest(double onset)
{
    const auto magnitudes = wide_.magnitudes(signal_, sampleAt(onset + crestAt));
    if (!magnitudes || crestLow_ > crestHigh_)
        return 0;
    double sum = 0;
    double largest = 0;
    for (std::int64_t k = crestLow_; k <= crestHigh_; ++k) {
        const double magnitude = (*magnitudes)[static_cast<std::size_t>(k)];
        sum += magnitude;
        largest = std::max(largest, magnitude);
    }
    const double mean = sum / static_cast<double>(crestHigh_ - crestLow_ + 1);
    // How far the strongest bin stands above the average one: equal bins give 0 dB, a single
    // sounding bin among 23 gives 20 * log10(23), about 27 dB.
    return mean > 0 ? 20 * std::log10(largest / mean) : 0;
}

Features Measurer::measure(double onset, double next, std::span<const TakeTracker::Frame> profile)
{
    Features features;
    features.crest = crest(onset);
    // The late spectrum starts 70 ms in, so a successor within 102 ms could put its own attack
    // into it. Such a note gets no decays and decayUnmeasured isn't cleared.
    if (next >= onset + lateAt + lateWindow) {
        const auto early = narrow_.magnitudes(signal_, sampleAt(onset + earlyAt));
        const auto late = narrow_.magnitudes(signal_, sampleAt(onset + lateAt));
        if (early && late) {
            features.highDecay =
                10 * std::log10(bandEnergy(*late, 300, 2000) / bandEnergy(*early, 300, 2000));
            features.lowDecay = 10 * std::log10(bandEnergy(*late, 40, 300) / bandEnergy(*early, 40, 300));
            features.decayUnmeasured = false;
        }
    }
    double peak = -120;
    double peakTime = onset;
    const double peakEnd = std::min(onset + peakSpan, next - levelStep);
    for (int k = 0; onset + k * levelStep < peakEnd; ++k) {
        const double t = onset + k * levelStep;
        if (const auto value = level(t); value && *value > peak) {
            peak = *value;
            peakTime = t;
        }
    }
    // Read 150 ms past the peak, or 15 ms ahead of the next onset if that comes first, which keeps
    // the next attack out of the drop.
    const double dropPoint = std::min(peakTime + dropAfter, next - dropGuard);
    if (const auto value = level(dropPoint); peakTime < dropPoint && value) {
        features.drop = *value - peak;
        features.dropSpan = dropPoint - peakTime;
    }
    std::vector<float> clarities;
    const double clarityEnd = std::min(onset + claritySpan, next);
    for (const auto& frame : profile) {
        if (frame.time >= onset + crestAt && frame.time < clarityEnd)
            clarities.push_back(frame.clarity);
    }
    if (!clarities.empty())
        features.clarity = NoteListRules::upperMedian(std::move(clarities));
    return features;
}

} // namespace

std::optional<bool> Features::isDead() const
{
    if (decayUnmeasured)
        return std::nullopt;
    return clarity < clarityCeiling && highDecay - lowDecay < decayDifferenceCeiling;
}

std::vector<Features> measure(const std::vector<TranscribedNote>& notes, std::span<const float> signal,
                              std::span<const TakeTracker::Frame> profile, double sampleRate)
{
    const auto wide = Spectrum::create(512);
    const auto narrow = Spectrum::create(256);
    // Default features, one per note, keep the indices matched; the negated test also catches a
    // NaN rate.
    if (!(sampleRate > 0) || !wide || !narrow)
        return std::vector<Features>(notes.size());
    Measurer measurer(signal, sampleRate, *wide, *narrow);
    std::vector<Features> features;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const double onset = notes[k].onset();
        // The last note has no successor and is measured as if one came a second later.
        const double next = k + 1 < notes.size() ? notes[k + 1].onset() : onset + 1;
        features.push_back(measurer.measure(onset, next, profile));
    }
    return features;
}

float takeClarity(std::span<const Features> features)
{
    if (features.empty())
        return 1;
    std::vector<float> clarities;
    for (const Features& f : features)
        clarities.push_back(f.clarity);
    std::sort(clarities.begin(), clarities.end());
    // Three quarters up the sorted list: index 6 of 8 notes, or index 3 of 4, the clearest. The
    // index stays below the size for any non-empty list.
    return clarities[3 * clarities.size() / 4];
}

Marking markDead(const std::vector<TranscribedNote>& notes, std::span<const Features> features)
{
    Marking marking;
    for (std::size_t k = 0; k < std::min(notes.size(), features.size()); ++k) {
        const TranscribedNote& note = notes[k];
        if (!note.isMuted() && !note.isRest() && features[k].isDead().value_or(false)) {
            marking.notes.push_back(note.withMuted(true));
            ++marking.muted;
        } else {
            marking.notes.push_back(note);
        }
    }
    return marking;
}

Application apply(const std::vector<TranscribedNote>& notes, std::span<const float> signal,
                  std::span<const TakeTracker::Frame> profile, double sampleRate, float minimumTakeClarity)
{
    std::vector<TranscribedNote> sorted = notes;
    NoteListRules::sortByOnset(sorted);
    const auto features = measure(sorted, signal, profile, sampleRate);
    const float clarity = takeClarity(features);
    // Where the whole take is unclear, low clarity tells little about a single note, so none is
    // marked; the caller still gets the sorted list.
    if (clarity < minimumTakeClarity)
        return {std::move(sorted), clarity};
    return {markDead(sorted, features).notes, clarity};
}

} // namespace qv::DeadNoteFeatures
