#pragma once

#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Theory/ScaleChoice.h"

#include <MusicTheory/ChordSymbol.h>

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// What the Backing tab's neck shows while a song plays, and which notes the generated
// parts may use: a scale that fits the chord being played, or one that follows the
// song's key. Stored as text; anything unreadable reads as `chord`. [any thread]
struct BackingScaleRule {
    enum class Kind {
        chord,
        chordCompatible,
        chordArpeggio,
        chordPentatonic,
        chordPentatonicMinorOn7,
        chordBlues,
        chordBebop,
        chordCatalog,
        key,
        keyPentatonic,
        keyBlues,
        keyCatalog,
    };

    Kind kind = Kind::chord;
    // The library scale of the two catalogue kinds; empty otherwise.
    std::string scaleID{};

    bool operator==(const BackingScaleRule&) const = default;

    static BackingScaleRule fromStorage(std::string_view text);
    std::string storageString() const;
    bool followsKey() const;
    // The localisation key of the label (a format of one text for the catalogue kinds).
    std::string_view labelKey() const;
    std::string label() const;

    // What the rule gives for one chord of the chart (as written, "C7/E") and the song's key.
    struct Resolution {
        std::optional<ScaleChoice> scale{};
        // The neck and the generated parts keep to the chord's own tones.
        bool onlyChordTones = false;
        std::optional<std::string> scaleName{};

        bool operator==(const Resolution&) const = default;
    };
    Resolution resolve(const std::optional<std::string>& chord, const KeySignature& key) const;
};

// The chord families the chord-following rules tell apart.
enum class ChordFamily { major, minor, dominant, halfDiminished, diminished };

// The family of a parsed chord's symbol.
ChordFamily chordFamily(const ChordSymbol& symbol);

} // namespace qv
