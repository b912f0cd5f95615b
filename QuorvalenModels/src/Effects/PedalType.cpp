/*
 * Answers questions about a pedal type from one constant table: its stored text, display name,
 * category and colour name. The four getters go through recordOf, which uses the enum value as the
 * row index. The reverse lookup, from stored text to type, searches the list of all types instead.
 * The table is constant, so nothing here needs locking.
 */
#include "QuorvalenModels/Effects/PedalType.h"

#include "NameLookup.h"

#include <cstddef>

namespace qv {
namespace {

struct TypeRecord {
    std::string_view raw;
    std::string_view display;
    PedalCategory category;
    std::string_view color;
};

// Rows must stand in the order of the enumerators, since nothing but position ties a row to its
// type. A new type needs its row at the matching place and a larger array size.
constexpr std::array<TypeRecord, 22> records{{
    {"compressor", "Compressor", PedalCategory::dynamics, "blue"},
    {"noiseGate", "Noise Gate", PedalCategory::dynamics, "blue"},
    {"overdrive", "Overdrive", PedalCategory::gain, "orange"},
    {"distortion", "Distortion", PedalCategory::gain, "orange"},
    {"fuzz", "Fuzz", PedalCategory::gain, "orange"},
    {"boost", "Boost", PedalCategory::gain, "orange"},
    {"chorus", "Chorus", PedalCategory::modulation, "purple"},
    {"flanger", "Flanger", PedalCategory::modulation, "purple"},
    {"phaser", "Phaser", PedalCategory::modulation, "purple"},
    {"tremolo", "Tremolo", PedalCategory::modulation, "purple"},
    {"wah", "Wah", PedalCategory::filter, "green"},
    {"envelopeFilter", "Envelope Filter", PedalCategory::filter, "green"},
    {"delay", "Delay", PedalCategory::time, "cyan"},
    {"reverb", "Reverb", PedalCategory::time, "cyan"},
    {"octaver", "Octaver", PedalCategory::pitch, "pink"},
    {"eq", "EQ", PedalCategory::eq, "gray"},
    {"swarm", "Swarm", PedalCategory::creative, "red"},
    {"plasma", "Plasma", PedalCategory::creative, "red"},
    {"fracture", "Fracture", PedalCategory::creative, "red"},
    {"warp", "Warp", PedalCategory::creative, "red"},
    {"synth", "Synth", PedalCategory::pitch, "pink"},
    {"tape", "Tape", PedalCategory::creative, "red"},
}};

// The index is not checked, so the type must be a real enumerator whose number is below 22.
const TypeRecord& recordOf(PedalType type) noexcept
{
    return records[static_cast<std::size_t>(type)];
}

} // namespace

std::string_view rawValue(PedalType type) noexcept
{
    return recordOf(type).raw;
}

std::string_view displayName(PedalType type) noexcept
{
    return recordOf(type).display;
}

PedalCategory category(PedalType type) noexcept
{
    return recordOf(type).category;
}

std::string_view colorName(PedalType type) noexcept
{
    return recordOf(type).color;
}

std::optional<PedalType> pedalTypeFromRawValue(std::string_view text) noexcept
{
    return caseWithRawValue(allPedalTypes, text);
}

} // namespace qv
