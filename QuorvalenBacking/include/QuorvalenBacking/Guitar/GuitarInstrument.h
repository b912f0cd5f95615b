#pragma once

namespace qv {

/// The guitar sample set as the part writers know it.
struct GuitarInstrument {
    /// Which samples a note is played from.
    enum class Kind {
        /// Ringing.
        tenue,
        /// Palm-muted.
        etouffee,
        /// Dead, percussive.
        morte,
    };
};

} // namespace qv
