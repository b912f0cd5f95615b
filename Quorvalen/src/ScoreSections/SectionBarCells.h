#pragma once

#include "QuorvalenModels/Notation/TabPosition.h"
#include "QuorvalenModels/Score/Score.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// What the cells of the song-form editor's bar grid show: a miniature tablature of the
// notes that start in a bar, and the ending the bar belongs to. The fingering of the whole
// score is worked out once per grid; each cell then picks the notes of its own bar.
// [main thread]
namespace SectionBarCells {

struct FrettedNote {
    double onset = 0;
    TabPosition position;
    bool muted = false;
};

// One fret number (or "x" for a muted note) on a string, `fraction` of the way from the
// bar's start (0) to its end (1).
struct Mark {
    double fraction = 0;
    std::int64_t string = 0;
    QString text;
    friend bool operator==(const Mark&, const Mark&) = default;
};

// The score's sounding notes in stored order with the strings and frets a fingering of the
// whole score gives them (stored positions kept); notes that get none are left out.
std::vector<FrettedNote> frettedNotes(const Score& score);

// The marks of bar `bar` (1-based): the notes whose onsets lie in the bar, a nanosecond of
// tolerance before each edge, in the bar's own signature.
std::vector<Mark> marksOfBar(const Score& score, const std::vector<FrettedNote>& notes, std::int64_t bar);

// The pass numbers of the first ending of section `label` that holds bar `bar` ("2.");
// none outside every ending.
std::optional<QString> endingTag(const ScoreSections& sections, const std::string& label, std::int64_t bar,
                                 std::int64_t measureCount);

} // namespace SectionBarCells

} // namespace qv
