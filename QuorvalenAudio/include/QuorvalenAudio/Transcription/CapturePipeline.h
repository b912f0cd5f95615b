#pragma once

#include "QuorvalenAudio/Transcription/NoteSegmenter.h"
#include "QuorvalenAudio/Transcription/OnsetDSP.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv {

/// The entry of transcription: takes the mono audio of one take, block by block from a live
/// input or whole from a file, detects onsets at the native rate, decimates to near 8 kHz
/// for the note segmenter, and keeps the 5 ms envelope, the decimated signal and the onsets
/// for a later analysis. Pollers read the notes completed so far, the level and the novelty
/// from any thread. One pipeline serves one capture; feeding calls come from one thread.
class CapturePipeline {
public:
    struct Snapshot {
        std::vector<TranscribedNote> notes;
        float level = 0;
        float flux = 0;
        std::int64_t onsetTotal = 0;
    };

    /// A file's audio mixed to one channel.
    struct MonoTake {
        std::vector<float> samples;
        double sampleRate = 0;
    };

    static constexpr double decimationTarget = 8000;
    static constexpr double envelopeSeconds = 0.005;
    /// Decimated samples kept for the analysis: ten minutes at 8 kHz.
    static constexpr std::size_t maximumKeptSamples = 4'800'000;
    /// A whole take is fed in blocks of this many samples.
    static constexpr std::size_t fileChunkSize = 4096;

    /// None when the rate is not finite and above 0 or a configuration is refused. A
    /// negative channel becomes 0.
    static std::unique_ptr<CapturePipeline> create(std::int64_t selectedChannel,
                                                   const OnsetDSP::Configuration& onsetConfiguration,
                                                   const NoteSegmenter::Configuration& segmenterConfiguration,
                                                   double nativeRate);
    /// The standard configurations with the take's range and A4; a grid, or `skipsSettling`,
    /// lets notes start at once.
    static std::unique_ptr<CapturePipeline> create(std::int64_t selectedChannel,
                                                   NoteSegmenter::PitchRange pitchRange, double referenceA4,
                                                   const std::optional<OnsetDSP::Grid>& grid,
                                                   bool skipsSettling, double nativeRate);
    static NoteSegmenter::Configuration segmenterConfiguration(NoteSegmenter::PitchRange pitchRange,
                                                               double referenceA4, bool skipsSettling);
    ~CapturePipeline();
    CapturePipeline(const CapturePipeline&) = delete;
    CapturePipeline& operator=(const CapturePipeline&) = delete;

    /// One live buffer of deinterleaved channels, `frameCount` frames each: the selected
    /// channel is taken (the last one when it lies past them), never a mix. Ignored without
    /// channels, frames or data. [capture thread]
    void process(std::span<const float* const> channels, std::size_t frameCount);
    /// One block of mono samples. [capture thread]
    void process(std::span<const float> samples);

    /// The notes completed since the previous poll with the latest level, novelty and onset
    /// count. [any thread]
    Snapshot snapshot();
    std::int64_t onsetCount() const;
    std::vector<OnsetDSP::Onset> detectedOnsets() const;

    /// Ends the take at `endTime` seconds; returns the notes not yet handed out, with those
    /// only the end lets be measured. Call once, after the last block. [capture thread]
    std::vector<TranscribedNote> finish(double endTime);
    /// Feeds a whole take and finishes it at its length; every note, sorted by onset.
    std::vector<TranscribedNote> transcribe(std::span<const float> samples);

    /// Every channel summed and divided by the channel count, over the first channel's
    /// length (a shorter channel adds silence). [any thread]
    static MonoTake mixToMono(std::span<const std::vector<float>> channels, double sampleRate);

    double nativeRate() const { return nativeRate_; }
    std::int64_t decimationFactor() const { return decimationFactor_; }
    double decimatedRate() const { return decimatedRate_; }
    std::int64_t selectedChannel() const { return selectedChannel_; }
    std::int64_t envelopeBlock() const { return envelopeBlock_; }
    double latency() const { return segmenter_->latency(); }
    /// The rates, A4 and range, in French: a log line, not a user text.
    std::string configurationDescription() const;

    // Read only once feeding has ended.
    const std::vector<float>& envelope() const { return envelope_; }
    const std::vector<float>& decimatedSignal() const { return decimatedSignal_; }
    /// True once a block was left out of the kept signal because of its cap; no later block
    /// is kept, so the kept signal is always the unbroken start of the take.
    bool decimatedSignalTruncated() const { return decimatedSignalTruncated_; }
    std::optional<std::int64_t> medianCents() const { return segmenter_->medianCents(); }
    float lowestNoiseFloor() const { return onset_->lowestNoiseFloor(); }
    float highestBandEnergy() const { return onset_->highestBandEnergy(); }
    /// Lost onsets and the segmenter's dropped onsets, in French.
    std::string diagnostics() const;
    const NoteSegmenter& segmenter() const { return *segmenter_; }

private:
    CapturePipeline(std::unique_ptr<OnsetDSP> onset, std::unique_ptr<NoteSegmenter> segmenter,
                    double nativeRate, std::int64_t decimationFactor, std::int64_t selectedChannel,
                    std::int64_t envelopeBlock);
    void followEnvelope(std::span<const float> samples);
    std::size_t decimate(std::span<const float> samples);
    void keep(std::span<const float> decimated);
    void publish(float level);

    std::unique_ptr<OnsetDSP> onset_;
    std::unique_ptr<NoteSegmenter> segmenter_;
    double nativeRate_;
    std::int64_t decimationFactor_;
    double decimatedRate_;
    std::int64_t selectedChannel_;
    float boxAccumulator_ = 0;
    std::int64_t boxCount_ = 0;
    std::vector<float> decimatedScratch_;
    // What the feeding thread has not yet published: it never waits for the lock, so a
    // block that finds it taken leaves its notes and onsets here for the next one.
    std::vector<TranscribedNote> unpublishedNotes_;
    std::vector<OnsetDSP::Onset> unpublishedOnsets_;

    mutable std::mutex lock_;
    std::vector<TranscribedNote> pendingNotes_;
    float lastLevel_ = 0;
    float lastOnsetFlux_ = 0;
    std::int64_t onsetTotal_ = 0;
    std::vector<OnsetDSP::Onset> recordedOnsets_;

    std::vector<float> envelope_;
    float envelopeAccumulator_ = 0;
    std::int64_t envelopeSamples_ = 0;
    std::int64_t envelopeBlock_;
    std::vector<float> decimatedSignal_;
    bool decimatedSignalTruncated_ = false;
};

} // namespace qv
