#pragma once

#include <functional>

class QWidget;

namespace qv {

// The pages of the About window's tabs, built afresh each time a tab is shown.
// [main thread]
namespace AboutPages {

QWidget* application();
QWidget* credits();
// The licence cards; the typeface card's full text starts unfolded when
// `showsFontLicense`, and its toggle folds or unfolds it and reports the new state
// through `toggled`.
QWidget* licences(bool showsFontLicense, const std::function<void(bool)>& toggled);
QWidget* thanks();

} // namespace AboutPages

} // namespace qv
