/*
 * Renders a short stretch of the backing from a given bar, long enough to cover the requested
 * seconds where the song allows it. Whole bars are rendered as one excerpt; if the song ends too
 * soon, a second excerpt from its first bar is appended group by group. `dropping` then trims
 * frames from the front of a finished head.
 */
#include "QuorvalenBacking/Render/HeadBacking.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Render/BackingMix.h"
#include "QuorvalenBacking/Render/BackingRender.h"

#include <algorithm>

namespace qv {

HeadBacking HeadBacking::render(const BackingArrangement& arrangement, std::int64_t fromBar,
                                const RenderSources& sources, double seconds, double sampleRate)
{
    const auto count = static_cast<std::int64_t>(arrangement.bars.size());
    const double spt = 60.0 / (static_cast<double>(arrangement.division) * arrangement.tempo);
    const auto startOf = [&](std::int64_t bar) {
        return static_cast<double>(arrangement.bars[static_cast<std::size_t>(bar)].start) * spt;
    };
    // A bar past the end becomes the last one. `u` stays negative for a negative bar, which also
    // rules out the wrap below.
    const std::int64_t u = std::min(fromBar, count - 1);
    const std::int64_t first = std::max<std::int64_t>(u, 0);
    // Takes at least one bar, then as many as are needed: 2 s bars and 5 seconds give three.
    std::int64_t end = first + 1;
    while (end < count && startOf(end) - startOf(first) < seconds)
        ++end;
    // No bar starts after the last one, so its end comes from `endTick`.
    const double length =
        (end == count ? static_cast<double>(arrangement.endTick) * spt : startOf(end)) - startOf(first);

    const auto renderExcerpt = [&](std::int64_t from, std::int64_t to, std::int64_t lead) {
        return BackingRenderer::render(ArrangedParts::ofExcerpt(arrangement, from, to, lead), sources,
                                       sampleRate, BackingMix::standard(), nullptr);
    };
    const PreparedBacking main = renderExcerpt(first, end, arrangement.division / 2);
    // The gains come from this excerpt alone, so the wrapped part is heard with them too.
    HeadBacking head{{}, main.gains, first};
    for (const StemView& group : main.firstLoop.groups)
        head.groups.push_back(group.copy());
    // Starting at bar 0 leaves nothing to wrap, as the excerpt already holds the whole song.
    if (end == count && length < seconds && u >= 1) {
        const double remaining = seconds - length;
        // Finds the fewest bars from the start that fill the rest, stopping before `first` so no
        // bar is rendered twice. With eight 2 s bars, `first` at 6 and 10 seconds wanted, 4 s are
        // there and 6 s remain, so `wrapEnd` is 3.
        std::int64_t wrapEnd = 1;
        if (u >= 2) {
            wrapEnd = first;
            for (std::int64_t m = 1; m < u; ++m) {
                if (startOf(m) - startOf(0) >= remaining) {
                    wrapEnd = m;
                    break;
                }
            }
        }
        const PreparedBacking wrap = renderExcerpt(0, wrapEnd, 0);
        for (std::size_t g = 0; g < head.groups.size() && g < wrap.firstLoop.groups.size(); ++g) {
            const Stem more = wrap.firstLoop.groups[g].copy();
            head.groups[g].left.insert(head.groups[g].left.end(), more.left.begin(), more.left.end());
            head.groups[g].right.insert(head.groups[g].right.end(), more.right.begin(), more.right.end());
        }
    }
    return head;
}

HeadBacking HeadBacking::dropping(std::int64_t n) const
{
    if (n <= 0)
        return *this;
    // Works on a copy; gains and first bar stay as they were.
    HeadBacking out = *this;
    for (Stem& stem : out.groups)
        stem = stem.slice(n, stem.frames());
    return out;
}

} // namespace qv
