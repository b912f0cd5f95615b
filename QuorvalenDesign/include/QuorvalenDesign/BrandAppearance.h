#pragma once

#include "QuorvalenDesign/ColorScheme.h"

#include <QDBusVariant>
#include <QObject>

#include <optional>
#include <string_view>

class QWidget;

namespace qv {

class DesignSettings;

// The user's appearance setting, where it is stored, and the colour scheme the
// application is drawn in. The application switches the tokens' adaptation on
// once at start-up (setAdaptive), then applies the stored mode; the settings
// window stores a new mode and applies it again. Every widget repaints when the
// scheme changes.
//
// [main thread]
class BrandAppearance : public QObject {
    Q_OBJECT

public:
    enum class Mode { dark, light, system };

    static constexpr std::string_view storageKey = "Quorvalen.appearance";

    // "dark", "light", "system".
    static std::string_view rawValue(Mode mode);
    // Exactly one of the three raw values (case-sensitive), else nothing.
    static std::optional<Mode> modeFromRaw(std::string_view raw);
    // The mode a mode's scheme is fixed to; nothing for `system`.
    static std::optional<ColorScheme> colorScheme(Mode mode);

    // The stored mode: "light" and "system" select those modes; a missing value
    // and any other text are dark. The stored value is never rewritten.
    static Mode storedMode(const DesignSettings& settings);
    static void storeMode(DesignSettings& settings, Mode mode);

    // Off at start; while off, every token paints its dark value.
    static bool isAdaptive();
    static void setAdaptive(bool adaptive);

    // Applies a mode to the running application: fixes the scheme (or reads the
    // desktop's preference for `system`), sets the application palette to match
    // and repaints every widget. In `system` mode the desktop's changes are
    // followed while the application runs.
    static void apply(Mode mode);
    static Mode appliedMode();
    // The scheme the application is drawn in (dark until a mode is applied).
    static ColorScheme currentScheme();
    // The desktop's colour-scheme preference through the settings portal, else
    // inferred from the platform palette.
    static ColorScheme systemScheme();

    // The notifier of scheme changes.
    static BrandAppearance& instance();

signals:
    void schemeChanged(qv::ColorScheme scheme);

private slots:
    void portalSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    BrandAppearance() = default;
    void setScheme(ColorScheme scheme);
    void followPortal();

    Mode mode_ = Mode::dark;
    ColorScheme scheme_ = ColorScheme::dark;
    bool followingPortal_ = false;
};

// The scheme a widget is drawn in: dark inside a hardware subtree (brandHardware),
// else the application's current scheme. A null widget answers the current scheme.
ColorScheme effectiveScheme(const QWidget* widget);

// Pins a widget and everything inside it to the dark scheme, as the
// equipment-style views are drawn whatever the appearance.
void brandHardware(QWidget& widget);

} // namespace qv
