/*
 * Maps inline lyric fields to lines of a measure and decides when typed text is written back.
 * LyricSlots works on measure and row without keeping state; LyricFieldState holds the text and
 * the flags that settle whether the score or the typing wins.
 */
#include "ScoreEditor/LyricSlots.h"

#include "ScoreExport/PrintedLyrics.h"

#include "QuorvalenModels/Score/Score.h"

#include <algorithm>

namespace qv {

namespace LyricSlots {

// With lastMeasure 4, measure 3 row 1 leads to measure 4 row 0, then row 1, then none.
std::optional<LyricSlot> next(LyricSlot slot, std::int64_t lastMeasure)
{
    if (slot.row == 0)
        return LyricSlot{slot.measure, 1};
    if (slot.measure < lastMeasure)
        return LyricSlot{slot.measure + 1, 0};
    return std::nullopt;
}

std::string stored(const Lyrics& lyrics, LyricSlot slot)
{
    const auto lines = lyrics.linesInMeasure(slot.measure);
    if (slot.row < 0 || slot.row >= static_cast<std::int64_t>(lines.size()))
        return {};
    return lines[static_cast<std::size_t>(slot.row)].text;
}

std::vector<LyricLine> overflowLines(const ScoreSystem& system, const Score& score, double measureDuration)
{
    std::vector<LyricLine> overflow;
    for (const LyricLine& line : PrintedLyrics::linesInSystem(system, score, measureDuration)) {
        const auto ofMeasure = score.lyrics.linesInMeasure(line.measure.value_or(1));
        // Matching by id keeps lines with equal text apart. Ranks 0 and 1 belong to the fields, so
        // the third line, rank 2, is the first to overflow.
        const auto rank = std::find_if(ofMeasure.begin(), ofMeasure.end(),
                                       [&](const LyricLine& other) { return other.id == line.id; });
        if (rank - ofMeasure.begin() >= 2)
            overflow.push_back(line);
    }
    return overflow;
}

std::string committedText(const std::string& text)
{
    return LyricLine::cleaned(text);
}

} // namespace LyricSlots

// text_ copies the member stored_, which is declared and therefore initialized before it.
LyricFieldState::LyricFieldState(LyricSlot slot, std::string stored)
    : slot_(slot), stored_(std::move(stored)), text_(stored_)
{
}

void LyricFieldState::edit(std::string text)
{
    text_ = std::move(text);
    typed_ = true;
}

void LyricFieldState::setStored(std::string stored)
{
    stored_ = std::move(stored);
    // Typed text survives a score change only while the field is also focused.
    if (!focused_ || !typed_)
        text_ = stored_;
}

std::optional<std::string> LyricFieldState::commit()
{
    if (!typed_)
        return std::nullopt;
    // Cleared before the comparison, so a repeated call returns none even when this one found
    // nothing new.
    typed_ = false;
    if (LyricSlots::committedText(text_) == stored_)
        return std::nullopt;
    // Cleaning serves the comparison only; the caller receives the text as typed.
    return text_;
}

} // namespace qv
