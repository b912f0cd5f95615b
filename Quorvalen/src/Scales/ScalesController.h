#pragma once

#include "Scales/ChordBlockMode.h"
#include "Scales/ScalesPlayer.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

namespace qv {

class AppState;
class DefaultsStore;
class ReviewRequester;
class ScalesPlayer;

// The decisions of the Scales tab: scale playback (started and stopped by the
// play button and the space bar, stopped by any change of root, scale or tuning),
// the chord block's mode, kept in the defaults store, and the store review,
// requested once the review counters agree. [main thread]
class ScalesController : public QObject {
    Q_OBJECT

public:
    static constexpr std::string_view chordsModeKey = "Quorvalen.scales.chordsMode";
    static constexpr std::string_view showTriadsKey = "Quorvalen.scales.showTriads";
    static constexpr double scaleTempo = 100.0;
    static constexpr int playedFrets = 12;

    ScalesController(AppState& state, DefaultsStore& defaults, ScalesPlayer& player, ReviewRequester& review,
                     QObject* parent = nullptr);

    AppState& state() const { return state_; }
    ScalesPlayer& player() const { return player_; }

    // The distinct in-scale notes of frets 0 to 12 on every string, lowest first.
    static std::vector<int> scaleMidiNotes(const AppState& state);

    bool isScalePlaying() const;
    void toggleScalePlayback();
    void startScalePlayback();
    void stopScalePlayback();

    // The chord cards: a tap selects a degree that has a chord, or deselects it
    // when it is already selected; the all-chords card deselects.
    void tapDegree(int degree);
    void selectAllChords();
    // Selects the degree (never deselects) and plays its chord: the picked
    // position's notes when there is one, else the player's own voicing.
    void playDegree(int degree, ChordStyle style);
    void selectChordPosition(std::optional<int> id);

    ChordBlockMode chordsMode() const { return chordsMode_; }
    // Leaving `scale` clears the selected degree first; both keys are written on
    // every call.
    void setChordsMode(ChordBlockMode mode);

signals:
    void chordsModeChanged(qv::ChordBlockMode mode);

private:
    void followState();

    AppState& state_;
    DefaultsStore& defaults_;
    ScalesPlayer& player_;
    ReviewRequester& review_;
    ChordBlockMode chordsMode_ = ChordBlockMode::scale;
    int rootNote_ = 0;
    std::string scaleID_;
    std::string tuningID_;
};

} // namespace qv
