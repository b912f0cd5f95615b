#pragma once

#include "ScoreWidgets/ToolMenuButton.h"

#include <string_view>
#include <vector>

namespace qv {

class DefaultsStore;

// The stored settings of the editor's tool panels, shared by every editor window, and the
// actions of the panels' placement menus. [main thread]
namespace ScoreToolSettings {

enum class Tool { palette, fretboard, grid };

inline constexpr std::string_view showsPaletteKey = "Quorvalen.scores.tools.palette";
inline constexpr std::string_view showsFretboardKey = "Quorvalen.scores.tools.fretboard";
inline constexpr std::string_view paletteDockedKey = "Quorvalen.scores.palette.docked";
inline constexpr std::string_view fretboardDockedKey = "Quorvalen.scores.fretboard.docked";
inline constexpr std::string_view showsGridKey = "Quorvalen.scores.tools.grid";
// Lyric entry fields under the lines of the canvas (on by default).
inline constexpr std::string_view showsLyricsLaneKey = "Quorvalen.scores.lyricsLane";
// Where the floating panels' frames are kept.
inline constexpr const char* paletteAutosaveName = "Quorvalen.scores.palette";
inline constexpr const char* fretboardAutosaveName = "Quorvalen.scores.fretboard";
inline constexpr const char* gridAutosaveName = "Quorvalen.scores.grid";

bool isShown(const DefaultsStore& defaults, Tool tool);
std::string_view isShownKey(Tool tool);
// The grid never docks.
bool isDocked(const DefaultsStore& defaults, Tool tool);
// The placement items of the palette's and the fretboard's menus.
void setDocked(DefaultsStore& defaults, Tool tool, bool docked);

// The palette menu's rubric items: one per rubric of the palette, checked while shown,
// that shows or hides it, then one that closes every rubric.
std::vector<ToolMenuItem> rubricItems(DefaultsStore& defaults);

} // namespace ScoreToolSettings

} // namespace qv
