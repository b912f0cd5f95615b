/*
 * Holds the marks of a score by measure number and keeps them in normal form. Both setMark and
 * normalizeMarks pass marks through normalized(), then leave out those that end up empty or sit
 * below measure 1. The lookups rely on the map being ordered by measure, and the jump names at the
 * end convert in both directions for storage.
 */
#include "QuorvalenModels/Score/ScoreMarks.h"

#include "QuorvalenModels/Text/TextTrimming.h"

#include <algorithm>
#include <set>

namespace qv {

// Works on a copy, trimming first so that a rehearsal text of blanks alone counts as none.
ScoreMarks::Mark ScoreMarks::Mark::normalized() const
{
    Mark copy = *this;
    if (copy.rehearsal) {
        copy.rehearsal = trimmedWhitespace(*copy.rehearsal);
        if (copy.rehearsal->empty()) {
            copy.rehearsal.reset();
        }
    }
    if (copy.repeatEnd) {
        // A count below 2 would repeat nothing and is dropped; larger ones are capped, so 1
        // becomes none and 12 becomes 8.
        copy.repeatEnd =
            *copy.repeatEnd < 2 ? std::nullopt : std::optional(std::min<std::int64_t>(*copy.repeatEnd, 8));
    }
    if (copy.ending) {
        // The set sorts and removes duplicates: {3, 1, 3, 9} becomes {1, 3}. If no number
        // survives, the ending is removed, so a normalized ending is never an empty list.
        std::set<std::int64_t> numbers;
        for (std::int64_t number : *copy.ending) {
            if (number >= 1 && number <= 8) {
                numbers.insert(number);
            }
        }
        copy.ending =
            numbers.empty() ? std::nullopt : std::optional(std::vector(numbers.begin(), numbers.end()));
    }
    return copy;
}

// Joins the numbers with a full stop after each, so {1, 2} gives "1.2.".
std::optional<std::string> ScoreMarks::Mark::endingLabel() const
{
    if (!ending) {
        return std::nullopt;
    }
    std::string label;
    for (std::int64_t number : *ending) {
        label += std::to_string(number) + ".";
    }
    return label;
}

ScoreMarks::ByMeasure ScoreMarks::normalizeMarks(const ByMeasure& byMeasure)
{
    ByMeasure result;
    for (const auto& [measure, mark] : byMeasure) {
        Mark normalized = mark.normalized();
        if (measure >= 1 && !normalized.isEmpty()) {
            result.emplace(measure, std::move(normalized));
        }
    }
    return result;
}

ScoreMarks::Mark ScoreMarks::mark(std::int64_t measure) const
{
    const auto found = byMeasure_.find(measure);
    return found == byMeasure_.end() ? Mark{} : found->second;
}

// Replaces the whole mark of the measure; storing an empty one erases the entry.
void ScoreMarks::setMark(const Mark& mark, std::int64_t measure)
{
    if (measure < 1) {
        return;
    }
    Mark normalized = mark.normalized();
    if (normalized.isEmpty()) {
        byMeasure_.erase(measure);
    } else {
        byMeasure_[measure] = std::move(normalized);
    }
}

bool ScoreMarks::hasNavigation() const
{
    return std::any_of(byMeasure_.begin(), byMeasure_.end(), [](const auto& entry) {
        return entry.second.repeatEnd || entry.second.ending || entry.second.jump;
    });
}

std::optional<std::string> ScoreMarks::rehearsalInForce(std::int64_t measure) const
{
    std::optional<std::string> text;
    // The last text at or before the measure wins. With "A" at 1 and "B" at 9, measure 8 gives "A"
    // and measure 9 gives "B".
    for (auto it = byMeasure_.begin(); it != byMeasure_.end() && it->first <= measure; ++it) {
        if (it->second.rehearsal) {
            text = it->second.rehearsal;
        }
    }
    return text;
}

std::string_view rawValue(ScoreMarks::Jump jump)
{
    // Indexed by the enumerator's value, so the order must follow the enum. The names are also
    // written to JSON, and changing one makes jumpFromRaw reject stored data.
    static constexpr std::string_view names[] = {"daCapo",         "dalSegno",     "daCapoAlCoda",
                                                 "dalSegnoAlCoda", "daCapoAlFine", "dalSegnoAlFine"};
    return names[static_cast<int>(jump)];
}

std::optional<ScoreMarks::Jump> jumpFromRaw(std::string_view raw)
{
    for (ScoreMarks::Jump jump : ScoreMarks::allJumps) {
        if (rawValue(jump) == raw) {
            return jump;
        }
    }
    return std::nullopt;
}

} // namespace qv
