/*
 * Reads a grid from bar text such as "| C G | Am |" and converts grids to and from JSON. The text
 * is cut at the bar lines, then at spaces, and each bar's chords are spread over its beats. Both
 * the text and JSON readers end in the HarmonicGrid constructor, which sorts the entries and
 * settles duplicates, so neither has to.
 */
#include "QuorvalenModels/Score/HarmonicGrid.h"
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Storage/JsonFields.h"
#include "QuorvalenModels/Text/TextTrimming.h"

#include <algorithm>

namespace qv {

namespace {

// Keeps empty pieces, so n separators yield n + 1 pieces. The views point into text, which must
// outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> chordTokens(std::string_view bar)
{
    std::vector<std::string> tokens;
    for (std::string_view token : split(bar, ' ')) {
        // A "%" yields no chord, so a bar holding just that sign gets no entry and chordAt carries
        // the previous chord through it.
        if (!token.empty() && token != "%") {
            tokens.emplace_back(token);
        }
    }
    return tokens;
}

// The chords must not be empty, or the division below would be by zero; fromText checks this
// first.
void appendBar(std::vector<ChordEntry>& entries, const std::vector<std::string>& chords, std::int64_t measure,
               std::int64_t beats)
{
    const auto n = static_cast<std::int64_t>(chords.size());
    const std::int64_t b = std::max<std::int64_t>(beats, 1);
    // Two chords in four beats get step 2 and land on beats 1 and 3; three get step 1 and land on
    // 1, 2 and 3.
    const std::int64_t step = n > b ? 1 : b / n;
    for (std::int64_t k = 0; k < n; ++k) {
        // With five chords in four beats, the last two both land on beat 4, and normalizing keeps
        // the fifth.
        entries.emplace_back(Uuid::random(), measure, std::min(k * step + 1, b),
                             chords[static_cast<std::size_t>(k)]);
    }
}

} // namespace

HarmonicGrid HarmonicGrid::fromText(std::string_view text, std::int64_t beatsPerMeasure)
{
    return fromText(text, [beatsPerMeasure](std::int64_t) { return beatsPerMeasure; });
}

HarmonicGrid HarmonicGrid::fromText(std::string_view text,
                                    const std::function<std::int64_t(std::int64_t)>& beatsOf)
{
    const std::vector<std::string_view> pieces = split(text, '|');
    std::vector<ChordEntry> entries;
    std::int64_t measure = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string bar = trimmedWhitespace(pieces[i]);
        // Outer bar lines leave a blank piece at each end, which is no measure. A blank piece in
        // between does count, so later chords keep their measure numbers.
        if (bar.empty() && (i == 0 || i + 1 == pieces.size())) {
            continue;
        }
        ++measure;
        const std::vector<std::string> chords = chordTokens(bar);
        if (!chords.empty()) {
            appendBar(entries, chords, measure, beatsOf(measure));
        }
    }
    return HarmonicGrid(std::move(entries));
}

nlohmann::json toJson(const ChordEntry& entry)
{
    return {{"id", entry.id().toString()},
            {"measure", entry.measure()},
            {"beat", entry.beat()},
            {"symbol", entry.symbol()}};
}

ChordEntry chordEntryFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "entries");
    return ChordEntry::stored(requiredUuid(json, "id"),
                              checkedMeasure(requiredInt(json, "measure"), "measure"),
                              requiredInt(json, "beat"), requiredString(json, "symbol"));
}

nlohmann::json toJson(const HarmonicGrid& grid)
{
    nlohmann::json json = nlohmann::json::object();
    // An empty grid becomes an object without "entries", which the reader accepts as empty.
    if (!grid.isEmpty()) {
        nlohmann::json entries = nlohmann::json::array();
        for (const ChordEntry& entry : grid.entries()) {
            entries.push_back(toJson(entry));
        }
        json["entries"] = std::move(entries);
    }
    return json;
}

HarmonicGrid harmonicGridFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "grid");
    std::vector<ChordEntry> entries;
    if (const auto* stored = member(json, "entries")) {
        for (const auto& entry : toArray(*stored, "entries")) {
            entries.push_back(chordEntryFromJson(entry));
        }
    }
    return HarmonicGrid(std::move(entries));
}

} // namespace qv
