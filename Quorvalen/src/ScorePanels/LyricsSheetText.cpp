/*
 * Holds the lyrics being edited as one text beside a vector of anchors, matched by position to the
 * lines that Lyrics parses out of that text. Typing replaces the text and only resizes the
 * anchors. Setting or freeing an anchor resizes them first, changes one entry, then reorders text
 * and anchors together.
 */
#include "ScorePanels/LyricsSheetText.h"

#include <algorithm>
#include <numeric>

namespace qv {

LyricsSheetText::LyricsSheetText(const Lyrics& lyrics, std::int64_t measureCount)
    : text_(lyrics.text()), measureCount_(std::max<std::int64_t>(measureCount, 1))
{
    for (const LyricLine& line : lyrics.lines())
        anchors_.push_back(line.measure);
}

std::vector<std::string> LyricsSheetText::lines() const
{
    std::vector<std::string> texts;
    const Lyrics parsed = Lyrics::withText(text_);
    for (const LyricLine& line : parsed.lines())
        texts.push_back(line.text);
    return texts;
}

std::optional<std::int64_t> LyricsSheetText::anchor(std::size_t line) const
{
    return line < anchors_.size() ? anchors_[line] : std::nullopt;
}

void LyricsSheetText::setText(std::string text)
{
    text_ = std::move(text);
    syncAnchors();
}

void LyricsSheetText::syncAnchors()
{
    // Anchors stay with positions, not with words: from {1, 5, none}, deleting the first line
    // leaves {1, 5}, so the former second line now has measure 1.
    anchors_.resize(lines().size(), std::nullopt);
}

void LyricsSheetText::setAnchor(std::int64_t measure, bool free, std::size_t index)
{
    syncAnchors();
    if (index >= anchors_.size())
        return;
    anchors_[index] =
        free ? std::nullopt : std::optional(std::clamp<std::int64_t>(measure, 1, measureCount_));
    sortByAnchor();
}

void LyricsSheetText::toggleAnchor(std::size_t index)
{
    if (anchor(index))
        setAnchor(1, true, index);
    else
        setAnchor(1, false, index);
}

void LyricsSheetText::sortByAnchor()
{
    const std::vector<std::string> texts = lines();
    if (texts.size() < 2)
        return;
    std::vector<std::optional<std::int64_t>> anchors = anchors_;
    anchors.resize(texts.size(), std::nullopt);
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // A tied line goes before a free one. Two free lines compare as equal, so the stable sort
        // keeps their order: anchors {none, 4, 2} give the order 2, 1, 0.
        if (!anchors[a] || !anchors[b])
            return anchors[a].has_value() && !anchors[b].has_value();
        return *anchors[a] < *anchors[b];
    });
    std::string text;
    std::vector<std::optional<std::int64_t>> sorted;
    for (std::size_t i : order) {
        if (!sorted.empty())
            text += '\n';
        text += texts[i];
        sorted.push_back(anchors[i]);
    }
    // The joined text has no blank lines, so the text can change here even when the order does
    // not.
    if (text != text_ || sorted != anchors_) {
        text_ = std::move(text);
        anchors_ = std::move(sorted);
    }
}

Lyrics LyricsSheetText::builtLyrics() const
{
    Lyrics lyrics;
    const std::vector<std::string> texts = lines();
    for (std::size_t i = 0; i < texts.size(); ++i)
        lyrics.appendLine(texts[i], anchor(i));
    return lyrics;
}

} // namespace qv
