/*
 * Maps jumps and bar hits to their names and back, and tells where a jump leads. The raw names are
 * what the JSON code stores, while jumpText gives the spelling used in typed charts. The arrays
 * are indexed by the enum's numeric value, so their order must follow the enumerators.
 */
#include "QuorvalenBacking/Chart/ChartMarks.h"

#include "RawValues.h"

namespace qv {

namespace {

constexpr std::array<std::string_view, 6> jumpNames{"daCapo",         "dalSegno",     "daCapoAlCoda",
                                                    "dalSegnoAlCoda", "daCapoAlFine", "dalSegnoAlFine"};
// These hold no spaces because the chart parser splits text at whitespace and matches a jump as
// one word.
constexpr std::array<std::string_view, 6> jumpTexts{"D.C.",        "D.S.",        "D.C.al.Coda",
                                                    "D.S.al.Coda", "D.C.al.Fine", "D.S.al.Fine"};
constexpr std::array<std::string_view, 2> hitNames{"fill", "stop"};

} // namespace

std::string_view rawValue(ChartJump jump)
{
    return jumpNames[static_cast<std::size_t>(jump)];
}

std::string_view rawValue(BarHit hit)
{
    return hitNames[static_cast<std::size_t>(hit)];
}

std::optional<ChartJump> chartJumpFromRaw(std::string_view raw)
{
    return fromRawValue(allChartJumps, raw);
}

std::optional<BarHit> barHitFromRaw(std::string_view raw)
{
    return fromRawValue(allBarHits, raw);
}

std::string_view jumpText(ChartJump jump)
{
    return jumpTexts[static_cast<std::size_t>(jump)];
}

bool jumpsToSegno(ChartJump jump)
{
    return jump == ChartJump::dalSegno || jump == ChartJump::dalSegnoAlCoda
           || jump == ChartJump::dalSegnoAlFine;
}

bool jumpEndsAtFine(ChartJump jump)
{
    return jump == ChartJump::daCapoAlFine || jump == ChartJump::dalSegnoAlFine;
}

// Plain daCapo and dalSegno give false both here and in jumpEndsAtFine, and no jump gives true in
// both.
bool jumpLeadsToCoda(ChartJump jump)
{
    return jump == ChartJump::daCapoAlCoda || jump == ChartJump::dalSegnoAlCoda;
}

} // namespace qv
