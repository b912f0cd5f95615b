#include "SchemePalette.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QGuiApplication>

namespace qv {

namespace {

const QPalette& platformPalette()
{
    static const QPalette original = QGuiApplication::palette();
    return original;
}

// How far a disabled text goes from the surface towards the text colour.
constexpr double disabledTextAmount = 0.4;

QColor mixed(const QColor& from, const QColor& to, double amount)
{
    const auto channel = [amount](double a, double b) { return a + (b - a) * amount; };
    return QColor::fromRgbF(static_cast<float>(channel(from.redF(), to.redF())),
                            static_cast<float>(channel(from.greenF(), to.greenF())),
                            static_cast<float>(channel(from.blueF(), to.blueF())));
}

// The bevel and frame roles, opaque: the line token (text at 10 %) over the
// surface for frames and separators, stronger mixes of the text for the darker
// roles, and a faint lift of the surface for the lighter ones.
void setFrameRoles(QPalette& palette, ColorScheme scheme)
{
    const QColor surface = BrandColor::surface().color(scheme);
    const QColor text = BrandColor::text().color(scheme);
    const QColor light = scheme == ColorScheme::dark ? mixed(surface, text, 0.08) : QColor(Qt::white);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Midlight, mixed(surface, light, 0.5));
    palette.setColor(QPalette::Mid, mixed(surface, text, 0.10));
    palette.setColor(QPalette::Dark, mixed(surface, text, 0.20));
    palette.setColor(QPalette::Shadow, mixed(surface, text, 0.35));
}

// Disabled texts fade towards their background, in both schemes, so that a
// disabled menu item is plainly fainter than an enabled one.
void setDisabledRoles(QPalette& palette, ColorScheme scheme)
{
    const QColor surface = BrandColor::surface().color(scheme);
    const QColor faded = mixed(surface, BrandColor::text().color(scheme), disabledTextAmount);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                            QPalette::PlaceholderText, QPalette::BrightText})
        palette.setColor(QPalette::Disabled, role, faded);
    palette.setColor(QPalette::Disabled, QPalette::Highlight,
                     mixed(surface, BrandColor::accent().color(scheme), 0.4));
    palette.setColor(QPalette::Disabled, QPalette::Link,
                     mixed(surface, BrandColor::accent().color(scheme), 0.5));
}

} // namespace

QPalette schemePalette(ColorScheme scheme)
{
    platformPalette();
    auto c = [scheme](const BrandColor& token) { return token.color(scheme); };
    // Every role is set for every colour group; the disabled group is then faded.
    QPalette palette;
    palette.setColor(QPalette::Window, c(BrandColor::pageTop()));
    palette.setColor(QPalette::WindowText, c(BrandColor::text()));
    palette.setColor(QPalette::Base, c(BrandColor::surface()));
    palette.setColor(QPalette::AlternateBase, c(BrandColor::pageRaised()));
    palette.setColor(QPalette::Text, c(BrandColor::text()));
    palette.setColor(QPalette::Button, c(BrandColor::surface()));
    palette.setColor(QPalette::ButtonText, c(BrandColor::text()));
    palette.setColor(QPalette::Highlight, c(BrandColor::accent()));
    palette.setColor(QPalette::HighlightedText, c(BrandColor::ink()));
    palette.setColor(QPalette::PlaceholderText, c(BrandColor::textTertiary()));
    palette.setColor(QPalette::ToolTipBase, c(BrandColor::surface()));
    palette.setColor(QPalette::ToolTipText, c(BrandColor::text()));
    palette.setColor(QPalette::BrightText, c(BrandColor::danger()));
    palette.setColor(QPalette::Link, c(BrandColor::accent()));
    palette.setColor(QPalette::LinkVisited, c(BrandColor::accent()));
    setFrameRoles(palette, scheme);
    setDisabledRoles(palette, scheme);
    return palette;
}

ColorScheme platformPaletteScheme()
{
    return platformPalette().color(QPalette::Window).lightness() < 128 ? ColorScheme::dark
                                                                       : ColorScheme::light;
}

} // namespace qv
