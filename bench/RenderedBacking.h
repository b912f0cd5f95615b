#pragma once

#include <filesystem>

namespace qv::bench {

/// Whether this build's backing instruments have been rendered (target backing-samples).
inline bool instrumentsRendered()
{
    return std::filesystem::exists(std::filesystem::path(QV_RENDERED_BACKING_DIR) / ".rendered");
}

} // namespace qv::bench
