/*
 * Pure functions that turn a signature or a score into the popover's rows, cells and chips, and a
 * click on one of them into the signature to write. They keep no state, so the caller passes the
 * current signature each time and stores the result itself.
 */
#include "ScorePickers/SignatureChoices.h"

#include "QuorvalenModels/Score/MeasureMap.h"

#include <algorithm>

namespace qv::SignatureChoices {

std::vector<FamilyRow> familyRows()
{
    // The rows exist before any preset is sorted in, so their order is fixed and a family without
    // presets still gets a row.
    std::vector<FamilyRow> rows{{TimeSignature::Family::simple, {}},
                                {TimeSignature::Family::compound, {}},
                                {TimeSignature::Family::asymmetric, {}}};
    for (const TimeSignature& preset : TimeSignature::common())
        for (FamilyRow& row : rows)
            if (row.family == preset.family())
                row.presets.push_back(preset);
    return rows;
}

bool isSelected(const TimeSignature& preset, const TimeSignature& current)
{
    const TimeSignature validated(current.beats(), current.unit());
    return preset.beats() == validated.beats() && preset.unit() == validated.unit();
}

Click clickCell(const TimeSignature& preset, const TimeSignature& current)
{
    // The current value goes back whole, so clicking the selected cell keeps its chosen grouping.
    if (isSelected(preset, current))
        return {current, true};
    const TimeSignature written(preset.beats(), preset.unit());
    return {written, !written.hasGroupingChoices()};
}

std::vector<Chip> chips(const TimeSignature& current)
{
    std::vector<Chip> list;
    if (!current.hasGroupingChoices())
        return list;
    const std::vector<int> defaults = current.defaultGrouping();
    const std::vector<int> shown = current.groups();
    for (std::vector<int>& groups : current.groupingChoices()) {
        // Both comparisons must come before the move below, which empties groups.
        const bool selected = groups == shown;
        const bool isDefault = groups == defaults;
        list.push_back({std::move(groups), selected, isDefault});
    }
    return list;
}

TimeSignature clickChip(const Chip& chip, const TimeSignature& current)
{
    return TimeSignature(current.beats(), current.unit(),
                         chip.isDefault ? std::nullopt : std::optional<std::vector<int>>(chip.groups));
}

TimeSignature signatureHere(const Score& score, std::int64_t measure)
{
    return score.measureMap().signatureAt(measure);
}

bool hasChange(const Score& score, std::int64_t measure)
{
    const auto changes = MeasureMap::normalizeChanges(score.signatureChanges, score.tempo.signature());
    return std::any_of(changes.begin(), changes.end(),
                       [measure](const SignatureChange& change) { return change.measure == measure; });
}

TimeSignature removal(const Score& score, std::int64_t measure)
{
    // Undoing a change means writing what held just before it: for a change at measure 5, the
    // signature in force at measure 4.
    return signatureHere(score, measure - 1);
}

} // namespace qv::SignatureChoices
