#pragma once

#include "Arrangement/ArrangerContext.h"

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Brass/BrassFormation.h"
#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Chart/SectionEnums.h"
#include "QuorvalenBacking/Comping/CompingRandom.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// Whether some section gives the instrument a soft or full part or a play choice of its own.
bool sectionsAsk(const std::vector<PlayedBar>& played, SectionInstrument instrument);

/// The formation a setting names, exact raw values only; `fallback` for any other text.
BrassFormation formationOr(const std::optional<std::string>& text, BrassFormation fallback);

/// Per bar of [first, end): the brass school its section names (else the song's; "auto"
/// gives none) and the formation its section names (else `defaultFormation`). Bars past the
/// played bars take the song's school and the default formation.
std::vector<BackingArrangement::BrassCombo> brassCombos(std::size_t first, std::size_t end,
                                                        const std::vector<PlayedBar>& played,
                                                        BrassFormation defaultFormation,
                                                        const BackingArrangement::Options& options);

/// The brass notes of the bars whose school and formation are the target's; notes before the
/// first bar count as bar 0's. Kept in their order.
std::vector<BrassNote> brassWithCombo(const std::vector<BrassNote>& notes,
                                      const std::vector<ArrangedBar>& bars, std::int64_t division,
                                      const std::vector<PlayedBar>& played,
                                      const BackingArrangement::Options& options,
                                      BrassFormation defaultFormation,
                                      const BackingArrangement::BrassCombo& target);

/// Whether the brass sounds at a tick: always before the first bar; with the song's brass on,
/// wherever the section does not silence it; with it off, only where the section asks for it.
bool brassPlaysAt(std::int64_t tick, const std::vector<ArrangedBar>& bars, std::int64_t division,
                  const std::vector<PlayedBar>& played, bool songBrass);

/// The song's brass switch: the sound's, else whether the style has brass.
bool songBrassOn(const BackingStyle& style, const BackingSound& sound);

/// What the brass writers hear of the band already written.
struct BrassPhaseBand {
    const std::vector<ChordEvent>& comping;
    const std::vector<GuitarStrum>& guitar;
    const std::vector<NoteEvent>& bass;
};

/// The song's brass: written once per distinct school and formation of its bars, by the
/// school's composer or the style's phrase book, each writing kept for its own bars, in tick
/// order and only where the brass plays. The phrase book draws from `random`. Empty when
/// neither the song nor any section wants brass.
std::vector<BrassNote> brassPart(const ArrangerContext& context, AccentGrid& accents, CompingRandom& random,
                                 const BrassPhaseBand& band);

/// Keys and guitar pushes meet the brass on its downbeats; unless a brass school writes over
/// the style's phrase book, brass roots that rub against the keys or guitar move up.
void fitBandToBrass(BackingArrangement& arrangement, const std::vector<ChordSegment>& segments,
                    const BackingSound& sound);

} // namespace qv
