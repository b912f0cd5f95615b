#include "Backing/BackingSession.h"

#include "BackingSound/SoundReplacement.h"

#include "QuorvalenBacking/Keys/KeysInstrument.h"
#include "QuorvalenBacking/Library/BackingSong.h"
#include "QuorvalenBacking/Library/BackingTemplate.h"

namespace qv {

void BackingSession::loadSong(const BackingSong& song)
{
    stop();
    // A sound that a template replaced is no longer worth bringing back over another song.
    SoundReplacement::of(*this).drop();
    const BackingSong played = song.normalized();
    title_ = played.title;
    setKey(played.key);
    setChart(played.chart);
    setStyle(BackingStyle::named(played.style).value_or(BackingStyle::blues()));
    setTempo(played.tempo);
    setKeys(keysFromRawValue(played.keys).value_or(BackingResources::Keys::piano));
    setBassMode(played.bassMode());
    setBassVersion(played.bassVersion.value_or(0));
    setBassLineID(played.bassLineID);
    setSound(played.sound.value_or(BackingSound{}));
    cursor_ = 0;
}

void BackingSession::setTitle(std::string title)
{
    if (title == title_)
        return;
    title_ = std::move(title);
    emit songChanged();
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
    setBassLineID(std::nullopt);
    const BackingSound previousSound = sound_;
    const std::vector<double> previousTrims = trims_;
    BackingSound sound{};
    sound.drumPlay = backingTemplate.drumPlay;
    setSound(std::move(sound));
    setTrims(std::vector<double>(BackingRenderer::groupCount, 0.0));
    cursor_ = 0;
    SoundReplacement::of(*this).record(previousSound, previousTrims);
}

} // namespace qv
