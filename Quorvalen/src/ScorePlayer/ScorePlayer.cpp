/*
 * Turns a score into rendered buffers and places them on the host's voices at exact frames. play
 * plans the first pass and fixes one origin on the clock; from then on the tick plans further
 * notes and loop passes against that origin and moves the playhead. Both delayed callbacks, the
 * wait for samples and the tick, carry the generation they were started in, and stop raises that
 * number, so those of an earlier playback return without acting.
 */
#include "ScorePlayer/ScorePlayer.h"

#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"
#include "Notation/ScorePlayheadClock.h"
#include "ScorePlayer/NoteRenderers.h"
#include "ScorePlayer/ScoreVoices.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenModels/Score/NoteSequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// Seconds by which onsets may miss a boundary through rounding, so that a note on a span's start
// is kept and one on its end is left out.
constexpr double positionTolerance = 1e-9;

} // namespace

ScorePlayer::ScorePlayer(Dependencies dependencies, QObject* parent)
    : QObject(parent), host_(dependencies.host), samples_(dependencies.samples), clock_(dependencies.clock),
      drumSource_(std::move(dependencies.drums)), scheduler_(std::move(dependencies.scheduler)),
      time_(std::move(dependencies.time)), drumsVisible_(std::move(dependencies.drumsVisible)),
      voices_(std::make_shared<ScoreVoices>(voiceCount + drumVoiceCount))
{
    if (!time_)
        time_ = std::make_unique<HostPlayerTime>(host_.host());
    if (!drumsVisible_)
        drumsVisible_ = [] { return DrumVisibility::drumsAreVisible(); };
    handle_ = host_.host().addClient(voices_, true, outputVolume);
}

ScorePlayer::~ScorePlayer()
{
    host_.host().removeClient(handle_);
}

void ScorePlayer::play(const Score& score, double from, std::optional<double> end,
                       std::optional<double> loopStart)
{
    // This also raises generation_, so the wait or tick started below carries a number that no
    // earlier callback has.
    stop();
    if (score.notes.empty() && score.drums.empty())
        return;
    Score working = withEffectiveDynamics(score);
    // voiceBuffer reads the choke times for each note it renders, so they have to be in place
    // before any planning.
    ghostChokes_ = ghostChokeTimes(working);
    // Set before the samples are known to be there, so that stopIfPlaying can also cancel a start
    // that is still waiting.
    playingID_ = score.id();
    if (!samples_.isLoaded()) {
        waiting_ = generation_;
        waitForSamples({std::move(working), from, end, loopStart}, sampleWaitChecks, generation_);
        return;
    }
    if (!prepareEngine())
        return;
    const bool drums = drumsTakePart(working);
    auto heard = std::make_shared<const Score>(std::move(working));
    firstPass_ = FirstPass{heard, from, end, drums};
    // Only what sounds within the horizon is rendered before the start, so that a long
    // score starts as soon as a short one; the tick renders the rest ahead of time.
    std::vector<Planned> plan;
    int counted = planFirstPass(plan, loopHorizon);
    // A long silence after the start is not a score without sound: if the first note comes 20 s
    // in, the 12 s horizon finds nothing and this second call goes on from the same note without a
    // limit. Only a count still at 0 means that nothing can be heard.
    if (counted == 0)
        counted = planFirstPass(plan, std::numeric_limits<double>::infinity());
    // Drums that are shown but have no kit do not prevent playback: the bass plays and the error
    // is shown beside it.
    const bool drumsSilent = drumsWanted(*heard) && !drums;
    if (counted == 0) {
        firstPass_.reset();
        playingID_.reset();
        setError(drumsSilent ? "scores.play.noDrums" : "scores.play.noSamples");
        return;
    }
    // The clock is read once, after every note is rendered, so that the audio, the
    // playhead and the loop passes share one origin however long rendering took.
    startTime_ = time_->now() + lead;
    originFrame_ = time_->frameHeardAt(startTime_);
    schedule(plan, 0);
    startOffset_ = from;
    // Drum hits after the last note are played out too.
    const double lastHit = drums && !heard->drums.empty() ? heard->drums.back().onset : 0.0;
    totalDuration_ = end.value_or(std::max(heard->endTime(), lastHit));
    position_ = from;
    clock_.setPosition(from);
    // A failure the windows still show is over once a playback starts.
    if (drumsSilent) {
        setError("scores.play.noDrums");
    } else if (errorText_) {
        errorText_.reset();
        emit errorTextChanged();
    }
    setPlaying(true);
    // The pass planned above counts as pass 0, so one pass is already scheduled. It may be shorter
    // than the later ones: from 6 in a loop from 4 to 8 it lasts 2 s, while the others last 4 s.
    if (end && loopStart && *end > *loopStart) {
        loop_ = Loop{heard, LoopTiming{from, *loopStart, *end, *end - from}, 1};
        scheduleAhead(0);
    }
    startTick(generation_);
}

// Goes on from where the last call stopped, as nextNote and nextHit stay in firstPass_. Reaching
// the horizon leaves the index on the first item beyond it, which a later tick takes up, so an
// item is planned at most once. This relies on notes and hits being ordered by onset.
int ScorePlayer::planFirstPass(std::vector<Planned>& plan, double horizon)
{
    if (!firstPass_)
        return 0;
    FirstPass& pass = *firstPass_;
    const Score& score = *pass.score;
    const double from = pass.from;
    const double bpm = score.tempo.bpm();
    int counted = 0;
    for (; pass.nextNote < score.notes.size(); ++pass.nextNote) {
        const auto& note = score.notes[pass.nextNote];
        // A note begun before the start time gets offset 0 instead of a negative one.
        const double offset = std::max(note.onset() - from, 0.0);
        if (offset >= horizon)
            break;
        if (note.isRest() || !(note.endTime() > from)
            || (pass.end && !(note.onset() < *pass.end - positionTolerance)))
            continue;
        // A note that sounds on at the start time plays whole, from its attack.
        counted += planNote(plan, note, offset, bpm, note.onset() >= from - positionTolerance) ? 1 : 0;
    }
    for (; pass.drums && pass.nextHit < score.drums.size(); ++pass.nextHit) {
        const auto& hit = score.drums[pass.nextHit];
        if (hit.onset - from >= horizon)
            break;
        // Unlike a note, a hit from before the start time is left out, as it has no length that
        // could reach past it.
        if (hit.onset >= from - positionTolerance && (!pass.end || hit.onset < *pass.end - positionTolerance))
            counted += planHit(plan, hit, hit.onset - from) ? 1 : 0;
    }
    return counted;
}

bool ScorePlayer::planNote(std::vector<Planned>& plan, const TranscribedNote& note, double offset, double bpm,
                           bool withGrace)
{
    bool sounded = false;
    if (auto buffer = voiceBuffer(note)) {
        // Voices are taken in rotation, so the ninth note gets the voice of the first again.
        plan.push_back({nextVoice_++ % voiceCount, std::move(buffer), offset});
        sounded = true;
    }
    if (!withGrace)
        return sounded;
    const auto grace = playedGraceNote(note, 60.0 / bpm);
    if (!grace || !(note.onset() - grace->onset() > 0))
        return sounded;
    // The grace note keeps its distance before the note: 0.1 s ahead of a note at offset 2 it goes
    // to 1.9. Ahead of a note at offset 0 it goes to -0.1, which still falls within the 0.15 s
    // lead. It does not change the result, which speaks of the main note alone.
    if (auto buffer = voiceBuffer(*grace))
        plan.push_back(
            {nextVoice_++ % voiceCount, std::move(buffer), offset - (note.onset() - grace->onset())});
    return sounded;
}

bool ScorePlayer::planHit(std::vector<Planned>& plan, const GrooveHit& hit, double offset)
{
    auto buffer = drumKit_.nextHit(hit.piece, hit.accented);
    if (!buffer)
        return false;
    // Drum voices are numbered after the note voices, 8 to 15, so hits and notes do not take
    // voices from each other.
    plan.push_back({voiceCount + nextDrumVoice_++ % drumVoiceCount, std::move(buffer), offset});
    return true;
}

void ScorePlayer::schedule(const std::vector<Planned>& plan, double originOffset)
{
    const double rate = time_->sampleRate();
    for (const auto& planned : plan) {
        // Each frame is computed from the common origin, so rounding does not add up over passes:
        // at 48000 frames a second, a pass offset of 4 and a note offset of 0.5 give 216000 frames
        // after originFrame_.
        const auto frames = static_cast<std::int64_t>(std::llround((originOffset + planned.offset) * rate));
        voices_->schedule(planned.voice, planned.buffer, originFrame_ + frames);
    }
}

bool ScorePlayer::prepareEngine()
{
    if (host_.ensureStarted()) {
        host_.host().setClientRunning(handle_, true);
        return true;
    }
    setError("scores.play.engine");
    resetEngine();
    return false;
}

void ScorePlayer::resetEngine()
{
    cache_.clear();
    drumKit_.clear();
    voices_->clear();
}

bool ScorePlayer::drumsWanted(const Score& score) const
{
    return !score.drums.empty() && drumsVisible_();
}

bool ScorePlayer::drumsTakePart(const Score& score)
{
    // Asked first, so that a score without visible drums does not load the kit.
    if (!drumsWanted(score) || !drumSource_)
        return false;
    return drumKit_.load(*drumSource_);
}

// position_ is left as it is, because listeners of playingChanged read from it where playback
// ended.
void ScorePlayer::stop()
{
    ++generation_;
    waiting_.reset();
    voices_->clear();
    setPlaying(false);
    playingID_.reset();
    loop_.reset();
    firstPass_.reset();
}

void ScorePlayer::stopIfPlaying(const Uuid& id)
{
    if (playingID_ == id)
        stop();
}

void ScorePlayer::previewNote(const TranscribedNote& note)
{
    if (isPlaying_ || !samples_.isLoaded() || !prepareEngine())
        return;
    if (auto buffer = voiceBuffer(note))
        voices_->schedule(nextVoice_++ % voiceCount, std::move(buffer), std::nullopt);
}

SampleBufferPtr ScorePlayer::voiceBuffer(const TranscribedNote& note)
{
    const auto [sample, rate] = samples_.sampleBuffer(static_cast<int>(note.midiNote()));
    if (!sample)
        return nullptr;
    const NoteSound sound = noteSound(note, ghostChokes_);
    const VoiceKey key = sound.key(static_cast<int>(note.midiNote()));
    // Notes with equal keys share the buffer of whichever was rendered first, so whatever changes
    // the sound audibly has to be part of the key.
    if (auto cached = cache_.find(key))
        return cached;
    auto rendered = NoteRenderers::render(*sample, rate, sound);
    if (!rendered)
        return nullptr;
    auto buffer = std::make_shared<const SampleBuffer>(std::move(*rendered));
    cache_.insert(key, buffer);
    return buffer;
}

void ScorePlayer::handleTick()
{
    if (!isPlaying_)
        return;
    // During the lead the clock is still before startTime_; the limit at 0 holds the playhead at
    // the start until the sound is heard.
    const double elapsed = std::max(time_->now() - startTime_, 0.0);
    std::vector<Planned> plan;
    // The horizon moves with the playback: 3 s in, everything up to 15 s after the start is
    // planned.
    planFirstPass(plan, elapsed + loopHorizon);
    schedule(plan, 0);
    if (loop_ && loop_->timing.span() > 0) {
        position_ = loop_->timing.position(elapsed);
        clock_.setPosition(position_);
        scheduleAhead(elapsed);
        return;
    }
    position_ = startOffset_ + elapsed;
    clock_.setPosition(position_);
    // Both values are places in the score, not lengths: started at 4 in a score that ends at 10,
    // playback reaches the end after 6 s and stops once past 11.
    if (position_ > totalDuration_ + endPadding)
        stop();
}

void ScorePlayer::scheduleAhead(double elapsed)
{
    if (!loop_ || !loop_->timing.repeats())
        return;
    const LoopTiming& timing = loop_->timing;
    const std::int64_t needed = timing.passesThrough(elapsed + loopHorizon);
    const Score& score = *loop_->score;
    const bool drums = drumsTakePart(score);
    const double bpm = score.tempo.bpm();
    // Each pass is planned whole and once. It takes only notes that begin inside the span, so one
    // that sounds on across the loop start is not struck again.
    for (std::int64_t pass = loop_->passesScheduled; pass < needed; ++pass) {
        std::vector<Planned> plan;
        for (const auto& note : score.notes) {
            if (!note.isRest() && note.onset() >= timing.start - positionTolerance
                && note.onset() < timing.end - positionTolerance)
                planNote(plan, note, note.onset() - timing.start, bpm, true);
        }
        if (drums) {
            for (const auto& hit : score.drums) {
                if (hit.onset >= timing.start - positionTolerance
                    && hit.onset < timing.end - positionTolerance)
                    planHit(plan, hit, hit.onset - timing.start);
            }
        }
        schedule(plan, timing.passOffset(pass));
    }
    loop_->passesScheduled = std::max(loop_->passesScheduled, needed);
}

void ScorePlayer::waitForSamples(Request request, int checksLeft, std::uint64_t generation)
{
    scheduler_->after(sampleWaitStep, [this, request = std::move(request), checksLeft, generation]() mutable {
        // A stop or a newer play since then cancels this start.
        if (generation != generation_)
            return;
        if (samples_.isLoaded()) {
            waiting_.reset();
            play(request.score, request.from, request.end, request.loopStart);
            return;
        }
        // With 40 checks 0.1 s apart, the start is given up after about 4 s; the last check
        // arrives with checksLeft at 1 and falls through to the error.
        if (checksLeft > 1) {
            waitForSamples(std::move(request), checksLeft - 1, generation);
            return;
        }
        waiting_.reset();
        playingID_.reset();
        setError("scores.play.noSamples");
    });
}

void ScorePlayer::startTick(std::uint64_t generation)
{
    scheduler_->after(tickInterval, [this, generation] {
        if (generation != generation_)
            return;
        handleTick();
        // handleTick may have stopped the playback, or a listener started another, so the number
        // is compared again before the next tick is set.
        if (generation == generation_)
            startTick(generation);
    });
}

void ScorePlayer::setPlaying(bool playing)
{
    // Listeners hear only of changes, so the stop at the head of play is silent when nothing was
    // playing.
    if (playing != isPlaying_) {
        isPlaying_ = playing;
        emit playingChanged(playing);
    }
    clock_.setPlaying(playing);
}

void ScorePlayer::setError(const char* key)
{
    errorText_ = localized(key);
    emit errorTextChanged();
}

} // namespace qv
