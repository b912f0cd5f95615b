#pragma once

#include "QuorvalenModels/Score/Lyrics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The state of the lyrics sheet: the lyrics as one text, one line per lyric line, and an
// anchor per line by position (the measure it is tied to, or none for a free line).
// [main thread]
class LyricsSheetText {
public:
    LyricsSheetText(const Lyrics& lyrics, std::int64_t measureCount);

    const std::string& text() const { return text_; }
    const std::vector<std::optional<std::int64_t>>& anchors() const { return anchors_; }
    std::int64_t measureCount() const { return measureCount_; }
    // The cleaned, non-blank lines of the text.
    std::vector<std::string> lines() const;
    std::optional<std::int64_t> anchor(std::size_t line) const;

    // Typing: the anchors follow the number of lines, by position.
    void setText(std::string text);
    void syncAnchors();
    // Ties line `index` to `measure` (kept within 1…measureCount), or frees it; then sorts.
    void setAnchor(std::int64_t measure, bool free, std::size_t index);
    // A free line is tied to measure 1, a tied line is freed.
    void toggleAnchor(std::size_t index);
    // Tied lines by measure, free lines last, equal anchors in text order.
    void sortByAnchor();
    // The lyrics Save hands over, in the order of the text.
    Lyrics builtLyrics() const;

private:
    std::string text_;
    std::vector<std::optional<std::int64_t>> anchors_;
    std::int64_t measureCount_;
};

} // namespace qv
