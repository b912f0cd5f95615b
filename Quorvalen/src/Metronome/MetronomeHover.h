#pragma once

#include <QString>

class QWidget;

namespace qv {

// Reports the pointer over a part of the metronome panel to the quick-help service
// with that part's topic ("guide.metronome.panel.tempo"). [main thread]
void reportMetronomeHover(QWidget* widget, const char* topic);

} // namespace qv
