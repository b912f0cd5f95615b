#include "QuorvalenBacking/Arrangement/ArrangedParts.h"

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"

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

} // namespace qv
