/*
 * Finds a preset by a linear search of a fixed table and builds its TimeSignature only for the
 * matching row.
 */
#include "Metronome/MetronomePresets.h"

namespace qv {

std::optional<MetronomePreset> metronomePreset(std::string_view name)
{
    using enum MetronomeSubdivision;
    struct Entry {
        std::string_view name;
        double tempo;
        int beats;
        RhythmicValue unit;
        MetronomeSubdivision subdivision;
    };
    // Row order is free, since the lookup goes by name, but each name in metronomePresetNames
    // needs a row here to be found. The size is fixed at 8, so a new row means raising it.
    static constexpr std::array<Entry, 8> table{{
        {"Rock", 120, 4, RhythmicValue::quarter, eighth},
        {"Pop", 100, 4, RhythmicValue::quarter, quarter},
        {"Funk", 95, 4, RhythmicValue::quarter, sixteenth},
        {"Jazz", 140, 4, RhythmicValue::quarter, triplet},
        {"Metal", 180, 4, RhythmicValue::quarter, eighth},
        {"Valse", 90, 3, RhythmicValue::quarter, quarter},
        {"Ballade", 70, 4, RhythmicValue::quarter, quarter},
        {"6/8", 80, 6, RhythmicValue::eighth, quarter},
    }};
    // The comparison is case-sensitive: "rock" finds nothing.
    for (const Entry& entry : table)
        if (entry.name == name)
            return MetronomePreset{entry.tempo, TimeSignature(entry.beats, entry.unit), entry.subdivision};
    return std::nullopt;
}

} // namespace qv
