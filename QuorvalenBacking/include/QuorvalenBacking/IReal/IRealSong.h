#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Song links of the iReal Pro format: finding them, reading their songs and writing each
/// song as chart text. Pure functions of their arguments. [any thread]
namespace qv::ireal {

/// One song of a link, its progression already written as chart text.
struct Song {
    std::string title;
    std::string composer;
    std::string style;
    /// The accompaniment style; may be empty.
    std::string comping;
    /// A root, with "-" after it for minor.
    std::string key;
    std::optional<std::int64_t> tempo;
    /// The link wrote a tempo that is none (−1, 1e308, "fast"): the style's is played. An
    /// empty field or 0, which links write for a tempo never set, is not counted.
    bool unusableTempo = false;
    /// "numerator/denominator", "4/4" when the music sets none.
    std::string meter;
    /// The bars in the chart text format.
    std::string grid;
    /// The music holds more bars than a chart may: it was read no further, and only the
    /// title is set beside this.
    bool tooManyBars = false;

    bool operator==(const Song&) const = default;
};

/// The song of one "="-separated song text; none when it holds no music or fewer than five
/// fields, or when its music sets a time signature that is no meter. The title is trimmed
/// before its article is moved.
std::optional<Song> readSong(std::string_view text);

/// "Girl from Ipanema, The" becomes "The Girl from Ipanema"; likewise for "A" and "An".
std::string frontArticle(std::string_view title);

/// The plain music string of a scrambled one (its marker already removed).
std::string unscrambleMusic(std::string_view scrambled);

} // namespace qv::ireal
