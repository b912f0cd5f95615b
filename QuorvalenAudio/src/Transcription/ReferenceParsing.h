#pragma once

#include "QuorvalenAudio/Transcription/ReferenceScore.h"
#include "QuorvalenModels/Interchange/GuitarPro/XMLTree.h"
#include "QuorvalenModels/Text/DecimalInteger.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::ReferenceScore::detail {

/// What a reader of an XML reference hears, in document order.
class XMLEvents {
public:
    virtual ~XMLEvents() = default;
    virtual void start(std::string_view name, const pugi::xml_node& element) = 0;
    virtual void characters(std::string_view text) = 0;
    virtual void end(std::string_view name) = 0;
};

/// Parses `data` into `document`; false when the bytes are too large, hold too much
/// markup, are not one well-formed document or nest deeper than the limit.
bool loadXML(std::span<const std::uint8_t> data, pugi::xml_document& document);
/// Loads `data` as `loadXML` does and hands its elements and character data to `events`;
/// false, with nothing heard, when it cannot be loaded.
bool parseXML(std::span<const std::uint8_t> data, XMLEvents& events);

/// The integer, else the number rounded half away from zero; none beyond the range of
/// note numbers, so that pitch arithmetic cannot overflow.
std::optional<std::int64_t> integerOrRounded(std::string_view text);
/// `value` when it lies within the range of note numbers.
std::optional<std::int64_t> boundedPitch(std::int64_t value);
/// The integer in `text` when it lies within the range of note numbers.
std::optional<std::int64_t> boundedInteger(std::string_view text);
/// ASCII upper case.
std::string upperCased(std::string_view text);

/// Whether every onset is finite and lies in 0 to `maximumOnset`.
bool onsetsInRange(const std::vector<Note>& notes);

/// The notes sorted by onset, file order kept among equal onsets, as a timed reference;
/// none without a note or with an onset out of range.
std::optional<Reference> timedReference(std::vector<Note> notes, std::string name);

} // namespace qv::ReferenceScore::detail
