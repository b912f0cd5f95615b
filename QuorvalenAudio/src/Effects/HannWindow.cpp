#include "HannWindow.h"

#include <cmath>

namespace qv {

const std::array<float, 1024>& hannWindow() noexcept
{
    static const std::array<float, 1024> table = [] {
        std::array<float, 1024> w{};
        for (std::size_t i = 0; i < w.size(); ++i) {
            w[i] = (1.0f - std::cos(6.283185f * static_cast<float>(i) / 1023.0f)) * 0.5f;
        }
        return w;
    }();
    return table;
}

} // namespace qv
