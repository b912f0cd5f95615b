#pragma once

#include <QString>

#include <functional>
#include <string>

class QMenu;
class QWidget;

namespace qv {

struct BackingStyle;
struct BackingTemplate;

// The menu of the built-in styles, sorted by their shown names, the current one checked.
// Each style opens a submenu: keep the chart and only change the style, or, under a section
// of their own, load one of the style's ready-made charts. [main thread]
namespace BackingStyleMenu {

QMenu* make(const std::string& currentID, std::function<void(const BackingStyle&)> pickStyle,
            std::function<void(const BackingTemplate&)> pickTemplate, QWidget* parent);

} // namespace BackingStyleMenu

} // namespace qv
