#pragma once

#include "Accessibility/Announcer.h"

#include <QStringList>

namespace qv::test {

// An announcer whose screen reader the test switches, keeping what it would have said.
class RecordingAnnouncer final : public Announcer {
public:
    bool running = true;
    QStringList spoken;
    bool isScreenReaderRunning() const override { return running; }

protected:
    void speak(const QString& text) override { spoken << text; }
};

} // namespace qv::test
