// What the canvas tells assistive technologies: its value and its named actions.
#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePanels/SpokenTexts.h"

#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

QString ScoreEditorController::accessibilityValue() const
{
    if (const TranscribedNote* note = singleSelectedNote())
        return SpokenTexts::describeNote(*note, draft_.figureOfNote(note->id()), measureAt(note->onset()));
    // Also reached with one id selected when singleSelectedNote() returns no note: the cursor's
    // place is spoken then, as with no selection.
    if (selection_.size() < 2) {
        if (score().isEmpty())
            return localized("a11y.score.empty");
        const auto [measure, beat] = draft_.positionAt(writeCursor());
        return localizedFormat("scores.cursor", {measure, decimalText(beat, 2).toStdString()});
    }
    return QString::fromStdString(
        localizedCount("scores.selected", static_cast<std::int64_t>(selection_.size())));
}

std::vector<ScoreEditorController::SpokenAction> ScoreEditorController::spokenActions()
{
    // Labels are fixed when the list is built, so the first one says play or stop as things stand
    // at that moment. The callbacks hold `this`, so the controller must outlive the list.
    std::vector<SpokenAction> actions;
    actions.push_back({localized(isPlaying() ? "scores.stop" : "scores.play"), [this] { togglePlayback(); }});
    if (selection_.empty())
        return actions;
    const TranscribedNote* single = singleSelectedNote();
    // `single` is null when several notes are selected, and the pitch actions are then offered; a
    // lone rest is the case that goes without them.
    if (single == nullptr || !single->isRest()) {
        actions.push_back({localized("a11y.score.action.up"), [this] { shiftSelectionPitch(+1); }});
        actions.push_back({localized("a11y.score.action.down"), [this] { shiftSelectionPitch(-1); }});
    }
    actions.push_back({localized("scores.delete.close"), [this] { deleteSelection(); }});
    actions.push_back({localized("scores.deselect"), [this] { deselectAll(); }});
    return actions;
}

} // namespace qv
