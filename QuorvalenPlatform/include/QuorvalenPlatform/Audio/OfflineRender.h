#pragma once

#include <vector>

namespace qv {

// The left and right channels of the selected output pair, rendered without a device.
struct OfflineRender {
    std::vector<float> left;
    std::vector<float> right;
};

} // namespace qv
