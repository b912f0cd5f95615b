#pragma once

#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Theory/Tuning.h"

#include <QString>

#include <vector>

namespace qv {

// The key popover's rows: seven flats down to seven sharps, each with its major and minor
// key. [main thread]
namespace KeyChoices {

struct Row {
    std::int64_t fifths = 0;
    QString count; // "—", or the number of accidentals and their sign
    bool majorSelected = false;
    bool minorSelected = false;
};

std::vector<Row> rows(const KeySignature& current);
QString accidentalCount(std::int64_t fifths);
// The button names every key but C major in the music colour.
bool isPlainKey(const KeySignature& key);

} // namespace KeyChoices

// The tunings a score can use, and how the picker writes a tuning's strings. [main thread]
namespace TuningChoices {

// The six built-in score tunings, after the current tuning when it is a custom one.
std::vector<Tuning> rows(const Tuning& current);
// The string names from the lowest string to the highest in the language's naming: "EADG",
// "Mi La Re Sol".
QString stringText(const Tuning& tuning);
// The same names for a screen reader, every name apart: "E A D G".
QString spokenStringText(const Tuning& tuning);

} // namespace TuningChoices

} // namespace qv
