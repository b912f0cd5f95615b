/*
 * Writes the percussion of one bar for a whole kit, layering several instruments on the same
 * PercussionBar. writeKitPattern() picks the writer from the kit, or the basic pattern when there
 * is none. Energy then decides the layers: a soft bar keeps the ground layer, and further
 * instruments join above soft or only at full. Figures with fixed positions up to 3.75 are guarded
 * by a four-four test.
 */
#include "PercussionBar.h"

#include <array>

namespace qv::percussion {
namespace {

using I = PercussionInstrument;
using E = SectionEnergy;

/// A guiro figure of the cha-cha: the first bar of a section always plays the long one.
std::span<const Stroke> chaChaGuiroFigure(PercussionBar& bar)
{
    // The figures are static because the function returns a span over them; a local array would be
    // gone by then.
    static constexpr std::array<Stroke, 6> figureA{
        {{0, 60, 64}, {2, 60, 64}, {1, 63, 60}, {1.5, 63, 52}, {3, 63, 60}, {3.5, 63, 52}}};
    static constexpr std::array<Stroke, 4> figureB{{{0, 60, 62}, {2, 60, 62}, {1, 63, 58}, {1.5, 63, 50}}};
    static constexpr std::array<Stroke, 3> figureC{{{0, 61, 60}, {3, 63, 58}, {3.5, 63, 50}}};
    // The first bar of a section skips the draw, so a call uses none, one or two random numbers.
    // With draws uniform from 0 to 1, later bars get figureA half of the time, figureB 0.5 * 0.6 =
    // 0.3 and figureC 0.2.
    if (bar.barInSection == 0 || bar.random.draw() < 0.5) {
        return figureA;
    }
    if (bar.random.draw() < 0.6) {
        return figureB;
    }
    return figureC;
}

// Expects a four-four bar, which writeKitPattern() checks, as the strokes sit at fixed places up
// to 3.5.
void writeChaChaPattern(PercussionBar& bar)
{
    static constexpr std::array<Stroke, 8> bongos{{{0, 60, 72},
                                                   {0.5, 61, 62},
                                                   {1, 60, 72},
                                                   {1.5, 61, 62},
                                                   {2, 60, 72},
                                                   {2.5, 61, 62},
                                                   {3, 60, 104},
                                                   {3.5, 62, 100}}};
    writeTumbao(bar, bar.velocityOffset());
    bar.addAll(I::bongos, bongos, bar.velocityOffset());
    // Tumbao and bongos are already written, so a soft bar consists of these two. Leaving here
    // also means no random number is drawn for the guiro.
    if (bar.energy == E::soft) {
        return;
    }
    const int boost = bar.fullBoost();
    bar.addAll(I::guiro, chaChaGuiroFigure(bar), boost);
    bar.add(I::cowbell, bar.energy == E::full ? 62 : 60, 84, 0, boost);
    bar.add(I::cowbell, 61, 66, 1, boost);
    bar.add(I::cowbell, 60, 84, 2, boost);
    bar.add(I::cowbell, 61, 66, 3, boost);
    writeTwoBarClave(bar, 80, boost);
}

void writeSoulPattern(PercussionBar& bar)
{
    writeShakerPattern(bar, false, 62, 0.5, bar.velocityOffset());
    writeTambourineBackbeat(bar, 92, bar.energy, bar.velocityOffset());
    // The positions below reach 3.75, so a shorter bar would be overrun.
    if (bar.energy == E::full && bar.fourFour()) {
        for (const auto& [at, stroke] : {std::pair{1.5, 60}, {1.75, 64}, {3.5, 60}, {3.75, 64}}) {
            bar.add(I::congas, stroke, 84, at, 8);
        }
    }
}

void writeBossaPattern(PercussionBar& bar)
{
    writeShakerPattern(bar, true, 52, 0.75, bar.velocityOffset());
    if (bar.energy != E::soft) {
        // Marks every second pulse: 1 and 3 in a bar of four, only 1 in a bar of three.
        for (std::int64_t k = 1; k < bar.pulses; k += 2) {
            bar.add(I::cabasa, 61, 58, static_cast<double>(k), bar.fullBoost());
        }
    }
}

void writeSambaPattern(PercussionBar& bar)
{
    writeShakerPattern(bar, true, 64, 0.75, bar.velocityOffset());
    // Bars in other meters keep just the shaker, since the agogo figure spans four pulses.
    if (bar.energy != E::soft && bar.fourFour()) {
        const int boost = bar.fullBoost();
        bar.add(I::agogo, 62, 78, 0, boost);
        bar.add(I::agogo, 62, 78, 2, boost);
        for (const double at : {0.5, 1.25, 2.75, 3.5}) {
            bar.add(I::agogo, 60, 84, at, boost);
        }
    }
}

void writeBasicPattern(PercussionBar& bar)
{
    writeShakerPattern(bar, !bar.swung() && bar.funkStyle(), 54, 0.5, bar.velocityOffset());
    if (bar.energy == E::full) {
        writeTambourineBackbeat(bar, 86, E::full, 8);
    }
}

} // namespace

void writeKitPattern(PercussionBar& bar)
{
    // This has to come before the switch, which reads the value of the optional.
    if (!bar.kit) {
        writeBasicPattern(bar);
        return;
    }
    const int offset = bar.velocityOffset();
    switch (*bar.kit) {
    case PercussionKit::funk:
    case PercussionKit::disco: {
        // Funk and disco share this branch; the flag picks the shaker number, 62 or 66, and is
        // passed on to the conga groove.
        const bool funk = *bar.kit == PercussionKit::funk;
        writeShakerPattern(bar, true, funk ? 62 : 66, 0.5, offset);
        if (bar.energy != E::soft) {
            writeCongaGroove(bar, funk, bar.fourFour(), bar.fullBoost());
        }
        break;
    }
    case PercussionKit::soul:
        writeSoulPattern(bar);
        break;
    case PercussionKit::ballad:
        writeShakerPattern(bar, false, 76, 0.5, offset);
        if (bar.energy == E::full) {
            writeTambourineBackbeat(bar, 84, E::full, 8);
        }
        break;
    case PercussionKit::bossa:
        writeBossaPattern(bar);
        break;
    case PercussionKit::samba:
        writeSambaPattern(bar);
        break;
    case PercussionKit::chaCha:
        // Outside four-four the whole cha-cha gives way to a shaker alone.
        if (bar.fourFour()) {
            writeChaChaPattern(bar);
        } else {
            writeShakerPattern(bar, false, 56, 0.5, offset);
        }
        break;
    case PercussionKit::reggae:
        writeShakerPattern(bar, false, 78, 0.5, offset);
        break;
    }
}

} // namespace qv::percussion
