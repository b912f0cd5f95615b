/*
 * Converts string sections and playing manners to text names, and a name back to a manner.
 */
#include "QuorvalenBacking/Strings/StringNote.h"

#include "Chart/RawValues.h"

namespace qv {

std::string_view rawValue(StringNote::Section section)
{
    switch (section) {
    case StringNote::Section::violins:
        return "violins";
    case StringNote::Section::violas:
        return "violas";
    case StringNote::Section::celli:
        return "celli";
    }
    return "";
}

std::string_view rawValue(StringPlay play)
{
    return play == StringPlay::pads ? "pads" : "pizzicato";
}

std::optional<StringPlay> stringPlayFromRaw(std::string_view raw)
{
    // A new StringPlay must be added to this list and to rawValue, which calls everything but pads
    // "pizzicato".
    return fromRawValue(std::array{StringPlay::pads, StringPlay::pizzicato}, raw);
}

} // namespace qv
