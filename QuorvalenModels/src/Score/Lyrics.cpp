/*
 * Holds lyrics as an ordered list of lines, each with an id and an optional measure that anchors
 * it. Raw text is cut at line breaks by withText, cleaned by the LyricLine constructor and kept
 * where something remains. The queries build new lists and leave the stored order alone.
 */
#include "QuorvalenModels/Score/Lyrics.h"

#include "QuorvalenModels/Text/TextTrimming.h"

#include <algorithm>
#include <set>

namespace qv {

namespace {

// Measure 0 becomes 1, while a missing measure stays missing and keeps the line unanchored.
std::optional<std::int64_t> raised(std::optional<std::int64_t> measure)
{
    return measure ? std::optional(std::max<std::int64_t>(*measure, 1)) : std::nullopt;
}

// Line feed to carriage return, NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR.
std::size_t lineBreakLength(std::string_view text, std::size_t at)
{
    // Needs at below text.size(). The longer checks may run past the end, since substr then
    // returns a shorter view that does not match.
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x0A && c <= 0x0D) {
        return 1;
    }
    if (text.substr(at, 2) == "\xC2\x85") {
        return 2;
    }
    if (text.substr(at, 3) == "\xE2\x80\xA8" || text.substr(at, 3) == "\xE2\x80\xA9") {
        return 3;
    }
    return 0;
}

} // namespace

LyricLine::LyricLine(Uuid id, std::string_view text, std::optional<std::int64_t> measure)
    : id(id), text(cleaned(text)), measure(raised(measure))
{
}

std::string LyricLine::cleaned(std::string_view text)
{
    std::string flat(text);
    // A line feed left inside a line would split it in two when text() is passed back through
    // withText.
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    std::replace(flat.begin(), flat.end(), '\r', ' ');
    return trimmedSpaces(flat);
}

std::vector<LyricLine> Lyrics::linesInMeasure(std::int64_t measure) const
{
    std::vector<LyricLine> found;
    std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(found),
                 [measure](const LyricLine& line) { return line.measure == measure; });
    return found;
}

std::vector<LyricLine> Lyrics::unanchoredLines() const
{
    std::vector<LyricLine> found;
    std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(found),
                 [](const LyricLine& line) { return !line.measure; });
    return found;
}

bool Lyrics::hasAnchoredLines() const
{
    return std::any_of(lines_.begin(), lines_.end(),
                       [](const LyricLine& line) { return line.measure.has_value(); });
}

std::vector<std::int64_t> Lyrics::anchoredMeasures() const
{
    // The set removes repeats and sorts: anchors 5, 2, 5 give 2, 5.
    std::set<std::int64_t> measures;
    for (const LyricLine& line : lines_) {
        if (line.measure) {
            measures.insert(*line.measure);
        }
    }
    return {measures.begin(), measures.end()};
}

std::string Lyrics::text() const
{
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        text += (i > 0 ? "\n" : "") + lines_[i].text;
    }
    return text;
}

bool Lyrics::sameLines(const Lyrics& other) const
{
    // Ids are ignored; just the text, anchors and order count.
    return std::equal(
        lines_.begin(), lines_.end(), other.lines_.begin(), other.lines_.end(),
        [](const LyricLine& a, const LyricLine& b) { return a.text == b.text && a.measure == b.measure; });
}

Lyrics Lyrics::withText(std::string_view text)
{
    std::vector<LyricLine> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size();) {
        // The end of the text acts as a break of length 1, which flushes the last line and then
        // ends the loop. For "ab\ncd", breaks at 2 and 5 give "ab" and "cd".
        const std::size_t breakLength = at < text.size() ? lineBreakLength(text, at) : 1;
        if (breakLength == 0) {
            ++at;
            continue;
        }
        LyricLine line(Uuid::random(), text.substr(start, at - start));
        if (!line.text.empty()) {
            lines.push_back(std::move(line));
        }
        at += breakLength;
        start = at;
    }
    return Lyrics(std::move(lines));
}

} // namespace qv
