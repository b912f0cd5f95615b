/*
 * Holds the catalogue of built-in pedals as data. Small helpers fill in the parts that most
 * entries share, one function lists the entries in catalogue order, and the public accessor builds
 * that list on first use and hands out the same one afterwards. The ids do more than name a pedal:
 * the artwork tables and the drive curve look them up as exact strings. A separate helper turns an
 * all-capitals title into a word-capitalized one.
 */
#include "Pedals/PedalDesign.h"

namespace qv {
namespace {

// Components run from 0 to 1. The cast narrows the double literals to the float that QColor takes.
QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

// A neutral grey of the given brightness; only level 1 is pure white.
QColor white(double level)
{
    return rgb(level, level, level);
}

using Kind = PedalDisplay::Kind;
using Family = PedalFamily;
using Category = PedalCategory;

// For displays that need nothing beyond their kind. The visual is a filler that the display
// painter reads only for creative pedals, but the defaulted comparison still includes it, so the
// filler has to be the same everywhere for equal displays to compare equal.
PedalDisplay shown(Kind kind)
{
    return PedalDisplay{kind, std::nullopt, CreativeVisual::synth};
}

PedalDisplay creative(CreativeVisual visual)
{
    return PedalDisplay{Kind::creative, std::nullopt, visual};
}

// The index counts from 0 into the pedal's knob values. With nullopt the painter draws a plain
// sine.
PedalDisplay lfo(std::optional<int> shapeIndex)
{
    return PedalDisplay{Kind::lfo, shapeIndex, CreativeVisual::synth};
}

// The look is taken by value and moved on, so its colour lists are not copied a second time. The
// strings are read as UTF-8.
PedalDesign design(const char* id, const char* title, const char* nickname, Category category, Family family,
                   PedalLook look, PedalDisplay display)
{
    return PedalDesign{QString::fromUtf8(id),
                       QString::fromUtf8(title),
                       QString::fromUtf8(nickname),
                       category,
                       family,
                       std::move(look),
                       display};
}

// Creative pedals differ only in their accent. The enclosure gradient stays empty, so code that
// reads look.body must not assume it holds two colours.
PedalLook creativeLook(QColor accent)
{
    return PedalLook{{}, white(0.92), accent, {}};
}

// The position in this list is the catalogue order, so moving an entry changes what users of the
// list see. Renaming an id also means renaming its key in the artwork tables; otherwise the pedal
// silently loses its picture, and "Boost" would lose its own drive curve too.
std::vector<PedalDesign> makeDesigns()
{
    // The accent shared by the four gain pedals.
    const QColor red = rgb(1.0, 0.15, 0.20);
    // Two extra colours, light then dark, shared by Wah and Envelope Filter.
    const std::vector<QColor> brass{rgb(0.95, 0.80, 0.48), rgb(0.60, 0.44, 0.18)};
    // Each look is written by position: the gradient pair, ink, accent, then the extras. Ink and
    // accent have the same type, so swapping them compiles and only shows on screen. The
    // modulation pedals give one extra colour, and the other pedals written out here apart from
    // the two filters give none. Tremolo is the only one with a shape knob: lfo(2) makes its third
    // value bend the wave.
    return {
        design("Noise Gate", "NOISE GATE", "Hush", Category::dynamics, Family::dynamics,
               {{rgb(0.24, 0.25, 0.27), rgb(0.11, 0.12, 0.13)}, white(0.86), rgb(0.55, 0.85, 1.0), {}},
               shown(Kind::gate)),
        design("Compressor", "COMPRESSOR", "Velour", Category::dynamics, Family::dynamics,
               {{rgb(0.10, 0.36, 0.42), rgb(0.04, 0.18, 0.22)}, white(0.88), rgb(0.98, 0.78, 0.30), {}},
               shown(Kind::compressor)),
        design("Octaver", "OCTAVER", "Prism", Category::pitch, Family::pitch,
               {{rgb(0.72, 0.16, 0.36), rgb(0.40, 0.05, 0.18)}, white(0.97), rgb(1.0, 0.62, 0.80), {}},
               shown(Kind::octave)),
        design("Synth", "SYNTH", "Volt", Category::creative, Family::creative,
               creativeLook(rgb(0.30, 0.90, 1.0)), creative(CreativeVisual::synth)),
        design("Wah", "WAH", "Howl", Category::filter, Family::filter,
               {{rgb(0.10, 0.42, 0.30), rgb(0.03, 0.20, 0.14)},
                rgb(0.98, 0.93, 0.78),
                rgb(0.55, 1.0, 0.72),
                brass},
               shown(Kind::wah)),
        design("Envelope Filter", "ENVELOPE FILTER", "Mantis", Category::filter, Family::filter,
               {{rgb(0.12, 0.46, 0.34), rgb(0.04, 0.22, 0.15)},
                rgb(0.98, 0.93, 0.78),
                rgb(0.75, 1.0, 0.45),
                brass},
               shown(Kind::envelope)),
        design("Boost", "BOOST", "Lift", Category::gain, Family::gain,
               {{rgb(0.90, 0.87, 0.80), rgb(0.70, 0.67, 0.60)}, rgb(0.20, 0.17, 0.14), red, {}},
               shown(Kind::saturation)),
        design("Overdrive", "OVERDRIVE", "Honey", Category::gain, Family::gain,
               {{rgb(0.86, 0.60, 0.20), rgb(0.62, 0.38, 0.10)}, rgb(0.99, 0.95, 0.85), red, {}},
               shown(Kind::saturation)),
        design("Distortion", "DISTORTION", "Ember", Category::gain, Family::gain,
               {{rgb(0.52, 0.10, 0.10), rgb(0.28, 0.04, 0.05)}, rgb(0.98, 0.88, 0.80), red, {}},
               shown(Kind::saturation)),
        design("Fuzz", "FUZZ", "Nebula", Category::gain, Family::gain,
               {{rgb(0.34, 0.20, 0.52), rgb(0.16, 0.08, 0.28)}, rgb(0.93, 0.90, 1.0), red, {}},
               shown(Kind::saturation)),
        design("Plasma", "PLASMA", "Ion", Category::creative, Family::creative,
               creativeLook(rgb(0.72, 0.45, 1.0)), creative(CreativeVisual::plasma)),
        design("Fracture", "FRACTURE", "Shard", Category::creative, Family::creative,
               creativeLook(rgb(1.0, 0.30, 0.30)), creative(CreativeVisual::fracture)),
        design("Swarm", "SWARM", "Hive", Category::creative, Family::creative,
               creativeLook(rgb(1.0, 0.72, 0.20)), creative(CreativeVisual::swarm)),
        design("Warp", "WARP", "Bend", Category::creative, Family::creative,
               creativeLook(rgb(0.65, 1.0, 0.35)), creative(CreativeVisual::warp)),
        design("Chorus", "CHORUS", "Lagoon", Category::modulation, Family::modulation,
               {{rgb(0.36, 0.66, 0.60), rgb(0.12, 0.36, 0.34)},
                white(0.97),
                rgb(0.70, 1.0, 0.90),
                {rgb(0.92, 1.0, 0.97)}},
               lfo(std::nullopt)),
        design("Flanger", "FLANGER", "Comet", Category::modulation, Family::modulation,
               {{rgb(0.14, 0.18, 0.36), rgb(0.05, 0.06, 0.16)},
                white(0.95),
                rgb(0.75, 0.82, 1.0),
                {rgb(0.80, 0.85, 1.0)}},
               lfo(std::nullopt)),
        design("Phaser", "PHASER", "Orbit", Category::modulation, Family::modulation,
               {{rgb(0.62, 0.16, 0.46), rgb(0.32, 0.05, 0.24)},
                white(0.97),
                rgb(1.0, 0.70, 0.90),
                {rgb(1.0, 0.85, 0.95)}},
               lfo(std::nullopt)),
        design("Tremolo", "TREMOLO", "Ripple", Category::modulation, Family::modulation,
               {{rgb(0.78, 0.58, 0.18), rgb(0.46, 0.30, 0.06)},
                rgb(0.20, 0.12, 0.02),
                rgb(1.0, 0.90, 0.55),
                {rgb(1.0, 0.95, 0.75)}},
               lfo(2)),
        design("Tape", "TAPE", "Reel", Category::creative, Family::creative,
               creativeLook(rgb(1.0, 0.80, 0.55)), creative(CreativeVisual::tape)),
        design(
            "Delay", "DELAY", "Canyon", Category::time, Family::time,
            {{rgb(0.70, 0.38, 0.20), rgb(0.42, 0.18, 0.08)}, rgb(1.0, 0.94, 0.84), rgb(1.0, 0.72, 0.40), {}},
            shown(Kind::delay)),
        design("Reverb", "REVERB", "Cavern", Category::time, Family::time,
               {{rgb(0.28, 0.34, 0.42), rgb(0.12, 0.15, 0.20)}, white(0.94), rgb(0.70, 0.86, 1.0), {}},
               shown(Kind::reverb)),
        design(
            "EQ", "EQ", "Contour", Category::eq, Family::eq,
            {{rgb(0.86, 0.78, 0.60), rgb(0.62, 0.54, 0.38)}, rgb(0.12, 0.10, 0.08), rgb(1.0, 0.82, 0.40), {}},
            shown(Kind::eq)),
    };
}

} // namespace

const std::vector<PedalDesign>& PedalDesign::all()
{
    // Initialization of a local static is thread-safe, so several threads may make the first call
    // at once. The vector is never changed afterwards, which keeps references into it valid.
    static const std::vector<PedalDesign> designs = makeDesigns();
    return designs;
}

QString capitalizedTitle(const QString& title)
{
    // Everything is lowered first because the loop below only ever raises letters.
    QString result = title.toLower();
    bool startOfWord = true;
    for (QChar& character : result) {
        // A word that opens with a digit or a sign gets no capital: "4X" becomes "4x", since after
        // the 4 the next character no longer starts a word.
        if (startOfWord && character.isLetter())
            character = character.toUpper();
        // Only white space starts a new word, so "LO-FI" becomes "Lo-fi". Short forms are treated
        // like other words: "EQ" becomes "Eq".
        startOfWord = character.isSpace();
    }
    return result;
}

} // namespace qv
