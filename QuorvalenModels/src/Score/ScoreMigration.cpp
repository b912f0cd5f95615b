/*
 * Turns a score's sections into equivalent marks. Each section found in the score gives a
 * rehearsal text on its first measure, and one with several passes adds repeat signs and endings.
 * The migrated copy gets these marks and loses its sections, so a second migration does nothing.
 */
#include "QuorvalenModels/Score/Score.h"

#include <algorithm>

namespace qv {

namespace {

// Reads, changes and stores the mark, keeping what earlier steps put on the same measure, such as
// rehearsal and repeatStart.
template <typename Change> void changeMark(ScoreMarks& marks, std::int64_t measure, Change change)
{
    ScoreMarks::Mark mark = marks.mark(measure);
    change(mark);
    marks.setMark(mark, measure);
}

} // namespace

ScoreMarks Score::marksFromSections(std::int64_t measureCount,
                                    const std::vector<ScoreSections::Section>& sections)
{
    const ScoreSections lookup(sections);
    ScoreMarks marks;
    for (const ScoreSections::Section& section : sections) {
        const auto range = lookup.measureRange(section.label, measureCount);
        if (!range) {
            continue;
        }
        changeMark(marks, range->first, [&](auto& mark) { mark.rehearsal = section.label; });
        if (section.passes < 2) {
            continue;
        }
        changeMark(marks, range->first, [](auto& mark) { mark.repeatStart = true; });
        const auto endings = lookup.endingsInSection(section.label, measureCount);
        if (endings.empty()) {
            changeMark(marks, range->last, [&](auto& mark) { mark.repeatEnd = section.passes; });
            continue;
        }
        for (std::size_t i = 0; i < endings.size(); ++i) {
            for (std::int64_t m = endings[i].first; m <= endings[i].last; ++m) {
                changeMark(marks, m, [&](auto& mark) { mark.ending = endings[i].passes; });
            }
            // The last ending gets no repeatEnd, since play goes on after it. With endings on
            // measures 7 and 8, only 7 sends play back.
            if (i + 1 < endings.size()) {
                changeMark(marks, endings[i].last, [&](auto& mark) { mark.repeatEnd = section.passes; });
            }
        }
    }
    return marks;
}

std::optional<Score> Score::migratedSectionsToMarks() const
{
    if (sections.sections().empty() || !marks.isEmpty()) {
        return std::nullopt;
    }
    Score migrated = *this;
    // Counts at least one measure, so that an empty score still offers a range to look sections up
    // in.
    migrated.marks = marksFromSections(std::max<std::int64_t>(measureCount(), 1), sections.sections());
    migrated.sections = ScoreSections();
    return migrated;
}

} // namespace qv
