/*
 * Chooses the scratch accents of a bar for disco and funk from six fixed sets per style. The
 * choice is keyed to the first bar of the phrase, so the bars of a phrase agree on a set, except
 * that the second half may move on to the next one.
 */
#include "QuorvalenBacking/Parts/ScratchAccents.h"

#include "QuorvalenBacking/Parts/StableRandom.h"

#include <algorithm>

namespace qv {

std::optional<std::array<ScratchAccents, 6>> scratchAccentSets(std::optional<StyleKind> style)
{
    if (style == StyleKind::disco) {
        return std::array<ScratchAccents, 6>{{{2, 6, 10, 14},
                                              {2, 5, 6, 10, 13, 14},
                                              {2, 6, 9, 10, 14},
                                              {2, 6, 10, 13, 14},
                                              {1, 2, 6, 10, 14},
                                              {2, 6, 7, 10, 14}}};
    }
    if (style == StyleKind::funk) {
        return std::array<ScratchAccents, 6>{{{0, 3, 6, 10, 13},
                                              {1, 4, 7, 10, 12, 15},
                                              {0, 3, 7, 9, 12, 14},
                                              {0, 3, 6, 8, 11, 14},
                                              {2, 4, 7, 10, 13},
                                              {0, 4, 6, 9, 12, 14}}};
    }
    return std::nullopt;
}

std::optional<ScratchAccents> styleScratchAccents(std::optional<StyleKind> style, std::int64_t bar,
                                                  const std::optional<SongAnalysis::Bar>& analysis)
{
    const auto sets = scratchAccentSets(style);
    if (!sets) {
        return std::nullopt;
    }
    // Without an analysis the remainder keeps the sign of the bar, as the phrase count does.
    const std::int64_t phraseBar = analysis ? analysis->phraseBar : bar % 4;
    const std::int64_t phraseLength = analysis ? std::max<std::int64_t>(analysis->phraseLength, 1) : 4;
    const std::int64_t phraseStart = bar - phraseBar;
    // stableRandom() stays below 1, so the product stays below 6: a draw of 0.5 gives index 3.
    auto index = static_cast<std::int64_t>(6 * stableRandom({phraseStart, 91})) % 6;
    // For a phrase of 4 the second half starts at (4 + 1) / 2 = 2. Key 92 makes this draw separate
    // from the one above, and since it also uses phraseStart, the later bars switch together.
    // Index 5 wraps to 0.
    if (phraseBar >= (phraseLength + 1) / 2 && stableRandom({phraseStart, 92}) < 0.4) {
        index = (index + 1) % 6;
    }
    ScratchAccents accents = (*sets)[static_cast<std::size_t>(index)];
    if (analysis && phraseBar == analysis->phraseLength - 1) {
        accents.insert(15);
    }
    return accents;
}

} // namespace qv
