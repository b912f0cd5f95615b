/*
 * Runs blocks of samples through an onset detector at the native rate and a note segmenter at a
 * decimated rate, and hands the results to polling threads. What a block yields first gathers in
 * unpublished lists that need no lock, then moves to the lists that pollers read under the lock.
 * The feeding side never waits for that lock while processing, so results may arrive a block or
 * more late but are not lost. finish() waits for the lock and also empties the unpublished lists,
 * so it must come after the last process() call and not run alongside one.
 */
#include "QuorvalenAudio/Transcription/CapturePipeline.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qv {

namespace {

// Far above any audio interface; keeps the decimation factor a sane integer.
constexpr double highestNativeRate = 1e8;
constexpr std::size_t reservedNotes = 128;

std::string wholeNumber(double value)
{
    return std::to_string(static_cast<std::int64_t>(value));
}

} // namespace

// Gives null for an unusable rate or when either stage refuses its configuration, so a pipeline
// that exists has both stages.
std::unique_ptr<CapturePipeline>
CapturePipeline::create(std::int64_t selectedChannel, const OnsetDSP::Configuration& onsetConfiguration,
                        const NoteSegmenter::Configuration& segmenterConfiguration, double nativeRate)
{
    if (!std::isfinite(nativeRate) || !(nativeRate > 0) || nativeRate > highestNativeRate) {
        return nullptr;
    }
    auto onset = OnsetDSP::create(onsetConfiguration, nativeRate);
    if (!onset) {
        return nullptr;
    }
    // Rounded to the nearest whole factor: a native rate 2.6 times the target is divided by 3.
    // Rates below the target keep a factor of 1 and pass through undecimated.
    const std::int64_t factor = std::max<std::int64_t>(1, std::llround(nativeRate / decimationTarget));
    const std::int64_t envelopeBlock =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(envelopeSeconds * nativeRate));
    // The segmenter gets the rate really obtained, which can differ from the target because the
    // factor is a whole number.
    auto segmenter = NoteSegmenter::create(segmenterConfiguration, nativeRate / static_cast<double>(factor));
    if (!segmenter) {
        return nullptr;
    }
    return std::unique_ptr<CapturePipeline>(
        new CapturePipeline(std::move(onset), std::move(segmenter), nativeRate, factor,
                            std::max<std::int64_t>(0, selectedChannel), envelopeBlock));
}

std::unique_ptr<CapturePipeline> CapturePipeline::create(std::int64_t selectedChannel,
                                                         NoteSegmenter::PitchRange pitchRange,
                                                         double referenceA4,
                                                         const std::optional<OnsetDSP::Grid>& grid,
                                                         bool skipsSettling, double nativeRate)
{
    OnsetDSP::Configuration onsetConfiguration = OnsetDSP::Configuration::standard;
    onsetConfiguration.grid = grid;
    // On a grid the first beat may be played at once, so nothing is left to settle.
    const auto segmenter = segmenterConfiguration(pitchRange, referenceA4, skipsSettling || grid.has_value());
    return create(selectedChannel, onsetConfiguration, segmenter, nativeRate);
}

NoteSegmenter::Configuration CapturePipeline::segmenterConfiguration(NoteSegmenter::PitchRange pitchRange,
                                                                     double referenceA4, bool skipsSettling)
{
    NoteSegmenter::Configuration configuration = NoteSegmenter::Configuration::standard();
    configuration.pitchRange = pitchRange;
    configuration.referenceA4 = referenceA4;
    if (skipsSettling) {
        configuration.settlingTime = 0;
    }
    return configuration;
}

CapturePipeline::CapturePipeline(std::unique_ptr<OnsetDSP> onset, std::unique_ptr<NoteSegmenter> segmenter,
                                 double nativeRate, std::int64_t decimationFactor,
                                 std::int64_t selectedChannel, std::int64_t envelopeBlock)
    : onset_(std::move(onset)), segmenter_(std::move(segmenter)), nativeRate_(nativeRate),
      decimationFactor_(decimationFactor), decimatedRate_(nativeRate / static_cast<double>(decimationFactor)),
      selectedChannel_(selectedChannel), envelopeBlock_(envelopeBlock)
{
    // Room is set aside here so that the first results need not allocate on the feeding thread;
    // clear() keeps that room for later blocks.
    unpublishedNotes_.reserve(reservedNotes);
    unpublishedOnsets_.reserve(OnsetDSP::onsetRingCapacity);
    pendingNotes_.reserve(reservedNotes);
}

CapturePipeline::~CapturePipeline() = default;

void CapturePipeline::process(std::span<const float* const> channels, std::size_t frameCount)
{
    if (channels.empty() || frameCount == 0) {
        return;
    }
    // A selection past the last channel falls back to the last one: channel 3 of a stereo block
    // reads channel 1. This is decided anew for each block, since the channel count may change.
    const auto channel = static_cast<std::size_t>(
        std::min<std::int64_t>(selectedChannel_, static_cast<std::int64_t>(channels.size()) - 1));
    if (channels[channel] == nullptr) {
        return;
    }
    process(std::span(channels[channel], frameCount));
}

void CapturePipeline::process(std::span<const float> samples)
{
    if (samples.empty()) {
        return;
    }
    double squares = 0;
    for (const float x : samples) {
        squares += static_cast<double>(x) * x;
    }
    const auto level = static_cast<float>(std::sqrt(squares / static_cast<double>(samples.size())));
    onset_->process(samples);
    followEnvelope(samples);
    // Onsets left from blocks that could not be published are still in the list and were already
    // given to the segmenter. Starting at the old size passes on just the new ones, which relies
    // on drainOnsets adding at the end.
    const std::size_t firstNew = unpublishedOnsets_.size();
    onset_->drainOnsets(unpublishedOnsets_);
    // The segmenter hears of a block's onsets before it gets that block's decimated samples.
    for (std::size_t i = firstNew; i < unpublishedOnsets_.size(); ++i) {
        segmenter_->addOnset(unpublishedOnsets_[i].time, unpublishedOnsets_[i].strength);
    }
    const std::size_t decimated = decimate(samples);
    // A block shorter than the factor may complete no decimated sample; its samples then wait in
    // the accumulator.
    if (decimated > 0) {
        const auto block = std::span(decimatedScratch_).first(decimated);
        segmenter_->append(block);
        keep(block);
    }
    segmenter_->takeCompleted(unpublishedNotes_);
    publish(level);
}

// Adds one RMS value for every envelopeBlock_ samples. The running sum carries over between calls,
// so the values don't depend on how the signal is cut into blocks; an unfinished stretch at the
// end adds none.
void CapturePipeline::followEnvelope(std::span<const float> samples)
{
    for (const float x : samples) {
        envelopeAccumulator_ += x * x;
        if (++envelopeSamples_ == envelopeBlock_) {
            envelope_.push_back(std::sqrt(envelopeAccumulator_ / static_cast<float>(envelopeSamples_)));
            envelopeAccumulator_ = 0;
            envelopeSamples_ = 0;
        }
    }
}

// Each output is the mean of decimationFactor_ inputs, and a partial box carries over to the next
// call. With a factor of 3, a block of 4 samples writes 1 value and leaves 1 sample over; a
// following block of 5 then writes 2.
std::size_t CapturePipeline::decimate(std::span<const float> samples)
{
    const auto factor = static_cast<std::size_t>(decimationFactor_);
    // Enough for the box carried over as well. The scratch buffer grows but never shrinks, so just
    // the first `written` values belong to the current block.
    const std::size_t needed = (samples.size() + factor - 1) / factor + 1;
    if (decimatedScratch_.size() < needed) {
        decimatedScratch_.assign(needed, 0.0f);
    }
    std::size_t written = 0;
    for (const float x : samples) {
        boxAccumulator_ += x;
        if (++boxCount_ == decimationFactor_) {
            decimatedScratch_[written++] = boxAccumulator_ / static_cast<float>(decimationFactor_);
            boxAccumulator_ = 0;
            boxCount_ = 0;
        }
    }
    return written;
}

void CapturePipeline::keep(std::span<const float> decimated)
{
    // Once a block is left out, later blocks are left out too: a kept signal with a hole
    // would shift every time read from it after the hole.
    if (decimatedSignalTruncated_ || decimatedSignal_.size() + decimated.size() > maximumKeptSamples) {
        decimatedSignalTruncated_ = true;
        return;
    }
    decimatedSignal_.insert(decimatedSignal_.end(), decimated.begin(), decimated.end());
}

void CapturePipeline::publish(float level)
{
    // The feeding thread may be an audio callback: it never waits for a poller.
    const std::unique_lock guard(lock_, std::try_to_lock);
    // The notes and onsets stay in the unpublished lists and go out with a later block; the level
    // and flux of this block are skipped.
    if (!guard.owns_lock()) {
        return;
    }
    for (TranscribedNote& note : unpublishedNotes_) {
        pendingNotes_.push_back(std::move(note));
    }
    unpublishedNotes_.clear();
    onsetTotal_ += static_cast<std::int64_t>(unpublishedOnsets_.size());
    recordedOnsets_.insert(recordedOnsets_.end(), unpublishedOnsets_.begin(), unpublishedOnsets_.end());
    unpublishedOnsets_.clear();
    lastLevel_ = level;
    lastOnsetFlux_ = onset_->lastFlux();
}

// Notes are moved out, so each is handed over once and the next call returns just the newer ones.
// The onset total keeps counting from the start.
CapturePipeline::Snapshot CapturePipeline::snapshot()
{
    const std::lock_guard guard(lock_);
    Snapshot snapshot{{}, lastLevel_, lastOnsetFlux_, onsetTotal_};
    snapshot.notes.reserve(pendingNotes_.size());
    std::move(pendingNotes_.begin(), pendingNotes_.end(), std::back_inserter(snapshot.notes));
    pendingNotes_.clear();
    return snapshot;
}

std::int64_t CapturePipeline::onsetCount() const
{
    const std::lock_guard guard(lock_);
    return onsetTotal_;
}

std::vector<OnsetDSP::Onset> CapturePipeline::detectedOnsets() const
{
    const std::lock_guard guard(lock_);
    return recordedOnsets_;
}

// Returns the notes that no snapshot() has taken yet, so a caller that polled must join them to
// those it already holds.
std::vector<TranscribedNote> CapturePipeline::finish(double endTime)
{
    std::vector<TranscribedNote> finished = segmenter_->finish(endTime);
    const std::lock_guard guard(lock_);
    std::vector<TranscribedNote> result;
    result.reserve(pendingNotes_.size() + unpublishedNotes_.size() + finished.size());
    // Oldest first: published notes, then those still waiting for the lock, then those the
    // segmenter closes at the end.
    for (auto* list : {&pendingNotes_, &unpublishedNotes_, &finished}) {
        std::move(list->begin(), list->end(), std::back_inserter(result));
        list->clear();
    }
    onsetTotal_ += static_cast<std::int64_t>(unpublishedOnsets_.size());
    recordedOnsets_.insert(recordedOnsets_.end(), unpublishedOnsets_.begin(), unpublishedOnsets_.end());
    unpublishedOnsets_.clear();
    return result;
}

// Feeds the samples in chunks through the same path as live input. The end time counts this call's
// samples alone, so the pipeline should have been fed nothing before.
std::vector<TranscribedNote> CapturePipeline::transcribe(std::span<const float> samples)
{
    for (std::size_t start = 0; start < samples.size(); start += fileChunkSize) {
        process(samples.subspan(start, std::min(fileChunkSize, samples.size() - start)));
    }
    std::vector<TranscribedNote> notes = finish(static_cast<double>(samples.size()) / nativeRate_);
    // Stable, so notes with the same onset keep the order in which they were collected.
    std::stable_sort(notes.begin(), notes.end(), [](const TranscribedNote& a, const TranscribedNote& b) {
        return a.onset() < b.onset();
    });
    return notes;
}

// Averages the channels over the length of the first one: longer channels are cut, and shorter
// ones count as silence past their end. Dividing by the channel count keeps the mix within the
// range of its inputs: 0.6 and 0.2 give 0.4.
CapturePipeline::MonoTake CapturePipeline::mixToMono(std::span<const std::vector<float>> channels,
                                                     double sampleRate)
{
    MonoTake take{{}, sampleRate};
    if (channels.empty()) {
        return take;
    }
    take.samples.assign(channels.front().size(), 0.0f);
    for (const std::vector<float>& channel : channels) {
        const std::size_t count = std::min(channel.size(), take.samples.size());
        for (std::size_t i = 0; i < count; ++i) {
            take.samples[i] += channel[i];
        }
    }
    const float scale = 1.0f / static_cast<float>(channels.size());
    for (float& sample : take.samples) {
        sample *= scale;
    }
    return take;
}

std::string CapturePipeline::configurationDescription() const
{
    const NoteSegmenter::Configuration& c = segmenter_->configuration();
    return "natif " + wholeNumber(nativeRate_) + " Hz → décimé " + wholeNumber(decimatedRate_) + " Hz (÷"
           + std::to_string(decimationFactor_) + ") · la3 = " + wholeNumber(c.referenceA4)
           + " Hz · plage MIDI " + std::to_string(c.pitchRange.lower) + "–"
           + std::to_string(c.pitchRange.upper) + " · analyse alignée sur la note";
}

std::string CapturePipeline::diagnostics() const
{
    return "attaques perdues " + std::to_string(onset_->droppedOnsets()) + " · " + segmenter_->diagnostics();
}

} // namespace qv
