#pragma once

#include "QuorvalenBacking/Samples/BackingResources.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace qv {

/// The string and percussion sample sets that every render shares: each is loaded from the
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

private:
    std::filesystem::path backing_;
    std::once_flag percussionOnce_;
    std::shared_ptr<LoadedPercussion> percussion_;
    std::once_flag stringsOnce_;
    std::shared_ptr<LoadedStrings> strings_;
};

} // namespace qv
