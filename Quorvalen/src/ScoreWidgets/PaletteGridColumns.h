#pragma once

class QGridLayout;
class QWidget;

namespace qv {

// The columns the score palettes lay their keys out over: five of them, each a fixed 34
// wide with its key centred, 8 to the next, rows 8 apart. The dynamics and technique pickers
// and the editor's figure and tuplet palettes share them, so that a key of one stands where
// the key of the same place stands in another. [main thread]
namespace PaletteGridColumns {

inline constexpr int count = 5;
inline constexpr int width = 34;
inline constexpr int spacing = 8;

// An empty grid of those columns, leading-aligned: the room after the last column stays
// empty. With an owner, the grid is the owner's layout, without margins.
QGridLayout* make(QWidget* owner = nullptr);
// Puts the key of place `index` (counted from 0, row by row) into its cell.
void place(QGridLayout& grid, QWidget* key, int index);

} // namespace PaletteGridColumns

} // namespace qv
