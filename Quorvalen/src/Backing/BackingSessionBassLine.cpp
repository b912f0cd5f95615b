#include "Backing/BackingSession.h"

#include "Backing/BackingSessionParts.h"
#include "BassLines/BassLineStore.h"

#include "QuorvalenBacking/Bass/BassLineScore.h"

namespace qv {

void BackingSession::setBassLineID(std::optional<Uuid> id)
{
    const bool changed = id != bassLineID_;
    bassLineID_ = id;
    emit songChanged();
    if (changed)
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
    if (auto* playable = std::get_if<CustomBassLine>(&line))
        return std::move(*playable);
    return std::nullopt;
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
