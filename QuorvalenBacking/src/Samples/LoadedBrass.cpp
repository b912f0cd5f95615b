/*
 * Holds the brass instruments and finds the one that should play a given note. The constructor
 * records which optional instruments are present, and that record is passed to brassSampleChoice
 * along with each note, whose answer is then resolved to a pointer. Pointers handed out are owned
 * by this object, and one is null where the chosen instrument is absent.
 */
#include "QuorvalenBacking/Samples/LoadedBrass.h"

#include <utility>
#include <vector>

namespace qv {

LoadedBrass::LoadedBrass(Instrument trumpet, Instrument trombone, Instrument trumpetSustain,
                         Instrument tromboneSustain, Colors colors, std::shared_ptr<AttackFileLevels> levels)
    : trumpet_(std::move(trumpet)), trombone_(std::move(trombone)),
      trumpetSustain_(std::move(trumpetSustain)), tromboneSustain_(std::move(tromboneSustain)),
      colors_(std::move(colors)), levels_(std::move(levels))
{
    folders_.trumpetSustain = trumpetSustain_ != nullptr;
    folders_.tromboneSustain = tromboneSustain_ != nullptr;
    std::vector<LoadedInstrument*> every{trumpet_.get(), trombone_.get(), trumpetSustain_.get(),
                                         tromboneSustain_.get()};
    for (const auto& [color, instrument] : colors_) {
        // A color whose instrument is null stays out of folders_, so the choice is made as if that
        // color were not there.
        if (instrument) {
            folders_.colors.insert(color);
            every.push_back(instrument.get());
        }
    }
    // Leaving here is possible only because folders_ is already complete; levels affect loudness,
    // not which instrument is chosen.
    if (!levels_) {
        return;
    }
    for (LoadedInstrument* instrument : every) {
        if (instrument != nullptr) {
            AttackFileLevels::level(*instrument, levels_);
        }
    }
}

LoadedInstrument* LoadedBrass::instrumentOf(const BrassSampleSource& source) const
{
    // A color takes precedence over the plain source, and one not in the map gives null instead of
    // falling back to a plain instrument.
    if (source.color) {
        const auto found = colors_.find(*source.color);
        return found != colors_.end() ? found->second.get() : nullptr;
    }
    switch (source.plain) {
    case BrassSampleSource::Plain::trumpet:
        return trumpet_.get();
    case BrassSampleSource::Plain::trombone:
        return trombone_.get();
    case BrassSampleSource::Plain::trumpetSustain:
        return trumpetSustain_.get();
    case BrassSampleSource::Plain::tromboneSustain:
        return tromboneSustain_.get();
    }
    return nullptr;
}

BrassSampleSet::Voice LoadedBrass::voiceFor(const BrassNote& note)
{
    const BrassSampleChoice choice = brassSampleChoice(note, folders_);
    return {instrumentOf(choice.source), choice.vibratoInSample, choice.gainOffset};
}

void LoadedBrass::resetCounters()
{
    for (LoadedInstrument* instrument :
         {trumpet_.get(), trombone_.get(), trumpetSustain_.get(), tromboneSustain_.get()}) {
        if (instrument != nullptr) {
            instrument->resetCounters();
        }
    }
    for (const auto& [color, instrument] : colors_) {
        if (instrument) {
            instrument->resetCounters();
        }
    }
}

} // namespace qv
