/*
 * Adds the step and leaves it to normalizedTransposition to keep the range; the meters are the
 * chart library's own list.
 */
#include "BackingEditor/SongSettingsModel.h"

#include "QuorvalenBacking/Editing/SongKeys.h"

#include <QuorvalenBacking/Library/BackingSong.h>

namespace qv::songsettings {

std::int64_t steppedTransposition(std::int64_t transposition, int step)
{
    return normalizedTransposition(transposition + step);
}

const std::array<Meter, 6>& meterChoices()
{
    return backingSongMeters();
}

} // namespace qv::songsettings
