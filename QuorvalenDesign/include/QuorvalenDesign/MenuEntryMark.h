#pragma once

#include <QString>

class QAction;

namespace qv {

// Gives the mark a menu entry draws beside its text (the checkmark of the current choice, say)
// a name of its own: Qt's menu entries tell assistive technology their text only, so the entry
// is told as its text followed by ", " and the mark's name. An empty name takes the mark away.
// Call it before the entry's menu first meets assistive technology.
//
// [main thread]
void nameMenuEntryMark(QAction& entry, const QString& markName);

} // namespace qv
