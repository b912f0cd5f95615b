#include "BackingEditor/SoundCopyLink.h"

#include "Backing/BackingSession.h"
#include "BackingEditor/SongEditorController.h"

namespace qv {

SoundCopyLink::SoundCopyLink(SongEditorController& controller, BackingSession& copy, QObject* parent)
    : QObject(parent), controller_(controller), copy_(copy)
{
    connect(&copy_, &BackingSession::songChanged, this, &SoundCopyLink::copyChanged);
    connect(&controller_, &SongEditorController::changed, this, &SoundCopyLink::draftChanged);
}

void SoundCopyLink::load()
{
    // While the copy loads, its settings pass through values of the old song: none of them
    // is a change made in the panel.
    loading_ = true;
    const BackingSong& song = controller_.draft().song();
    loadedChart_ = song.chart;
    copy_.loadSong(song);
    seenSound_ = copy_.sound();
    seenKeys_ = copy_.keys();
    seenLine_ = copy_.bassLineID();
    loading_ = false;
}

void SoundCopyLink::copyChanged()
{
    if (loading_)
        return;
    if (!(copy_.sound() == seenSound_)) {
        seenSound_ = copy_.sound();
        if (!(seenSound_ == controller_.draft().song().sound.value_or(BackingSound::standard)))
            controller_.editSong(
                [&](SongDraft& edited) { edited.edit([&](BackingSong& song) { song.sound = seenSound_; }); });
    }
    if (copy_.keys() != seenKeys_) {
        seenKeys_ = copy_.keys();
        if (controller_.draft().keys() != seenKeys_)
            controller_.editSong([&](SongDraft& edited) { edited.setKeys(seenKeys_); });
    }
    // Writing the song's own line gives the song a line id.
    if (copy_.bassLineID() != seenLine_) {
        seenLine_ = copy_.bassLineID();
        if (controller_.draft().song().bassLineID != seenLine_)
            controller_.editSong([&](SongDraft& edited) {
                edited.edit([&](BackingSong& song) { song.bassLineID = seenLine_; });
            });
    }
}

void SoundCopyLink::draftChanged()
{
    if (loading_)
        return;
    const SongDraft& draft = controller_.draft();
    if (!(draft.song().chart == loadedChart_))
        return load();
    const BackingSound sound = draft.song().sound.value_or(BackingSound::standard);
    if (!(copy_.sound() == sound))
        copy_.setSound(sound);
    if (!(copy_.style() == draft.style()))
        copy_.setStyle(draft.style());
    // Not asked of the link, but an undone keys choice then shows in the panel at once.
    if (copy_.keys() != draft.keys())
        copy_.setKeys(draft.keys());
    if (copy_.bassMode() != draft.song().bassMode())
        copy_.setBassMode(draft.song().bassMode());
    if (copy_.bassLineID() != draft.song().bassLineID) {
        seenLine_ = draft.song().bassLineID;
        copy_.setBassLineID(seenLine_);
    }
}

} // namespace qv
