#pragma once

#include "BackingScreen/BackingNeckModel.h"
#include "BackingScreen/FretboardNow.h"

#include "QuorvalenBacking/Chart/Meter.h"
#include "QuorvalenBacking/Library/BackingSong.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class BackingSession;
class BackingSongLibrary;
class DefaultsStore;
class UnsavedSongQuestion;
struct BackingTemplate;

namespace carnet {
struct Entry;
}

// The state of the Backing tab's playing screen without its widgets: the selected bar and
// beat, the neck's display and tuning, and every command of the transport
// (play and stop, transposition, tempo, volume) and of the song as a document (loading,
// which asks before it drops unsaved edits, saving, reverting). The views paint from it and
// forward their events to it. [main thread]
class TrackScreenController : public QObject {
    Q_OBJECT

public:
    TrackScreenController(BackingSession& session, BackingSongLibrary& library, DefaultsStore& defaults,
                          UnsavedSongQuestion& question, QObject* parent = nullptr);

    BackingSession& session() const { return session_; }
    BackingSongLibrary& library() const { return library_; }

    std::int64_t selectedBar() const { return selectedBar_; }
    std::int64_t selectedBeat() const { return selectedBeat_; }
    void select(std::int64_t bar, std::int64_t beat);
    // Keeps the selection inside the song the session holds: within its bars and the beats
    // of its metre when those change, back to the first beat of the first bar when another
    // song comes in. Edits of the chords and saving leave it alone.
    void followSong();
    // Moves the selection to the bar where the next start begins when the cursor leaves it
    // (a stop, a seek), so that the fretboard and the timeline show the same bar.
    void followCursor();

    const BackingNeckDisplay& neckDisplay() const { return neckDisplay_; }
    void setNeckDisplay(const BackingNeckDisplay& display);
    const std::string& tuningChoice() const { return tuningChoice_; }
    void setTuningChoice(const std::string& id);

    // The chart bar of every played bar.
    std::vector<std::int64_t> playedBars() const;
    bool isPlaying() const;
    // What the fretboard shows now; the fretboard adds the bass line for the tuning it shows.
    FretboardNow fretboardNow() const;

    // The session's play-or-stop press.
    void playOrStop();
    // One semitone up or down, wrapping round the twelve keys.
    void stepTransposition(int step);
    void setTempo(double bpm);
    // The backing knob's position (0…1) and its setter.
    double backingVolume() const;
    void setBackingVolume(double position);

    // Loads a song, a template or a notebook entry (a score plays its chart) once the user
    // agrees to drop unsaved edits; false when nothing was loaded.
    bool loadSong(const BackingSong& song);
    bool loadTemplate(const BackingTemplate& backingTemplate);
    bool open(const carnet::Entry& entry);
    // Stores the song; false when the library failed, which then holds the error.
    bool save();
    void revert();

signals:
    void selectionChanged();
    void neckChanged();

private:
    bool mayDropEdits(const QString& incoming) const;

    BackingSession& session_;
    BackingSongLibrary& library_;
    DefaultsStore& defaults_;
    UnsavedSongQuestion& question_;
    std::int64_t selectedBar_ = 0;
    std::int64_t selectedBeat_ = 0;
    BackingNeckDisplay neckDisplay_{};
    std::string tuningChoice_{};
    // What the selection was last kept inside.
    std::size_t barCount_ = 0;
    Meter meter_{};
    // The song the selection belongs to.
    Uuid songID_;
};

} // namespace qv
