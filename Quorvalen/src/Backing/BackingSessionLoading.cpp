#include "Backing/BackingSession.h"

#include "QuorvalenBacking/Keys/KeysInstrument.h"
#include "QuorvalenBacking/Library/BackingSong.h"
#include "QuorvalenBacking/Library/BackingTemplate.h"

namespace qv {

void BackingSession::loadSong(const BackingSong& song)
{
    stop();
    const BackingSong played = song.normalized();
    title_ = played.title;
    setKey(played.key);
    setChart(played.chart);
    setStyle(BackingStyle::named(played.style).value_or(BackingStyle::blues()));
    setTempo(played.tempo);
    setKeys(keysFromRawValue(played.keys).value_or(BackingResources::Keys::piano));
    setBassMode(played.bassMode());
    setBassVersion(played.bassVersion.value_or(0));
    setSound(played.sound.value_or(BackingSound{}));
    cursor_ = 0;
}

void BackingSession::loadTemplate(const BackingTemplate& backingTemplate)
{
    const auto chart = backingTemplate.chart();
    if (!chart)
        return;
    stop();
    title_.clear();
    setKey(backingTemplate.key);
    setChart(*chart);
    setStyle(BackingStyle::named(backingTemplate.style).value_or(BackingStyle::blues()));
    setTempo(backingTemplate.tempo);
    setKeys(backingTemplate.keys.value_or(BackingResources::Keys::piano));
    setBassMode(BassMode::style);
    setBassVersion(0);
    BackingSound sound{};
    sound.drumPlay = backingTemplate.drumPlay;
    setSound(std::move(sound));
    cursor_ = 0;
}

} // namespace qv
