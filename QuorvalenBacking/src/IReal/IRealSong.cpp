/*
 * Reads one song from its "="-separated text. The piece that starts with the marker holds the
 * music, which is unscrambled, parsed into bars and written out again as chart text; the other
 * details come from the pieces around it.
 */
#include "QuorvalenBacking/IReal/IRealSong.h"

#include "IRealBarText.h"
#include "IRealMusic.h"
#include "Utf8.h"

#include "../Chart/WholeNumber.h"
#include "../Text/PlainText.h"

#include <array>
#include <vector>

namespace qv::ireal {

namespace {

constexpr std::string_view musicMarker = "1r34LbKcu7";

std::vector<std::string_view> fields(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t found = text.find('='); found != std::string_view::npos; found = text.find('=', start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace

std::optional<Song> readSong(std::string_view text)
{
    const auto pieces = fields(text);
    std::size_t music = 0;
    // The music is found by its marker, not by its position; comping and tempo are then counted
    // from there.
    while (music < pieces.size() && !pieces[music].starts_with(musicMarker)) {
        ++music;
    }
    // At least five pieces are needed because pieces 3 and 4 are read below without a further
    // check.
    if (music == pieces.size() || pieces.size() < 5) {
        return std::nullopt;
    }
    const auto parsed = parseMusic(unscrambleMusic(pieces[music].substr(musicMarker.size())));
    if (!parsed) {
        return std::nullopt;
    }
    Song song;
    // Trimmed first: "Whiter Shade of Pale, A " ends with its article only without the space.
    song.title = frontArticle(plaintext::trimmed(pieces[0]));
    // Such a song carries its title and the flag, and the remaining details stay unset.
    if (parsed->tooManyBars) {
        song.tooManyBars = true;
        return song;
    }
    song.composer = pieces[1];
    song.style = pieces[3];
    song.key = pieces[4];
    song.comping = music + 1 < pieces.size() ? std::string(pieces[music + 1]) : std::string();
    if (music + 2 < pieces.size()) {
        const auto tempo = parseWholeNumber(pieces[music + 2]);
        song.tempo = tempo && *tempo > 0 ? tempo : std::nullopt;
        // Links write 0, or nothing, for a song whose tempo was never set: that is no tempo to
        // tell of.
        song.unusableTempo = !song.tempo && !pieces[music + 2].empty() && tempo != 0;
    }
    song.meter = parsed->meter;
    song.grid = gridText(barsText(parsed->bars, parsed->meter), parsed->meter);
    return song;
}

// "Long Road, The" becomes "The Long Road".
std::string frontArticle(std::string_view title)
{
    for (const std::string_view article : {"The", "A", "An"}) {
        const std::string ending = ", " + std::string(article);
        if (title.ends_with(ending)) {
            return std::string(article) + " " + std::string(title.substr(0, title.size() - ending.size()));
        }
    }
    return std::string(title);
}

// Undoes the scrambling in blocks of 50 UTF-16 units, not bytes, so that "é" counts as one. A rest
// of 51 units or fewer is taken as it stands.
std::string unscrambleMusic(std::string_view scrambled)
{
    std::u16string input = utf16Units(scrambled);
    std::u16string output;
    std::size_t at = 0;
    while (input.size() - at > 51) {
        std::u16string block = input.substr(at, 50);
        for (std::size_t i = 0; i < 50; ++i) {
            const bool swapped = i < 5 || (i >= 10 && i < 24) || (i > 25 && i < 40) || i > 44;
            if (swapped) {
                // Units trade places with their mirror: 0 with 49, 10 with 39. Reading from input
                // matters, as the mirror in block may already be overwritten.
                block[i] = input[at + 49 - i];
            }
        }
        output += block;
        at += 50;
    }
    output += input.substr(at);
    // The shorthands are replaced after unscrambling, when their letters stand together again.
    // "XyQ" becomes three spaces, which count as three cells.
    const std::string text = plaintext::replacedAll(utf8Text(output), "Kcl", "| x");
    return plaintext::replacedAll(plaintext::replacedAll(text, "LZ", " |"), "XyQ", "   ");
}

} // namespace qv::ireal
