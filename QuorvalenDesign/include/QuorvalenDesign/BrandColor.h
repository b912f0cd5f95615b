#pragma once

#include "QuorvalenDesign/ColorScheme.h"

#include <QColor>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace qv {

// Red, green and blue components, each 0...1.
struct RGB {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const RGB&) const = default;
};

// One colour token of the design charter: a dark value, and for most tokens a
// light value. The dark values are canonical: they are painted whenever the
// tokens do not adapt to the appearance (BrandAppearance::isAdaptive) or the view
// is forced into the dark scheme.
//
// [any thread] for the values; colours for widgets [main thread].
struct BrandColor {
    std::string id;
    std::string name;
    std::string hex;
    std::string role;
    double opacity = 1;
    std::optional<std::string> lightHex;
    std::optional<double> lightOpacity;

    bool operator==(const BrandColor&) const = default;

    // The 24 tokens, each made once on first use.
    static const BrandColor& pageTop();
    static const BrandColor& pageBottom();
    static const BrandColor& pageRaised();
    static const BrandColor& surface();
    static const BrandColor& editor();
    static const BrandColor& text();
    static const BrandColor& textSecondary();
    static const BrandColor& textTertiary();
    static const BrandColor& line();
    static const BrandColor& well();
    static const BrandColor& accent();
    static const BrandColor& music();
    static const BrandColor& musicMuted();
    static const BrandColor& degreeThird();
    static const BrandColor& degreeFifth();
    static const BrandColor& degreeSeventh();
    static const BrandColor& brass();
    static const BrandColor& string();
    static const BrandColor& fret();
    static const BrandColor& neck();
    static const BrandColor& success();
    static const BrandColor& warning();
    static const BrandColor& danger();
    static const BrandColor& ink();

    // The tokens in charter order (neck right after degreeSeventh).
    static const std::vector<BrandColor>& all();

    // Reads "#RRGGBB" leniently: "#" stripped at both ends, an unsigned 32-bit
    // hexadecimal number with an optional sign, bits 24-31 ignored. Anything else
    // gives black; the rule never reports an error.
    static RGB parseHex(std::string_view text);

    RGB rgb() const;
    RGB lightRGB() const;
    // The light variant as a token of its own (no light values).
    BrandColor light() const;
    // "232 150 46": the dark components on 0...255, halves rounded away from zero.
    std::string rgb255() const;
    // WCAG 2 relative luminance of the dark colour; opacity is ignored.
    double luminance() const;
    // WCAG 2 contrast ratio, always at least 1.
    double contrast(const BrandColor& other) const;

    // The colour for a given scheme: the light values only while the tokens adapt
    // and the scheme is light.
    QColor color(ColorScheme scheme) const;
    // The colour as drawn inside `widget`, following the scheme it is shown in
    // (see effectiveScheme); the dark value when the widget is null.
    QColor color(const QWidget* widget) const;
    // Same, with the alpha multiplied by `alphaFactor`.
    QColor color(const QWidget* widget, double alphaFactor) const;

private:
    bool hasLightValues() const { return lightHex.has_value() || lightOpacity.has_value(); }
};

// WCAG 2 luminance of an sRGB colour (components clamped, alpha ignored); none for
// an invalid colour.
std::optional<double> brandLuminance(const QColor& color);

// Linearised WCAG 2 luminance of components in 0...1.
double relativeLuminance(RGB rgb);

// The colour for text drawn on `fill`: the ink token or plain white, whichever
// contrasts more (ties go to ink). Without a scheme, ink is taken for the scheme of
// `widget`.
QColor brandLabel(const QColor& fill, std::optional<ColorScheme> scheme, const QWidget* widget = nullptr);

} // namespace qv
