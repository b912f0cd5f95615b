/*
 * Passes the Scales tab's requests on to two engines: scales go to the note engine, sequences and
 * chords to the chord engine. bind() sets the engines, which are not owned here, and turns their
 * signals into changed(). The QPointers read null before binding and after an engine is destroyed,
 * so the guards cover both cases.
 */
#include "Scales/ScalesPlayer.h"

#include "Audio/AudioEngine.h"
#include "Audio/ChordPlaybackEngine.h"

namespace qv {

EnginesScalesPlayer& EnginesScalesPlayer::shared()
{
    static EnginesScalesPlayer player;
    return player;
}

void EnginesScalesPlayer::bind(AudioEngine* notes, ChordPlaybackEngine* chords)
{
    // The old engines' links go first: binding the same engine twice would otherwise emit
    // changed() twice for one change.
    for (QObject* previous : {static_cast<QObject*>(notes_.data()), static_cast<QObject*>(chords_.data())})
        if (previous)
            disconnect(previous, nullptr, this, nullptr);
    notes_ = notes;
    chords_ = chords;
    if (notes_) {
        connect(notes_, &AudioEngine::isPlayingChanged, this, &ScalesPlayer::changed);
        connect(notes_, &AudioEngine::currentlyPlayingMidiChanged, this, &ScalesPlayer::changed);
    }
    if (chords_)
        connect(chords_, &ChordPlaybackEngine::currentlyPlayingMidisChanged, this, &ScalesPlayer::changed);
}

void EnginesScalesPlayer::playScale(const std::vector<int>& midiNotes, double tempo)
{
    if (notes_)
        notes_->playScale(midiNotes, tempo);
}

void EnginesScalesPlayer::stopScale()
{
    if (notes_)
        notes_->stopScale();
}

bool EnginesScalesPlayer::isScalePlaying() const
{
    return notes_ && notes_->isPlaying();
}

void EnginesScalesPlayer::playSequence(const std::vector<int>& midiNotes, double step, double noteLength,
                                       double lastNoteLength)
{
    if (chords_)
        chords_->playSequence(midiNotes, step, noteLength, lastNoteLength);
}

namespace {

ChordPlaybackEngine::PlaybackMode playbackMode(ChordStyle style)
{
    return style == ChordStyle::block ? ChordPlaybackEngine::PlaybackMode::block
                                      : ChordPlaybackEngine::PlaybackMode::arpeggio;
}

} // namespace

void EnginesScalesPlayer::playChord(const Chord& chord, ChordStyle style)
{
    if (!chords_)
        return;
    // The mode is a setting of the engine, so it must be in place before the play call that
    // follows.
    chords_->setPlaybackMode(playbackMode(style));
    chords_->playChord(chord);
}

void EnginesScalesPlayer::playNotes(const std::vector<int>& midiNotes, ChordStyle style)
{
    if (!chords_)
        return;
    chords_->setPlaybackMode(playbackMode(style));
    chords_->playNotes(midiNotes);
}

std::set<int> EnginesScalesPlayer::soundingMidis() const
{
    // The union of both engines' notes, a shared note counted once: chords sounding {40, 47} and a
    // scale note 47 give {40, 47}.
    std::set<int> midis;
    if (chords_)
        midis = chords_->currentlyPlayingMidis();
    if (notes_ && notes_->currentlyPlayingMidi())
        midis.insert(*notes_->currentlyPlayingMidi());
    return midis;
}

} // namespace qv
