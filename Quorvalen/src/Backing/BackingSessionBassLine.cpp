/*
 * Reads the chosen bass line from the shared store anew for each request, fits it to the written
 * chart and shifts its notes, so that comparing requests shows whether a new render is due.
 */
#include "Backing/BackingSession.h"

#include "Backing/BassLineStore.h"

#include "QuorvalenBacking/Bass/BassLineScore.h"
#include "QuorvalenBacking/Session/BackingRender.h"

namespace qv {

void BackingSession::setBassLineID(std::optional<Uuid> id)
{
    // Compared before the assignment, since only a different id costs a render, while songChanged
    // goes out either way.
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
    auto line = BassLineScore::customBassLine(*score, written_);
    auto* playable = std::get_if<CustomBassLine>(&line);
    if (playable == nullptr)
        return std::nullopt;
    // Up to a tritone up, else down: the line stays near the register it was written in.
    const int shift = transposition_ <= 6 ? transposition_ : transposition_ - 12;
    // A transposition of 6 raises each note by 6 semitones; 7 lowers it by 5, as 7 - 12 = -5.
    for (CustomBassLine::Note& note : playable->notes)
        note.midi += shift;
    return std::move(*playable);
}

void BackingSession::refreshCustomBassLine()
{
    if (bassMode_ == BassMode::custom)
        renderIfRequestChanged();
}

void BackingSession::renderIfRequestChanged()
{
    const BackingRender* installed = render();
    // Without an installed render there is no request to compare with, so one is asked for.
    if (installed == nullptr || !(installed->request == makeRequest()))
        requestRender();
}

} // namespace qv
