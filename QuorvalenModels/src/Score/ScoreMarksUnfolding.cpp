/*
 * Unfolds written marks into the list of measures in the order they are played. Unfolder copies
 * the marks of the measures, then moves from measure to measure, each step choosing the next one
 * from the repeats, endings and jump found there. With repeatStart on 2 and a repeatEnd of 2 on 3,
 * four measures play as 1 2 3 2 3 4. An instance keeps its counters and moves its output away at
 * the end, so it serves a single run.
 */
#include "QuorvalenModels/Score/ScoreMarks.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

using Jump = ScoreMarks::Jump;

bool isAlFine(Jump jump)
{
    return jump == Jump::daCapoAlFine || jump == Jump::dalSegnoAlFine;
}

bool isAlCoda(Jump jump)
{
    return jump == Jump::daCapoAlCoda || jump == Jump::dalSegnoAlCoda;
}

bool isDaCapo(Jump jump)
{
    return jump == Jump::daCapo || jump == Jump::daCapoAlCoda || jump == Jump::daCapoAlFine;
}

bool holds(const std::vector<std::int64_t>& numbers, std::int64_t number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

/// Walks the marks of measures 1…count; one instance per unfolding.
class Unfolder {
public:
    Unfolder(const ScoreMarks& marks, std::int64_t count, std::size_t limit) : count_(count), limit_(limit)
    {
        marks_.reserve(static_cast<std::size_t>(count));
        for (std::int64_t m = 1; m <= count; ++m) {
            marks_.push_back(marks.mark(m));
        }
        groupHighest_.assign(marks_.size(), 0);
        // Neighbouring measures with endings form a group, and each gets the highest number in it.
        // With {1} on measure 5 and {2} on measure 6, both store 2. The call to back() needs
        // endings that are sorted and not empty, as normalized() leaves them.
        for (std::size_t start = 0; start < marks_.size();) {
            std::size_t end = start;
            std::int64_t highest = 0;
            while (end < marks_.size() && marks_[end].ending) {
                highest = std::max(highest, marks_[end].ending->back());
                ++end;
            }
            std::fill(groupHighest_.begin() + static_cast<std::ptrdiff_t>(start),
                      groupHighest_.begin() + static_cast<std::ptrdiff_t>(end), highest);
            // A measure without an ending makes an empty group, so the index has to be moved on by
            // hand.
            start = end == start ? start + 1 : end;
        }
    }

    std::vector<std::int64_t> run()
    {
        std::int64_t current = 1;
        // A step either adds one measure or skips forward by one, so the loop ends and the output
        // never exceeds the limit, even if a coda placed before its toCoda leads round in circles.
        while (current >= 1 && current <= count_ && output_.size() < limit_) {
            current = step(current);
        }
        return std::move(output_);
    }

private:
    const ScoreMarks::Mark& at(std::int64_t measure) const
    {
        return marks_[static_cast<std::size_t>(measure - 1)];
    }

    std::int64_t firstWith(bool ScoreMarks::Mark::*flag) const
    {
        for (std::int64_t m = 1; m <= count_; ++m) {
            if (at(m).*flag) {
                return m;
            }
        }
        return 0;
    }

    // Returns the next current measure, or 0 to stop.
    std::int64_t step(std::int64_t measure)
    {
        const ScoreMarks::Mark& mark = at(measure);
        // Clears the flag as it reads it. Without it, going back to a repeatStart would reset the
        // pass to 1 and the repeat would never play out.
        const bool wentBack = std::exchange(reachedByRepeat_, false);
        if (mark.repeatStart && !wentBack) {
            counters_[measure] = 1;
            pass_ = 1;
        }
        if (mark.ending) {
            // After a jump the repeats are not taken again, so only the ending for the group's
            // last pass is played.
            const std::int64_t wanted =
                jumpTaken_ ? groupHighest_[static_cast<std::size_t>(measure - 1)] : pass_;
            if (!holds(*mark.ending, wanted)) {
                return measure + 1;
            }
        }
        output_.push_back(measure);
        if (jumpTaken_) {
            // The fine and toCoda marks act after their measure has sounded, and only on the jump
            // kind that names them. Without a coda in the score, play simply goes on.
            if (mark.fine && isAlFine(*jumpTaken_)) {
                return 0;
            }
            if (mark.toCoda && isAlCoda(*jumpTaken_)) {
                if (const std::int64_t coda = firstWith(&ScoreMarks::Mark::coda)) {
                    return coda;
                }
            }
        }
        // The repeat comes before the jump, so a jump on the same measure waits until the repeat
        // is played out.
        if (mark.repeatEnd && !jumpTaken_) {
            if (const std::int64_t back = repeatBack(measure, *mark.repeatEnd)) {
                return back;
            }
        }
        if (mark.jump && !jumpTaken_) {
            // Never cleared, so a single jump is followed and later ones are ignored.
            jumpTaken_ = mark.jump;
            pass_ = 1;
            const std::int64_t segno = firstWith(&ScoreMarks::Mark::segno);
            // A dal segno without a segno in the score starts again from measure 1.
            return isDaCapo(*mark.jump) || segno == 0 ? 1 : segno;
        }
        return measure + 1;
    }

    // Goes back for another pass when the repeat is not played out; 0 when it is.
    std::int64_t repeatBack(std::int64_t measure, std::int64_t times)
    {
        // Goes back to the nearest repeatStart at or before this measure, or to measure 1 if there
        // is none.
        std::int64_t start = 1;
        for (std::int64_t m = measure; m >= 2; --m) {
            if (at(m).repeatStart) {
                start = m;
                break;
            }
        }
        // No counter means the first pass began without a repeatStart, so the next pass is 2. For
        // times = 3 the counter goes to 2, then 3, and the third arrival erases it, giving three
        // passes in all.
        const auto counter = counters_.find(start);
        std::int64_t next = 0;
        if (counter != counters_.end() && counter->second < times) {
            next = counter->second + 1;
        } else if (counter == counters_.end() && times >= 2) {
            next = 2;
        }
        if (next == 0) {
            counters_.erase(start);
            pass_ = 1;
            return 0;
        }
        counters_[start] = next;
        pass_ = next;
        reachedByRepeat_ = true;
        return start;
    }

    std::int64_t count_;
    std::size_t limit_;
    std::vector<ScoreMarks::Mark> marks_;
    std::vector<std::int64_t> groupHighest_;
    std::vector<std::int64_t> output_;
    // Pass under way for each open repeat, keyed by the measure it starts at.
    std::map<std::int64_t, std::int64_t> counters_;
    std::int64_t pass_ = 1;
    std::optional<Jump> jumpTaken_;
    bool reachedByRepeat_ = false;
};

} // namespace

std::vector<std::int64_t> ScoreMarks::playedMeasures(std::int64_t measureCount, std::size_t limit) const
{
    // Also keeps a negative count from becoming a huge size in the constructor's reserve.
    if (measureCount <= 0) {
        return {};
    }
    return Unfolder(*this, measureCount, limit).run();
}

} // namespace qv
