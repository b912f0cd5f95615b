#pragma once

#include <QColor>
#include <QIcon>

#include <string_view>

namespace qv {

// Adds the symbols of the preset selector and its sheets to the design's table (pencil, trash,
// lock, file arrows …), leaving any already there. [main thread]
void registerPresetSymbols();

// A symbol drawn into an icon for menu entries, `size` points square.
QIcon presetSymbolIcon(std::string_view name, const QColor& color, int size = 14);

} // namespace qv
