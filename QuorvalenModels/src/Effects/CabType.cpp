/*
 * Translates between cabinet types and their names, trying the current names before those in older
 * presets.
 */
#include "QuorvalenModels/Effects/CabType.h"

#include "NameLookup.h"

#include <utility>

namespace qv {
namespace {

// Entries follow the order of the CabType enumerators, which index this table directly. The names
// contain the sign ×, so text written with a plain x, such as "4x10 Tight", does not match.
constexpr std::array<std::string_view, 5> cabNames{"4×10 Tight", "1×15 Round", "8×10 Stadium", "1×12 Bright",
                                                   "DI Direct"};

// Names that older presets stored, with the cabinet each one stands for.
constexpr std::array<std::pair<std::string_view, CabType>, 5> legacyCabNames{{
    {"4x10 Bass", CabType::bass4x10},
    {"1x15 Bass", CabType::bass1x15},
    {"8x10 Ampeg", CabType::bass8x10},
    {"1x12 Combo", CabType::combo1x12},
    {"DI (No Cab)", CabType::di},
}};

} // namespace

std::string_view rawValue(CabType type) noexcept
{
    return cabNames[static_cast<std::size_t>(type)];
}

std::optional<CabType> cabTypeFromRawValue(std::string_view text) noexcept
{
    return caseWithRawValue(allCabTypes, text);
}

std::optional<CabType> cabTypeFromStored(std::string_view text) noexcept
{
    if (auto type = cabTypeFromRawValue(text)) {
        return type;
    }
    // "4x10 Bass" is resolved here, after the current names have failed to match.
    return valueNamed(legacyCabNames, text);
}

} // namespace qv
