#include "QuorvalenModels/Draft/ScoreDraft.h"

#include "QuorvalenModels/Text/TextTrimming.h"

namespace qv {

template <typename Field> bool ScoreDraft::replace(Field ScoreContent::*field, const Field& value)
{
    if (score.*field == value) {
        return false;
    }
    recordHistory();
    score.*field = value;
    stamp();
    return true;
}

void ScoreDraft::rename(std::string_view title)
{
    std::string trimmed = trimmedWhitespace(title);
    if (trimmed.empty()) {
        return;
    }
    score.title = std::move(trimmed);
    stamp();
}

void ScoreDraft::setCredits(const ScoreCredits& credits)
{
    replace(&ScoreContent::credits, credits);
}

bool ScoreDraft::addScale(const ScaleChoice& choice)
{
    return editScales([&](ScalePalette& palette) { return palette.add(choice); });
}

bool ScoreDraft::removeScale(const ScaleChoice& choice)
{
    return editScales([&](ScalePalette& palette) { return palette.remove(choice); });
}

bool ScoreDraft::setActiveScale(const std::optional<ScaleChoice>& choice)
{
    return editScales([&](ScalePalette& palette) { return palette.activate(choice); });
}

bool ScoreDraft::setLyrics(const Lyrics& lyrics)
{
    // The lyrics sheet builds every line anew from its text: the same lines are no change.
    if (lyrics.sameLines(score.lyrics)) {
        return false;
    }
    return replace(&ScoreContent::lyrics, lyrics);
}

bool ScoreDraft::setGrid(const HarmonicGrid& grid)
{
    // A grid read back from its text carries fresh identifiers: the same chords at the same
    // places are no change.
    if (grid.sameChords(score.grid)) {
        return false;
    }
    return replace(&ScoreContent::grid, grid);
}

bool ScoreDraft::setSections(const ScoreSections& sections)
{
    return replace(&ScoreContent::sections, sections);
}

bool ScoreDraft::setMarks(const ScoreMarks& marks)
{
    return replace(&ScoreContent::marks, marks);
}

} // namespace qv
