#pragma once

#include <filesystem>

namespace qv::bench {

/// Whether the build has rendered the backing instruments the sampled benchmarks play.
inline bool instrumentsRendered()
{
    return std::filesystem::exists(std::filesystem::path(QV_RENDERED_BACKING_DIR) / ".rendered");
}

} // namespace qv::bench
