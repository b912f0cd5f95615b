#pragma once

#include <QObject>
#include <QString>

namespace qv {

// Spoken announcements for screen-reader users. Qt 6.4 has no announcement API, so the
// machine's announcer speaks through speech-dispatcher, and only while the desktop's
// screen reader runs (AT-SPI's ScreenReaderEnabled). Every announcement is recorded,
// so that tests can read what would have been said. [main thread]
class Announcer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isScreenReaderRunning() const = 0;
    // Speaks `text` at high priority, interrupting less important speech. Empty texts are
    // not spoken.
    void announce(const QString& text);
    const QString& lastAnnouncement() const { return lastAnnouncement_; }

    // The machine's announcer.
    static Announcer& system();

signals:
    void screenReaderRunningChanged(bool running);

protected:
    virtual void speak(const QString& text) = 0;

private:
    QString lastAnnouncement_;
};

} // namespace qv
