/*
 * Loads four recorded instrument sets from one backing folder, each on the first request for it,
 * and gives later callers the same shared object. One once-flag per set makes concurrent first
 * callers wait for a single load.
 */
#include "QuorvalenBacking/Samples/SharedSampleSets.h"

namespace qv {

SharedSampleSets::SharedSampleSets(std::filesystem::path backing) : backing_(std::move(backing)) {}

std::shared_ptr<LoadedPercussion> SharedSampleSets::percussion()
{
    std::call_once(percussionOnce_, [this] { percussion_ = BackingResources::loadPercussion(backing_); });
    return percussion_;
}

std::shared_ptr<LoadedStrings> SharedSampleSets::strings()
{
    std::call_once(stringsOnce_, [this] { strings_ = BackingResources::loadStrings(backing_); });
    return strings_;
}

std::shared_ptr<LoadedBrass> SharedSampleSets::brass()
{
    std::call_once(brassOnce_, [this] { brass_ = BackingResources::loadBrass(backing_); });
    return brass_;
}

std::shared_ptr<const RecordedBass> SharedSampleSets::bass()
{
    // A snapshot that does not open still spends the flag, so bass() then keeps returning null.
    std::call_once(bassOnce_, [this] {
        if (auto snapshot = RecordedBass::open(BackingResources::bassFolder(backing_)))
            bass_ = std::make_shared<const RecordedBass>(std::move(*snapshot));
    });
    return bass_;
}

} // namespace qv
