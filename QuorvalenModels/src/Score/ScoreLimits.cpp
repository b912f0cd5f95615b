/*
 * Guards values against the limits of a score. Two of the checks refuse a value by throwing
 * JsonReadError with the key in the message, while the other two bring it within bounds.
 */
#include "QuorvalenModels/Score/ScoreLimits.h"

#include "QuorvalenModels/Storage/DocumentJson.h"

#include <algorithm>
#include <string>

namespace qv {

// Tests the upper end alone; zero and negative numbers come back unchanged.
std::int64_t checkedMeasure(std::int64_t measure, std::string_view key)
{
    if (measure > maximumMeasureNumber) {
        throw JsonReadError("\"" + std::string(key) + "\" names measure " + std::to_string(measure)
                            + ", beyond the last measure a score may have");
    }
    return measure;
}

std::int64_t boundedNoteNumber(std::int64_t midiNote)
{
    return std::clamp(midiNote, -maximumNoteNumber, maximumNoteNumber);
}

bool cutText(std::string& text, std::size_t maximumBytes)
{
    if (text.size() <= maximumBytes) {
        return false;
    }
    std::size_t end = maximumBytes;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to a
    // character's start. Cutting a lone two-byte character at 1 gives an empty string.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return true;
}

const std::string& checkedText(const std::string& text, std::string_view key, std::size_t maximumBytes)
{
    if (text.size() > maximumBytes) {
        throw JsonReadError("\"" + std::string(key) + "\" is longer than " + std::to_string(maximumBytes)
                            + " bytes");
    }
    return text;
}

} // namespace qv
