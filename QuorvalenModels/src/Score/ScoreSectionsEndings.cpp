/*
 * Lays out a section's endings, the measures that differ between passes, back to back against the
 * section's last measure. setEndings() turns a pattern into one set of passes per ending and gives
 * each set a length. setEndingLength() changes one length through it and undoes the change if the
 * result differs from the request.
 */
#include "QuorvalenModels/Score/ScoreSections.h"

#include <algorithm>
#include <numeric>

namespace qv {

namespace {

// For three passes, each gives {1}, {2}, {3}, while lastDiffers gives {1, 2}, {3}. The latter
// needs at least two passes, which setEndings() checks beforehand.
std::vector<std::vector<std::int64_t>> passSets(ScoreSections::EndingPattern pattern, std::int64_t passes)
{
    std::vector<std::vector<std::int64_t>> sets;
    if (pattern == ScoreSections::EndingPattern::each) {
        for (std::int64_t p = 1; p <= passes; ++p) {
            sets.push_back({p});
        }
        return sets;
    }
    std::vector<std::int64_t> leading(static_cast<std::size_t>(passes - 1));
    std::iota(leading.begin(), leading.end(), 1);
    sets.push_back(std::move(leading));
    sets.push_back({passes});
    return sets;
}

} // namespace

// No pattern, fewer than two passes or no valid span removes the endings. Lengths are used if
// there is one per ending; otherwise stored lengths are reused by position, with 1 as the default.
void ScoreSections::setEndings(std::optional<EndingPattern> pattern, const std::string& label,
                               std::int64_t measureCount, std::optional<std::vector<std::int64_t>> lengths)
{
    Section* found = mutableSection(label);
    if (found == nullptr) {
        return;
    }
    const auto range = measureRange(label, measureCount);
    if (!pattern || found->passes < 2 || !range) {
        found->endings.reset();
        normalize();
        return;
    }
    const auto sets = passSets(*pattern, found->passes);
    std::vector<std::int64_t> sizes;
    if (lengths && lengths->size() == sets.size()) {
        for (std::int64_t length : *lengths) {
            sizes.push_back(std::max<std::int64_t>(length, 1));
        }
    } else {
        for (std::size_t i = 0; i < sets.size(); ++i) {
            const bool stored = found->endings && i < found->endings->size();
            sizes.push_back(stored ? (*found->endings)[i].length() : 1);
        }
    }
    const std::int64_t available = range->last - range->first + 1;
    // At least one measure must remain ahead of the endings, so lengths that would fill the
    // section fall back to 1 each.
    if (std::accumulate(sizes.begin(), sizes.end(), std::int64_t{0}) >= available) {
        std::fill(sizes.begin(), sizes.end(), 1);
    }
    // Even single-measure endings would leave nothing before them, so the stored endings stay as
    // they are.
    if (static_cast<std::int64_t>(sets.size()) >= available) {
        return;
    }
    // In a section 1 to 8, lengths 2 and 3 start at 8 - 5 + 1 = 4, giving 4 to 5 and 6 to 8.
    std::int64_t start = range->last - std::accumulate(sizes.begin(), sizes.end(), std::int64_t{0}) + 1;
    std::vector<Ending> endings;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        endings.push_back({start, start + sizes[i] - 1, sets[i]});
        start += sizes[i];
    }
    found->endings = std::move(endings);
    normalize();
}

void ScoreSections::setEndingLength(std::int64_t length, std::size_t index, const std::string& label,
                                    std::int64_t measureCount)
{
    const auto pattern = endingPattern(label);
    std::vector<std::int64_t> lengths;
    for (const Ending& ending : endingsInSection(label, measureCount)) {
        lengths.push_back(ending.length());
    }
    if (!pattern || index >= lengths.size()) {
        return;
    }
    lengths[index] = std::max<std::int64_t>(length, 1);
    const ScoreSections before = *this;
    setEndings(pattern, label, measureCount, lengths);
    std::vector<std::int64_t> after;
    for (const Ending& ending : endingsInSection(label, measureCount)) {
        after.push_back(ending.length());
    }
    // setEndings() may have fallen back to other lengths. In a four-measure section, asking for 3
    // beside an ending of 1 yields 1 and 1, so the whole object is restored.
    if (after != lengths) {
        *this = before;
    }
}

} // namespace qv
