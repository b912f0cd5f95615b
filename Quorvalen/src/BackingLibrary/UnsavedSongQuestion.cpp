/*
 * Lets a session take a new song only when nothing is lost without consent: with no unsaved edits
 * the song loads at once, otherwise the question decides, and a refusal leaves the session as it
 * was. The helpers build on one another, so a load asks at most once.
 */
#include "BackingLibrary/UnsavedSongQuestion.h"

#include "Backing/BackingSession.h"
#include "BackingLibrary/DiscardQuestion.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

bool UnsavedSongDialog::dropUnsavedEdits(const QString& currentTitle, const QString& incoming)
{
    // A title of nothing but spaces would leave a hole in the message, so the localized untitled
    // name stands in.
    const QString title = currentTitle.trimmed().isEmpty() ? localized("backing.untitled") : currentTitle;
    return confirmDiscard(
        parent_, localized("backing.unsaved.title"),
        localizedFormat("backing.unsaved.message",
                        {FormatArgument{title.toStdString()}, FormatArgument{incoming.toStdString()}}),
        localized("backing.editor.close.discard"));
}

bool mayReplaceSong(const BackingSession& session, UnsavedSongQuestion& question, const QString& incoming)
{
    return !session.hasUnsavedEdits()
           || question.dropUnsavedEdits(QString::fromStdString(session.title()), incoming);
}

bool loadSongAskingFirst(BackingSession& session, UnsavedSongQuestion& question, const BackingSong& song)
{
    if (!mayReplaceSong(session, question, QString::fromStdString(song.title)))
        return false;
    session.loadSong(song);
    return true;
}

bool playMadeSong(BackingSession& session, UnsavedSongQuestion& question, const BackingSong& song)
{
    if (!loadSongAskingFirst(session, question, song))
        return false;
    session.setShowsCarnet(false);
    return true;
}

} // namespace qv
