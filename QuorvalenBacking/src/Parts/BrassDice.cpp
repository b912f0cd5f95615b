#include "QuorvalenBacking/Parts/BrassDice.h"

namespace qv {

std::uint64_t BrassDice::seed(const std::vector<std::string>& parts)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            hash = (hash ^ static_cast<unsigned char>('|')) * 0x100000001B3ULL;
        }
        for (const char c : parts[i]) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
        }
    }
    return hash;
}

} // namespace qv
