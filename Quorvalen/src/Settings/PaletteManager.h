#pragma once

#include "QuorvalenDesign/ColorScheme.h"

#include <QColor>
#include <QObject>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class DefaultsStore;
struct BrandColor;

// The harmonic roles that have a colour of their own, in their fixed order.
enum class PaletteRole { root, third, fifth, seventh, scaleTone };
inline constexpr std::array<PaletteRole, 5> allPaletteRoles{
    PaletteRole::root, PaletteRole::third, PaletteRole::fifth, PaletteRole::seventh, PaletteRole::scaleTone};
// "root", "third", "fifth", "seventh", "scaleTone": the names in the stored keys.
std::string_view rawValue(PaletteRole role);
// The key of the role's name: "palette.role." + raw value.
std::string nameKey(PaletteRole role);

// The built-in colour sets and the user's own. The raw value is the case name.
enum class PalettePreset { standard, theory, colorblind, custom };
inline constexpr std::array<PalettePreset, 4> allPalettePresets{
    PalettePreset::standard, PalettePreset::theory, PalettePreset::colorblind, PalettePreset::custom};
std::string_view rawValue(PalettePreset preset);
// "settings.appearance.preset." + raw value.
std::string localizationKey(PalettePreset preset);

// A role colour: a fixed sRGB colour, or the design token that follows the appearance
// (the standard colours until the user stores another).
struct PaletteColor {
    QColor fixed;
    const BrandColor* token = nullptr;

    // The colour as drawn now.
    QColor resolved() const;
    // The colour in the given scheme, for a view forced to one whatever the appearance.
    QColor resolved(ColorScheme scheme) const;
    static PaletteColor fromToken(const BrandColor& token) { return {QColor(), &token}; }
    static PaletteColor fromColor(const QColor& color) { return {color, nullptr}; }
};

// The preset's colours by role; none for `custom`.
std::optional<std::array<PaletteColor, 5>> presetColors(PalettePreset preset);

// "RRGGBB" of the colour's sRGB components (halves away from zero), upper case, no
// "#"; none for an invalid colour. Colours are kept and read in sRGB both ways so a
// stored text reads back as the same colour.
std::optional<std::string> paletteHex(const QColor& color);
// Exactly six hexadecimal digits (either case) → an opaque sRGB colour; else none.
std::optional<QColor> paletteColorFromHex(std::string_view text);

// The five degree colours the necks and chord views paint with. Loads them from the
// defaults at creation (moving users of the older built-in palette onto the current
// one once), stores every change under "palette.<role>" (a standard colour by taking
// its text away, so that it still follows the appearance at the next start), keeps a
// hand-made palette as the custom set under "palette.custom.<role>", and tells which
// preset the colours match. Publishes changed() after every colour assignment.
// [main thread]
class PaletteManager : public QObject {
    Q_OBJECT

public:
    explicit PaletteManager(DefaultsStore& defaults, QObject* parent = nullptr);

    // The one palette kept in a defaults store, made on first use and living as
    // long as the store.
    static PaletteManager& of(DefaultsStore& defaults);
    // The palette of the application's defaults store.
    static PaletteManager& shared();

    QColor color(PaletteRole role) const { return colors_[index(role)].resolved(); }
    QColor color(PaletteRole role, ColorScheme scheme) const { return colors_[index(role)].resolved(scheme); }
    QColor rootColor() const { return color(PaletteRole::root); }
    QColor thirdColor() const { return color(PaletteRole::third); }
    QColor fifthColor() const { return color(PaletteRole::fifth); }
    QColor seventhColor() const { return color(PaletteRole::seventh); }
    QColor scaleToneColor() const { return color(PaletteRole::scaleTone); }

    // A colour chosen by hand: stored under its role key, and the whole palette
    // becomes the custom set.
    void setColor(PaletteRole role, const QColor& color);

    PalettePreset matchingPreset() const;
    void applyPreset(PalettePreset preset);
    void loadCustomPalette();
    void resetToDefaults();

    static std::string roleKey(PaletteRole role);
    static std::string customKey(PaletteRole role);
    static constexpr std::string_view migratedKey = "palette.migrated.charter";

signals:
    void changed();

private:
    static std::size_t index(PaletteRole role) { return static_cast<std::size_t>(role); }
    void migrateIfNeeded();
    void assign(PaletteRole role, const PaletteColor& color);
    void persistRoleColor(PaletteRole role);
    void saveCustomPalette();
    bool hasCustomPalette() const;

    DefaultsStore& defaults_;
    std::array<PaletteColor, 5> colors_;
    bool isApplyingPreset_ = false;
};

} // namespace qv
