#pragma once

#include "Help/HelpNavigation.h"

#include <QWidget>

namespace qv {

// The page of each help section, stacked from the help blocks.
// [main thread]
namespace HelpPages {

QWidget* page(HelpSection section, QWidget* parent = nullptr);

} // namespace HelpPages

} // namespace qv
