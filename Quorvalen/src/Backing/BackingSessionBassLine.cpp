#include "Backing/BackingSession.h"

#include "BassLines/BassLineStore.h"

#include "QuorvalenBacking/Bass/BassLineScore.h"
#include "QuorvalenBacking/Session/BackingRender.h"

namespace qv {

void BackingSession::setBassLineID(std::optional<Uuid> id)
{
    const bool changed = id != bassLineID_;
    bassLineID_ = id;
    emit songChanged();
    if (changed)
        requestRender();
}

void BackingSession::setLineTransposition(int semitones)
{
    const int wrapped = ((semitones % 12) + 12) % 12;
    if (wrapped == lineTransposition_)
        return;
    lineTransposition_ = wrapped;
    if (bassMode_ == BassMode::custom)
        requestRender();
}

std::optional<CustomBassLine> BackingSession::customBass() const
{
    if (bassMode_ != BassMode::custom)
        return std::nullopt;
    const Score* score = BackingBassLineStore::shared().score(bassLineID_);
    if (score == nullptr)
        return std::nullopt;
    auto line = BassLineScore::customBassLine(*score, chart_);
    auto* playable = std::get_if<CustomBassLine>(&line);
    if (playable == nullptr)
        return std::nullopt;
    // Up to a tritone up, else down: the line stays near the register it was written in.
    const int shift = lineTransposition_ <= 6 ? lineTransposition_ : lineTransposition_ - 12;
    for (CustomBassLine::Note& note : playable->notes)
        note.midi += shift;
    return std::move(*playable);
}

void BackingSession::refreshCustomBassLine()
{
    if (bassMode_ != BassMode::custom)
        return;
    const BackingRender* installed = render();
    if (installed == nullptr || !(installed->request == makeRequest()))
        requestRender();
}

} // namespace qv
