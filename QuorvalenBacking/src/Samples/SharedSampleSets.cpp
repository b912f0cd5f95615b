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

} // namespace qv
