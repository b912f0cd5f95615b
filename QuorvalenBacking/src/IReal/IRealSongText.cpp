/*
 * Writes a song as chart text: header lines first, then the grid. The style is chosen by looking
 * for known words in the song's comping and style texts, and that choice in turn decides the play
 * variant and, for a song without a tempo, the tempo line.
 */
#include "QuorvalenBacking/IReal/IRealSongText.h"

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Catalogue/StyleCatalogue.h"

#include "../Text/ComposedText.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <vector>

namespace qv::ireal {

namespace {

// Matches anywhere in the text, inside words too, so a short word in a list reaches further than
// it seems: "bop" also matches "bebop".
bool containsAny(std::string_view text, std::span<const std::string_view> words)
{
    return std::any_of(words.begin(), words.end(),
                       [text](std::string_view word) { return text.find(word) != std::string_view::npos; });
}

bool containsAny(std::string_view text, std::initializer_list<std::string_view> words)
{
    return containsAny(text, std::span(words.begin(), words.size()));
}

std::string_view lastDashPiece(std::string_view text)
{
    // Trailing dashes go first, so "Jazz-Swing-" gives "Swing" and not an empty piece.
    while (text.ends_with('-')) {
        text.remove_suffix(1);
    }
    const std::size_t dash = text.rfind('-');
    return dash == std::string_view::npos ? text : text.substr(dash + 1);
}

} // namespace

// Text that names no known style gives nothing, which lets styleID try its next source. The
// returned names are literals and outlive the call.
std::optional<std::string_view> styleForText(std::string_view text)
{
    const std::string t = lowerCaseText(text);
    if (t.empty()) {
        return std::nullopt;
    }
    // Vectors, not initializer lists: a list inside a pair would outlive its elements.
    static const std::vector<std::pair<std::vector<std::string_view>, std::string_view>> rows{
        {{"slow rock"}, "popBallad"},
        {{"mpb"}, "bossa"},
        {{"choro", "baião", "baiao", "forró", "forro", "xote", "marchinha", "afoxé", "afoxe", "frevo",
          "maxixe", "calypso"},
         "samba"},
        {{"funk"}, "funk"},
        {{"bossa"}, "bossa"},
        {{"samba"}, "samba"},
        {{"reggae"}, "reggae"},
        {{"disco"}, "disco"},
        {{"hip hop", "hip-hop"}, "hipHop"},
        {{"soul", "r&b", "rnb"}, "soul"},
        {{"blues", "shuffle"}, "blues"},
        {{"country", "bluegrass", "train"}, "trainBeat"},
        {{"punk"}, "punk"},
        {{"metal"}, "metal"},
        {{"latin", "cha", "mambo", "salsa", "afro"}, "chaCha"},
        {{"swing", "bebop", "bop", "waltz", "jazz"}, "jazz"},
    };
    // The first matching row wins, so the order of the rows carries meaning: "latin swing" is
    // "chaCha" because that row stands above the one with "swing".
    for (const auto& [words, id] : rows) {
        if (containsAny(t, words)) {
            return id;
        }
    }
    // Comes after the table, so "bossa ballad" is already "bossa". Here "pop ballad" gives
    // "popBallad" and a ballad without "pop" gives "jazz".
    if (containsAny(t, {"ballad"})) {
        return containsAny(t, {"pop"}) ? "popBallad" : "jazz";
    }
    if (containsAny(t, {"rock", "pop", "even 8", "8th"})) {
        return "rock";
    }
    return std::nullopt;
}

std::optional<std::string_view> styleID(const Song& song)
{
    const std::string style = lowerCaseText(song.style);
    const bool countryDance = containsAny(style, {"country", "bluegrass", "fiddle", "old-time", "old time",
                                                  "reel", "hoedown", "breakdown", "hornpipe", "two-step"});
    // With "swing" in the style the comping text is asked first instead.
    if (countryDance && !containsAny(style, {"swing"})) {
        return "trainBeat";
    }
    // The last piece goes first as the narrower hint: "Latin-Rock" gives "rock", where the whole
    // text would give "chaCha". The whole text still helps with "Hip-Hop", whose last piece "Hop"
    // matches nothing.
    for (const std::string_view text :
         {lastDashPiece(song.comping), std::string_view(song.comping), std::string_view(song.style)}) {
        if (const auto id = styleForText(text)) {
            return id;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> playVariant(const Song& song, std::string_view style)
{
    const std::string t = lowerCaseText(song.style + " " + song.comping);
    std::optional<std::string_view> candidate;
    if (style == "jazz") {
        // The order settles conflicts: a ballad at 240 takes "brushes", not "fast". Without a
        // telling word, a tempo of 220 is already "fast" and 219 is not.
        if (containsAny(t, {"ballad"})) {
            candidate = "brushes";
        } else if (containsAny(t, {"up tempo", "fast"}) || (song.tempo && *song.tempo >= 220)) {
            candidate = "fast";
        } else if (containsAny(t, {"two", "2-beat"})) {
            candidate = "twoFeel";
        } else {
            candidate = "swing";
        }
    } else if (style == "rock" && containsAny(t, {"even 8", "8th"})) {
        candidate = "even8";
    } else if (style == "reggae" && containsAny(t, {"steppers"})) {
        candidate = "steppers";
    }
    if (!candidate) {
        return std::nullopt;
    }
    // The candidate is a wish taken from the text; it is returned only if the style has a drum
    // version of that name, so the play line does not name one that is missing.
    const auto versions = drumVersions(style);
    const bool offered =
        std::any_of(versions.begin(), versions.end(),
                    [&candidate](const DrumVersion& version) { return version.id == *candidate; });
    return offered ? candidate : std::nullopt;
}

std::string chartKey(const Song& song)
{
    std::string key = song.key;
    // Only a final "-" is rewritten: "A-" becomes "Am" and "Bb" stays.
    if (key.ends_with('-')) {
        key.back() = 'm';
    }
    return key;
}

std::string songText(const Song& song)
{
    // The fallback is settled here once, because the variant and the tempo below must refer to the
    // style that is written.
    const std::string_view style = styleID(song).value_or("rock");
    std::string text = "title: " + song.title + "\nstyle: " + std::string(style);
    if (const auto variant = playVariant(song, style)) {
        text += "\nplay: " + std::string(*variant);
    }
    if (song.tempo) {
        text += "\ntempo: " + std::to_string(*song.tempo);
    } else if (const StyleEntry* entry = builtInStyle(style)) {
        // The fraction is cut off, not rounded: 92.7 is written as 92. A style that is not built
        // in gets no tempo line.
        text += "\ntempo: " + std::to_string(static_cast<std::int64_t>(std::trunc(entry->nativeTempo)));
    }
    return text + "\nkey: " + chartKey(song) + "\nmeter: " + song.meter + "\n" + song.grid;
}

} // namespace qv::ireal
