#pragma once

#include <QObject>

namespace qv {

// Every alert shown from now on reads as its words say. Its message and details show as
// written: a message box guesses rich text from a text that merely starts like markup, so a
// score, song, preset or plug-in named "<b>Blues</b>" would show in bold and be read without
// its brackets, and no text of the app's tables is markup. Its picture (the warning, question
// or information sign) is hidden from assistive technology: the words say what the sign
// shows, and a screen reader would meet it as a nameless image. [main thread]
class AlertReading : public QObject {
    Q_OBJECT

public:
    explicit AlertReading(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qv
