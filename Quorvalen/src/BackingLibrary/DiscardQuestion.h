#pragma once

#include <QString>

class QWidget;

namespace qv {

// Asks before edits are thrown away, with the buttons in the app's language (Qt's own
// standard buttons are not translated) and Cancel as the safe default. The question is the
// dialog's text as well as its title: not every window manager shows titles. [main thread]
bool confirmDiscard(QWidget* parent, const QString& question, const QString& detail,
                    const QString& discardLabel);

} // namespace qv
