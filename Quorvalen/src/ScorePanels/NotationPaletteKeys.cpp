/*
 * Answers what the palette shows and computes what its keys would do, without ever changing
 * `marks_`. The state queries read the first or last measure, or walk the range, depending on the
 * kind of mark. The actions go through change(), which edits a copy between two measures and
 * returns it. A query and its action must use the same measure, or a key would show one mark and
 * alter another.
 */
#include "ScorePanels/NotationPaletteKeys.h"

namespace qv {

const std::vector<std::vector<std::int64_t>>& NotationPaletteKeys::endings()
{
    // Built on the first call and shared from then on. The last entry is a single ending for
    // passes 1 and 2, not two endings.
    static const std::vector<std::vector<std::int64_t>> offered{{1}, {2}, {3}, {1, 2}};
    return offered;
}

std::string NotationPaletteKeys::rawValue(Rubric rubric)
{
    switch (rubric) {
    case Rubric::repeats:
        return "repeats";
    case Rubric::endings:
        return "endings";
    case Rubric::jumps:
        return "jumps";
    case Rubric::rehearsal:
        return "rehearsal";
    }
    return {};
}

// Looks where the rubric's keys write, so with measures 3 to 6 selected a repeat end in measure 4
// does not count, though an ending there does. showsClear() would be true in both cases.
bool NotationPaletteKeys::carries(Rubric rubric) const
{
    const auto first = marks_.mark(measures_.lower);
    const auto last = marks_.mark(measures_.upper);
    switch (rubric) {
    case Rubric::repeats:
        return first.repeatStart || last.repeatEnd.has_value();
    case Rubric::endings:
        for (std::int64_t m = measures_.lower; m <= measures_.upper; ++m)
            if (marks_.mark(m).ending)
                return true;
        return false;
    case Rubric::jumps:
        return first.segno || first.coda || last.toCoda || last.fine || last.jump.has_value();
    case Rubric::rehearsal:
        return first.rehearsal.has_value();
    }
    return false;
}

bool NotationPaletteKeys::repeatStartSelected() const
{
    return marks_.mark(measures_.lower).repeatStart;
}

bool NotationPaletteKeys::repeatEndSelected(std::int64_t count) const
{
    // An empty optional equals no count, so a measure without a repeat end selects none of the
    // keys.
    return marks_.mark(measures_.upper).repeatEnd == count;
}

bool NotationPaletteKeys::endingSelected(const std::vector<std::int64_t>& ending) const
{
    // The first measure speaks for the range, and the whole list must match: a stored {1, 2}
    // selects neither the key for {1} nor the one for {2}.
    return marks_.mark(measures_.lower).ending == ending;
}

bool NotationPaletteKeys::segnoSelected() const
{
    return marks_.mark(measures_.lower).segno;
}

bool NotationPaletteKeys::codaSelected() const
{
    return marks_.mark(measures_.lower).coda;
}

bool NotationPaletteKeys::toCodaSelected() const
{
    return marks_.mark(measures_.upper).toCoda;
}

bool NotationPaletteKeys::fineSelected() const
{
    return marks_.mark(measures_.upper).fine;
}

bool NotationPaletteKeys::rehearsalSelected(const std::string& label) const
{
    return marks_.mark(measures_.lower).rehearsal == label;
}

bool NotationPaletteKeys::showsClear() const
{
    for (std::int64_t m = measures_.lower; m <= measures_.upper; ++m)
        if (!marks_.mark(m).isEmpty())
            return true;
    return false;
}

// Applies `change` to the measures `from` to `to`, both included. As a private template used just
// in this source file, it can be defined here instead of in the header.
template <typename Change>
std::optional<ScoreMarks> NotationPaletteKeys::change(std::int64_t from, std::int64_t to, Change change) const
{
    ScoreMarks copy = marks_;
    for (std::int64_t m = from; m <= to; ++m) {
        // This is a copy of the mark, so an edit is lost unless setMark() writes it back.
        ScoreMarks::Mark mark = copy.mark(m);
        change(mark);
        copy.setMark(mark, m);
    }
    return copy == marks_ ? std::nullopt : std::optional(copy);
}

std::optional<ScoreMarks> NotationPaletteKeys::flipRepeatStart() const
{
    return change(measures_.lower, measures_.lower, [](auto& mark) { mark.repeatStart = !mark.repeatStart; });
}

std::optional<ScoreMarks> NotationPaletteKeys::pressRepeatEnd(std::int64_t count) const
{
    // Read before the edit: with 2 stored, pressing 3 replaces it by 3, and pressing the stored
    // count removes the repeat end.
    const bool selected = repeatEndSelected(count);
    return change(measures_.upper, measures_.upper,
                  [&](auto& mark) { mark.repeatEnd = selected ? std::nullopt : std::optional(count); });
}

std::optional<ScoreMarks> NotationPaletteKeys::pressEnding(const std::vector<std::int64_t>& ending) const
{
    // Decided once from the first measure, so the whole range ends up alike. With {1} in measure 5
    // and {2} in measure 6, pressing {1} clears both, and pressing {2} sets both to {2}.
    const bool selected = endingSelected(ending);
    return change(measures_.lower, measures_.upper,
                  [&](auto& mark) { mark.ending = selected ? std::nullopt : std::optional(ending); });
}

std::optional<ScoreMarks> NotationPaletteKeys::flipSegno() const
{
    return change(measures_.lower, measures_.lower, [](auto& mark) { mark.segno = !mark.segno; });
}

std::optional<ScoreMarks> NotationPaletteKeys::flipCoda() const
{
    return change(measures_.lower, measures_.lower, [](auto& mark) { mark.coda = !mark.coda; });
}

std::optional<ScoreMarks> NotationPaletteKeys::flipToCoda() const
{
    return change(measures_.upper, measures_.upper, [](auto& mark) { mark.toCoda = !mark.toCoda; });
}

std::optional<ScoreMarks> NotationPaletteKeys::flipFine() const
{
    return change(measures_.upper, measures_.upper, [](auto& mark) { mark.fine = !mark.fine; });
}

std::optional<ScoreMarks> NotationPaletteKeys::setJump(const std::optional<ScoreMarks::Jump>& jump) const
{
    // Unlike the flips and presses this does not toggle: the given jump is stored as it is, and an
    // empty one removes the jump.
    return change(measures_.upper, measures_.upper, [&](auto& mark) { mark.jump = jump; });
}

std::optional<ScoreMarks> NotationPaletteKeys::pressRehearsal(const std::string& label) const
{
    const bool selected = rehearsalSelected(label);
    return change(measures_.lower, measures_.lower,
                  [&](auto& mark) { mark.rehearsal = selected ? std::nullopt : std::optional(label); });
}

std::optional<ScoreMarks> NotationPaletteKeys::clear() const
{
    // Resets whole marks, including those on inner measures that other keys than the endings do
    // not reach.
    return change(measures_.lower, measures_.upper, [](auto& mark) { mark = ScoreMarks::Mark{}; });
}

QString NotationPaletteKeys::endingLabel(const std::vector<std::int64_t>& ending)
{
    QString label;
    for (std::int64_t number : ending)
        label += QString::number(number) + QLatin1Char('.');
    return label;
}

} // namespace qv
