#pragma once

class QWidget;

namespace qv {

// Gives a widget the application's palette now and again whenever the light or dark
// scheme changes: a scroll bar on a plate that is drawn dark whatever the appearance
// follows the appearance, as the paper it scrolls does. [main thread]
void keepAppearancePalette(QWidget& widget);

} // namespace qv
