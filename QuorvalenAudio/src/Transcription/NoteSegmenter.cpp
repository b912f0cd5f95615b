/*
 * Turns a stream of samples and a series of onset times into pitched notes. append fills a ring of
 * recent audio and addOnset queues onsets; both call schedule, which passes the front onset to
 * measure once enough audio has arrived. measure reads the pitch in several short windows, applies
 * its own checks and those of isRejected, and lets emitNote add the note to completed_, where
 * takeCompleted collects it. Onset times are in seconds counted from the first sample appended
 * since the last reset, because they are compared with totalWritten_ / sampleRate_. finish closes
 * the last note and empties the queue.
 */
#include "QuorvalenAudio/Transcription/NoteSegmenter.h"

#include "QuorvalenAudio/Transcription/TranscriptionPitchDSP.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qv {

namespace {

constexpr std::int64_t smallestHistory = 1024;
constexpr std::int64_t smallestWindow = 64;
constexpr double lowestSearchFrequency = 30;
constexpr double highestSearchFrequency = 450;
constexpr float candidateThreshold = 0.2f;
constexpr std::size_t reservedPending = 32;
constexpr std::size_t reservedCompleted = 128;

bool isUsable(const NoteSegmenter::Configuration& c, double sampleRate)
{
    // The history must cover the latency allowance, the attack skip and the longest span together;
    // otherwise the ring could overwrite an onset's first samples while schedule still waits for
    // its window. With an allowance of 0.2 s, a skip of 0.05 s and a span of 0.25 s, that is at
    // least 0.5 s.
    return std::isfinite(sampleRate) && sampleRate > 0 && c.referenceA4 >= 400 && c.referenceA4 <= 480
           && c.minimumSpan > 0 && c.minimumSpan <= c.maximumSpan && c.onsetLatencyAllowance >= 0
           && std::isfinite(c.historySeconds)
           && c.historySeconds >= c.onsetLatencyAllowance + (c.attackSkip + c.maximumSpan)
           && std::isfinite(c.measurementWindow);
}

std::int64_t samplesIn(double seconds, double sampleRate)
{
    // The cast drops the fraction: 0.0333 s at 48000 Hz is 1598.4, so 1598 samples.
    return static_cast<std::int64_t>(seconds * sampleRate);
}

// In time order, no step goes down, or no step goes up.
bool isMonotonic(std::span<const double> pitches)
{
    // Equal neighbours clear neither flag, so a flat series counts as monotonic, and so does one
    // with fewer than two values.
    bool rises = true;
    bool falls = true;
    for (std::size_t i = 1; i < pitches.size(); ++i) {
        rises = rises && pitches[i] >= pitches[i - 1];
        falls = falls && pitches[i] <= pitches[i - 1];
    }
    return rises || falls;
}

} // namespace

const NoteSegmenter::Configuration& NoteSegmenter::Configuration::standard()
{
    static const Configuration configuration;
    return configuration;
}

std::unique_ptr<NoteSegmenter> NoteSegmenter::create(const Configuration& configuration, double sampleRate)
{
    if (!isUsable(configuration, sampleRate)) {
        return nullptr;
    }
    return std::unique_ptr<NoteSegmenter>(new NoteSegmenter(configuration, sampleRate));
}

// scratch_ holds one measurement window and is sized for the longest span; measure caps its window
// length at this size. The two minimums keep both buffers from being empty at low sample rates or
// short settings.
NoteSegmenter::NoteSegmenter(const Configuration& configuration, double sampleRate)
    : configuration_(configuration), sampleRate_(sampleRate),
      ring_(static_cast<std::size_t>(
          std::max(smallestHistory, samplesIn(configuration.historySeconds, sampleRate)))),
      scratch_(static_cast<std::size_t>(
          std::max(smallestWindow, samplesIn(configuration.maximumSpan, sampleRate))))
{
    // The clamp applies to the reserved capacity alone; measure reads maximumMeasurements as
    // configured.
    const auto measurements =
        static_cast<std::size_t>(std::clamp<std::int64_t>(configuration.maximumMeasurements, 1, 64));
    measurements_.reserve(measurements);
    scratchPitches_.reserve(measurements);
    scratchClarities_.reserve(measurements);
    pending_.reserve(reservedPending);
    completed_.reserve(reservedCompleted);
}

// Restarts the time axis at zero and keeps the configuration and the buffer sizes.
// lastAcceptedPitch_ has to go with the rest: its onset belongs to the old axis and would give a
// false gap in isRejected.
void NoteSegmenter::reset()
{
    std::fill(ring_.begin(), ring_.end(), 0.0f);
    writeIndex_ = 0;
    totalWritten_ = 0;
    droppedPitchlessOnsets_ = droppedShortSpans_ = droppedRetriggers_ = droppedOutOfRange_ = 0;
    droppedBoundaryPeaks_ = droppedUnstablePitch_ = droppedSettling_ = droppedMainsHum_ = 0;
    droppedHarmonics_ = droppedExpiredOnsets_ = 0;
    lastPitchSpread_ = 0;
    velocityPeak_ = 0;
    pending_.clear();
    completed_.clear();
    spreadHistogram_.clear();
    measurementCounts_.clear();
    centsHistogram_.clear();
    lastAcceptedPitch_.reset();
}

// Onsets must come in increasing time. One that is not later than the last queued onset is ignored
// and counted nowhere, while one before settlingTime is counted.
void NoteSegmenter::addOnset(double time, float strength)
{
    if (time < configuration_.settlingTime) {
        ++droppedSettling_;
        return;
    }
    if (!pending_.empty() && pending_.back().time >= time) {
        return;
    }
    // The peak covers onsets still waiting as well, so a note's velocity is relative to the
    // strongest onset queued by the time it is emitted.
    velocityPeak_ = std::max(velocityPeak_, strength);
    pending_.push_back({time, strength});
    // A new onset fixes the end of the one before it, which may now be measurable without further
    // audio.
    schedule(std::nullopt);
}

void NoteSegmenter::append(std::span<const float> samples)
{
    if (samples.empty()) {
        return;
    }
    const auto capacity = static_cast<std::int64_t>(ring_.size());
    for (const float sample : samples) {
        // writeIndex_ stays equal to totalWritten_ modulo the capacity once the call ends, since
        // both start at zero in reset. readPitches relies on this to find an absolute sample
        // number in the ring.
        ring_[static_cast<std::size_t>(writeIndex_)] = sample;
        writeIndex_ = writeIndex_ + 1 == capacity ? 0 : writeIndex_ + 1;
    }
    totalWritten_ += static_cast<std::int64_t>(samples.size());
    schedule(std::nullopt);
}

std::int64_t NoteSegmenter::oldestKept() const
{
    // Absolute number of the oldest sample still in the ring: with 1024 places and 1500 samples
    // written, it is 476.
    return std::max<std::int64_t>(totalWritten_ - static_cast<std::int64_t>(ring_.size()), 0);
}

// Works through the queue from the front and stops at the first onset whose audio is not complete.
// `endTime` is given by finish alone and plays the part of the next onset for the last one in the
// queue.
void NoteSegmenter::schedule(std::optional<double> endTime)
{
    const Configuration& c = configuration_;
    while (!pending_.empty()) {
        // A copy, because the erase below would invalidate a reference while measure still needs
        // the onset.
        const OnsetDSP::Onset onset = pending_.front();
        const double nominalEnd = onset.time + c.attackSkip + c.maximumSpan;
        double windowEnd = nominalEnd;
        double noteEnd = nominalEnd;
        // A lone onset waits for the extra allowance, as a following onset inside its window may
        // be reported late. Say the skip is 0.03 s, the span 0.2 s and the allowance 0.1 s: an
        // onset at 1.0 s has its nominal end at 1.23 s and waits for 1.33 s of audio. If another
        // onset arrives at 1.1 s with a guard of 0.02 s, the window ends at 1.08 s and that much
        // audio is enough.
        double needed = nominalEnd + c.onsetLatencyAllowance;
        if (pending_.size() > 1) {
            noteEnd = pending_[1].time;
            windowEnd = std::min(nominalEnd, noteEnd - c.nextOnsetGuard);
            needed = windowEnd;
        } else if (endTime) {
            noteEnd = *endTime;
            windowEnd = std::min(nominalEnd, noteEnd - c.nextOnsetGuard);
            needed = windowEnd;
        }
        if (needed > static_cast<double>(totalWritten_) / sampleRate_) {
            // Once the ring has lost the window's first sample, waiting longer cannot help, so the
            // onset is dropped and the next one gets its turn.
            if (static_cast<double>(oldestKept()) / sampleRate_ > onset.time + c.attackSkip) {
                ++droppedExpiredOnsets_;
                pending_.erase(pending_.begin());
                continue;
            }
            return;
        }
        pending_.erase(pending_.begin());
        measure(onset, windowEnd, noteEnd);
    }
}

void NoteSegmenter::measure(const OnsetDSP::Onset& onset, double windowEnd, double noteEnd)
{
    const Configuration& c = configuration_;
    const double start = onset.time + c.attackSkip;
    // The span is tested in seconds here and again in samples below, after truncation and the
    // limit of the audio written.
    if (windowEnd - start < c.minimumSpan) {
        ++droppedShortSpans_;
        return;
    }
    if (start < static_cast<double>(oldestKept()) / sampleRate_) {
        ++droppedExpiredOnsets_;
        return;
    }
    const std::int64_t a = samplesIn(start, sampleRate_);
    const std::int64_t b = std::min(totalWritten_, samplesIn(windowEnd, sampleRate_));
    const std::int64_t span = b - a;
    if (span < samplesIn(c.minimumSpan, sampleRate_)) {
        ++droppedShortSpans_;
        return;
    }
    // Spreads the windows evenly over the span, at least a sixth of a window apart. For a span of
    // 4800 samples, a window of 2048 and a maximum of 5, the room is 2752 and the smallest hop
    // 341; 9 windows would fit, 5 are used, and the hop becomes 2752 / 4 = 688. The last window
    // starts at 2752 and ends exactly at 4800.
    const std::int64_t length =
        std::min({std::max(smallestWindow, samplesIn(c.measurementWindow, sampleRate_)),
                  static_cast<std::int64_t>(scratch_.size()), span});
    const std::int64_t room = span - length;
    const std::int64_t minimumHop = length >= 6 ? length / 6 : 1;
    const std::int64_t count = std::min(room / minimumHop + 1, c.maximumMeasurements);
    const std::int64_t hop = count < 2 ? 0 : room / (count - 1);
    std::int64_t edgeHits = 0;
    readPitches(a, length, hop, std::max<std::int64_t>(count, 1), edgeHits);

    if (measurements_.empty()) {
        // With no usable reading, the cause counted depends on whether some estimate lay at the
        // edge of the search range.
        ++(edgeHits > 0 ? droppedBoundaryPeaks_ : droppedPitchlessOnsets_);
        return;
    }
    std::vector<double>& pitches = scratchPitches_;
    pitches.clear();
    for (const Measurement& m : measurements_) {
        pitches.push_back(m.pitch);
    }
    // Must run before the sort, which destroys the time order.
    const bool monotonic = isMonotonic(pitches);
    std::sort(pitches.begin(), pitches.end());
    const double spread = pitches.back() - pitches.front();
    lastPitchSpread_ = spread;
    // Two readings are monotonic whatever their values, so the separate limit for a pitch that
    // moves one way needs at least three.
    const double limit = pitches.size() >= 3 && monotonic ? c.monotonicPitchSpread : c.maximumPitchSpread;
    if (spread > limit) {
        ++droppedUnstablePitch_;
        return;
    }
    // Fractional MIDI pitch, the upper middle for an even count; 64.3 rounds to note 64 and 64.5
    // to note 65.
    const double median = pitches[pitches.size() / 2];
    const auto midiNote = static_cast<std::int64_t>(std::llround(median));
    if (!c.pitchRange.contains(midiNote)) {
        ++droppedOutOfRange_;
        return;
    }
    std::vector<float>& clarities = scratchClarities_;
    clarities.clear();
    for (const Measurement& m : measurements_) {
        clarities.push_back(m.clarity);
    }
    std::sort(clarities.begin(), clarities.end());
    const float clarity = clarities[clarities.size() / 2];
    if (isRejected(median, clarity, onset.time, noteEnd, midiNote)) {
        return;
    }
    emitNote(onset, median, clarity, noteEnd, midiNote);
}

// Refills measurements_ with the readings that pass, in time order, so there may be fewer than
// `count` or none. Windows that reach outside the kept audio are skipped.
void NoteSegmenter::readPitches(std::int64_t first, std::int64_t length, std::int64_t hop, std::int64_t count,
                                std::int64_t& edgeHits)
{
    const Configuration& c = configuration_;
    const auto capacity = static_cast<std::int64_t>(ring_.size());
    measurements_.clear();
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t start = first + i * hop;
        if (length <= 0 || start < oldestKept() || start + length > totalWritten_) {
            continue;
        }
        // The window may wrap around the end of the ring, and the estimator takes contiguous
        // samples.
        for (std::int64_t k = 0; k < length; ++k) {
            scratch_[static_cast<std::size_t>(k)] = ring_[static_cast<std::size_t>((start + k) % capacity)];
        }
        const auto estimate = TranscriptionPitchDSP::estimate(
            std::span(scratch_).first(static_cast<std::size_t>(length)), sampleRate_, lowestSearchFrequency,
            highestSearchFrequency, candidateThreshold, c.peakAcceptance);
        if (!estimate) {
            continue;
        }
        // An estimate at the search boundary is counted but not kept, however clear it is.
        if (estimate->isAtSearchBoundary) {
            ++edgeHits;
        } else if (estimate->clarity >= c.clarityThreshold) {
            // Frequency to fractional MIDI pitch: with a reference of 440 Hz, 220 Hz gives 57.
            measurements_.push_back(
                {12 * std::log2(estimate->frequency / c.referenceA4) + 69, estimate->clarity});
        }
    }
}

// Each rejected note raises one counter, and the order of the tests decides which: mains hum, then
// harmonic, then duration, then retrigger. A short note that matches a harmonic is therefore
// counted as a harmonic.
bool NoteSegmenter::isRejected(double median, float clarity, double onset, double noteEnd,
                               std::int64_t midiNote)
{
    const Configuration& c = configuration_;
    // Only readings of low clarity are compared with the mains frequencies, so a clear note at the
    // same pitch passes. The distance is in cents: 51 Hz lies about 34 cents above 50 Hz.
    if (clarity < c.mainsConfidenceCeiling) {
        const double frequency = c.referenceA4 * std::exp2((median - 69) / 12);
        for (const double mains : c.mainsFrequencies) {
            if (std::abs(1200 * std::log2(frequency / mains)) <= c.mainsToleranceCents) {
                ++droppedMainsHum_;
                return true;
            }
        }
    }
    // Without an earlier accepted note there is nothing to compare for harmonics or retriggers,
    // which leaves the duration.
    if (!lastAcceptedPitch_) {
        if (noteEnd - onset < c.minimumDuration) {
            ++droppedShortSpans_;
            return true;
        }
        return false;
    }
    // Measured from the last note that was emitted; rejected onsets do not move this reference.
    const double gap = onset - lastAcceptedPitch_->onset;
    if (gap <= c.harmonicWindow) {
        for (const double ratio : c.harmonicRatios) {
            // A ratio of 2 is 12 semitones, so a median of 52.1 after an accepted 40.0 is 10 cents
            // off that harmonic.
            if (std::abs((median - lastAcceptedPitch_->semitone) - 12 * std::log2(ratio)) * 100
                <= c.harmonicToleranceCents) {
                ++droppedHarmonics_;
                return true;
            }
        }
    }
    if (noteEnd - onset < c.minimumDuration) {
        ++droppedShortSpans_;
        return true;
    }
    // Compares rounded notes, not the distance: 64.4 and 64.6 round to 64 and 65 and do not count
    // as the same pitch.
    if (gap < c.retriggerWindow && std::llround(lastAcceptedPitch_->semitone) == midiNote) {
        ++droppedRetriggers_;
        return true;
    }
    return false;
}

// Expects measurements_ and lastPitchSpread_ to be those of this very onset, as measure leaves
// them. The histograms grow with each note and outlive takeCompleted.
void NoteSegmenter::emitNote(const OnsetDSP::Onset& onset, double median, float clarity, double noteEnd,
                             std::int64_t midiNote)
{
    // Offset from the rounded note, from -50 to 50: a median of 64.3 gives note 64 and 30 cents.
    const auto cents =
        static_cast<std::int64_t>(std::llround((median - static_cast<double>(midiNote)) * 100));
    centsHistogram_.push_back(cents);
    spreadHistogram_.push_back(static_cast<std::int64_t>(std::llround(lastPitchSpread_ * 100)));
    measurementCounts_.push_back(static_cast<std::int64_t>(measurements_.size()));
    float velocity = 0.5f;
    if (velocityPeak_ > 0) {
        const float ratio = onset.strength / velocityPeak_;
        velocity = std::isfinite(ratio) ? std::clamp(ratio, 0.0f, 1.0f) : 0.5f;
    }
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midiNote;
    fields.cents = cents;
    fields.onset = onset.time;
    fields.duration = noteEnd - onset.time;
    fields.velocity = velocity;
    fields.confidence = std::clamp(clarity, 0.0f, 1.0f);
    completed_.emplace_back(std::move(fields));
    lastAcceptedPitch_ = AcceptedPitch{median, onset.time};
}

std::vector<TranscribedNote> NoteSegmenter::takeCompleted()
{
    std::vector<TranscribedNote> notes;
    notes.swap(completed_);
    // The swap leaves completed_ without capacity, so it is reserved again.
    completed_.reserve(reservedCompleted);
    return notes;
}

// Appends to `into` without clearing it and returns how many notes were added; completed_ keeps
// its capacity.
std::size_t NoteSegmenter::takeCompleted(std::vector<TranscribedNote>& into)
{
    const std::size_t count = completed_.size();
    std::move(completed_.begin(), completed_.end(), std::back_inserter(into));
    completed_.clear();
    return count;
}

// Onsets whose window still reaches past the audio are counted as short spans and discarded. The
// ring, the counters and the last accepted pitch stay as they are, so a new take needs reset
// first.
std::vector<TranscribedNote> NoteSegmenter::finish(double endTime)
{
    schedule(endTime);
    droppedShortSpans_ += static_cast<std::int64_t>(pending_.size());
    pending_.clear();
    return takeCompleted();
}

// Covers the notes emitted since the last reset, taken or not. Sorting a copy keeps the histogram
// in emission order; -4, 2, 6, 10 gives 6.
std::optional<std::int64_t> NoteSegmenter::medianCents() const
{
    if (centsHistogram_.empty()) {
        return std::nullopt;
    }
    std::vector<std::int64_t> sorted = centsHistogram_;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

std::string NoteSegmenter::diagnostics() const
{
    const auto number = [](std::int64_t value) { return std::to_string(value); };
    return "reattaques " + number(droppedRetriggers_) + " · sans hauteur " + number(droppedPitchlessOnsets_)
           + " · trop rapprochées " + number(droppedShortSpans_) + " · hors plage "
           + number(droppedOutOfRange_) + " · pics de bord " + number(droppedBoundaryPeaks_)
           + " · hauteur instable " + number(droppedUnstablePitch_) + " · etablissement "
           + number(droppedSettling_) + " · ronflement secteur " + number(droppedMainsHum_) + " · harmonique "
           + number(droppedHarmonics_) + " · expirées " + number(droppedExpiredOnsets_);
}

} // namespace qv
