/*
 * Looks up percussion instruments by kind and, when file levels are given, has each instrument ask
 * them for the gain of every file it renders.
 */
#include "QuorvalenBacking/Samples/LoadedPercussion.h"

namespace qv {

LoadedPercussion::LoadedPercussion(Instruments instruments, std::shared_ptr<PercussionFileLevels> levels)
    : instruments_(std::move(instruments)), levels_(std::move(levels))
{
    // Named through the pair: clang 14 cannot capture a structured binding in a lambda.
    for (const auto& entry : instruments_) {
        if (entry.second && levels_) {
            // The function holds its own shared pointer to the levels and its own copy of the
            // kind, so it does not depend on this object's lifetime.
            entry.second->setFileGain([levels = levels_, which = entry.first](const std::string& file) {
                return levels->fileGain(which, file);
            });
        }
    }
}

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
