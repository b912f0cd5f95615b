#pragma once

#include <QObject>
#include <QPointer>

#include <set>
#include <vector>

namespace qv {

class AudioEngine;
class ChordPlaybackEngine;
struct Chord;

// How a chord sounds: all its notes at once, or one after the other.
enum class ChordStyle { block, arpeggio };

// What the Scales tab asks of the note and chord players: a scale played note by
// note, timed note sequences, and the notes sounding now (to light them on the
// neck). Publishes changed() whenever the playing state or the sounding notes
// change. [main thread]
class ScalesPlayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void playScale(const std::vector<int>& midiNotes, double tempo) = 0;
    // Stops a running scale: its remaining steps stay silent.
    virtual void stopScale() = 0;
    virtual bool isScalePlaying() const = 0;
    virtual void playSequence(const std::vector<int>& midiNotes, double step, double noteLength,
                              double lastNoteLength) = 0;
    // A chord voiced in the bass register by the player, or these exact notes.
    virtual void playChord(const Chord& chord, ChordStyle style) = 0;
    virtual void playNotes(const std::vector<int>& midiNotes, ChordStyle style) = 0;
    // MIDI notes sounding in either player.
    virtual std::set<int> soundingMidis() const = 0;

signals:
    void changed();
};

// The player of the running application over the shared note and chord engines,
// bound once they exist; unbound, or once the engines are gone, it plays nothing.
class EnginesScalesPlayer final : public ScalesPlayer {
    Q_OBJECT

public:
    static EnginesScalesPlayer& shared();

    void bind(AudioEngine* notes, ChordPlaybackEngine* chords);

    void playScale(const std::vector<int>& midiNotes, double tempo) override;
    void stopScale() override;
    bool isScalePlaying() const override;
    void playSequence(const std::vector<int>& midiNotes, double step, double noteLength,
                      double lastNoteLength) override;
    void playChord(const Chord& chord, ChordStyle style) override;
    void playNotes(const std::vector<int>& midiNotes, ChordStyle style) override;
    std::set<int> soundingMidis() const override;

private:
    QPointer<AudioEngine> notes_;
    QPointer<ChordPlaybackEngine> chords_;
};

} // namespace qv
