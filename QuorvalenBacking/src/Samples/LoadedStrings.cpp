/*
 * Keeps two sets of string instruments, sustained and plucked, each looked up by section. When
 * levels are given, the constructor attaches them to both sets before any note can be requested.
 */
#include "QuorvalenBacking/Samples/LoadedStrings.h"

#include <utility>

namespace qv {

namespace {

// Gives null for a section the set does not hold. The pointer is not owning: it lasts as long as
// the set keeps the instrument.
KeysSource* stringInstrumentOf(const LoadedStrings::Instruments& instruments, StringNote::Section section)
{
    const auto found = instruments.find(section);
    return found != instruments.end() ? found->second.get() : nullptr;
}

} // namespace

LoadedStrings::LoadedStrings(Instruments sustain, Instruments pizzicato,
                             std::shared_ptr<AttackFileLevels> levels)
    : sustain_(std::move(sustain)), pizzicato_(std::move(pizzicato)), levels_(std::move(levels))
{
    if (!levels_)
        return;
    for (const Instruments* set : {&sustain_, &pizzicato_}) {
        for (const auto& [section, instrument] : *set) {
            if (instrument)
                AttackFileLevels::level(*instrument, levels_);
        }
    }
}

KeysSource* LoadedStrings::sustain(StringNote::Section section)
{
    return stringInstrumentOf(sustain_, section);
}

KeysSource* LoadedStrings::pizzicato(StringNote::Section section)
{
    return stringInstrumentOf(pizzicato_, section);
}

void LoadedStrings::resetCounters()
{
    for (const Instruments* set : {&sustain_, &pizzicato_}) {
        for (const auto& [section, instrument] : *set)
            instrument->resetCounters();
    }
}

} // namespace qv
