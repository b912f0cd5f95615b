/*
 * Writes a song as header lines followed by its chord chart, and reads such text back. Reading
 * splits the text into lines, collects headers until the first chart line, settles the meter,
 * parses the chart with it and fills gaps from the caller's defaults. Bad header values do not
 * fail the read: a fallback takes their place, and for tempo, key and meter the header's name is
 * reported. Only a text without a usable chart gives no song.
 */
#include "QuorvalenBacking/Library/SongTextForm.h"

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Core/BackingStyle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <vector>

namespace qv::songtext {

namespace {

// The index is the number of fifths plus 7, so Cb with seven flats is 0, C is 7 and C# is 14.
constexpr std::array<std::string_view, 15> majorKeyNames{"Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C",
                                                         "G",  "D",  "A",  "E",  "B",  "F#", "C#"};
// Same index as above, giving the relative minor: 7 is C major and A minor. The order of both
// tables carries the meaning and must not change.
constexpr std::array<std::string_view, 15> minorKeyNames{"Ab", "Eb", "Bb", "F",  "C",  "G",  "D", "A",
                                                         "E",  "B",  "F#", "C#", "G#", "D#", "A#"};

std::string asciiLowered(std::string_view text)
{
    std::string result(text);
    // The parameter is unsigned because tolower is undefined for the negative values a plain char
    // can take on bytes above 0x7F.
    std::ranges::transform(result, result.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view trimmedBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    // Without this check, substr would be called with npos and throw on an all-blank text.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, or the loop would not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::optional<std::size_t> indexOf(const std::array<std::string_view, 15>& names, std::string_view name)
{
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? std::nullopt
                                : std::optional(static_cast<std::size_t>(found - names.begin()));
}

/// Line feeds, carriage returns and the other Unicode line separators.
std::vector<std::string_view> textLines(std::string_view text)
{
    // The views point into the caller's text and must not outlive it. A carriage return followed
    // by a line feed counts as two breaks, which yields an extra empty line that read skips.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t breakLength = 0;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            breakLength = 1;
        } else if (text.compare(i, 2, "\xC2\x85") == 0) {
            breakLength = 2;
        } else if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0) {
            breakLength = 3;
        }
        if (breakLength == 0) {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += breakLength;
        start = i;
    }
    // The rest after the last break is a line too, so even an empty text gives one line.
    lines.push_back(text.substr(start));
    return lines;
}

// Kept in lower case for the comparison in read, and in the same order as the names read unpacks
// from its header array. A new keyword has to be added in both places.
constexpr std::array<std::string_view, 7> headerKeywords{"title", "style", "tempo", "key",
                                                         "meter", "form",  "play"};

/// The whole text as a number, exponents, infinity and not-a-number included. The decimal
/// mark is always '.': the text is a file's, never the user's locale's.
std::optional<double> wholeNumber(const std::string& text)
{
    // For an empty text, strtod_l stops where it began, which is also the end, so the test below
    // would accept it as 0.
    if (text.empty()) {
        return std::nullopt;
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, cLocale);
    // The number must reach the end of the text: "1e2" gives 100, while "120 bpm" gives nothing.
    return end == text.c_str() + text.size() ? std::optional(value) : std::nullopt;
}

std::vector<std::string> formEntries(std::string_view value)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    // After a trailing comma the start equals the size. That is still a valid position for substr
    // and gives an empty piece, which is dropped: "A, , B," yields A and B.
    while (start <= value.size()) {
        const auto comma = value.find(',', start);
        const auto piece =
            trimmedBlanks(value.substr(start, comma == std::string_view::npos ? value.npos : comma - start));
        if (!piece.empty()) {
            entries.emplace_back(piece);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return entries;
}

} // namespace

std::string keyName(const KeySignature& key)
{
    // The clamp keeps the index inside the tables. Three flats in minor give -3 + 7 = 4, which
    // reads "C" and becomes "Cm".
    const auto index = static_cast<std::size_t>(std::clamp<std::int64_t>(key.fifths() + 7, 0, 14));
    return key.isMinor() ? std::string(minorKeyNames[index]) + "m" : std::string(majorKeyNames[index]);
}

std::optional<KeySignature> parseKeyName(std::string_view name)
{
    std::string text(name);
    // Typeset flat and sharp signs are turned into the plain letters the tables use before any
    // lookup.
    replaceAll(text, "\xE2\x99\xAD", "b");
    replaceAll(text, "\xE2\x99\xAF", "#");
    // The final "m" is case-sensitive. "Am" looks up "A" at index 7 and gives 0 fifths in minor. A
    // name missing from the minor table goes on to the major one, where nothing ends in "m", and
    // so fails.
    if (text.ends_with('m')) {
        if (const auto index = indexOf(minorKeyNames, std::string_view(text).substr(0, text.size() - 1))) {
            return KeySignature(static_cast<std::int64_t>(*index) - 7, true);
        }
    }
    if (const auto index = indexOf(majorKeyNames, text)) {
        return KeySignature(static_cast<std::int64_t>(*index) - 7, false);
    }
    return std::nullopt;
}

std::optional<std::string> resolveStyleName(std::string_view name)
{
    // Letter case is ignored, but the ID returned has the spelling of the table and not that of
    // the text.
    const std::string wanted = asciiLowered(name);
    for (const auto& style : BackingStyle::builtIn()) {
        if (asciiLowered(style.id) == wanted) {
            return style.id;
        }
    }
    for (const auto& [old, replacement] : legacyStyleIDs()) {
        if (asciiLowered(old) == wanted) {
            // A legacy name resolves to the old ID itself, not to its replacement.
            return std::string(old);
        }
    }
    return std::nullopt;
}

std::string write(const BackingSong& song)
{
    std::string text = "Title: " + song.title + "\n";
    text += "Style: " + song.style + "\n";
    // A tempo that rounds to no whole number is written as the playable minimum.
    const double rounded = std::round(song.tempo);
    // The size test has to come before the cast, since converting a double beyond the 64-bit range
    // is undefined. Infinity and not-a-number fail the finite test.
    const auto tempo = std::isfinite(rounded) && std::abs(rounded) < 1e15
                           ? static_cast<std::int64_t>(rounded)
                           : static_cast<std::int64_t>(ChordChart::minimumTempo);
    text += "Tempo: " + std::to_string(tempo) + "\n";
    text += "Key: " + keyName(song.key) + "\n";
    text += "Meter: " + song.chart.meter.description() + "\n";
    // A missing or empty form writes no header at all.
    if (song.chart.form && !song.chart.form->empty()) {
        std::string form;
        for (const auto& name : *song.chart.form) {
            form += (form.empty() ? "" : ", ") + name;
        }
        text += "Form: " + form + "\n";
    }
    // The chart has to come last, because read stops recognising headers at the first chart line.
    text += chartText(song.chart) + "\n";
    return text;
}

std::optional<BackingSong> read(std::string_view text, const Defaults& defaults, Timestamp now,
                                std::vector<std::string>* adjusted)
{
    // One slot per keyword, so when a header is repeated the last one counts. An empty slot means
    // the header was absent, which later code treats differently from an unreadable value.
    std::array<std::optional<std::string>, headerKeywords.size()> headers{};
    std::vector<std::string_view> chartLines;
    for (const auto rawLine : textLines(text)) {
        const auto line = trimmedBlanks(rawLine);
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const auto colon = line.find(':');
        // Headers are looked for only before the chart begins, so a colon in later lines is left
        // to the chart. A first line "|: C" has "|" before its colon, which is no keyword, and so
        // starts the chart.
        if (chartLines.empty() && colon != std::string_view::npos) {
            const auto keyword = std::ranges::find(headerKeywords, asciiLowered(line.substr(0, colon)));
            if (keyword != headerKeywords.end()) {
                headers[static_cast<std::size_t>(keyword - headerKeywords.begin())] =
                    std::string(trimmedBlanks(line.substr(colon + 1)));
                continue;
            }
        }
        chartLines.push_back(line);
    }
    const auto& [title, styleName, tempoText, keyText, meterText, formText, play] = headers;
    // At least one bar line is required, which keeps ordinary prose from being taken for a song.
    if (std::ranges::none_of(chartLines, [](std::string_view line) { return line.find('|') != line.npos; })) {
        return std::nullopt;
    }
    // Settled before the chart is parsed, since the parser needs the meter. A missing and an
    // unreadable header both lead to 4/4, but just the unreadable one is reported below.
    const auto writtenMeter = meterText ? Meter::parse(*meterText) : std::nullopt;
    const Meter meter = writtenMeter.value_or(Meter::fourFour);
    std::string joined;
    for (const auto line : chartLines) {
        // The blank keeps the last symbol of one line apart from the first of the next.
        joined += (joined.empty() ? "" : " ") + std::string(line);
    }
    std::vector<std::string> boundedLevels;
    auto parsed = parseChartText(joined, {}, meter, &boundedLevels);
    if (!std::holds_alternative<ChordChart>(parsed)) {
        return std::nullopt;
    }
    auto chart = std::get<ChordChart>(std::move(parsed));
    if (formText) {
        auto entries = formEntries(*formText);
        // The form is tried in place on the parsed chart. If validation then finds a problem, the
        // form is dropped and the chart is kept.
        chart.form = entries.empty() ? std::nullopt : std::optional(std::move(entries));
        if (chart.validate()) {
            chart.form.reset();
        }
    }

    BackingSong song;
    song.id = Uuid::random();
    song.title = title && !title->empty() ? *title : defaults.title;
    // An unknown style falls back to the default without being reported as adjusted.
    song.style = (styleName ? resolveStyleName(*styleName) : std::nullopt).value_or(defaults.style);
    const auto number = tempoText ? wholeNumber(*tempoText) : std::nullopt;
    if (number) {
        // Not-a-number has no place in an ordering, so it is replaced before clamping.
        song.tempo = std::isnan(*number) ? ChordChart::minimumTempo : ChordChart::clampedTempo(*number);
    } else {
        // With no usable header, a tempo given in the chart itself goes before the default.
        song.tempo = chart.tempo.value_or(defaults.tempo);
    }
    const auto writtenKey = keyText ? parseKeyName(*keyText) : std::nullopt;
    song.key = writtenKey.value_or(KeySignature::cMajor());
    if (adjusted != nullptr) {
        const auto changed = [adjusted](bool isChanged, const char* header) {
            if (isChanged) {
                adjusted->emplace_back(header);
            }
        };
        // Reported when the header is no number or clamping moved it. Not-a-number equals nothing,
        // so it is reported as well. An absent header is not.
        changed(tempoText && (!number || !(*number == song.tempo)), "Tempo");
        changed(keyText && !writtenKey, "Key");
        changed(meterText && !writtenMeter, "Meter");
        adjusted->insert(adjusted->end(), boundedLevels.begin(), boundedLevels.end());
    }
    // Moved only now, because the tempo fallback above still reads the chart.
    song.chart = std::move(chart);
    song.keys = defaults.keys;
    song.created = now;
    song.modified = now;
    song.bass = std::string(rawValue(BassMode::style));
    song.bassVersion = 0;
    song.transposition = 0;
    // A play header counts only if the song's resolved style has a drum version with exactly that
    // ID, so the style must be set first. Otherwise it is ignored without a report.
    if (play && BackingStyle::named(song.style)) {
        const auto versions = drumVersions(song.style);
        // Named apart from the binding: clang 14 cannot capture a structured binding in a lambda.
        const std::string& playID = *play;
        if (std::ranges::any_of(versions,
                                [&playID](const DrumVersion& version) { return version.id == playID; })) {
            BackingSound sound;
            sound.drumPlay = *play;
            song.sound = std::move(sound);
        }
    }
    return song.normalized();
}

} // namespace qv::songtext
