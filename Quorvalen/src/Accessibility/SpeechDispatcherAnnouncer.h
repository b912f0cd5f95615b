#pragma once

#include "Accessibility/Announcer.h"

#include <QVariantMap>

#include <memory>

namespace qv {

// Follows the screen-reader flag of the accessibility bus and speaks through a
// speech-dispatcher connection opened on the first announcement. Without a session bus
// or a speech server it stays silent. [main thread]
class SpeechDispatcherAnnouncer final : public Announcer {
    Q_OBJECT

public:
    SpeechDispatcherAnnouncer();
    ~SpeechDispatcherAnnouncer() override;

    bool isScreenReaderRunning() const override { return screenReaderRunning_; }

protected:
    void speak(const QString& text) override;

private slots:
    void propertiesChanged(const QString& interfaceName, const QVariantMap& changed, const QStringList&);

private:
    void setScreenReaderRunning(bool running);

    bool screenReaderRunning_ = false;
    struct Connection;
    std::unique_ptr<Connection> connection_;
    bool connectionFailed_ = false;
};

} // namespace qv
