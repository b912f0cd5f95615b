/*
 * Edits lyric lines in place and converts them to and from JSON. The editors that return bool
 * report whether anything changed, so a call that finds no line or sets an equal value gives
 * false. Text is cleaned and measures are raised to at least 1 before they are compared or stored,
 * and blank text is kept out, on reading as well.
 */
#include "QuorvalenModels/Score/Lyrics.h"
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>

namespace qv {

namespace {

// The predicate holds a reference to id, so use it only while that id is alive.
auto withId(const Uuid& id)
{
    return [&id](const LyricLine& line) { return line.id == id; };
}

} // namespace

bool Lyrics::appendLine(std::string_view text, std::optional<std::int64_t> measure)
{
    LyricLine line(Uuid::random(), text, measure);
    if (line.text.empty()) {
        return false;
    }
    lines_.push_back(std::move(line));
    return true;
}

bool Lyrics::setText(std::string_view text, const Uuid& id)
{
    const std::string cleaned = LyricLine::cleaned(text);
    const auto found = std::find_if(lines_.begin(), lines_.end(), withId(id));
    // Blank text is refused here rather than deleting the line; setLine and removeLine do the
    // deleting.
    if (cleaned.empty() || found == lines_.end() || found->text == cleaned) {
        return false;
    }
    found->text = cleaned;
    return true;
}

bool Lyrics::setMeasure(std::optional<std::int64_t> measure, const Uuid& id)
{
    // Raised before the comparison, so setting 0 on a line already at measure 1 reports no change.
    if (measure) {
        measure = std::max<std::int64_t>(*measure, 1);
    }
    const auto found = std::find_if(lines_.begin(), lines_.end(), withId(id));
    if (found == lines_.end() || found->measure == measure) {
        return false;
    }
    found->measure = measure;
    return true;
}

bool Lyrics::removeLine(const Uuid& id)
{
    const auto found = std::find_if(lines_.begin(), lines_.end(), withId(id));
    if (found == lines_.end()) {
        return false;
    }
    lines_.erase(found);
    return true;
}

bool Lyrics::moveLine(const Uuid& id, std::int64_t offset)
{
    const auto found = std::find_if(lines_.begin(), lines_.end(), withId(id));
    if (offset == 0 || found == lines_.end()) {
        return false;
    }
    const auto index = static_cast<std::int64_t>(found - lines_.begin());
    const auto count = static_cast<std::int64_t>(lines_.size());
    // Comparing offset with the room on each side avoids computing index + offset, which could
    // overflow. With four lines and index 1, offsets from -1 to 2 pass.
    if (offset < -index || offset >= count - index) {
        return false;
    }
    LyricLine line = std::move(*found);
    lines_.erase(found);
    // After the erase, index + offset is the final position: moving A by 2 in A, B, C leaves B, C,
    // then inserts A at 2.
    lines_.insert(lines_.begin() + (index + offset), std::move(line));
    return true;
}

// Here row counts only the lines anchored to this measure, from 0. An existing row is rewritten,
// or erased when the text is blank; a row outside the range adds a line.
bool Lyrics::setLine(std::string_view text, std::int64_t measure, std::int64_t row)
{
    measure = std::max<std::int64_t>(measure, 1);
    const std::string cleaned = LyricLine::cleaned(text);
    // Positions in the full list of this measure's lines, in order, so slots[row] turns a row into
    // a list index.
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].measure == measure) {
            slots.push_back(i);
        }
    }
    if (row < 0 || row >= static_cast<std::int64_t>(slots.size())) {
        if (cleaned.empty()) {
            return false;
        }
        auto insertAt = lines_.end();
        if (!slots.empty()) {
            insertAt = lines_.begin() + static_cast<std::ptrdiff_t>(slots.back() + 1);
        } else {
            // With no line in this measure yet, the new one goes before the first line anchored
            // later, or at the end if there is none. Unanchored lines are passed over.
            insertAt = std::find_if(lines_.begin(), lines_.end(), [measure](const LyricLine& line) {
                return line.measure && *line.measure > measure;
            });
        }
        lines_.insert(insertAt, LyricLine(Uuid::random(), cleaned, measure));
        return true;
    }
    const std::size_t index = slots[static_cast<std::size_t>(row)];
    if (cleaned.empty()) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    // The id refers into lines_ itself, which is fine because setText changes no element's
    // position. It returns false when the text is already the same.
    return setText(cleaned, lines_[index].id);
}

void Lyrics::replaceText(std::string_view text)
{
    Lyrics replaced = withText(text);
    // Anchors carry over by position, not by matching text: old measures 1, 3, 5 and two new lines
    // give 1 and 3, and extra lines stay unanchored. The new lines also have new ids, so ids saved
    // earlier no longer match.
    for (std::size_t k = 0; k < replaced.lines_.size() && k < lines_.size(); ++k) {
        replaced.lines_[k].measure =
            lines_[k].measure ? std::optional(std::max<std::int64_t>(*lines_[k].measure, 1)) : std::nullopt;
    }
    lines_ = std::move(replaced.lines_);
}

nlohmann::json toJson(const LyricLine& line)
{
    nlohmann::json json{{"id", line.id.toString()}, {"text", line.text}};
    if (line.measure) {
        json["measure"] = *line.measure;
    }
    return json;
}

LyricLine lyricLineFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "lines");
    std::optional<std::int64_t> measure = optionalInt(json, "measure");
    if (measure) {
        checkedMeasure(*measure, "measure");
    }
    return {requiredUuid(json, "id"),
            checkedText(requiredString(json, "text"), "text", maximumLyricLineBytes), measure};
}

nlohmann::json toJson(const Lyrics& lyrics)
{
    nlohmann::json lines = nlohmann::json::array();
    for (const LyricLine& line : lyrics.lines()) {
        lines.push_back(toJson(line));
    }
    return {{"lines", std::move(lines)}};
}

Lyrics lyricsFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "lyrics");
    std::vector<LyricLine> lines;
    if (const auto* stored = member(json, "lines")) {
        for (const auto& line : toArray(*stored, "lines")) {
            LyricLine read = lyricLineFromJson(line);
            // The constructor has already cleaned the text, so a stored line of spaces arrives
            // empty and is dropped.
            if (!read.text.empty()) {
                lines.push_back(std::move(read));
            }
        }
    }
    return Lyrics(std::move(lines));
}

} // namespace qv
