#pragma once

#include "MusicTheory/ChordSymbol.h"
#include "MusicTheory/Note.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace qv {

struct MusicScale;

/// A chord: a spelled root, a symbol for everything above it and an optional slash bass.
/// Spelling counts: a chord on C♯ differs from one on D♭, and C/E differs from C.
struct Chord {
    Note root;
    ChordSymbol symbol;
    std::optional<Note> bass;

    bool operator==(const Chord&) const = default;

    /// A chord name such as "Am7", "F♯m7♭5" or "C6/9/E"; none for any text that is not a complete
    /// chord name. Root and bass come out without octave. [any thread]
    static std::optional<Chord> parse(std::string_view text);

    /// The spelled chord tones, root first; the first spelling of a pitch class wins and tones
    /// that cannot be spelled are left out. The bass is never among them.
    std::vector<Note> notes() const;
    std::set<int> pitchClasses() const;
    /// 0 without a bass or with the root as bass; else the index of the first chord tone with the
    /// bass's pitch class; none when no chord tone has it.
    std::optional<int> inversion() const;
    /// Root position or first, second or third inversion.
    bool hasNamedInversion() const;

    /// The music scale on the root (without octave) in the symbol's primary mode. Defined with
    /// MusicScale.
    MusicScale primaryScale() const;
    /// One music scale on the root per compatible mode of the symbol, in order.
    std::vector<MusicScale> compatibleScales() const;
};

} // namespace qv

template <> struct std::hash<qv::Chord> {
    std::size_t operator()(const qv::Chord& chord) const noexcept;
};
