#include "Arrangement/DrumGrooves.h"

#include "QuorvalenBacking/Core/ArrangementError.h"
#include "QuorvalenBacking/Drums/DrumFill.h"
#include "QuorvalenBacking/Drums/GrooveDerivation.h"

namespace qv {

const DrumPerformance& DrumGrooves::meterPerformance(const Meter& meter)
{
    const MeterKey key = keyOf(meter);
    if (const auto found = meters_.find(key); found != meters_.end()) {
        return found->second;
    }
    auto performance = GrooveDerivation::forMeter(take_, waltzTake_, meter);
    if (!performance) {
        throw ArrangementError::unsupportedMeter(meter);
    }
    return meters_.emplace(key, std::move(*performance)).first->second;
}

const DrumPerformance& DrumGrooves::groovePerformance(const BackingArrangement::Groove& groove)
{
    if (const auto found = grooves_.find(groove); found != grooves_.end()) {
        return found->second;
    }
    const DrumPerformance performance =
        GrooveDerivation::forFeel(meterPerformance(groove.meter), groove.feel, takeHalfTime_);
    ownFills_[groove] = DrumFill::hasFillBars(performance);
    return grooves_.emplace(groove, DrumFill::addingFillBar(performance)).first->second;
}

bool DrumGrooves::hasOwnFills(const BackingArrangement::Groove& groove) const
{
    const auto found = ownFills_.find(groove);
    return found == ownFills_.end() || found->second;
}

std::vector<DrumPerformance> DrumGrooves::meterPerformances() const
{
    std::vector<DrumPerformance> performances;
    for (const auto& [key, performance] : meters_) {
        performances.push_back(performance);
    }
    return performances;
}

const DrumPerformance* DrumGrooves::builtMeterPerformance(const Meter& meter) const
{
    const auto found = meters_.find(keyOf(meter));
    return found == meters_.end() ? nullptr : &found->second;
}

std::vector<bool> sectionPhraseEnds(const std::vector<PlayedBar>& bars)
{
    const std::size_t count = bars.size();
    std::vector<bool> ends(count, false);
    std::size_t sectionStart = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count || bars[i + 1].entersSection;
        if (!last) {
            continue;
        }
        ends[i] = true;
        const std::size_t length = i + 1 - sectionStart;
        if (length % 8 == 0 && length > 8) {
            for (std::size_t k = sectionStart + 7; k < i; k += 8) {
                ends[k] = true;
            }
        }
        sectionStart = i + 1;
    }
    return ends;
}

std::vector<bool> grooveFillFlags(const std::vector<std::pair<bool, bool>>& entries, bool takeHasFills)
{
    std::vector<bool> flags;
    flags.reserve(entries.size());
    for (const auto& [phraseEnd, chartFill] : entries) {
        flags.push_back(chartFill || (phraseEnd && takeHasFills));
    }
    return flags;
}

} // namespace qv
