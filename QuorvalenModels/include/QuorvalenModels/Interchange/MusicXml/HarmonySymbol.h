#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

/// One chord symbol in MusicXML terms: a root, a kind value ("major-seventh", "other" …),
/// the symbol as typed and an optional slash bass. Alterations are kept within −2…2.
struct HarmonySymbol {
    std::string rootStep;
    std::int64_t rootAlter = 0;
    std::string kind;
    std::string text;
    std::optional<std::string> bassStep{};
    std::int64_t bassAlter = 0;

    HarmonySymbol(std::string rootStep, std::int64_t rootAlter, std::string kind, std::string text,
                  std::optional<std::string> bassStep = std::nullopt, std::int64_t bassAlter = 0)
        : rootStep(std::move(rootStep)), rootAlter(std::clamp<std::int64_t>(rootAlter, -2, 2)),
          kind(std::move(kind)), text(std::move(text)), bassStep(std::move(bassStep)),
          bassAlter(std::clamp<std::int64_t>(bassAlter, -2, 2))
    {
    }

    friend bool operator==(const HarmonySymbol&, const HarmonySymbol&) = default;
};

} // namespace qv
