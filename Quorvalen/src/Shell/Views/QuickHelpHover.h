#pragma once

class QWidget;

namespace qv {

// Reports the pointer entering and leaving `widget` to the quick help with the
// help topic `topic` ("guide.scales…"). [main thread]
void reportQuickHelpHover(QWidget* widget, const char* topic);

} // namespace qv
