#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// A change made to a take after reading it: the whole take on the cross-stick, or only its
/// accented snare strokes.
enum class DrumDerivation { crossStick, accentsOnly };

std::string_view rawValue(DrumDerivation derivation);
std::optional<DrumDerivation> drumDerivationFromRawValue(std::string_view text);

/// Which recorded take a style plays, and how: one of a style's drum versions, its waltz,
/// or one of the loops that vary its main take.
struct DrumVersion {
    std::string id;
    /// The file under "takes/", without ".mid".
    std::string take;
    std::int64_t takeBars = 0;
    /// The hits after the loop bars are the song's ending.
    bool takeEnding = false;
    bool brushes = false;
    /// The drum tone to use; none: the style's own.
    std::optional<std::string> tone;
    /// Bars at the start of the take that come before the loop.
    std::int64_t firstBar = 0;
    bool halfTime = false;
    std::optional<DrumDerivation> derivation;
    /// The loader removes a crash at the very end of the loop (take variants only).
    bool endsEarly = false;

    bool operator==(const DrumVersion&) const = default;
};

/// The drum versions of a style, its default first; none for a style without versions.
std::span<const DrumVersion> drumVersions(std::string_view styleID);
/// The version whose settings a style takes for a stored version id: the one with that id,
/// else the style's first; null for a style without versions (it keeps its own take).
const DrumVersion* chosenDrumVersion(std::string_view styleID, std::optional<std::string_view> versionID);
/// The jazz waltz; none for every other style.
std::optional<DrumVersion> waltzVersion(std::string_view styleID);
/// The loops that vary a style's current take ("variantes/…"); empty for most.
std::vector<DrumVersion> takeVariants(std::string_view styleID, std::string_view take);
/// The main take and its variants: how many loops the sound panel offers.
inline std::int64_t loopVariantCount(std::string_view styleID, std::string_view take)
{
    return static_cast<std::int64_t>(takeVariants(styleID, take).size()) + 1;
}
/// The variant a loop pass plays: 0 for the main take, k for the k-th variant, in a fixed
/// shuffled order that depends only on the number of variants. Pass 0 plays the main take.
std::int64_t variantForLoop(std::int64_t variantCount, std::int64_t pass);
/// Style ids of older songs, with the (style, drum version) that replaces each.
std::span<const std::pair<std::string_view, std::pair<std::string_view, std::string_view>>> legacyStyleIDs();

} // namespace qv
