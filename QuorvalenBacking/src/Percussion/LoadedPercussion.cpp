/*
 * Links each loaded instrument to a shared table of file levels and looks instruments up by their
 * key.
 */
#include "QuorvalenBacking/Percussion/LoadedPercussion.h"

namespace qv {

LoadedPercussion::LoadedPercussion(Instruments instruments, std::shared_ptr<PercussionFileLevels> levels)
    : instruments_(std::move(instruments)), levels_(std::move(levels))
{
    for (const auto& [which, instrument] : instruments_) {
        if (instrument && levels_) {
            // The callback holds its own share of the levels, so they stay alive as long as the
            // instrument keeps it.
            instrument->setFileGain(
                [levels = levels_, which](const std::string& file) { return levels->fileGain(which, file); });
        }
    }
}

// The pointer is borrowed from the map; an instrument that was not loaded gives null.
KeysSource* LoadedPercussion::instrument(PercussionInstrument which)
{
    const auto found = instruments_.find(which);
    return found != instruments_.end() ? found->second.get() : nullptr;
}

void LoadedPercussion::resetCounters()
{
    for (const auto& [which, instrument] : instruments_) {
        instrument->resetCounters();
    }
}

} // namespace qv
