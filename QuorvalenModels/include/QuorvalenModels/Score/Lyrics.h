#pragma once

#include "QuorvalenModels/Storage/Uuid.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// One line of lyrics, optionally anchored at the measure where it starts. Building a line
/// turns line breaks into spaces, trims spaces at both ends and raises a measure below 1.
struct LyricLine {
    Uuid id;
    std::string text;
    std::optional<std::int64_t> measure{};

    LyricLine(Uuid id, std::string_view text, std::optional<std::int64_t> measure = std::nullopt);

    /// The cleaning applied to every text a line is built from.
    static std::string cleaned(std::string_view text);

    friend bool operator==(const LyricLine&, const LyricLine&) = default;
};

/// The lyrics of a score, in reading order. Changes return true exactly when the lines changed.
class Lyrics {
public:
    Lyrics() = default;
    explicit Lyrics(std::vector<LyricLine> lines) : lines_(std::move(lines)) {}

    const std::vector<LyricLine>& lines() const { return lines_; }

    std::vector<LyricLine> linesInMeasure(std::int64_t measure) const;
    std::vector<LyricLine> unanchoredLines() const;
    bool hasAnchoredLines() const;
    std::vector<std::int64_t> anchoredMeasures() const;
    /// The texts joined by line feeds.
    std::string text() const;
    /// The same texts with the same anchors in the same order, identifiers aside.
    bool sameLines(const Lyrics& other) const;
    /// Unanchored lines from a multi-line text; blank lines are dropped.
    static Lyrics withText(std::string_view text);

    bool appendLine(std::string_view text, std::optional<std::int64_t> measure = std::nullopt);
    bool setText(std::string_view text, const Uuid& id);
    bool setMeasure(std::optional<std::int64_t> measure, const Uuid& id);
    bool removeLine(const Uuid& id);
    bool moveLine(const Uuid& id, std::int64_t offset);
    /// Writes the slot at a measure and row: a new line, a changed text, or a removal.
    bool setLine(std::string_view text, std::int64_t measure, std::int64_t row);
    /// New lines from the text, taking the old anchors by position.
    void replaceText(std::string_view text);

    friend bool operator==(const Lyrics&, const Lyrics&) = default;

private:
    std::vector<LyricLine> lines_;
};

nlohmann::json toJson(const LyricLine& line);
LyricLine lyricLineFromJson(const nlohmann::json& value);
/// Always writes "lines", also when empty.
nlohmann::json toJson(const Lyrics& lyrics);
/// Lines whose cleaned text is empty are dropped. Throws JsonReadError.
Lyrics lyricsFromJson(const nlohmann::json& value);

} // namespace qv
