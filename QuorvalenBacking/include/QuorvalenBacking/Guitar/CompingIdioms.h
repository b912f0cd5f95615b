#pragma once

#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/CompHit.h"
#include "QuorvalenBacking/Guitar/GuitarHit.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// Bossa nova bass, keys and guitar bars, the samba and cha-cha guitar bars, the blues shuffle
/// guitar cells, and the test for a dominant-chord blues, shared by the arranger and the part writers. [any
/// thread]
namespace CompingIdioms {

struct BossaBassNote {
    double beat = 0;
    /// Semitones above the chord root: 0, 7 or 12.
    int interval = 0;
    double length = 0;
    int velocity = 0;
};
const std::array<std::vector<BossaBassNote>, 5>& bossaBassBars();

struct BossaKeys {
    std::vector<CompHit> hits{};
    /// The pattern played, −1 for a resting bar; passed back as `previous` for the next bar.
    int pick = -1;
};
/// A bossa keys bar that never repeats the previous pattern (unless `first`), rests at some
/// phrase ends, and with `anticipate` pushes the next chord on beat 3½.
BossaKeys bossaKeysBar(std::int64_t bar, const std::optional<SongAnalysis::Bar>& analysis, int previous,
                       bool first, bool anticipate);
/// One bar of the phrase's two-bar bossa guitar figure.
std::vector<GuitarHit> bossaGuitarBar(std::int64_t bar, const std::optional<SongAnalysis::Bar>& analysis,
                                      bool anticipate);
const std::array<std::vector<GuitarHit>, 2>& bluesShuffleBars();
/// A cha-cha bar: a stroke on each beat and the "cha-cha" pair on four and its and, the
/// second bar of a pair sometimes leaving beat two for its and.
std::vector<GuitarHit> chaChaGuitarBar(std::int64_t bar, const std::optional<SongAnalysis::Bar>& analysis);

/// A 4/4 bar of dominant-blues chords, each lasting two beats or more.
bool isBluesBar(const ArrangedBar& bar);
/// At least 60 % of the 4/4 bars are blues bars.
bool isBluesSong(const std::vector<ArrangedBar>& bars);
/// The symbol before its slash bass.
std::string chordWithoutBass(const std::string& symbol);

} // namespace CompingIdioms

} // namespace qv
