#pragma once

#include "QuorvalenBacking/Chart/Meter.h"
#include "QuorvalenBacking/Chart/SectionEnums.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"

#include <optional>
#include <utility>
#include <vector>

/// The grooves of other meters and feels, derived from a style's 4/4 take by moving, copying
/// and dropping its hits beat by beat: every derived hit keeps its force and its offset from
/// its beat, so the drummer's pushes and drags survive. Pure functions. [any thread]
namespace qv::GrooveDerivation {

/// Beats 1, 2 and 4 of each 4/4 bar.
DrumPerformance threeFour(const DrumPerformance& take);
/// Beats 1 to 3 of a bar, then beats 3 and 4 of the next.
DrumPerformance fiveFour(const DrumPerformance& take);
/// A whole bar, then beats 3 and 4 of the next; `meter` has six pulses (6/4 or 3/2).
DrumPerformance sixBeat(const DrumPerformance& take, const Meter& meter);
/// A whole bar, then beats 1, 2 and 4 of the next.
DrumPerformance sevenFour(const DrumPerformance& take, const Meter& meter);
/// The 4/4 bar without its last eighth.
DrumPerformance sevenEight(const DrumPerformance& take);
/// The same hits in bars of two beats.
DrumPerformance twoFour(const DrumPerformance& take);
/// The same hits counted in half notes.
DrumPerformance cutTime(const DrumPerformance& take);
/// Each beat warped so that the take's measured off-beat lands at `ratio` : 1; the take
/// unchanged when it has no off-beat.
DrumPerformance swung(const DrumPerformance& take, double ratio);
/// Triplet-swung 12/8; the flag tells whether the take already swung.
std::pair<DrumPerformance, bool> twelveEight(const DrumPerformance& take);
/// 12/8 regrouped in bars of two dotted quarters.
std::pair<DrumPerformance, bool> sixEight(const DrumPerformance& take);
/// The 3/4 take as it is when there is one, else the 3/4 of the 12/8.
DrumPerformance nineEight(const DrumPerformance& take, const DrumPerformance* threeFourTake);
/// The groove of a meter from the 4/4 take and the optional 3/4 take; none for a meter no
/// derivation serves (the arrangement then fails as unsupported).
std::optional<DrumPerformance> forMeter(const DrumPerformance& take, const DrumPerformance* threeFourTake,
                                        const Meter& meter);

/// The backbeat moved to beat 3: the kick on 3 and the snare on 2 go, the snare on 4 moves
/// a beat earlier. Expects 4 pulses of a quarter note.
DrumPerformance halfTime(const DrumPerformance& performance);
/// Every hit at half its tick, in half the bars (at least one).
DrumPerformance doubleTime(const DrumPerformance& performance);
/// The groove of a section's feel; a style that plays half time does so in normal sections.
DrumPerformance forFeel(const DrumPerformance& performance, DrumFeel feel, bool takeHalfTime);
/// For each song bar, the take bar it plays: fill bars where fills are wanted, the groove
/// bars cycling elsewhere.
std::vector<std::int64_t> barPlan(const DrumPerformance& take, const std::vector<bool>& fillWanted);

} // namespace qv::GrooveDerivation
