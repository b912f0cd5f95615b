/*
 * Keeps a score, the cursor's bar and the user's choice of block, and turns the song-form editor's
 * commands into changes of the score's sections. Commands work on the focused block, which
 * focusedBlock() derives afresh from the choice and the cursor on each call. Every change of the
 * sections goes through edit(), which runs it on a copy, stores the result and hands it to
 * `apply_`. The commands return whether anything changed.
 */
#include "ScoreSections/SongFormState.h"

#include "Notation/SectionChip.h"
#include "Notation/SectionNames.h"
#include "Shell/Localization/Localizer.h"

#include <algorithm>

namespace qv {

SongFormState::SongFormState(Score score, std::int64_t cursorMeasure, Apply apply)
    : score_(std::move(score)), cursorMeasure_(cursorMeasure), apply_(std::move(apply))
{
}

// The choice of block is kept: if its label or gap is gone from the new score, focusedBlock()
// falls through to the cursor.
void SongFormState::setScore(Score score, std::int64_t cursorMeasure)
{
    score_ = std::move(score);
    cursorMeasure_ = cursorMeasure;
}

// At least 1 even for an empty score, which newSectionMeasure() needs: std::clamp from 1 to 0
// would be undefined.
std::int64_t SongFormState::measureCount() const
{
    return std::max<std::int64_t>(score_.measureCount(), 1);
}

std::vector<SongFormState::Block> SongFormState::writtenBlocks() const
{
    return sections().writtenBlocks(measureCount());
}

std::vector<SongFormState::Block> SongFormState::playedBlocks() const
{
    return sections().blocks(measureCount());
}

// A block without a label counts as played only while no song order is set; a labelled one when
// its label is not among the available labels.
bool SongFormState::isPlayed(const Block& block) const
{
    if (!block.label)
        return !sections().form().has_value();
    return sections().availableLabels().count(*block.label) == 0;
}

// Tries the chosen gap, then the chosen label, then the block holding the cursor's bar, then the
// first block. A choice that no longer matches is passed over, not cleared; the result is empty
// only when there are no blocks.
std::optional<SongFormState::Block> SongFormState::focusedBlock() const
{
    const std::vector<Block> blocks = writtenBlocks();
    const auto holds = [](const Block& block, std::int64_t measure) {
        return block.measures.first <= measure && measure <= block.measures.last;
    };
    // A gap has no label to find it by, so it is remembered by a bar. Once a section covers that
    // bar, the gap no longer matches.
    if (chosenGap_)
        for (const Block& block : blocks)
            if (!block.label && holds(block, *chosenGap_))
                return block;
    if (chosen_)
        for (const Block& block : blocks)
            if (block.label == chosen_)
                return block;
    for (const Block& block : blocks)
        if (holds(block, cursorMeasure_))
            return block;
    if (!blocks.empty())
        return blocks.front();
    return std::nullopt;
}

const ScoreSections::Section* SongFormState::focusedSection() const
{
    const auto block = focusedBlock();
    return block && block->label ? sections().section(*block->label) : nullptr;
}

// The first unnamed stretch wins over the cursor. With none left, the cursor's bar is used,
// clamped into the score (bar 40 of 32 becomes 32), unless a section already starts there.
std::optional<std::int64_t> SongFormState::newSectionMeasure() const
{
    for (const Block& block : writtenBlocks())
        if (!block.label)
            return block.measures.first;
    const std::int64_t cursor = std::clamp<std::int64_t>(cursorMeasure_, 1, measureCount());
    if (sections().sectionStarting(cursor) == nullptr)
        return cursor;
    return std::nullopt;
}

// Offers every existing section by its label, then the standard names not in use yet, marked with
// a leading "+" that addToSong() reads as a request to create. Without a bar for a new section
// only the first group is offered.
std::vector<SongFormState::Option> SongFormState::addToSongOptions() const
{
    std::vector<Option> options;
    for (const ScoreSections::Section& section : sections().sections())
        options.push_back({section.label, localizedScoreSectionName(section.label), {}});
    const auto measure = newSectionMeasure();
    if (!measure)
        return options;
    for (const char* name : standardSectionNames) {
        // Compared by base label, so that a variant of a name also counts as using it.
        const bool used =
            std::any_of(sections().sections().begin(), sections().sections().end(),
                        [&](const auto& section) { return ScoreSections::baseLabel(section.label) == name; });
        if (!used)
            options.push_back({std::string("+") + name, localizedScoreSectionName(std::string(name)),
                               localizedFormat("scores.sections.create", {*measure})});
    }
    return options;
}

// Sets one of the two choices and clears the other, because focusedBlock() would look at a
// leftover gap first.
void SongFormState::selectWritten(const Block& block)
{
    chosen_ = block.label;
    chosenGap_ = block.label ? std::nullopt : std::optional<std::int64_t>(block.measures.first);
}

// An unnamed played block leaves both choices empty, so the focus goes to the cursor's block.
void SongFormState::selectPlayed(const Block& block)
{
    chosen_ = block.label;
    chosenGap_.reset();
}

// The operation sees only a copy. If the copy ends up equal to the current sections, nothing is
// stored, `apply_` is not called and the result is false.
bool SongFormState::edit(const std::function<void(ScoreSections&)>& operation)
{
    ScoreSections copy = sections();
    operation(copy);
    if (copy == sections())
        return false;
    // Stored before the callback runs, so that code called from `apply_` already reads the new
    // sections here.
    score_.sections = copy;
    if (apply_)
        apply_(copy);
    return true;
}

// An empty name removes the focused section and does nothing on an unnamed stretch. Any other name
// adds a section at the block's first bar and moves the choice to the label that addSection()
// returns, which may differ from `name`; without a label the choice stays.
bool SongFormState::pickName(const std::string& name)
{
    const auto block = focusedBlock();
    if (!block)
        return false;
    if (name.empty()) {
        if (!block->label)
            return false;
        chosen_.reset();
        return edit([&](ScoreSections& s) { s.removeSection(*block->label); });
    }
    std::optional<std::string> label;
    const bool changed = edit([&](ScoreSections& s) { label = s.addSection(block->measures.first, name); });
    if (label) {
        chosen_ = label;
        chosenGap_.reset();
    }
    return changed;
}

bool SongFormState::deleteFocused()
{
    const auto block = focusedBlock();
    if (!block || !block->label)
        return false;
    // With both choices gone, the focus falls to the block that holds the cursor's bar.
    chosen_.reset();
    chosenGap_.reset();
    return edit([&](ScoreSections& s) { s.removeSection(*block->label); });
}

bool SongFormState::setPasses(std::int64_t passes)
{
    const ScoreSections::Section* section = focusedSection();
    if (section == nullptr)
        return false;
    // Copied before edit() replaces the stored sections, so that nothing is read through the
    // section pointer afterwards.
    const std::string label = section->label;
    return edit([&](ScoreSections& s) { s.setPasses(passes, label, measureCount(), false); });
}

// For 3 passes `each` reads "1. 2. 3." and `lastDiffers` "1.2. 3.", with a space only before the
// last pass. For 2 passes both would read "1. 2.", which is why the third option needs more than
// two.
std::vector<SongFormState::EndingOption> SongFormState::endingOptions(std::int64_t passes)
{
    QString each;
    QString lastDiffers;
    for (std::int64_t pass = 1; pass <= passes; ++pass) {
        each += (pass > 1 ? QStringLiteral(" ") : QString()) + QString::number(pass) + QStringLiteral(".");
        lastDiffers +=
            (pass == passes ? QStringLiteral(" ") : QString()) + QString::number(pass) + QStringLiteral(".");
    }
    std::vector<EndingOption> options{
        {std::nullopt, QStringLiteral("\u2014"), "scores.sections.endings.none"},
        {ScoreSections::EndingPattern::each, each, "scores.sections.endings.each"}};
    if (passes > 2)
        options.push_back(
            {ScoreSections::EndingPattern::lastDiffers, lastDiffers, "scores.sections.endings.lastDiffers"});
    return options;
}

bool SongFormState::setEndingPattern(std::optional<ScoreSections::EndingPattern> pattern)
{
    const ScoreSections::Section* section = focusedSection();
    if (section == nullptr)
        return false;
    const std::string label = section->label;
    return edit([&](ScoreSections& s) { s.setEndings(pattern, label, measureCount(), std::nullopt); });
}

bool SongFormState::changeEndingLength(std::size_t index, std::int64_t bars)
{
    const ScoreSections::Section* section = focusedSection();
    if (section == nullptr)
        return false;
    const std::string label = section->label;
    const auto endings = sections().endingsInSection(label, measureCount());
    if (index >= endings.size())
        return false;
    // `bars` is a signed step: an ending of 2 bars changed by -1 is set to 1. The sum goes to
    // setEndingLength() unclamped.
    const std::int64_t length = endings[index].length() + bars;
    return edit([&](ScoreSections& s) { s.setEndingLength(length, index, label, measureCount()); });
}

// Turns a signed step into an absolute bar for startHere(): a section at bar 9 moved by -1 starts
// at 8.
bool SongFormState::moveStartBy(std::int64_t bars)
{
    const ScoreSections::Section* section = focusedSection();
    if (section == nullptr)
        return false;
    return startHere(section->measure + bars);
}

bool SongFormState::moveEndBy(std::int64_t bars)
{
    const ScoreSections::Section* section = focusedSection();
    if (section == nullptr)
        return false;
    const auto range = sections().measureRange(section->label, measureCount());
    return range && endHere(range->last + bars);
}

bool SongFormState::startHere(std::int64_t measure)
{
    const ScoreSections::Section* section = focusedSection();
    if (section == nullptr)
        return false;
    const std::string label = section->label;
    return edit([&](ScoreSections& s) { s.moveStart(label, measure, measureCount()); });
}

bool SongFormState::endHere(std::int64_t measure)
{
    const ScoreSections::Section* section = focusedSection();
    if (section == nullptr)
        return false;
    const std::string label = section->label;
    return edit([&](ScoreSections& s) { s.setRange(label, measure, measureCount()); });
}

bool SongFormState::newSectionHere(std::int64_t measure)
{
    std::optional<std::string> label;
    const bool changed = edit([&](ScoreSections& s) { label = s.addSection(measure, "Verse"); });
    // Assigned even when no section was added; the choice is then empty and the focus follows the
    // cursor.
    chosen_ = label;
    chosenGap_.reset();
    return changed;
}

// Creating the section and placing it in the song happen inside one edit(), so `apply_` gets a
// single change.
bool SongFormState::addToSong(const std::string& value)
{
    std::string label = value;
    const auto measure = newSectionMeasure();
    const bool creates = !value.empty() && value.front() == '+' && measure.has_value();
    const bool changed = edit([&](ScoreSections& s) {
        if (creates)
            if (const auto added = s.addSection(*measure, value.substr(1)))
                label = *added;
        s.insertFormEntry(label, 0, true, measureCount());
    });
    chosen_ = label;
    chosenGap_.reset();
    return changed;
}

bool SongFormState::removeFromSong(std::int64_t index)
{
    return edit([&](ScoreSections& s) {
        // Runs on the same copy ahead of the removal, so both reach `apply_` as one change.
        s.addIntroIfNeeded(measureCount());
        s.removeFormEntry(index);
    });
}

bool SongFormState::moveInSong(std::int64_t from, std::int64_t to)
{
    return edit([&](ScoreSections& s) {
        s.addIntroIfNeeded(measureCount());
        s.moveFormEntry(from, to);
    });
}

bool SongFormState::acceptsDrop(const SongOrderDrag::Payload& payload, std::optional<std::int64_t> row)
{
    // A row let go on itself goes nowhere.
    return !(payload.row && row && *payload.row == *row);
}

bool SongFormState::drop(const SongOrderDrag::Payload& payload, std::optional<std::int64_t> row)
{
    if (!acceptsDrop(payload, row))
        return false;
    const auto count = static_cast<std::int64_t>(playedBlocks().size());
    // A drop on no row lands after the last played block.
    const std::int64_t at = row.value_or(count);
    if (payload.row) {
        const std::int64_t from = *payload.row;
        // The target is counted as if the dragged row were already out. Row 0 dropped on row 2
        // moves to 1, row 3 dropped on row 1 moves to 1, and row 1 of 4 dropped past the end moves
        // to 3.
        return moveInSong(from, from < at ? at - 1 : at);
    }
    return edit([&](ScoreSections& s) { s.insertFormEntry(payload.label, at, !row, measureCount()); });
}

bool SongFormState::resetOrder()
{
    return edit([](ScoreSections& s) { s.clearForm(); });
}

} // namespace qv
