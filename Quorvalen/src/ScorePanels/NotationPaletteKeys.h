#pragma once

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Score/ScoreMarks.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// What the keys of the notation palette show and do to the marks of a selected range of
// measures: starts, signs and rehearsal labels go to the first measure, ends, texts and
// jumps to the last, endings and clearing to every measure. Every action works on a copy
// and gives it back only when it differs. [main thread]
class NotationPaletteKeys {
public:
    enum class Rubric { repeats, endings, jumps, rehearsal };
    static constexpr std::array allRubrics{Rubric::repeats, Rubric::endings, Rubric::jumps,
                                           Rubric::rehearsal};
    static constexpr std::array repeatCounts{std::int64_t{2}, std::int64_t{3}, std::int64_t{4}};
    static const std::vector<std::vector<std::int64_t>>& endings();

    NotationPaletteKeys(ScoreMarks marks, MeasureRange measures)
        : marks_(std::move(marks)), measures_(measures)
    {
    }

    static std::string rawValue(Rubric rubric);
    // The selection carries a mark of the rubric's kind.
    bool carries(Rubric rubric) const;

    // Selected states of the keys.
    bool repeatStartSelected() const;
    bool repeatEndSelected(std::int64_t count) const;
    bool endingSelected(const std::vector<std::int64_t>& ending) const;
    bool segnoSelected() const;
    bool codaSelected() const;
    bool toCodaSelected() const;
    bool fineSelected() const;
    bool rehearsalSelected(const std::string& label) const;
    // The jump stored at the last measure, which the jump menu shows.
    std::optional<ScoreMarks::Jump> jump() const { return marks_.mark(measures_.upper).jump; }
    // Some measure of the range has a mark.
    bool showsClear() const;

    // Key actions: the new marks, or none when they would not change.
    std::optional<ScoreMarks> flipRepeatStart() const;
    std::optional<ScoreMarks> pressRepeatEnd(std::int64_t count) const;
    std::optional<ScoreMarks> pressEnding(const std::vector<std::int64_t>& ending) const;
    std::optional<ScoreMarks> flipSegno() const;
    std::optional<ScoreMarks> flipCoda() const;
    std::optional<ScoreMarks> flipToCoda() const;
    std::optional<ScoreMarks> flipFine() const;
    std::optional<ScoreMarks> setJump(const std::optional<ScoreMarks::Jump>& jump) const;
    std::optional<ScoreMarks> pressRehearsal(const std::string& label) const;
    std::optional<ScoreMarks> clear() const;

    // The ending label of a key: "1.", "1.2.".
    static QString endingLabel(const std::vector<std::int64_t>& ending);

private:
    template <typename Change>
    std::optional<ScoreMarks> change(std::int64_t from, std::int64_t to, Change change) const;

    ScoreMarks marks_;
    MeasureRange measures_;
};

} // namespace qv
