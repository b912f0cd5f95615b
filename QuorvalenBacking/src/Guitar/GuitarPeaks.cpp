/*
 * Gives each named place its peak, preferring the value stored for the song over the one just
 * measured, and records whichever was used.
 */
#include "QuorvalenBacking/Guitar/GuitarPeaks.h"

namespace qv {

// Stored peaks count only if tone and wah match exactly. Neither pointer is owned.
PeakTaker::PeakTaker(const GuitarPeaks* song, GuitarPeaks* measured, const GuitarTone& tone, float wah)
    : song_(song != nullptr && song->tone == tone && song->wah == wah ? song : nullptr), measured_(measured)
{
    if (measured_ != nullptr) {
        measured_->tone = tone;
        measured_->wah = wah;
    }
}

double PeakTaker::take(std::string_view place, double measured) const
{
    const std::string name = part_ + std::string(place);
    double peak = measured;
    if (song_ != nullptr) {
        if (const auto found = song_->byPlace.find(name); found != song_->byPlace.end())
            peak = found->second;
    }
    if (measured_ != nullptr)
        measured_->byPlace[name] = peak;
    return peak;
}

float PeakTaker::take(std::string_view place, float measured) const
{
    return static_cast<float>(take(place, static_cast<double>(measured)));
}

// The copy shares both peak tables; nested parts chain into names like "a.b.place".
PeakTaker PeakTaker::within(std::string_view part) const
{
    PeakTaker inner = *this;
    inner.part_ += std::string(part) + ".";
    return inner;
}

} // namespace qv
