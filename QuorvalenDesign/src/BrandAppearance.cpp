/*
 * Decides whether the interface is dark or light and passes the decision on. Applying a mode
 * stores it and resolves it to a scheme, either directly or, for the system mode, from the desktop
 * portal over D-Bus with the platform palette as fallback. Setting the scheme then installs the
 * palettes, repaints the widgets and emits the change signal. Portal changes come back in through
 * a slot and take the same last step. A widget can also be forced dark with everything inside it,
 * which the scheme lookup finds by walking up its parents.
 */
#include "QuorvalenDesign/BrandAppearance.h"

#include "QuorvalenDesign/DesignSettings.h"
#include "SchemePalette.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QToolTip>
#include <QWidget>

#include <atomic>

namespace qv {

namespace {

// Atomic so that it can be read and set from different threads; relaxed order is enough because it
// guards no other data.
std::atomic<bool> adaptive{false};

constexpr const char* forcedSchemeProperty = "qvForcedDarkScheme";
constexpr const char* portalService = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* portalInterface = "org.freedesktop.portal.Settings";
// The call to the portal blocks, so this bounds how long a silent portal can hold up the caller.
constexpr int portalTimeoutMs = 250;

// The portal's "color-scheme": 1 prefers dark, 2 prefers light, 0 says nothing.
std::optional<ColorScheme> schemeFromPortalValue(QVariant value)
{
    // The value may arrive inside one or more D-Bus variants, so they are peeled off until a plain
    // value is left.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const uint preference = value.toUInt(&ok);
    // Not a number, no preference or an unknown value all give nothing, which lets the caller fall
    // back on the platform palette.
    if (!ok || preference == 0 || preference > 2) {
        return std::nullopt;
    }
    return preference == 1 ? ColorScheme::dark : ColorScheme::light;
}

std::optional<ColorScheme> portalScheme()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface, "Read");
    call << QString("org.freedesktop.appearance") << QString("color-scheme");
    const QDBusMessage reply = bus.call(call, QDBus::Block, portalTimeoutMs);
    // An error, a timeout and an empty reply are treated alike: the portal has no answer.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return schemeFromPortalValue(reply.arguments().first());
}

} // namespace

// These words are what the settings store, so changing one makes values already saved unreadable,
// and they then load as dark.
std::string_view BrandAppearance::rawValue(Mode mode)
{
    switch (mode) {
    case Mode::light:
        return "light";
    case Mode::system:
        return "system";
    case Mode::dark:
        break;
    }
    return "dark";
}

std::optional<BrandAppearance::Mode> BrandAppearance::modeFromRaw(std::string_view raw)
{
    // Compares against rawValue, so reading and writing cannot drift apart. The match is exact,
    // including case.
    for (Mode mode : {Mode::dark, Mode::light, Mode::system}) {
        if (raw == rawValue(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

std::optional<ColorScheme> BrandAppearance::colorScheme(Mode mode)
{
    switch (mode) {
    case Mode::dark:
        return ColorScheme::dark;
    case Mode::light:
        return ColorScheme::light;
    case Mode::system:
        break;
    }
    // The system mode names no scheme of its own; nothing here tells apply to use the system's.
    return std::nullopt;
}

BrandAppearance::Mode BrandAppearance::storedMode(const DesignSettings& settings)
{
    // Both a missing setting and an unknown word end up as dark.
    return modeFromRaw(settings.text(storageKey).value_or("")).value_or(Mode::dark);
}

void BrandAppearance::storeMode(DesignSettings& settings, Mode mode)
{
    settings.setText(storageKey, rawValue(mode));
}

bool BrandAppearance::isAdaptive()
{
    return adaptive.load(std::memory_order_relaxed);
}

void BrandAppearance::setAdaptive(bool value)
{
    adaptive.store(value, std::memory_order_relaxed);
}

BrandAppearance& BrandAppearance::instance()
{
    // Created on first use and never deleted, so no destructor runs at exit after the application
    // object is gone.
    static BrandAppearance* notifier = new BrandAppearance;
    return *notifier;
}

void BrandAppearance::apply(Mode mode)
{
    BrandAppearance& self = instance();
    self.mode_ = mode;
    // The subscription is not removed when another mode is applied later; the slot ignores signals
    // outside the system mode.
    if (mode == Mode::system) {
        self.followPortal();
    }
    self.setScheme(colorScheme(mode).value_or(systemScheme()));
}

BrandAppearance::Mode BrandAppearance::appliedMode()
{
    return instance().mode_;
}

ColorScheme BrandAppearance::currentScheme()
{
    return instance().scheme_;
}

ColorScheme BrandAppearance::systemScheme()
{
    if (const auto fromPortal = portalScheme()) {
        return *fromPortal;
    }
    return platformPaletteScheme();
}

void BrandAppearance::setScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    // Without a QApplication there are no widgets or palettes to touch, but the scheme is still
    // stored and announced.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::setPalette(schemePalette(scheme));
        // Tool tips keep a palette of their own.
        QToolTip::setPalette(schemePalette(scheme));
        // Widgets that paint themselves look up their colours while painting, so a repaint is what
        // makes the new scheme visible.
        for (QWidget* widget : QApplication::allWidgets()) {
            widget->update();
        }
    }
    // Comes last, so a listener that asks for the current scheme gets the new one.
    emit schemeChanged(scheme);
}

void BrandAppearance::followPortal()
{
    if (followingPortal_) {
        return;
    }
    // Keeps the result of connecting: after a success later calls do nothing, which avoids a
    // second delivery per signal, and after a failure the next one tries again.
    followingPortal_ = QDBusConnection::sessionBus().connect(
        portalService, portalPath, portalInterface, "SettingChanged", this,
        SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
}

void BrandAppearance::portalSettingChanged(const QString& nameSpace, const QString& key,
                                           const QDBusVariant& value)
{
    if (mode_ != Mode::system || nameSpace != "org.freedesktop.appearance" || key != "color-scheme") {
        return;
    }
    setScheme(schemeFromPortalValue(value.variant()).value_or(platformPaletteScheme()));
}

ColorScheme effectiveScheme(const QWidget* widget)
{
    // The widget itself counts as well as its parents. A null widget skips the loop and gets the
    // application's scheme.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->property(forcedSchemeProperty).toBool()) {
            return ColorScheme::dark;
        }
    }
    return BrandAppearance::currentScheme();
}

void brandHardware(QWidget& widget)
{
    // Only this widget is marked; its children are covered by the walk up the parents in
    // effectiveScheme.
    widget.setProperty(forcedSchemeProperty, true);
    // Qt's own widgets inside (labels, fields) draw from the dark palette too.
    widget.setPalette(schemePalette(ColorScheme::dark));
    widget.update();
}

} // namespace qv
