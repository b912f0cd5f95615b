#pragma once

#include "QuorvalenAudio/Transcription/OnsetDSP.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv {

/// Turns onsets and the decimated signal of a take being captured into notes: once the audio
/// after an onset has arrived, its pitch is measured in a few windows between the end of the
/// attack and the next onset, and the onset becomes a note or is dropped under one counted
/// reason. Keeps only a short history of the signal, so memory does not grow with the take.
/// One feeding thread.
class NoteSegmenter {
public:
    /// A closed range of MIDI notes.
    struct PitchRange {
        std::int64_t lower = 23;
        std::int64_t upper = 72;

        bool contains(std::int64_t note) const { return note >= lower && note <= upper; }
        friend bool operator==(const PitchRange&, const PitchRange&) = default;
    };

    struct Configuration {
        double attackSkip = 0.04;
        double minimumSpan = 0.045;
        double maximumSpan = 0.19;
        double nextOnsetGuard = 0.008;
        float peakAcceptance = 0.9f;
        float clarityThreshold = 0.3f;
        PitchRange pitchRange{};
        double referenceA4 = 440;
        double retriggerWindow = 0.2;
        double minimumDuration = 0.06;
        std::vector<double> mainsFrequencies{50, 60};
        double mainsToleranceCents = 15;
        float mainsConfidenceCeiling = 0.75f;
        std::vector<double> harmonicRatios{3, 4};
        double harmonicToleranceCents = 80;
        double harmonicWindow = 1.5;
        double settlingTime = 0.15;
        double maximumPitchSpread = 1.0;
        double monotonicPitchSpread = 1.0;
        std::int64_t maximumMeasurements = 5;
        double measurementWindow = 0.13;
        double onsetLatencyAllowance = 0.09;
        double historySeconds = 0.6;

        static const Configuration& standard();
    };

    struct AcceptedPitch {
        double semitone = 0;
        double onset = 0;
    };

    /// None for a rate that is not finite and above 0, an A4 outside 400…480 Hz, spans that
    /// are not 0 < minimumSpan ≤ maximumSpan, a negative latency allowance, or a history
    /// shorter than an onset can wait for.
    static std::unique_ptr<NoteSegmenter> create(const Configuration& configuration, double sampleRate);

    /// One onset, in seconds from the start of the stream; one not later than the last
    /// pending onset is ignored. [capture thread]
    void addOnset(double time, float strength);
    /// Further samples of the signal. [capture thread]
    void append(std::span<const float> samples);
    /// The notes emitted since the last call, in emission order.
    std::vector<TranscribedNote> takeCompleted();
    /// Moves the emitted notes to the end of `into` and returns how many; allocation-free
    /// when `into` has room. [capture thread]
    std::size_t takeCompleted(std::vector<TranscribedNote>& into);
    /// Ends the stream at `endTime`: measures what the end lets be measured, counts the rest
    /// as too close, and returns the remaining notes.
    std::vector<TranscribedNote> finish(double endTime);
    void reset();

    /// attackSkip + maximumSpan: the longest stretch after an onset its measurement needs.
    double latency() const { return configuration_.attackSkip + configuration_.maximumSpan; }
    /// The upper-middle element of the emitted notes' cents; none before the first note.
    std::optional<std::int64_t> medianCents() const;
    /// The counts of dropped onsets, by reason, in French: a log line, not a user text.
    std::string diagnostics() const;

    const Configuration& configuration() const { return configuration_; }
    double sampleRate() const { return sampleRate_; }
    std::int64_t historyCapacity() const { return static_cast<std::int64_t>(ring_.size()); }

    std::int64_t droppedPitchlessOnsets() const { return droppedPitchlessOnsets_; }
    std::int64_t droppedShortSpans() const { return droppedShortSpans_; }
    std::int64_t droppedRetriggers() const { return droppedRetriggers_; }
    std::int64_t droppedOutOfRange() const { return droppedOutOfRange_; }
    std::int64_t droppedBoundaryPeaks() const { return droppedBoundaryPeaks_; }
    std::int64_t droppedUnstablePitch() const { return droppedUnstablePitch_; }
    std::int64_t droppedSettling() const { return droppedSettling_; }
    std::int64_t droppedMainsHum() const { return droppedMainsHum_; }
    std::int64_t droppedHarmonics() const { return droppedHarmonics_; }
    std::int64_t droppedExpiredOnsets() const { return droppedExpiredOnsets_; }
    /// Spread in semitones of the measurements of the latest onset that had any.
    double lastPitchSpread() const { return lastPitchSpread_; }
    /// Per emitted note: its spread in cents, its number of measurements, its cents.
    const std::vector<std::int64_t>& spreadHistogram() const { return spreadHistogram_; }
    const std::vector<std::int64_t>& measurementCounts() const { return measurementCounts_; }
    const std::vector<std::int64_t>& centsHistogram() const { return centsHistogram_; }
    const std::optional<AcceptedPitch>& lastAcceptedPitch() const { return lastAcceptedPitch_; }

private:
    struct Measurement {
        double pitch;
        float clarity;
    };

    NoteSegmenter(const Configuration& configuration, double sampleRate);
    void schedule(std::optional<double> endTime);
    void measure(const OnsetDSP::Onset& onset, double windowEnd, double noteEnd);
    void readPitches(std::int64_t first, std::int64_t length, std::int64_t hop, std::int64_t count,
                     std::int64_t& edgeHits);
    bool isRejected(double median, float clarity, double onset, double noteEnd, std::int64_t midiNote);
    void emitNote(const OnsetDSP::Onset& onset, double median, float clarity, double noteEnd,
                  std::int64_t midiNote);
    std::int64_t oldestKept() const;

    std::int64_t droppedPitchlessOnsets_ = 0;
    std::int64_t droppedShortSpans_ = 0;
    std::int64_t droppedRetriggers_ = 0;
    std::int64_t droppedOutOfRange_ = 0;
    std::int64_t droppedBoundaryPeaks_ = 0;
    std::int64_t droppedUnstablePitch_ = 0;
    double lastPitchSpread_ = 0;
    std::vector<std::int64_t> spreadHistogram_;
    std::vector<std::int64_t> measurementCounts_;
    std::vector<std::int64_t> centsHistogram_;
    std::int64_t droppedSettling_ = 0;
    std::int64_t droppedMainsHum_ = 0;
    std::int64_t droppedHarmonics_ = 0;
    std::optional<AcceptedPitch> lastAcceptedPitch_;
    std::int64_t droppedExpiredOnsets_ = 0;
    Configuration configuration_;
    double sampleRate_;
    std::vector<float> ring_;
    std::int64_t writeIndex_ = 0;
    std::int64_t totalWritten_ = 0;
    std::vector<float> scratch_;
    std::vector<Measurement> measurements_;
    std::vector<double> scratchPitches_;
    std::vector<float> scratchClarities_;
    std::vector<OnsetDSP::Onset> pending_;
    std::vector<TranscribedNote> completed_;
    float velocityPeak_ = 0;
};

} // namespace qv
