/*
 * Maps each tool panel to its keys in the defaults store and supplies the value that holds while
 * nothing is stored. No setting is cached here: each read asks the store, and the menu actions
 * write back to that same store.
 */
#include "ScoreEditor/ScoreToolSettings.h"

#include "ScoreWidgets/PaletteRubrics.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv {

std::string_view ScoreToolSettings::isShownKey(Tool tool)
{
    switch (tool) {
    case ScoreToolSettings::Tool::palette:
        return ScoreToolSettings::showsPaletteKey;
    case ScoreToolSettings::Tool::fretboard:
        return ScoreToolSettings::showsFretboardKey;
    case ScoreToolSettings::Tool::grid:
        return ScoreToolSettings::showsGridKey;
    }
    // Reached only by a value outside the enumerators; it gives the function a result on every
    // path.
    return ScoreToolSettings::showsGridKey;
}

bool ScoreToolSettings::isShown(const DefaultsStore& defaults, Tool tool)
{
    // With nothing stored, the palette and the fretboard are shown and the grid is hidden.
    return defaults.boolean(isShownKey(tool)).value_or(tool != Tool::grid);
}

bool ScoreToolSettings::isDocked(const DefaultsStore& defaults, Tool tool)
{
    // With nothing stored, the palette and the fretboard float.
    switch (tool) {
    case Tool::palette:
        return defaults.boolean(paletteDockedKey).value_or(false);
    case Tool::fretboard:
        return defaults.boolean(fretboardDockedKey).value_or(false);
    case Tool::grid:
        return false;
    }
    return false;
}

void ScoreToolSettings::setDocked(DefaultsStore& defaults, Tool tool, bool docked)
{
    // A request for the grid falls through both tests and writes nothing.
    if (tool == Tool::palette)
        defaults.setBoolean(paletteDockedKey, docked);
    else if (tool == Tool::fretboard)
        defaults.setBoolean(fretboardDockedKey, docked);
}

std::vector<ToolMenuItem> ScoreToolSettings::rubricItems(DefaultsStore& defaults)
{
    std::vector<ToolMenuItem> items{ToolMenuItem::separator(),
                                    ToolMenuItem::section(localized("scores.palette.menu.rubrics"))};
    for (const PaletteRubrics::Entry& rubric : PaletteRubrics::catalog()) {
        // The state is read when the list is made, and the action writes its opposite, not the
        // opposite of the state at the click. A hidden rubric gives an unchecked item that stores
        // "not hidden". A list kept after the setting changes would therefore act on the old
        // state. The actions also hold the store by reference, so it must outlive them.
        const bool hidden = PaletteRubrics::isHidden(defaults, rubric.id);
        items.push_back(
            ToolMenuItem::action(localized(rubric.titleKey), !hidden, [&defaults, id = rubric.id, hidden] {
                PaletteRubrics::setHidden(defaults, id, !hidden);
            }));
    }
    items.push_back(ToolMenuItem::separator());
    items.push_back(ToolMenuItem::action(localized("scores.palette.menu.collapseAll"), false,
                                         [&defaults] { PaletteRubrics::collapseAll(defaults); }));
    return items;
}

} // namespace qv
