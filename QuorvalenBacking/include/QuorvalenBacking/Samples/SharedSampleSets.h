#pragma once

#include "QuorvalenBacking/Samples/BackingResources.h"
#include "QuorvalenBacking/Samples/RecordedBass.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace qv {

/// The string, brass and percussion sample sets that every render shares: each is loaded from the
/// folder the first time it is asked for, and a failed load stays absent for the life of
/// the object, without trying the disk again. Its owner (the render service) keeps it as
/// long as renders may run. [any thread]
class SharedSampleSets {
public:
    explicit SharedSampleSets(std::filesystem::path backing);

    /// Null when the nine percussion folders do not all open.
    std::shared_ptr<LoadedPercussion> percussion();
    /// Null when the three sustained sections do not all open.
    std::shared_ptr<LoadedStrings> strings();
    /// Null when trumpet and trombone do not both open.
    std::shared_ptr<LoadedBrass> brass();
    /// The bass recordings beside the "Backing" folder (`BackingResources::bassFolder`);
    /// null when none of them reads.
    std::shared_ptr<const RecordedBass> bass();

private:
    std::filesystem::path backing_;
    std::once_flag percussionOnce_;
    std::shared_ptr<LoadedPercussion> percussion_;
    std::once_flag stringsOnce_;
    std::shared_ptr<LoadedStrings> strings_;
    std::once_flag brassOnce_;
    std::shared_ptr<LoadedBrass> brass_;
    std::once_flag bassOnce_;
    std::shared_ptr<const RecordedBass> bass_;
};

} // namespace qv
