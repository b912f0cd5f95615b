/*
 * Reads the screen-reader flag over D-Bus at construction and then follows its change signals;
 * speak() does nothing while the flag is false. The speech connection is opened by the first
 * announcement that passes this test and is kept until the object goes. A failed opening is
 * remembered and not tried again.
 */
#include "Accessibility/SpeechDispatcherAnnouncer.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

#include <libspeechd.h>

namespace qv {

struct SpeechDispatcherAnnouncer::Connection {
    SPDConnection* speech = nullptr;
    ~Connection()
    {
        if (speech)
            spd_close(speech);
    }
};

namespace {

const QString busService = QStringLiteral("org.a11y.Bus");
const QString busPath = QStringLiteral("/org/a11y/bus");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString screenReaderProperty = QStringLiteral("ScreenReaderEnabled");

} // namespace

SpeechDispatcherAnnouncer::SpeechDispatcherAnnouncer()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus the flag keeps its initial false, so speak() never opens a connection.
    if (!bus.isConnected())
        return;
    QDBusInterface properties(busService, busPath, propertiesInterface, bus);
    const QDBusReply<QDBusVariant> reply =
        properties.call(QStringLiteral("Get"), statusInterface, screenReaderProperty);
    // An error reply leaves the flag false, but the signal connected below can still raise it
    // later.
    if (reply.isValid())
        screenReaderRunning_ = reply.value().variant().toBool();
    // The slot is matched by this string at run time: renaming propertiesChanged or changing its
    // parameters would still compile, but updates would stop arriving.
    bus.connect(busService, busPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

// Defaulted here because unique_ptr can delete a Connection only where the type is complete.
SpeechDispatcherAnnouncer::~SpeechDispatcherAnnouncer() = default;

void SpeechDispatcherAnnouncer::propertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                                  const QStringList&)
{
    if (interfaceName == statusInterface && changed.contains(screenReaderProperty))
        setScreenReaderRunning(changed.value(screenReaderProperty).toBool());
}

void SpeechDispatcherAnnouncer::setScreenReaderRunning(bool running)
{
    if (running == screenReaderRunning_)
        return;
    screenReaderRunning_ = running;
    emit screenReaderRunningChanged(running);
}

void SpeechDispatcherAnnouncer::speak(const QString& text)
{
    if (!screenReaderRunning_)
        return;
    if (!connection_ && !connectionFailed_) {
        SPDConnection* speech = spd_open("Quorvalen", "announcements", nullptr, SPD_MODE_THREADED);
        connectionFailed_ = speech == nullptr;
        if (speech)
            connection_.reset(new Connection{speech});
    }
    // The UTF-8 bytes are a temporary that lives until spd_say returns.
    if (connection_)
        spd_say(connection_->speech, SPD_IMPORTANT, text.toUtf8().constData());
}

} // namespace qv
