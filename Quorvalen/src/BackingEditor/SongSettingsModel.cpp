#include "BackingEditor/SongSettingsModel.h"

#include "QuorvalenBacking/Editing/SongKeys.h"

#include <QuorvalenBacking/Library/BackingSong.h>

namespace qv::songsettings {

std::vector<KeyChoice> keyChoices(const KeySignature& written)
{
    const KeySignature origin(0, written.isMinor());
    std::vector<KeyChoice> choices;
    for (int step = 0; step < 12; ++step) {
        const KeySignature key = transposedSimplest(origin, step);
        const auto offset = normalizedTransposition(key.tonicPitchClass() - written.tonicPitchClass());
        choices.push_back({offset, offset == 0 ? written : key, offset == 0});
    }
    return choices;
}

std::int64_t steppedTransposition(std::int64_t transposition, int step)
{
    return normalizedTransposition(transposition + step);
}

const std::array<Meter, 6>& meterChoices()
{
    return backingSongMeters();
}

} // namespace qv::songsettings
