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

} // namespace

QPalette schemePalette(ColorScheme scheme)
{
    platformPalette();
    auto c = [scheme](const BrandColor& token) { return token.color(scheme); };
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
    return palette;
}

ColorScheme platformPaletteScheme()
{
    return platformPalette().color(QPalette::Window).lightness() < 128 ? ColorScheme::dark
                                                                       : ColorScheme::light;
}

} // namespace qv
