#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/CompHit.h"
#include "QuorvalenBacking/Guitar/GuitarHit.h"

#include <array>
#include <optional>
#include <vector>

namespace qv {

/// The one-bar comping rhythms the arranger plays besides the schools: verse variants of the
/// styles, the jazz comping books with their pushes, the cha-cha figures, lead-ins, guitar
/// stabs and the tumbao bass bars. Every choice is keyed by bar number, chords and a salt.
/// [any thread]
namespace CompingPatterns {

/// The pair (or single) verse pattern of a style; none where the style has none.
std::optional<std::vector<std::vector<CompHit>>> styleVerseBars(const BackingStyle& style);
/// The bar's hits for its section: verses alternate the verse patterns, bridges go to half
/// notes, and a bar leading into a new section leaves its last beat free.
std::vector<CompHit> sectionCompHits(const std::vector<CompHit>& hits, const BackingStyle& style,
                                     SectionRole role, std::int64_t sectionBar, bool leadsOn);
/// Two half notes; none for the reggae, samba and disco families.
std::optional<std::vector<CompHit>> halfNoteBar(const BackingStyle& style);

struct JazzBar {
    std::vector<CompHit> hits{};
    /// The last hit anticipates the next bar's chord.
    bool pushed = false;
    /// The book's base plus its row; the next bar never repeats it.
    int pattern = 0;
};
/// A jazz comping bar from the plain, two-chord, phrase-end or brushes book; an analysis
/// without chords counts as none.
JazzBar jazzCompBar(const ArrangedBar& bar, const ArrangedBar& nextBar, const SongAnalysis::Bar& analysis,
                    const SongAnalysis::Bar& nextAnalysis, std::int64_t barIndex,
                    std::optional<int> previousPattern, bool brushes);

struct LeadInHit {
    double beat = 0;
    double length = 0;
    double velocity = 0;
    /// Sounds the following bar's chord.
    bool next = false;
};
std::array<LeadInHit, 2> leadInHits();
/// The voicing with its top note doubled an octave up, when that stays at or below MIDI 86.
std::vector<int> addTopOctave(std::vector<int> notes);
/// One bar of the phrase's two-bar cha-cha figure.
std::vector<CompHit> chaChaKeysBar(std::int64_t barIndex, const SongAnalysis::Bar& analysis);
/// A bar of short guitar stabs on the top strings.
std::vector<GuitarHit> topStabBar(std::int64_t barIndex);

struct TumbaoNote {
    double beat = 0;
    /// 0 the root, 7 the fifth, −1 the next chord's root.
    int note = 0;
    double length = 0;
    int velocity = 0;
};
const std::array<std::vector<TumbaoNote>, 4>& tumbaoBassBars();

} // namespace CompingPatterns

} // namespace qv
