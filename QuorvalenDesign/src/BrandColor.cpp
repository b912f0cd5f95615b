/*
 * Turns the hex text of a colour token into numbers, and those into a QColor for the scheme in
 * force. Light values are used only when the application is adaptive and the scheme is light;
 * otherwise the base values apply. The same numbers feed the luminance and contrast calculations,
 * which decide whether a label on a given fill is drawn in ink or in white.
 */
#include "QuorvalenDesign/BrandColor.h"

#include "QuorvalenDesign/BrandAppearance.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv {

namespace {

// Reads one optional sign and then hex digits of either case. Empty text, a foreign character or a
// value beyond 32 bits gives nothing.
std::optional<std::uint32_t> parseHexNumber(std::string_view digits)
{
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so the 64-bit value cannot wrap around however long the text
        // is.
        if (value > 0xFFFFFFFFull) {
            return std::nullopt;
        }
    }
    // Minus zero passes as zero; other negative numbers are refused.
    if (negative && value != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

double linearised(double c)
{
    c = std::clamp(c, 0.0, 1.0);
    // The sRGB curve: a straight line near black and a power above it. Luminance must be summed
    // from these linear values, not from the stored ones.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor makeColor(RGB rgb, double opacity)
{
    return QColor::fromRgbF(static_cast<float>(rgb.red), static_cast<float>(rgb.green),
                            static_cast<float>(rgb.blue), static_cast<float>(opacity));
}

} // namespace

RGB BrandColor::parseHex(std::string_view text)
{
    while (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == '#') {
        text.remove_suffix(1);
    }
    // Unreadable text becomes black. Just the low 24 bits count, so "#E8962E" gives 232, 150 and
    // 46, each divided by 255.
    const std::uint32_t value = parseHexNumber(text).value_or(0);
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

RGB BrandColor::rgb() const
{
    return parseHex(hex);
}

RGB BrandColor::lightRGB() const
{
    return parseHex(lightHex.value_or(hex));
}

BrandColor BrandColor::light() const
{
    // The light values become the base and the light fields are left empty, so the result looks
    // the same in both schemes. A token without light values keeps its base ones.
    return {id,           name,        lightHex.value_or(hex), role, lightOpacity.value_or(opacity),
            std::nullopt, std::nullopt};
}

std::string BrandColor::rgb255() const
{
    const RGB c = rgb();
    auto scaled = [](double v) { return static_cast<int>(std::round(v * 255)); };
    return fmt::format("{} {} {}", scaled(c.red), scaled(c.green), scaled(c.blue));
}

double relativeLuminance(RGB rgb)
{
    return 0.2126 * linearised(rgb.red) + 0.7152 * linearised(rgb.green) + 0.0722 * linearised(rgb.blue);
}

double BrandColor::luminance() const
{
    return relativeLuminance(rgb());
}

double BrandColor::contrast(const BrandColor& other) const
{
    const double a = luminance();
    const double b = other.luminance();
    // The lighter colour goes on top, so the order of the two does not matter. The result runs
    // from 1 for equal luminance to 21 for black on white.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor BrandColor::color(ColorScheme scheme) const
{
    if (BrandAppearance::isAdaptive() && scheme == ColorScheme::light) {
        return makeColor(lightRGB(), lightOpacity.value_or(opacity));
    }
    return makeColor(rgb(), opacity);
}

QColor BrandColor::color(const QWidget* widget) const
{
    // When the scheme cannot change the result, the walk up the widget's parents is skipped.
    if (!BrandAppearance::isAdaptive() || !hasLightValues()) {
        return makeColor(rgb(), opacity);
    }
    return color(effectiveScheme(widget));
}

QColor BrandColor::color(const QWidget* widget, double alphaFactor) const
{
    QColor c = color(widget);
    // Scales the token's own opacity rather than replacing it: 0.1 with a factor of 0.5 gives
    // 0.05.
    c.setAlphaF(static_cast<float>(c.alphaF() * alphaFactor));
    return c;
}

std::optional<double> brandLuminance(const QColor& color)
{
    if (!color.isValid()) {
        return std::nullopt;
    }
    // The colour may be held in another model such as HSV, so it is converted before its channels
    // are read.
    const QColor srgb = color.toRgb();
    return relativeLuminance({srgb.redF(), srgb.greenF(), srgb.blueF()});
}

QColor brandLabel(const QColor& fill, std::optional<ColorScheme> scheme, const QWidget* widget)
{
    const BrandColor& ink = BrandColor::ink();
    // A given scheme takes precedence over the widget's.
    const QColor inkColor = scheme ? ink.color(*scheme) : ink.color(widget);
    const std::optional<double> fillLuminance = brandLuminance(fill);
    if (!fillLuminance) {
        return inkColor;
    }
    const double l = *fillLuminance;
    const double li = ink.luminance();
    const double inkContrast = (std::max(l, li) + 0.05) / (std::min(l, li) + 0.05);
    // White has a luminance of 1, hence 1 + 0.05 on top. A fill of 0.5 gives 1.05 / 0.55 = 1.9. On
    // a tie the ink is chosen.
    const double whiteContrast = 1.05 / (l + 0.05);
    return inkContrast >= whiteContrast ? inkColor : QColor(Qt::white);
}

} // namespace qv
