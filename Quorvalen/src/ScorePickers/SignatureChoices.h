#pragma once

#include "QuorvalenModels/Notation/TimeSignature.h"
#include "QuorvalenModels/Score/Score.h"

#include <optional>
#include <vector>

namespace qv {

// What the time signature popover offers and what its clicks write. Every value it hands
// back is made by the signature's validating constructor, so a picker never stores beats
// or units the score model refuses. [any thread]
namespace SignatureChoices {

struct FamilyRow {
    TimeSignature::Family family;
    std::vector<TimeSignature> presets;
};

// The common signatures by family (simple, compound, asymmetric), each row in list order.
std::vector<FamilyRow> familyRows();
// A preset's cell is selected when beats and unit match as validated; grouping aside.
bool isSelected(const TimeSignature& preset, const TimeSignature& current);

struct Click {
    TimeSignature written;
    bool closes = true;
};
// The selected cell writes the current value back; another writes the preset and keeps
// the popover open when the preset offers groupings.
Click clickCell(const TimeSignature& preset, const TimeSignature& current);

struct Chip {
    std::vector<int> groups;
    bool selected = false;
    bool isDefault = false;
};
// The grouping chips of the current signature; none below five beats.
std::vector<Chip> chips(const TimeSignature& current);
// The signature a chip writes: no grouping for the default chip.
TimeSignature clickChip(const Chip& chip, const TimeSignature& current);

// The signature palette at a measure: the signature in force there, whether a change
// starts there, and the value that removes that change.
TimeSignature signatureHere(const Score& score, std::int64_t measure);
bool hasChange(const Score& score, std::int64_t measure);
TimeSignature removal(const Score& score, std::int64_t measure);

} // namespace SignatureChoices

} // namespace qv
