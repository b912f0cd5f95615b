/*
 * Works out what the section sidebar shows from a chart and its section settings: the selected
 * block, the blocks in use, and the short texts of chips, repeats and badges. The functions are
 * independent and keep no state, so their answers follow whatever chart or settings they are
 * given. An empty text or an empty optional means there is nothing to show.
 */
#include "BackingEditor/SidebarLook.h"

#include "Shell/Localization/Localizer.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace qv::sidebarlook {

std::optional<SectionBlock> selectedBlock(const ChordChart& chart, const std::optional<std::string>& chosen,
                                          std::int64_t selectedBar)
{
    const auto blocks = sectionBlocks(chart);
    if (blocks.empty())
        return std::nullopt;
    if (chosen) {
        // Several blocks can share a label; the search stops at the first. A label that is gone
        // falls through to the cursor.
        const auto named = std::ranges::find(blocks, chosen, &SectionBlock::label);
        if (named != blocks.end())
            return *named;
    }
    // The end is exclusive: a block with first 4 and end 8 holds bars 4 to 7, and bar 8 is left to
    // another block.
    const auto holding = std::ranges::find_if(blocks, [&](const SectionBlock& block) {
        return block.first <= selectedBar && selectedBar < block.end;
    });
    return holding != blocks.end() ? *holding : blocks.front();
}

std::set<std::int64_t> usedBlocks(const ChordChart& chart)
{
    std::set<std::int64_t> used;
    // A passage without a block adds nothing, and one played several times is entered once, since
    // the set drops duplicates.
    for (const auto& passage : BackingPassage::makePassages(chart))
        if (passage.block)
            used.insert(passage.block->index);
    return used;
}

QString chipText(const QString& displayedName)
{
    if (displayedName.isEmpty())
        return {};
    const QStringList words = displayedName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString number;
    bool isNumber = false;
    // Only a last word that is wholly a number counts: "Verse 2" gives "V2" and "Chorus" gives
    // "C". Printing the parsed value also drops leading zeros, so "Verse 02" gives "V2" too.
    if (!words.isEmpty()) {
        const qlonglong value = words.last().toLongLong(&isNumber);
        if (isNumber)
            number = QString::number(value);
    }
    // The initial is the first character as the user sees it: a letter written with a combining
    // accent or one outside the basic plane is more than one code unit.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, displayedName);
    const qsizetype initialEnd = graphemes.toNextBoundary();
    return displayedName.left(initialEnd > 0 ? initialEnd : 1).toUpper() + number;
}

RepeatLabel repeatLabel(const SectionRepeat& repeat)
{
    return std::visit(
        [](const auto& choice) -> RepeatLabel {
            using Choice = std::decay_t<decltype(choice)>;
            // The branch is picked at compile time for each alternative, so the last one, which
            // reads count, is compiled only for alternatives not named above it. A count of 4
            // shows "×4" with the formatted spoken text, while 2 and 3 have wordings of their own.
            if constexpr (std::is_same_v<Choice, SectionRepeat::None>)
                return {};
            else if constexpr (std::is_same_v<Choice, SectionRepeat::WithEndings>)
                return {QStringLiteral("1. 2."), localized("backing.repeat.endings")};
            else if constexpr (std::is_same_v<Choice, SectionRepeat::Custom>)
                return {QStringLiteral("…"), localized("backing.repeat.custom")};
            else {
                const QString shown = QStringLiteral("×") + QString::number(choice.count);
                if (choice.count == 2)
                    return {shown, localized("backing.repeat.twice")};
                if (choice.count == 3)
                    return {shown, localized("backing.repeat.thrice")};
                return {shown, localizedFormat("a11y.sections.passes", {choice.count})};
            }
        },
        repeat.choice);
}

Badge feelBadge(const SectionDrums& drums)
{
    switch (drums.feel) {
    case DrumFeel::half:
        return {QStringLiteral("½"), "backing.drums.half"};
    case DrumFeel::doubleTime:
        return {QStringLiteral("×2"), "backing.drums.double"};
    case DrumFeel::off:
        return {QStringLiteral("∅"), "backing.drums.off"};
    case DrumFeel::normal:
        break;
    }
    return {};
}

bool showsCrash(const SectionDrums& drums)
{
    return drums.feel != DrumFeel::off && drums.crash;
}

Badge energyBadge(const SectionDrums& drums, const std::optional<std::string>& label)
{
    // The section's own energy wins over its name's default, so one set to normal shows no badge
    // even where the name alone would give "f".
    switch (drums.energy.value_or(defaultEnergy(label))) {
    case SectionEnergy::soft:
        return {localized("p"), "backing.energy.soft"};
    case SectionEnergy::full:
        return {localized("f"), "backing.energy.full"};
    case SectionEnergy::normal:
        break;
    }
    return {};
}

} // namespace qv::sidebarlook
