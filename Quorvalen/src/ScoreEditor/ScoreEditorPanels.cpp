// What the editing panels hand back to the editor: each is one draft operation, so one
// undo step.
#include "ScoreEditor/ScoreEditorController.h"

#include "QuorvalenModels/Score/MeasureMap.h"

namespace qv {

void ScoreEditorController::setGrace(std::int64_t offset, NoteLink link, bool remove)
{
    // The draft operation takes `remove` before `link`, the reverse of this method's order.
    const std::set<Uuid> ids = selection_;
    applyDraftEdit([&](ScoreDraft& draft) { draft.setGrace(offset, remove, link, ids); });
}

void ScoreEditorController::setLink(NoteLink link)
{
    const std::set<Uuid> ids = selection_;
    applyDraftEdit([&](ScoreDraft& draft) { draft.setLink(link, ids); });
}

void ScoreEditorController::writeLyric(std::int64_t measure, std::int64_t row, const std::string& text)
{
    // setLine works on a copy of the lyrics. When it returns false the copy is dropped and no edit
    // reaches the draft.
    Lyrics lyrics = score().lyrics;
    if (lyrics.setLine(text, measure, row))
        commitLyrics(lyrics);
}

void ScoreEditorController::commitLyrics(const Lyrics& lyrics)
{
    // The lyrics are replaced as a whole, even when writeLyric changed a single line.
    applyDraftEdit([&](ScoreDraft& draft) { draft.setLyrics(lyrics); });
}

void ScoreEditorController::commitGrid(const HarmonicGrid& grid)
{
    applyDraftEdit([&](ScoreDraft& draft) { draft.setGrid(grid); });
}

void ScoreEditorController::changeSignature(const TimeSignature& signature, std::int64_t measure)
{
    // Runs the same draft operation as applyTimeSignature; the signature that opens the score goes
    // through chooseOpeningSignature and setTimeSignature instead.
    applyDraftEdit([&](ScoreDraft& draft) { draft.setSignatureChange(signature, measure); });
}

TimeSignature ScoreEditorController::signatureAt(std::int64_t measure) const
{
    // The measure map is asked of the score at each call, so the answer follows the latest edit.
    return score().measureMap().signatureAt(measure);
}

void ScoreEditorController::activateScale(const std::optional<ScaleChoice>& choice)
{
    // An empty choice is passed on as well, so the draft operation receives both the setting and
    // the clearing of the active scale.
    applyDraftEdit([&](ScoreDraft& draft) { draft.setActiveScale(choice); });
}

void ScoreEditorController::addScale(const ScaleChoice& choice)
{
    // A scale added from the catalogue becomes the active one, in the same step.
    applyDraftEdit([&](ScoreDraft& draft) { draft.addScale(choice); });
}

void ScoreEditorController::removeScale(const ScaleChoice& choice)
{
    applyDraftEdit([&](ScoreDraft& draft) { draft.removeScale(choice); });
}

} // namespace qv
