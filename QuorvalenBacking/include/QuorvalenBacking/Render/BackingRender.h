#pragma once

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Render/BackingMix.h"
#include "QuorvalenBacking/Render/PreparedBacking.h"
#include "QuorvalenBacking/Samples/RenderSources.h"

#include "QuorvalenBacking/Core/StemGroup.h"

#include <optional>
#include <vector>

namespace qv {

class StemCache;

namespace BackingRenderer {

/// Seconds of release rendered after the song's end and laid onto the loop's start.
inline constexpr double tailSeconds = 3;
/// The longest song a render takes: whole-song stems of every group stay within a few GB.
inline constexpr double maximumSongSeconds = 600;
/// The audio rates a render takes: a stem's memory grows with the rate, so a request beyond
/// them is refused before any buffer is made (the highest keeps a song of `maximumSongSeconds`
/// in every group within a few GB).
inline constexpr double minimumSampleRate = 8000;
inline constexpr double maximumSampleRate = 192000;
/// Threads of one render's group jobs.
inline constexpr int renderThreads = 2;

/// Frames of every group stem: the song plus the release tail, truncated.
std::int64_t stemFrames(const ArrangedParts& parts, double sampleRate);

/// Renders every group, cuts count-in, first pass and loop, balances the groups against the
/// drums, applies the section levels and scales the gains so that the mix peaks at −1 dBFS.
/// The count-in is rendered apart, so that its ring-out sounds once, in the first pass, and
/// never at the loop's start. The song must not be longer than `maximumSongSeconds`.
/// [render thread]
PreparedBacking render(const ArrangedParts& parts, const RenderSources& sources, double sampleRate,
                       const BackingMix& mix, StemCache* cache, int threads = renderThreads);

/// Why a song is not rendered.
enum class RenderRefusal {
    /// No bars, no tempo or no time grid.
    empty,
    /// Longer than `maximumSongSeconds`.
    length,
};

/// What the render service gets back: the backing, or why there is none; the groups that
/// had notes but no instrument while the rest rendered.
struct RenderOutcome {
    std::optional<PreparedBacking> backing{};
    std::optional<RenderRefusal> refusal{};
    /// In group order.
    std::vector<Group> missing{};
};

/// The render service's entry: checks the song, names the groups that cannot sound and
/// renders the rest.
RenderOutcome renderArrangement(const ArrangedParts& parts, const RenderSources& sources, double sampleRate,
                                const BackingMix& mix, StemCache* cache);

/// Multiplies `stem`, the frames of `group` from frame `offset` of the song on, between each of
/// the group's level ticks by its gain, fading over `ramp` frames on both sides; each channel over
/// the frames it holds, so that a stem of one channel (its right one empty) is levelled alone.
void applySectionLevels(Stem& stem, Group group, const ArrangedParts& parts, std::int64_t offset,
                        std::int64_t ramp, double sampleRate);

} // namespace BackingRenderer

} // namespace qv
