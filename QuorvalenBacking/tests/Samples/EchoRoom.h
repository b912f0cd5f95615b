#pragma once

#include "QuorvalenBacking/Samples/RoomSource.h"

#include <atomic>

namespace qv::test {

/// A room that adds one echo 100 frames later at wet percent, so sends can be read back.
class EchoRoom final : public RoomSource {
public:
    Stem apply(Stem stem, RoomKind, double, float wet) const override
    {
        ++calls;
        const Stem dry = stem;
        Stem echo = Stem::silence(stem.frames());
        echo.addAt(dry, 100, wet / 100.0f);
        stem.addAt(echo, 0, 1.0f);
        return stem;
    }
    mutable std::atomic<int> calls{0};
};

} // namespace qv::test
