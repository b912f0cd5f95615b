/*
 * Plays chords, note lists and timed sequences, each request first stopping the one before. Queued
 * steps carry the generation they were made under and do nothing once playbackGeneration_ has
 * moved on, so stop needs no list of timers. A note plays in a player group numbered by its node,
 * below maxVoices, and a new note in a node fades out what that node still played. playNote takes
 * its buffer from noteBuffer, then cuts it to length or puts a tone in its place.
 */
#include "Audio/ChordPlaybackEngine.h"

#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"
#include "Audio/SampleEdits.h"
#include "Audio/TriangleTone.h"

#include "MusicTheory/Chord.h"

#include <cmath>

namespace qv {

namespace {

constexpr double blockDisplayTime = 1.5;
// Times are in seconds. A note stays marked a little longer than it sounds, 0.4 against 0.34.
constexpr double arpeggioNoteLength = 0.34;
constexpr double arpeggioDisplayTime = 0.4;
constexpr double endPadding = 2.0;
constexpr double interruptFade = 0.003;

} // namespace

// Twice maxVoices leaves room for replaced notes, which still fade for 3 ms while their successors
// start.
ChordPlaybackEngine::ChordPlaybackEngine(AudioHostService& host, BassSampleLibrary& library,
                                         std::unique_ptr<Scheduler> scheduler, QObject* parent)
    : QObject(parent), library_(library), scheduler_(std::move(scheduler)),
      client_(host, 2 * maxVoices, outputVolume)
{
}

ChordPlaybackEngine::~ChordPlaybackEngine() = default;

// play reads the mode once at its start, so a change affects the next chord and not the steps
// already queued.
void ChordPlaybackEngine::setPlaybackMode(PlaybackMode mode)
{
    if (mode == playbackMode_)
        return;
    playbackMode_ = mode;
    emit playbackModeChanged();
}

void ChordPlaybackEngine::playChord(const Chord& chord)
{
    playChord(chordTones(chord));
}

void ChordPlaybackEngine::playChord(const BassChordTones& chord)
{
    // Stopping comes first, so a chord without a voicing still silences the previous one.
    stop();
    const auto voicing = bassVoicing(chord);
    if (!voicing.empty())
        play(voicing, false);
}

void ChordPlaybackEngine::playNotes(const std::vector<int>& midiNotes)
{
    stop();
    if (!midiNotes.empty())
        play(midiNotes, true);
}

void ChordPlaybackEngine::play(const std::vector<int>& notes, bool keepEveryArpeggioNote)
{
    if (!client_.ensureRunning())
        return;
    const auto generation = ++playbackGeneration_;
    setPlaying(true);
    const int count = static_cast<int>(notes.size());
    if (playbackMode_ == PlaybackMode::arpeggio) {
        // A chord is held to maxVoices notes, while a list from playNotes arpeggiates in full, its
        // later notes reusing the nodes from 0.
        const int played = keepEveryArpeggioNote ? count : std::min(count, maxVoices);
        for (int i = 0; i < played; ++i) {
            scheduler_->after(i * arpeggioInterval, [this, midi = notes[i], i, played, generation] {
                arpeggioStep(midi, i % maxVoices, i == played - 1, generation);
            });
        }
    } else {
        const int played = std::min(count, maxVoices);
        // The set shows a repeated note once, though each copy is played in a node of its own.
        setMidis(std::set<int>(notes.begin(), notes.begin() + played));
        for (int i = 0; i < played; ++i)
            playNote(notes[i], i, 0.0, true);
        scheduler_->after(blockDisplayTime, [this, generation] {
            if (playbackGeneration_ == generation)
                setMidis({});
        });
    }
    // Playing outlasts the display: block notes are unmarked after 1.5 s, while this waits 2 s
    // plus one interval for each note given.
    scheduler_->after(count * arpeggioInterval + endPadding, [this, generation] {
        if (playbackGeneration_ == generation)
            setPlaying(false);
    });
}

void ChordPlaybackEngine::arpeggioStep(int midi, int node, bool last, std::uint64_t generation)
{
    if (playbackGeneration_ != generation)
        return;
    playNote(midi, node, arpeggioNoteLength, last);
    // Adds to the marked notes instead of replacing them, because earlier steps may still be
    // within their display time.
    auto midis = currentlyPlayingMidis_;
    midis.insert(midi);
    setMidis(std::move(midis));
    scheduler_->after(arpeggioDisplayTime, [this, midi, generation] {
        // Checked again because a stop can fall within the display time; without it an old timer
        // could unmark a note of a newer chord.
        if (playbackGeneration_ != generation)
            return;
        auto remaining = currentlyPlayingMidis_;
        remaining.erase(midi);
        setMidis(std::move(remaining));
    });
}

// Leaves isPlaying_ and the marked notes as stop set them, so a sequence shows no playing state.
void ChordPlaybackEngine::playSequence(const std::vector<int>& midiNotes, double step, double noteLength,
                                       double lastNoteLength)
{
    stop();
    if (midiNotes.empty() || !client_.ensureRunning())
        return;
    const auto generation = ++playbackGeneration_;
    // Relies on the empty check above: the size is unsigned, and subtracting 1 from 0 would wrap
    // around.
    const auto last = midiNotes.size() - 1;
    for (std::size_t i = 0; i < midiNotes.size(); ++i) {
        const double length = i == last ? lastNoteLength : noteLength;
        scheduler_->after(static_cast<double>(i) * step, [this, midi = midiNotes[i], i, length, generation] {
            if (playbackGeneration_ == generation)
                playNote(midi, static_cast<int>(i % maxVoices), length, false);
        });
    }
}

void ChordPlaybackEngine::stop()
{
    // Raised first, so steps already queued find a newer generation.
    ++playbackGeneration_;
    setPlaying(false);
    setMidis({});
    client_.player().stopAll(interruptFade);
}

// Returns the recording itself when its rate is within 0.001 of 1, else a copy resampled once and
// cached under the note, as for 58 at about 1.189. No buffer means the caller has to supply a
// tone; a resampling that fails gives the recording unshifted.
SampleBufferPtr ChordPlaybackEngine::noteBuffer(int midi)
{
    const auto [buffer, rate] = library_.sampleBuffer(midi);
    if (!buffer || std::fabs(rate - 1.0f) <= 0.001f)
        return buffer;
    if (const auto cached = resampledCache_.find(midi); cached != resampledCache_.end())
        return cached->second;
    auto resampled = resampledBuffer(*buffer, rate);
    if (!resampled)
        return buffer;
    auto shared = std::make_shared<const SampleBuffer>(std::move(*resampled));
    resampledCache_[midi] = shared;
    return shared;
}

void ChordPlaybackEngine::playNote(int midi, int node, double length, bool inFull)
{
    auto buffer = noteBuffer(midi);
    if (!buffer) {
        // While the recordings are still loading, or when this one is missing, the note
        // player's stand-in tone sounds, so that a chord asked for early is heard.
        const double toneLength = inFull || !(length > 0) ? blockDisplayTime : length;
        buffer = std::make_shared<const SampleBuffer>(triangleTone(equalTemperedFrequency(midi), toneLength));
        // The tone is already made to length, so the cut below is skipped.
        inFull = true;
    }
    if (!inFull) {
        // When no cut comes back, the buffer plays whole.
        if (auto cut = truncatedWithFade(*buffer, length, fadeLength))
            buffer = std::make_shared<const SampleBuffer>(std::move(*cut));
    }
    // Like a player node that is stopped and given a new buffer: what it still played ends.
    client_.player().stopGroup(node, interruptFade);
    client_.player().play({std::move(buffer), std::nullopt, 1.0, 1.0f, false, node});
}

void ChordPlaybackEngine::setPlaying(bool playing)
{
    if (playing == isPlaying_)
        return;
    isPlaying_ = playing;
    emit isPlayingChanged(playing);
}

void ChordPlaybackEngine::setMidis(std::set<int> midis)
{
    if (midis == currentlyPlayingMidis_)
        return;
    currentlyPlayingMidis_ = std::move(midis);
    emit currentlyPlayingMidisChanged();
}

} // namespace qv
