#pragma once

class QWidget;

namespace qv {

// Reports the pointer entering and leaving `widget` to the quick help under `topic`.
void reportHover(QWidget* widget, const char* topic);

} // namespace qv
