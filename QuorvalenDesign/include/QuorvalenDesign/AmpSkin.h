/*
 * Describes an amplifier's look as plain data, with no drawing code of its own. The cabinet,
 * faceplate, knob, light and nameplate are variants whose active type names the style and whose
 * members hold just the colours that style needs, so drawing code picks its branch by type. The
 * scale is a single struct with a style enumerator instead. Everything has value semantics: a skin
 * can be copied, compared and passed down a widget tree without shared ownership.
 */
#pragma once

#include <QColor>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qv {

using Colors = std::vector<QColor>;

// The complete look of one amplifier model: cabinet covering and corner, faceplate
// finish, knob caps, dial scales, pilot light, nameplate and the faceplate's text
// and rule colours. The eight skins are values made once on first use.
//
// [any thread]
struct AmpSkin {
    // Cabinet coverings.
    struct Leather {
        QColor color;
        // Comparing variants needs an equality operator on the alternatives, so a new style must
        // declare one too or comparing two skins no longer compiles.
        bool operator==(const Leather&) const = default;
    };
    struct Velvet {
        QColor base, sheen;
        bool operator==(const Velvet&) const = default;
    };
    struct SpeckledStone {
        QColor base;
        // A list compares element by element, so the same flecks in another order make a different
        // covering.
        Colors flecks;
        bool operator==(const SpeckledStone&) const = default;
    };
    struct Pearl {
        Colors base;
        QColor sheen;
        bool operator==(const Pearl&) const = default;
    };
    struct Sailcloth {
        QColor base, thread;
        bool operator==(const Sailcloth&) const = default;
    };
    struct Suede {
        QColor base, nap;
        bool operator==(const Suede&) const = default;
    };
    struct CarbonFiber {
        QColor base, weave;
        bool operator==(const CarbonFiber&) const = default;
    };
    using Cabinet = std::variant<Leather, Velvet, SpeckledStone, Pearl, Sailcloth, Suede, CarbonFiber>;

    // Faceplate finishes.
    struct Hammertone {
        QColor top, bottom;
        bool operator==(const Hammertone&) const = default;
    };
    // Holds the same two colours as Hammertone, BrushedMetal and PowderCoat but has to stay a type
    // of its own: the type is all that tells these finishes apart, and two of them with equal
    // colours still compare unequal.
    struct Enamel {
        QColor top, bottom;
        bool operator==(const Enamel&) const = default;
    };
    struct BrushedMetal {
        QColor top, bottom;
        bool operator==(const BrushedMetal&) const = default;
    };
    struct FrostedGlass {
        QColor top, bottom, streak;
        bool operator==(const FrostedGlass&) const = default;
    };
    struct PowderCoat {
        QColor top, bottom;
        bool operator==(const PowderCoat&) const = default;
    };
    struct RetroStripes {
        Colors base, stripes;
        bool operator==(const RetroStripes&) const = default;
    };
    struct Corona {
        Colors base;
        QColor glow;
        bool operator==(const Corona&) const = default;
    };
    struct ShardedGlass {
        Colors base;
        QColor crack;
        bool operator==(const ShardedGlass&) const = default;
    };
    using Faceplate = std::variant<Hammertone, Enamel, BrushedMetal, FrostedGlass, PowderCoat, RetroStripes,
                                   Corona, ShardedGlass>;

    // Knob caps.
    struct Bakelite {
        Colors dome, skirt;
        QColor pointer;
        bool operator==(const Bakelite&) const = default;
    };
    struct TurnedWood {
        Colors wood, ring;
        QColor pointer;
        bool operator==(const TurnedWood&) const = default;
    };
    struct MachinedMetal {
        Colors face, chamfer;
        QColor pointer;
        bool operator==(const MachinedMetal&) const = default;
    };
    struct Acrylic {
        QColor rim, core, pointer;
        bool operator==(const Acrylic&) const = default;
    };
    // The one cap without a `pointer` member; its mark is coloured by `bar`, so code that reads
    // `pointer` from any cap needs a separate branch here.
    struct FlutedBar {
        Colors body;
        QColor bar;
        bool operator==(const FlutedBar&) const = default;
    };
    struct SoftTouch {
        Colors body, ring;
        QColor pointer;
        bool operator==(const SoftTouch&) const = default;
    };
    struct FacetedMetal {
        Colors body;
        QColor edge, pointer;
        bool operator==(const FacetedMetal&) const = default;
    };
    using Knob =
        std::variant<Bakelite, TurnedWood, MachinedMetal, Acrylic, FlutedBar, SoftTouch, FacetedMetal>;

    // Dial scales: every style carries a lit and an unlit colour.
    struct Scale {
        // The styles differ only in shape and share the two colours below, so an enumerator is
        // enough where the other parts need a variant.
        enum class Style { glowingDots, inkTicks, ledSegments, arcBar, chevrons, teeth };
        // A default scale has ink ticks, which is not the enumerator with value zero, so zero must
        // not be taken to mean the default.
        Style style = Style::inkTicks;
        QColor lit, unlit;
        bool operator==(const Scale&) const = default;
    };

    // Pilot lights.
    struct Cabochon {
        QColor glow;
        Colors mount;
        bool operator==(const Cabochon&) const = default;
    };
    struct MagicEye {
        QColor glow;
        bool operator==(const MagicEye&) const = default;
    };
    struct LedBezel {
        QColor glow;
        bool operator==(const LedBezel&) const = default;
    };
    struct CrystalLED {
        QColor glow;
        bool operator==(const CrystalLED&) const = default;
    };
    struct Porthole {
        QColor glow;
        Colors ring;
        bool operator==(const Porthole&) const = default;
    };
    // The one light without a `glow`; its colour comes from a list, and code that asks a light for
    // its glow has to treat it apart.
    struct StripedSun {
        Colors colors;
        QColor gap;
        bool operator==(const StripedSun&) const = default;
    };
    struct RingLED {
        QColor glow;
        bool operator==(const RingLED&) const = default;
    };
    struct DiamondLED {
        QColor glow;
        bool operator==(const DiamondLED&) const = default;
    };
    using Light =
        std::variant<Cabochon, MagicEye, LedBezel, CrystalLED, Porthole, StripedSun, RingLED, DiamondLED>;

    // Nameplates.
    struct EngravedPlate {
        Colors metal;
        QColor ink;
        bool operator==(const EngravedPlate&) const = default;
    };
    struct RuledLettering {
        QColor ink;
        bool operator==(const RuledLettering&) const = default;
    };
    struct SilkscreenStripes {
        QColor ink, stripe;
        bool operator==(const SilkscreenStripes&) const = default;
    };
    struct Hairline {
        QColor ink, line;
        bool operator==(const Hairline&) const = default;
    };
    struct Stencil {
        QColor ink;
        bool operator==(const Stencil&) const = default;
    };
    // The one nameplate without an `ink`, since its lettering colours are a list.
    struct RoundedGlow {
        Colors colors;
        bool operator==(const RoundedGlow&) const = default;
    };
    struct EclipseMark {
        QColor ink, glow;
        bool operator==(const EclipseMark&) const = default;
    };
    struct BladeMark {
        QColor ink, accent;
        bool operator==(const BladeMark&) const = default;
    };
    using Nameplate = std::variant<EngravedPlate, RuledLettering, SilkscreenStripes, Hairline, Stencil,
                                   RoundedGlow, EclipseMark, BladeMark>;

    // The struct is an aggregate, so the order of these members is also the order of its
    // initialisers; moving one breaks code that fills a skin by position or by designated members.
    std::string name;
    std::string era;
    // A default-made skin holds the first alternative of its variants, here Leather, with invalid
    // colours and empty lists. Putting another type first in a variant changes that default.
    Cabinet cabinet;
    // Without the initialiser a default-made skin would hold an indeterminate number, and
    // comparing it would be undefined.
    double cabinetCorner = 0;
    Faceplate faceplate;
    Knob knob;
    Scale scale;
    Light light;
    Nameplate nameplate;
    // Left unset, these are invalid QColors, which QColor::isValid tells apart from black.
    QColor text;
    QColor textDim;
    QColor textActive;
    // The divider rule's dark line, then its light line.
    std::pair<QColor, QColor> rule;

    // Compares the name and era as well as the look, so a renamed copy is a different skin. The
    // corner is compared exactly, with no tolerance, and QColor counts the colour model too: one
    // red given as RGB and as HSV is unequal.
    bool operator==(const AmpSkin&) const = default;

    // These return const references, so a caller who wants a variation copies the skin first;
    // forModelName returns a copy of its own instead, as it may have nothing to refer to.
    static const AmpSkin& thunder();
    static const AmpSkin& velvet();
    static const AmpSkin& granite();
    static const AmpSkin& crystal();
    static const AmpSkin& tempest();
    static const AmpSkin& mirage();
    static const AmpSkin& eclipse();
    static const AmpSkin& obsidian();
    // The eight skins in the order of the amplifier models.
    static const std::vector<AmpSkin>& all();
    // The skin of an amplifier model, by the model's display name ("Thunder",
    // case-insensitive); nothing for a name that is no model's.
    static std::optional<AmpSkin> forModelName(std::string_view displayName);
};

} // namespace qv
