/*
 * Carries out the Scales tab's actions on AppState, the player and the stored settings. The
 * selected degree and chord position live in AppState, while the chords mode is held here and
 * stored each time it is set. The controller also watches AppState and stops a playing scale once
 * its tonic, scale or tuning is no longer the one last seen.
 */
#include "Scales/ScalesController.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "QuorvalenPlatform/Review/ReviewRequester.h"
#include "Scales/ScalesPlayer.h"
#include "Shell/Review/ReviewCounters.h"
#include "Shell/State/AppState.h"

#include <set>

namespace qv {

ScalesController::ScalesController(AppState& state, DefaultsStore& defaults, ScalesPlayer& player,
                                   ReviewRequester& review, QObject* parent)
    : QObject(parent), state_(state), defaults_(defaults), player_(player), review_(review)
{
    // A stored mode that is missing or not recognised falls back to the showTriadsKey flag: true
    // gives triads, false or absent gives scale.
    const auto stored = defaults_.text(chordsModeKey);
    const auto mode = stored ? chordBlockModeFromRaw(*stored) : std::nullopt;
    chordsMode_ = mode.value_or(defaults_.boolean(showTriadsKey).value_or(false) ? ChordBlockMode::triads
                                                                                 : ChordBlockMode::scale);
    rootNote_ = state_.rootNote();
    scaleID_ = state_.selectedScale().id;
    tuningID_ = state_.tuning().id;
    connect(&state_, &AppState::changed, this, &ScalesController::followState);
}

std::vector<int> ScalesController::scaleMidiNotes(const AppState& state)
{
    const auto grid = state.fretNotes(playedFrets);
    const auto open = state.openStringMIDINotes();
    // The set sorts the notes upwards and drops repeats: fret 5 on an open 40 and fret 0 on an
    // open 45 are both 45 and are played once.
    std::set<int> notes;
    for (std::size_t string = 0; string < grid.size() && string < open.size(); ++string)
        for (const FretNote& cell : grid[string])
            if (cell.isInScale)
                notes.insert(open[string] + cell.fret);
    return {notes.begin(), notes.end()};
}

bool ScalesController::isScalePlaying() const
{
    return player_.isScalePlaying();
}

void ScalesController::toggleScalePlayback()
{
    if (player_.isScalePlaying())
        player_.stopScale();
    else
        startScalePlayback();
}

void ScalesController::startScalePlayback()
{
    player_.playScale(scaleMidiNotes(state_), scaleTempo);
    if (registerScaleRead(defaults_))
        review_.requestReview();
}

void ScalesController::stopScalePlayback()
{
    if (player_.isScalePlaying())
        player_.stopScale();
}

void ScalesController::tapDegree(int degree)
{
    // The range is tested first because degree - 1 is used as an index: 1 to 7 become 0 to 6. A
    // degree without a chord is ignored.
    if (degree < 1 || degree > 7 || !state_.diatonicChords()[static_cast<std::size_t>(degree - 1)])
        return;
    // Tapping the degree that is already selected clears the selection.
    state_.setSelectedDiatonicDegree(state_.selectedDiatonicDegree() == degree ? std::nullopt
                                                                               : std::optional(degree));
}

void ScalesController::selectAllChords()
{
    state_.setSelectedDiatonicDegree(std::nullopt);
}

void ScalesController::playDegree(int degree, ChordStyle style)
{
    if (degree < 1 || degree > 7)
        return;
    const auto chord = state_.diatonicChords()[static_cast<std::size_t>(degree - 1)];
    if (!chord)
        return;
    // The degree is selected before the positions are asked for, so they are read with this degree
    // in place. Without positions the chord itself is played.
    if (state_.selectedDiatonicDegree() != degree)
        state_.setSelectedDiatonicDegree(degree);
    if (const auto notes = state_.selectedChordPositions())
        player_.playNotes(*notes, style);
    else
        player_.playChord(*chord, style);
}

void ScalesController::selectChordPosition(std::optional<int> id)
{
    state_.setSelectedChordPosition(id);
}

void ScalesController::setChordsMode(ChordBlockMode mode)
{
    if (mode != ChordBlockMode::scale && state_.selectedDiatonicDegree())
        state_.setSelectedDiatonicDegree(std::nullopt);
    const bool changed = mode != chordsMode_;
    chordsMode_ = mode;
    // Both keys are written, so the flag agrees with the mode if the constructor has to fall back
    // on it.
    defaults_.setText(chordsModeKey, rawValue(mode));
    defaults_.setBoolean(showTriadsKey, mode == ChordBlockMode::triads);
    if (changed)
        emit chordsModeChanged(mode);
}

void ScalesController::followState()
{
    // The changed signal does not say what changed, so the three values are compared with those
    // last seen; other changes leave the scale playing.
    if (state_.rootNote() == rootNote_ && state_.selectedScale().id == scaleID_
        && state_.tuning().id == tuningID_)
        return;
    rootNote_ = state_.rootNote();
    scaleID_ = state_.selectedScale().id;
    tuningID_ = state_.tuning().id;
    stopScalePlayback();
}

} // namespace qv
