#pragma once

namespace qv {

// Makes every tab bar tell its current tab as selected (and the others as not), as well as
// focused, each tab keeping its name, its place and its press; the tab that stops being the
// current one tells so too. Call it before the first tab bar meets the accessibility layer;
// safe to call repeatedly. [main thread]
void installTabBarAccessibility();

} // namespace qv
