#include "QuorvalenBacking/Arrangement/ArrangedParts.h"

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"

#include <algorithm>
#include <utility>

namespace qv {

bool ArrangedParts::plays(BackingRenderer::Group group) const
{
    using BackingRenderer::Group;
    switch (group) {
    case Group::drums:
        return !drums.empty();
    case Group::keys:
        return !comping.empty();
    case Group::bass:
        return !bass.empty();
    case Group::guitar:
        return !guitar.empty();
    case Group::brass:
        return !brass.empty();
    case Group::strings:
        return !strings.empty();
    case Group::percussion:
        return !percussion.empty();
    }
    return false;
}

ArrangedParts ArrangedParts::of(const BackingArrangement& arrangement)
{
    ArrangedParts parts;
    parts.division = arrangement.division;
    parts.tempo = arrangement.tempo;
    parts.style = arrangement.style;
    parts.sound = arrangement.sound;
    parts.songStart = arrangement.songStart;
    parts.endTick = arrangement.endTick;
    parts.barStarts.reserve(arrangement.bars.size());
    for (const ArrangedBar& bar : arrangement.bars)
        parts.barStarts.push_back(bar.start);
    parts.drums = arrangement.drums;
    parts.referenceDrums = arrangement.referenceDrums;
    parts.comping = arrangement.comping;
    parts.countInNotes = arrangement.countInNotes;
    parts.fastLeslie = arrangement.fastLeslie;
    parts.guitar = arrangement.guitar;
    parts.guitarDrive = arrangement.guitarDrive;
    parts.driveSwitches = arrangement.driveSwitches;
    parts.bass = arrangement.bass;
    parts.percussion = arrangement.percussion;
    parts.strings = arrangement.strings;
    parts.brass = arrangement.brass;
    parts.sectionLevels = arrangement.sectionLevels;
    return parts;
}

ArrangedParts ArrangedParts::ofExcerpt(const BackingArrangement& song, std::int64_t first, std::int64_t end,
                                       std::int64_t lead)
{
    ArrangedParts parts = of(song.excerpt(first, end, lead));
    if (song.bars.empty())
        return parts;
    // The excerpt's run starts at this bar, as the excerpt clamps it.
    const std::int64_t count = static_cast<std::int64_t>(song.bars.size());
    const std::int64_t start =
        song.bars[static_cast<std::size_t>(std::clamp<std::int64_t>(first, 0, count - 1))].start;
    const std::int64_t from = start - lead;
    parts.sliceTick = from;
    for (DrumHit hit : song.drums) {
        if (hit.tick >= song.songStart && hit.tick < start) {
            hit.tick -= from;
            if (hit.chokeTick)
                *hit.chokeTick -= from;
            parts.drumsPassed.push_back(hit);
        }
    }
    for (GuitarStrum strum : song.guitar) {
        if (strum.tick < from) {
            strum.tick -= from;
            parts.guitarPassed.push_back(std::move(strum));
        }
    }
    for (const auto& [lower, upper] : song.fastLeslie) {
        if (lower < from)
            parts.fastLesliePassed.emplace_back(lower - from, std::min(upper, from) - from);
    }
    return parts;
}

} // namespace qv
