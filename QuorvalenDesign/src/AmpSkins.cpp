/*
 * Defines the eight amp skins as fixed tables of colours and materials, and looks them up by name.
 * Each skin function builds its table on the first call and returns the same object from then on.
 * all() copies the eight into one list, which forModelName searches. The name is also what
 * setAmpSkinEnvironment stores on a widget, so it must lead back to its skin through that search.
 */
#include "QuorvalenDesign/AmpSkin.h"

#include "QuorvalenDesign/HardwareColor.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

using S = AmpSkin;
using Style = AmpSkin::Scale::Style;

// Short form for the tables: channels run from 0 to 1, and a colour is opaque unless a fourth
// value is given.
QColor c(double r, double g, double b, double a = 1)
{
    return srgb(r, g, b, a);
}

QColor blackAt(double a)
{
    return QColor::fromRgbF(0, 0, 0, static_cast<float>(a));
}

QColor whiteAt(double a)
{
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(a));
}

// These are built at program start, not at compile time. A skin that uses them must not be asked
// for from another source file's static initialiser, which may run earlier: the skin would keep
// the unset colours for good.
const QColor brassLight = c(0.82, 0.69, 0.42);
const QColor brassDark = c(0.38, 0.29, 0.15);

} // namespace

// The values are positional and must follow the order in which AmpSkin declares its members.
// Swapping two neighbouring plain colours still compiles. The amber appears three times, in the
// scale, the cabochon and a plain colour, and has to be changed in all three to keep them matched.
const AmpSkin& AmpSkin::thunder()
{
    static const AmpSkin skin{
        "THUNDER",
        "60s",
        S::Leather{c(0.098, 0.098, 0.102)},
        14,
        S::Hammertone{c(0.235, 0.282, 0.267), c(0.149, 0.18, 0.172)},
        S::Bakelite{{c(0.965, 0.937, 0.862), c(0.835, 0.776, 0.635), c(0.6, 0.533, 0.392)},
                    {c(0.29, 0.2, 0.137), c(0.11, 0.071, 0.047)},
                    c(0.45, 0.11, 0.075)},
        S::Scale{Style::glowingDots, c(1, 0.69, 0.29), c(0.42, 0.36, 0.29)},
        S::Cabochon{c(1, 0.69, 0.29), {brassLight, brassDark}},
        S::EngravedPlate{{brassLight, c(0.61, 0.49, 0.27), brassDark}, c(0.165, 0.118, 0.055)},
        c(0.902, 0.866, 0.776),
        c(0.76, 0.725, 0.64),
        c(1, 0.69, 0.29),
        {blackAt(0.45), whiteAt(0.08)}};
    return skin;
}

const AmpSkin& AmpSkin::velvet()
{
    // Made on every call but read only on the first, when the static table is built. The scale
    // uses this plum at two strengths, so its lit and unlit marks differ by opacity alone.
    const QColor plum = c(0.3, 0.12, 0.2);
    static const AmpSkin skin{"VELVET",
                              "50s",
                              S::Velvet{c(0.2, 0.09, 0.15), c(0.42, 0.23, 0.33)},
                              20,
                              S::Enamel{c(0.925, 0.878, 0.776), c(0.835, 0.776, 0.651)},
                              S::TurnedWood{{c(0.6, 0.4, 0.24), c(0.42, 0.26, 0.145), c(0.25, 0.15, 0.08)},
                                            {c(0.86, 0.73, 0.45), c(0.56, 0.43, 0.22)},
                                            c(0.93, 0.82, 0.56)},
                              S::Scale{Style::inkTicks, plum, withOpacity(plum, 0.22)},
                              S::MagicEye{c(0.48, 1, 0.65)},
                              S::RuledLettering{plum},
                              c(0.29, 0.137, 0.2),
                              c(0.43, 0.29, 0.33),
                              c(0.56, 0.3, 0.12),
                              {withOpacity(plum, 0.35), whiteAt(0.5)}};
    return skin;
}

// The red of the LED bezel returns in the silkscreen stripes, and the pale blue of the scale in
// the last plain colour. Each is written out twice, so change them in pairs.
const AmpSkin& AmpSkin::granite()
{
    static const AmpSkin skin{
        "GRANITE",
        "80s",
        S::SpeckledStone{c(0.09, 0.09, 0.098), {grey(0.55), grey(0.8), grey(0.32), c(0.45, 0.4, 0.38)}},
        8,
        S::BrushedMetal{c(0.255, 0.262, 0.275), c(0.165, 0.17, 0.18)},
        S::MachinedMetal{{grey(0.86), grey(0.66), grey(0.48)}, {grey(0.97), grey(0.4)}, grey(0.12)},
        S::Scale{Style::ledSegments, c(0.86, 0.93, 1), c(0.3, 0.32, 0.35)},
        S::LedBezel{c(1, 0.18, 0.14)},
        S::SilkscreenStripes{grey(0.92), c(1, 0.18, 0.14)},
        grey(0.9),
        grey(0.68),
        c(0.86, 0.93, 1),
        {blackAt(0.55), whiteAt(0.1)}};
    return skin;
}

// The translucent brown of the scale is also the first colour of the closing pair, where most of
// the other skins use black.
const AmpSkin& AmpSkin::crystal()
{
    static const AmpSkin skin{"CRYSTAL",
                              "80s",
                              S::Pearl{{c(0.925, 0.905, 0.87), c(0.76, 0.735, 0.69)}, c(1, 0.985, 0.95)},
                              12,
                              S::FrostedGlass{c(0.96, 0.94, 0.9), c(0.865, 0.835, 0.78), c(1, 0.99, 0.96)},
                              S::Acrylic{c(0.9, 0.92, 0.86), c(0.6, 0.82, 0.56), c(0.2, 0.36, 0.18)},
                              S::Scale{Style::inkTicks, c(0.3, 0.56, 0.28), c(0.3, 0.27, 0.23, 0.25)},
                              S::CrystalLED{c(0.56, 0.9, 0.5)},
                              S::Hairline{c(0.24, 0.21, 0.18), c(0.45, 0.7, 0.42)},
                              c(0.22, 0.19, 0.16),
                              c(0.38, 0.345, 0.3),
                              c(0.25, 0.48, 0.23),
                              {c(0.3, 0.27, 0.23, 0.25), whiteAt(0.7)}};
    return skin;
}

// The one skin with an arcBar scale, so its value shows as a continuous arc instead of marks. The
// three colours in the FlutedBar list shade its fluted edge, while the dome on top uses just the
// first two.
const AmpSkin& AmpSkin::tempest()
{
    static const AmpSkin skin{
        "TEMPEST",
        "90s",
        S::Sailcloth{c(0.02, 0.2, 0.8), c(0.3, 0.52, 1)},
        10,
        S::PowderCoat{c(0.135, 0.135, 0.14), c(0.075, 0.075, 0.08)},
        S::FlutedBar{{c(0.23, 0.23, 0.235), c(0.12, 0.12, 0.125), c(0.05, 0.05, 0.055)}, c(0.93, 0.89, 0.79)},
        S::Scale{Style::arcBar, c(0.18, 0.47, 1), c(0.23, 0.24, 0.27)},
        S::Porthole{c(1, 0.84, 0.4), {brassLight, brassDark}},
        S::Stencil{c(0.93, 0.89, 0.79)},
        c(0.93, 0.89, 0.79),
        c(0.72, 0.69, 0.62),
        c(0.33, 0.58, 1),
        {blackAt(0.6), whiteAt(0.07)}};
    return skin;
}

// The closing pair ends in a faint gold, the first stripe colour at 0.12 opacity, where the other
// skins have white.
const AmpSkin& AmpSkin::mirage()
{
    static const AmpSkin skin{
        "MIRAGE",
        "60s",
        S::Suede{c(0.56, 0.33, 0.17), c(0.76, 0.52, 0.32)},
        16,
        S::RetroStripes{{c(0.235, 0.15, 0.095), c(0.16, 0.1, 0.062)},
                        {c(0.89, 0.69, 0.22), c(0.78, 0.47, 0.18), c(0.52, 0.29, 0.13)}},
        S::Bakelite{{c(0.96, 0.79, 0.36), c(0.83, 0.54, 0.22), c(0.5, 0.28, 0.12)},
                    {c(0.33, 0.2, 0.11), c(0.14, 0.08, 0.045)},
                    c(0.98, 0.93, 0.82)},
        S::Scale{Style::chevrons, c(0.95, 0.76, 0.26), c(0.4, 0.3, 0.22)},
        S::StripedSun{{c(1, 0.88, 0.42), c(0.93, 0.6, 0.22), c(0.76, 0.33, 0.15)}, c(0.16, 0.1, 0.062)},
        S::RoundedGlow{{c(0.98, 0.82, 0.36), c(0.86, 0.56, 0.24)}},
        c(0.95, 0.88, 0.76),
        c(0.78, 0.69, 0.56),
        c(0.95, 0.76, 0.26),
        {blackAt(0.5), c(0.89, 0.69, 0.22, 0.12)}};
    return skin;
}

// One warm tone ties this skin together: corona, scale, ring LED, mark and the last plain colour
// repeat it, five places to change at once.
const AmpSkin& AmpSkin::eclipse()
{
    static const AmpSkin skin{
        "ECLIPSE",
        "80s",
        S::Leather{c(0.045, 0.045, 0.05)},
        10,
        S::Corona{{c(0.15, 0.15, 0.16), c(0.08, 0.08, 0.088)}, c(1, 0.87, 0.62)},
        S::SoftTouch{{c(0.17, 0.17, 0.18), c(0.06, 0.06, 0.066)}, {grey(0.9), grey(0.45)}, grey(0.92)},
        S::Scale{Style::inkTicks, c(1, 0.87, 0.62), grey(0.3)},
        S::RingLED{c(1, 0.87, 0.62)},
        S::EclipseMark{grey(0.92), c(1, 0.87, 0.62)},
        grey(0.9),
        grey(0.66),
        c(1, 0.87, 0.62),
        {blackAt(0.55), whiteAt(0.08)}};
    return skin;
}

// The FacetedMetal list needs its three colours: the outer octagon runs through all of them, and
// the inner facet goes from the second to the third. With fewer, pick would repeat the last one
// and flatten the facet.
const AmpSkin& AmpSkin::obsidian()
{
    static const AmpSkin skin{
        "OBSIDIAN",
        "2010s",
        S::CarbonFiber{c(0.06, 0.06, 0.066), c(0.23, 0.23, 0.25)},
        6,
        S::ShardedGlass{{c(0.085, 0.075, 0.085), c(0.03, 0.025, 0.03)}, c(1, 0.33, 0.12)},
        S::FacetedMetal{
            {c(0.3, 0.29, 0.3), c(0.11, 0.105, 0.11), c(0.04, 0.038, 0.04)}, grey(0.75), c(1, 0.38, 0.15)},
        S::Scale{Style::teeth, c(1, 0.38, 0.15), c(0.25, 0.23, 0.24)},
        S::DiamondLED{c(1, 0.33, 0.12)},
        S::BladeMark{grey(0.93), c(1, 0.38, 0.15)},
        grey(0.9),
        grey(0.64),
        c(1, 0.45, 0.22),
        {blackAt(0.6), whiteAt(0.07)}};
    return skin;
}

// The order of the list is set here. Its entries are copies, so a skin from this list has a
// different address than the one its own function returns: compare by name, not by pointer. A new
// skin must be added here, or forModelName will not find it.
const std::vector<AmpSkin>& AmpSkin::all()
{
    static const std::vector<AmpSkin> skins{thunder(), velvet(), granite(), crystal(),
                                            tempest(), mirage(), eclipse(), obsidian()};
    return skins;
}

// Ignores case by raising the input to capitals, so "Velvet" finds VELVET. The table names are not
// converted and must be written in capitals themselves. The whole name has to match; anything
// else, an empty name included, gives nullopt. The result is a copy the caller may keep.
std::optional<AmpSkin> AmpSkin::forModelName(std::string_view displayName)
{
    std::string upper(displayName);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    for (const AmpSkin& skin : all()) {
        if (skin.name == upper) {
            return skin;
        }
    }
    return std::nullopt;
}

} // namespace qv
