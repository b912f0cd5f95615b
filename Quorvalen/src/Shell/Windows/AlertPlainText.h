#pragma once

#include <QObject>

namespace qv {

// The app's alerts show their texts as written: a message box guesses rich text from a text
// that merely starts like markup, so a score, song, preset or plug-in named "<b>Blues</b>"
// would show in bold and be read without its brackets. No text of the app's tables is
// markup, so every alert shown from now on takes its message and its details as plain
// text. [main thread]
class AlertPlainText : public QObject {
    Q_OBJECT

public:
    explicit AlertPlainText(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qv
