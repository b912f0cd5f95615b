/*
 * Holds one process-wide note list, created on first use, and signals every replacement, even by
 * an equal list.
 */
#include "ScoreEditor/ScoreClipboard.h"

namespace qv {

ScoreClipboard& ScoreClipboard::shared()
{
    static ScoreClipboard clipboard;
    return clipboard;
}

void ScoreClipboard::setNotes(std::vector<TranscribedNote> notes)
{
    notes_ = std::move(notes);
    emit changed();
}

} // namespace qv
