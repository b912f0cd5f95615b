/*
 * Holds one colour per role and keeps it in step with the defaults store. Construction migrates,
 * loads the role texts and, if they match no preset, makes sure a custom set exists. Later changes
 * all pass through assign(), which updates the array, stores the role, saves the custom set unless
 * a preset or the custom set is being applied, and then signals. Presets are recognised by
 * comparing hex texts, so no preset name is stored.
 */
#include "Settings/PaletteManager.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <charconv>
#include <cmath>

namespace qv {

namespace {

// Dereferences the parsed colour without a check, so it is only for literals of exactly six
// hexadecimal digits.
PaletteColor fixedHex(std::string_view hex)
{
    return PaletteColor::fromColor(*paletteColorFromHex(hex));
}

// The entries stand in the order of PaletteRole, because callers pick them with index(role); the
// same holds for the arrays in presetColors().
const std::array<PaletteColor, 5>& standardColors()
{
    static const std::array<PaletteColor, 5> colors{PaletteColor::fromToken(BrandColor::music()),
                                                    PaletteColor::fromToken(BrandColor::degreeThird()),
                                                    PaletteColor::fromToken(BrandColor::degreeFifth()),
                                                    PaletteColor::fromToken(BrandColor::degreeSeventh()),
                                                    PaletteColor::fromToken(BrandColor::musicMuted())};
    return colors;
}

// The palette of earlier versions, which the one-time migration recognises.
std::array<std::optional<std::string>, 5> legacyHexes()
{
    // Going through paletteHex() gives these components the same rounding as stored texts: 0.79,
    // 0.64, 0.15 become 201, 163, 38, or "C9A326".
    const std::array<std::array<double, 3>, 5> components{
        {{0.79, 0.64, 0.15}, {0.35, 0.61, 0.38}, {0.29, 0.48, 0.62}, {0.95, 0.35, 0.28}, {0.42, 0.27, 0.15}}};
    std::array<std::optional<std::string>, 5> hexes;
    for (std::size_t i = 0; i < components.size(); ++i)
        hexes[i] = paletteHex(QColor::fromRgbF(static_cast<float>(components[i][0]),
                                               static_cast<float>(components[i][1]),
                                               static_cast<float>(components[i][2])));
    return hexes;
}

// Tokens are resolved in the current scheme, so the texts of a token colour can differ between
// appearances.
std::array<std::optional<std::string>, 5> hexes(const std::array<PaletteColor, 5>& colors)
{
    std::array<std::optional<std::string>, 5> result;
    for (std::size_t i = 0; i < colors.size(); ++i)
        result[i] = paletteHex(colors[i].resolved());
    return result;
}

} // namespace

std::string_view rawValue(PaletteRole role)
{
    switch (role) {
    case PaletteRole::root:
        return "root";
    case PaletteRole::third:
        return "third";
    case PaletteRole::fifth:
        return "fifth";
    case PaletteRole::seventh:
        return "seventh";
    case PaletteRole::scaleTone:
        break;
    }
    return "scaleTone";
}

std::string nameKey(PaletteRole role)
{
    return "palette.role." + std::string(rawValue(role));
}

std::string_view rawValue(PalettePreset preset)
{
    switch (preset) {
    case PalettePreset::standard:
        return "standard";
    case PalettePreset::theory:
        return "theory";
    case PalettePreset::colorblind:
        return "colorblind";
    case PalettePreset::custom:
        break;
    }
    return "custom";
}

std::string localizationKey(PalettePreset preset)
{
    return "settings.appearance.preset." + std::string(rawValue(preset));
}

QColor PaletteColor::resolved() const
{
    return resolved(BrandAppearance::currentScheme());
}

// A token wins over `fixed`, which fromToken() leaves invalid; a fixed colour is the same in both
// schemes.
QColor PaletteColor::resolved(ColorScheme scheme) const
{
    return token ? token->color(scheme) : fixed;
}

std::optional<std::array<PaletteColor, 5>> presetColors(PalettePreset preset)
{
    switch (preset) {
    case PalettePreset::standard:
        return standardColors();
    case PalettePreset::theory:
        return std::array<PaletteColor, 5>{fixedHex("CC3333"), fixedHex("3366CC"), fixedHex("2E8B57"),
                                           fixedHex("E68A2E"), fixedHex("708090")};
    case PalettePreset::colorblind:
        return std::array<PaletteColor, 5>{fixedHex("E69F00"), fixedHex("56B4E9"), fixedHex("009E73"),
                                           fixedHex("D55E00"), fixedHex("F0E442")};
    case PalettePreset::custom:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> paletteHex(const QColor& color)
{
    if (!color.isValid())
        return std::nullopt;
    const QColor srgb = color.toRgb();
    const auto component = [](float value) {
        // Clamped first, so that each part stays within 0…255 and yields two digits: 0.5 gives
        // 127.5, rounded to 128, written "80".
        return static_cast<int>(std::round(std::clamp(static_cast<double>(value), 0.0, 1.0) * 255.0));
    };
    const int parts[3] = {component(srgb.redF()), component(srgb.greenF()), component(srgb.blueF())};
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int part : parts) {
        text += digits[part / 16];
        text += digits[part % 16];
    }
    return text;
}

std::optional<QColor> paletteColorFromHex(std::string_view text)
{
    if (text.size() != 6)
        return std::nullopt;
    unsigned parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const char* first = text.data() + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, parts[i], 16);
        // from_chars() stops at the first character that is no digit without reporting an error:
        // "4G" reads as 4 with one character left, which only the comparison of `end` rejects.
        if (error != std::errc() || end != first + 2)
            return std::nullopt;
    }
    return QColor::fromRgb(static_cast<int>(parts[0]), static_cast<int>(parts[1]),
                           static_cast<int>(parts[2]));
}

PaletteManager::PaletteManager(DefaultsStore& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults)
{
    // Must come before the loop, which would otherwise load the old texts that the migration takes
    // away.
    migrateIfNeeded();
    for (PaletteRole role : allPaletteRoles) {
        const auto stored = defaults_.text(roleKey(role));
        const auto color = stored ? paletteColorFromHex(*stored) : std::nullopt;
        // A missing or unreadable text falls back to the role's standard token, and the stored
        // text is left alone.
        colors_[index(role)] = color ? PaletteColor::fromColor(*color) : standardColors()[index(role)];
    }
    // Loaded colours that match no preset are the user's own. Without a saved set, applying a
    // preset would overwrite their only copy. An existing custom set is not touched.
    if (matchingPreset() == PalettePreset::custom && !hasCustomPalette())
        saveCustomPalette();
}

// The store is the parent, so it owns the manager and deletes it. The search covers direct
// children only; a manager built with another parent, or none, is not found here.
PaletteManager& PaletteManager::of(DefaultsStore& defaults)
{
    if (auto* manager = defaults.findChild<PaletteManager*>(QString(), Qt::FindDirectChildrenOnly))
        return *manager;
    return *new PaletteManager(defaults, &defaults);
}

PaletteManager& PaletteManager::shared()
{
    return of(DefaultsStore::standard());
}

std::string PaletteManager::roleKey(PaletteRole role)
{
    return "palette." + std::string(rawValue(role));
}

std::string PaletteManager::customKey(PaletteRole role)
{
    return "palette.custom." + std::string(rawValue(role));
}

void PaletteManager::setColor(PaletteRole role, const QColor& color)
{
    assign(role, PaletteColor::fromColor(color));
}

// Equal texts match whether they come from a token or a fixed colour. All five roles must agree;
// one differing role makes the palette custom.
PalettePreset PaletteManager::matchingPreset() const
{
    const auto current = hexes(colors_);
    for (PalettePreset preset : {PalettePreset::standard, PalettePreset::theory, PalettePreset::colorblind})
        if (hexes(*presetColors(preset)) == current)
            return preset;
    return PalettePreset::custom;
}

void PaletteManager::applyPreset(PalettePreset preset)
{
    const auto colors = presetColors(preset);
    if (!colors) {
        loadCustomPalette();
        return;
    }
    // Keeps assign() from saving the custom set, which would otherwise be overwritten by the
    // preset. changed() still comes once per role, so an observer sees mixed palettes until the
    // fifth.
    isApplyingPreset_ = true;
    for (PaletteRole role : allPaletteRoles)
        assign(role, (*colors)[index(role)]);
    isApplyingPreset_ = false;
}

void PaletteManager::loadCustomPalette()
{
    if (!hasCustomPalette())
        return;
    isApplyingPreset_ = true;
    for (PaletteRole role : allPaletteRoles) {
        const auto stored = defaults_.text(customKey(role));
        // A role whose custom text is missing or unreadable keeps its present colour.
        if (const auto color = stored ? paletteColorFromHex(*stored) : std::nullopt)
            assign(role, PaletteColor::fromColor(*color));
    }
    isApplyingPreset_ = false;
}

void PaletteManager::resetToDefaults()
{
    applyPreset(PalettePreset::standard);
}

// The mark is set before the comparison, so the check happens once whatever its outcome. Only a
// full match counts: a missing text is an empty optional and never equals a legacy one, so a
// palette with even one changed role is kept. Removing the texts lets the constructor fall back to
// the standard colours.
void PaletteManager::migrateIfNeeded()
{
    if (defaults_.boolean(migratedKey).value_or(false))
        return;
    defaults_.setBoolean(migratedKey, true);
    std::array<std::optional<std::string>, 5> stored;
    for (PaletteRole role : allPaletteRoles)
        stored[index(role)] = defaults_.text(roleKey(role));
    if (stored != legacyHexes())
        return;
    for (PaletteRole role : allPaletteRoles)
        defaults_.remove(roleKey(role));
}

// The array is set first because both storing steps read the colour back from it.
void PaletteManager::assign(PaletteRole role, const PaletteColor& color)
{
    colors_[index(role)] = color;
    persistRoleColor(role);
    if (!isApplyingPreset_)
        saveCustomPalette();
    // Told once stored, so that observers reading the store see the custom set.
    emit changed();
}

void PaletteManager::persistRoleColor(PaletteRole role)
{
    // A standard colour has a text for each appearance: storing the one of the moment would
    // pin it, and a start in the other appearance would read a custom palette.
    if (colors_[index(role)].token != nullptr) {
        defaults_.remove(roleKey(role));
        return;
    }
    if (const auto hex = paletteHex(color(role)))
        defaults_.setText(roleKey(role), *hex);
}

// Writes all five roles, not just the changed one, so the set is complete by itself. A role still
// on a token is stored as its colour in the current appearance.
void PaletteManager::saveCustomPalette()
{
    for (PaletteRole role : allPaletteRoles)
        if (const auto hex = paletteHex(color(role)))
            defaults_.setText(customKey(role), *hex);
}

// The root's text stands for the whole set, which saveCustomPalette() writes together.
bool PaletteManager::hasCustomPalette() const
{
    return defaults_.text(customKey(PaletteRole::root)).has_value();
}

} // namespace qv
