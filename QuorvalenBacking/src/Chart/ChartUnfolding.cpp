/*
 * Turns a written chart into the sequence of bars as they sound, following repeats, numbered
 * endings, jumps, coda and fine marks. unfold walks the whole chart or, when there is a form, the
 * section behind each form name in turn, and playOrder runs a fresh OrderWalk over each such
 * range. The walk yields indices into the written bars, which makePlayedBars then fills in with
 * meter, chords, drum settings and energy. A limit on the number of played bars bounds the work.
 */
#include "QuorvalenBacking/Chart/ChartUnfolding.h"

#include <algorithm>
#include <map>

namespace qv {

namespace {

/// For each bar with an ending, the largest ending number of the run of consecutive
/// ending bars that holds it: the ending played once a jump has been taken.
std::vector<std::int64_t> lastEndings(const std::vector<ChartBar>& bars)
{
    // Endings none, 1, 1, 2, none give 0, 2, 2, 2, 0.
    std::vector<std::int64_t> last(bars.size(), 0);
    std::size_t first = 0;
    while (first < bars.size()) {
        std::size_t end = first;
        std::int64_t largest = 0;
        while (end < bars.size() && bars[end].ending) {
            largest = std::max(largest, *bars[end].ending);
            ++end;
        }
        std::fill(last.begin() + static_cast<std::ptrdiff_t>(first),
                  last.begin() + static_cast<std::ptrdiff_t>(end), largest);
        // A bar without an ending leaves end equal to first, so the step of one keeps the loop
        // moving.
        first = std::max(end, first + 1);
    }
    return last;
}

// State of one walk over the bars in [start, end). pass_ picks the ending until a jump is taken,
// last_ picks it afterwards. run moves order_ out, so an instance serves a single run, and bars_
// is a reference, so the chart must outlive the walk.
class OrderWalk {
public:
    OrderWalk(const ChordChart& chart, std::int64_t start, std::int64_t end, std::int64_t limit)
        : bars_(chart.bars), last_(lastEndings(chart.bars)), start_(start), end_(end), limit_(limit)
    {
    }

    PlayOrder run()
    {
        std::int64_t f = start_;
        bool checkLimit = true;
        while (f < end_) {
            // Tested before a bar is added, so an order that fills the limit exactly and then
            // reaches end_ does not count as truncated.
            if (checkLimit && full()) {
                return {std::move(order_), true};
            }
            checkLimit = true;
            // A repeat start met in normal progress begins at pass 1. One reached by jumping back
            // must keep the raised pass, or ending 1 would be played again.
            if (bar(f).repeatStart && !afterRepeatJump_) {
                pass_ = 1;
            }
            afterRepeatJump_ = false;
            const auto chosen = chooseEnding(f);
            if (!chosen) {
                return {std::move(order_), false};
            }
            f = *chosen;
            order_.push_back(f);
            if (jump_) {
                // The fine bar is already in the order here, so it still sounds. Before a jump the
                // mark has no effect.
                if (bar(f).fine && jumpEndsAtFine(*jump_)) {
                    return {std::move(order_), false};
                }
                if (const auto coda = codaAfter(f)) {
                    if (full()) {
                        return {std::move(order_), true};
                    }
                    f = *coda;
                    // The limit has just been tested for the coda bar.
                    checkLimit = false;
                    continue;
                }
            }
            f = next(f);
        }
        return {std::move(order_), false};
    }

private:
    const ChartBar& bar(std::int64_t index) const { return bars_[static_cast<std::size_t>(index)]; }
    bool full() const { return static_cast<std::int64_t>(order_.size()) >= limit_; }

    std::int64_t wantedEnding(std::int64_t index) const
    {
        return jump_ ? last_[static_cast<std::size_t>(index)] : pass_;
    }

    /// The bar to play at f: f itself, or the first later bar of the ending wanted now.
    std::optional<std::int64_t> chooseEnding(std::int64_t f)
    {
        if (!bar(f).ending || *bar(f).ending == wantedEnding(f)) {
            return f;
        }
        // A bar with no ending also stops the search, so play resumes after the endings when none
        // of them matches.
        for (std::int64_t g = f + 1; g < end_; ++g) {
            // Skipping past a repeat start enters another repeat, whose endings count from 1
            // again.
            if (bar(g).repeatStart) {
                pass_ = 1;
            }
            if (!bar(g).ending || *bar(g).ending == wantedEnding(g)) {
                return g;
            }
        }
        return std::nullopt;
    }

    std::optional<std::int64_t> codaAfter(std::int64_t f) const
    {
        if (!bar(f).toCoda || !jumpLeadsToCoda(*jump_)) {
            return std::nullopt;
        }
        return firstWith(&ChartBar::coda);
    }

    // Searches only the walked range, so within a form section a mark elsewhere in the chart is
    // not found. Without a coda play goes on to the next bar, and without a segno the jump goes to
    // start_.
    std::optional<std::int64_t> firstWith(bool ChartBar::*mark) const
    {
        for (std::int64_t index = start_; index < end_; ++index) {
            if (bar(index).*mark) {
                return index;
            }
        }
        return std::nullopt;
    }

    std::int64_t next(std::int64_t f)
    {
        if (!jump_ && bar(f).repeatEnd) {
            // Counts the passes through this bar, starting at 1. With a repeat start on bar 0,
            // ending 1 and repeatEnd 2 on bar 2, and ending 2 on bar 3, the order is 0 1 2 0 1 3.
            std::int64_t& passed = repeats_.try_emplace(f, 1).first->second;
            if (passed < *bar(f).repeatEnd) {
                ++passed;
                pass_ = passed;
                afterRepeatJump_ = true;
                return repeatStartAtOrBefore(f);
            }
            // Starts the count afresh, so that the repeat runs in full if the walk comes back to
            // this bar.
            passed = 1;
            pass_ = 1;
        }
        // A bar with both a repeat end and a jump gets here only once its repeats are done.
        // Setting jump_ switches off later repeats and jumps.
        if (!jump_ && bar(f).jump) {
            jump_ = bar(f).jump;
            pass_ = 1;
            return jumpsToSegno(*jump_) ? firstWith(&ChartBar::segno).value_or(start_) : start_;
        }
        return f + 1;
    }

    std::int64_t repeatStartAtOrBefore(std::int64_t f) const
    {
        for (std::int64_t index = f; index >= start_; --index) {
            if (bar(index).repeatStart) {
                return index;
            }
        }
        return start_;
    }

    const std::vector<ChartBar>& bars_;
    std::vector<std::int64_t> last_;
    std::int64_t start_;
    std::int64_t end_;
    std::int64_t limit_;
    std::int64_t pass_ = 1;
    bool afterRepeatJump_ = false;
    std::optional<ChartJump> jump_{};
    std::map<std::int64_t, std::int64_t> repeats_{};
    std::vector<std::int64_t> order_{};
};

/// For each written bar, the bar that opens its section: the first bar or a labelled one.
std::vector<std::size_t> sectionOpeners(const std::vector<ChartBar>& bars)
{
    std::vector<std::size_t> openers(bars.size(), 0);
    for (std::size_t index = 1; index < bars.size(); ++index) {
        // Labels on bars 0 and 3 of five bars give 0, 0, 0, 3, 3.
        openers[index] = bars[index].section ? index : openers[index - 1];
    }
    return openers;
}

std::int64_t sectionEnd(const std::vector<ChartBar>& bars, std::size_t start)
{
    std::size_t end = start + 1;
    while (end < bars.size() && !bars[end].section) {
        ++end;
    }
    return static_cast<std::int64_t>(end);
}

} // namespace

PlayOrder playOrder(const ChordChart& chart, std::int64_t start, std::int64_t end, std::int64_t limit)
{
    return OrderWalk(chart, start, end, limit).run();
}

UnfoldedChart makePlayedBars(const ChordChart& chart, const std::vector<std::int64_t>& indices,
                             bool truncated)
{
    const std::vector<Meter> meters = chart.barMeters();
    const std::vector<std::size_t> openers = sectionOpeners(chart.bars);
    UnfoldedChart unfolded{{}, truncated};
    unfolded.bars.reserve(indices.size());
    std::optional<std::string> carried;
    for (const std::int64_t index : indices) {
        const auto at = static_cast<std::size_t>(index);
        const ChartBar& bar = chart.bars[at];
        std::vector<ChartChord> chords = bar.chords;
        // A bar that does not open with a chord holds the last one heard in played order, so after
        // a jump that is the chord of the bar jumped from. With nothing heard yet, the bar stays
        // as written.
        if ((chords.empty() || chords.front().beat != 0) && carried) {
            chords.insert(chords.begin(), ChartChord{0, *carried});
        }
        if (!chords.empty()) {
            carried = chords.back().symbol;
        }
        // Bars inside a section take the drum settings of its opening bar; their own drums are not
        // read.
        const ChartBar& opener = chart.bars[openers[at]];
        SectionDrums drums = opener.drums.value_or(SectionDrums{});
        // Must be read before drums is moved into the played bar. An unset energy follows from the
        // opener's label.
        const SectionEnergy energy = drums.energy.value_or(defaultEnergy(opener.section));
        unfolded.bars.push_back({index, meters[at], std::move(chords), bar.section, std::move(drums),
                                 openers[at] == at, bar.hit, bar.crash(), energy});
    }
    return unfolded;
}

UnfoldedChart unfold(const ChordChart& chart, std::int64_t limit)
{
    const auto barCount = static_cast<std::int64_t>(chart.bars.size());
    if (!chart.form || chart.form->empty()) {
        PlayOrder order = playOrder(chart, 0, barCount, limit);
        return makePlayedBars(chart, order.indices, order.truncated);
    }
    std::vector<std::int64_t> indices;
    bool truncated = false;
    // Each name starts a new walk, so repeat counts and jumps do not carry over, and a name listed
    // twice plays its section twice.
    for (const std::string& name : *chart.form) {
        // When several sections share a name, the first one is played.
        const auto found = std::find_if(chart.bars.begin(), chart.bars.end(), [&name](const ChartBar& bar) {
            return bar.section && sameSectionName(*bar.section, name);
        });
        if (found == chart.bars.end()) {
            continue;
        }
        const auto start = static_cast<std::size_t>(found - chart.bars.begin());
        const auto room = std::max<std::int64_t>(0, limit - static_cast<std::int64_t>(indices.size()));
        PlayOrder order =
            playOrder(chart, static_cast<std::int64_t>(start), sectionEnd(chart.bars, start), room);
        indices.insert(indices.end(), order.indices.begin(), order.indices.end());
        if (order.truncated || static_cast<std::int64_t>(indices.size()) >= limit) {
            truncated = true;
            break;
        }
    }
    return makePlayedBars(chart, indices, truncated);
}

} // namespace qv
