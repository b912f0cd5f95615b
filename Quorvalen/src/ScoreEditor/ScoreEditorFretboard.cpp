/*
 * Works out what the neck shows for the selected note or the write cursor. The time becomes a
 * measure and beat, the grid gives the chord there, and the parsed chord suggests a scale that
 * both the highlighting and the caption use. Any step may yield nothing; the highlighting then
 * falls back on the score's own scale choice, while the caption stays empty.
 */
#include "ScoreEditor/ScoreEditorController.h"

#include "Scales/ScaleTexts.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Theory/ChordScaleSuggestion.h"
#include "QuorvalenModels/Theory/Scale.h"
#include "QuorvalenModels/Transcribing/TabFingering.h"

#include <cmath>

namespace qv {

std::optional<ChordEntry> ScoreEditorController::chordAtCursor() const
{
    const Score& shown = score();
    if (shown.grid.isEmpty())
        return std::nullopt;
    // Only the opening metre counts here: the neck follows the written beat grid.
    const TimeSignature& signature = shown.tempo.signature();
    // The tempo counts quarters, so the unit scales it: 120 in 6/8 gives 0.5 s times 0.5, or 0.25
    // s a beat.
    const double beatSeconds = 60 / shown.tempo.bpm() * lengthInQuarters(signature.unit());
    const std::int64_t beats = signature.beats();
    if (!(beatSeconds > 0) || beats <= 0)
        return std::nullopt;
    const TranscribedNote* single = singleSelectedNote();
    const double time = single != nullptr ? single->onset() : writeCursor();
    const double index = std::floor(time / beatSeconds);
    // Converting an infinite value or a non-number to an integer is undefined, so it is ruled out
    // first.
    if (!std::isfinite(index))
        return std::nullopt;
    const auto beatIndex = static_cast<std::int64_t>(index);
    // Division rounds toward zero, so times before 0 need the correction. With four beats, index 6
    // is measure 2, beat 3; index -1 is measure 0, beat 4.
    const std::int64_t measure = beatIndex / beats + 1 - (beatIndex < 0 && beatIndex % beats != 0 ? 1 : 0);
    const std::int64_t beat = ((beatIndex % beats) + beats) % beats + 1;
    return shown.grid.chordAt(measure, beat);
}

std::optional<ScaleChoice> ScoreEditorController::chordScaleAtCursor() const
{
    const std::optional<ChordEntry> entry = chordAtCursor();
    if (!entry)
        return std::nullopt;
    const std::optional<Chord> chord = Chord::parse(entry->symbol());
    return chord ? suggestedScale(*chord) : std::nullopt;
}

std::optional<ScaleChoice> ScoreEditorController::fretboardScale() const
{
    if (const std::optional<ScaleChoice> suggested = chordScaleAtCursor())
        return suggested;
    return score().scales.choiceWithID();
}

std::optional<QString> ScoreEditorController::fretboardCaption() const
{
    const std::optional<ScaleChoice> suggested = chordScaleAtCursor();
    const Scale* scale = suggested ? Scale::withID(suggested->scaleID) : nullptr;
    if (scale == nullptr)
        return std::nullopt;
    // The chord can be read without a check, since a suggested scale exists only where a chord was
    // found.
    return QString::fromStdString(NoteNaming::chordSymbol(chordAtCursor()->symbol()) + " \u00B7 "
                                  + scaleDisplayName(*scale));
}

std::optional<TabPosition> ScoreEditorController::selectedNoteFretPosition() const
{
    const TranscribedNote* single = singleSelectedNote();
    if (single == nullptr)
        return std::nullopt;
    const auto& notes = score().notes;
    const auto fingering =
        TabFingering::assign(notes, score().tuning(), neckFrets, TabFingering::Weights::standard(), {});
    // The subtraction is valid only because the pointer leads into this same vector; its index
    // then picks the note's position.
    const auto index = static_cast<std::size_t>(single - notes.data());
    return index < fingering.positions.size() ? fingering.positions[index] : std::nullopt;
}

} // namespace qv
