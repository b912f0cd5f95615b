#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <optional>

namespace qv {

/// A keys instrument as the keys renderer sees it: one note at a time.
class KeysSource {
public:
    virtual ~KeysSource() = default;

    /// The note held for `seconds`; none when the instrument cannot play it. Two renders may
    /// call it at once. [any thread]
    virtual std::optional<Stem> render(int midi, int velocity, double seconds, double sampleRate) = 0;
};

} // namespace qv
