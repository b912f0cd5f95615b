#pragma once

#include "QuorvalenBacking/Brass/BrassColor.h"
#include "QuorvalenBacking/Brass/BrassNote.h"

#include <optional>
#include <set>

namespace qv {

/// Which brass sample folders a loaded set holds beyond the required trumpet and trombone.
struct BrassSampleFolders {
    bool trumpetSustain = false;
    bool tromboneSustain = false;
    std::set<BrassColor> colors{};
};

/// The sample instrument a note plays from: one of the four plain folders, or a colour.
struct BrassSampleSource {
    enum class Plain { trumpet, trombone, trumpetSustain, tromboneSustain };

    std::optional<BrassColor> color{};
    /// Meaningful only without a colour.
    Plain plain = Plain::trumpet;

    bool operator==(const BrassSampleSource&) const = default;
};

/// A note's sound: its source, whether the vibrato is recorded in it (the render then adds
/// none) and a level offset in dB.
struct BrassSampleChoice {
    BrassSampleSource source{};
    bool vibratoInSample = false;
    double gainOffset = 0;

    bool operator==(const BrassSampleChoice&) const = default;
};

/// The plain instrument of a note: sustained notes prefer the sustain folders, horns and tubas
/// their colours, and everything falls back to the trumpet or trombone samples.
BrassSampleSource brassInstrumentSource(const BrassNote& note, const BrassSampleFolders& folders);
/// The sound of a note: a loaded mute colour first, then a loaded vibrato colour for a
/// sustained vibrato trumpet or trombone, else the plain instrument.
BrassSampleChoice brassSampleChoice(const BrassNote& note, const BrassSampleFolders& folders);

} // namespace qv
