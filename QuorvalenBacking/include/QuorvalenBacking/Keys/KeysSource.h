#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <memory>
#include <optional>

namespace qv {

/// A keys instrument as the keys renderer sees it: one note at a time.
class KeysSource {
public:
    virtual ~KeysSource() = default;

    /// The note held for `seconds`; null when the instrument cannot play it. Shared with the
    /// instrument's note cache: a renderer reads it in place rather than copying it per note.
    /// Two renders may call it at once. [any thread]
    virtual std::shared_ptr<const Stem> sharedNote(int midi, int velocity, double seconds,
                                                   double sampleRate) = 0;

    /// Starts a render, and ends one once its notes are placed: round robin starts again from
    /// each zone's first file, so that a render gets the same samples whatever was rendered
    /// before, and the notes and decoded files kept for the render are let go (songs of ever
    /// other lengths would keep adding notes up to the bound of every instrument, and a song
    /// that plays holds none). A voice without either has nothing to reset. [any thread]
    virtual void resetCounters() {}

    /// A copy of `sharedNote`; none when the instrument cannot play it. [any thread]
    std::optional<Stem> render(int midi, int velocity, double seconds, double sampleRate)
    {
        const auto note = sharedNote(midi, velocity, seconds, sampleRate);
        return note ? std::optional<Stem>(*note) : std::nullopt;
    }
};

} // namespace qv
