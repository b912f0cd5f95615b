#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The navigation marks of a score by measure. Every way in normalises: keys are at least
/// 1 and no stored mark is empty.
class ScoreMarks {
public:
    enum class Jump { daCapo, dalSegno, daCapoAlCoda, dalSegnoAlCoda, daCapoAlFine, dalSegnoAlFine };
    static constexpr std::array allJumps{Jump::daCapo,         Jump::dalSegno,     Jump::daCapoAlCoda,
                                         Jump::dalSegnoAlCoda, Jump::daCapoAlFine, Jump::dalSegnoAlFine};

    struct Mark {
        std::optional<std::string> rehearsal{};
        bool repeatStart = false;
        std::optional<std::int64_t> repeatEnd{};
        std::optional<std::vector<std::int64_t>> ending{};
        bool segno = false;
        bool coda = false;
        bool toCoda = false;
        bool fine = false;
        std::optional<Jump> jump{};

        /// Trimmed rehearsal text, repeat count 2…8, endings 1…8 unique and ascending.
        Mark normalized() const;
        bool isEmpty() const { return *this == Mark{}; }
        /// "1.2." for endings 1 and 2.
        std::optional<std::string> endingLabel() const;

        friend bool operator==(const Mark&, const Mark&) = default;
    };

    using ByMeasure = std::map<std::int64_t, Mark>;

    ScoreMarks() = default;
    explicit ScoreMarks(const ByMeasure& byMeasure) : byMeasure_(normalizeMarks(byMeasure)) {}

    static ByMeasure normalizeMarks(const ByMeasure& byMeasure);

    const ByMeasure& byMeasure() const { return byMeasure_; }
    bool isEmpty() const { return byMeasure_.empty(); }
    Mark mark(std::int64_t measure) const;
    /// Measures below 1 are ignored; an empty mark removes the measure's entry.
    void setMark(const Mark& mark, std::int64_t measure);
    /// Repeat ends, endings or jumps; rehearsal texts and signs alone do not count.
    bool hasNavigation() const;
    std::optional<std::string> rehearsalInForce(std::int64_t measure) const;
    /// The measures in played order by the marks, at most `limit` of them.
    std::vector<std::int64_t> playedMeasures(std::int64_t measureCount, std::size_t limit) const;

    friend bool operator==(const ScoreMarks&, const ScoreMarks&) = default;

private:
    ByMeasure byMeasure_;
};

std::string_view rawValue(ScoreMarks::Jump jump);
std::optional<ScoreMarks::Jump> jumpFromRaw(std::string_view raw);

nlohmann::json toJson(const ScoreMarks::Mark& mark);
ScoreMarks::Mark markFromJson(const nlohmann::json& value);
/// An array of {"measure", "mark"} in ascending measure order.
nlohmann::json toJson(const ScoreMarks& marks);
/// The first entry for a measure wins. Throws JsonReadError.
ScoreMarks scoreMarksFromJson(const nlohmann::json& value);

} // namespace qv
