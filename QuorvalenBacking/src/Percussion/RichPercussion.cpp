/*
 * Adds the rich layer to a bar that already holds its kit pattern: conga figures, tambourine and
 * clave lines, and one-beat fills. addRichPercussion picks the branch by kit, and the branches
 * look at energy, pulse count and the bar's place in the section. A fill runs after the figures of
 * its branch, because it first deletes the end of what its instrument played and then writes its
 * own strokes. Notes still pass through PercussionBar::add, which drops instruments the bar does
 * not allow.
 */
#include "PercussionBar.h"

#include <algorithm>
#include <array>

namespace qv::percussion {
namespace {

using I = PercussionInstrument;
using E = SectionEnergy;

// Used at soft energy, where the usual −14 still applies: the opening 54 plays around 40.
constexpr std::array<Stroke, 3> funkSoftFigure{{{0, 62, 54}, {1.5, 60, 74}, {3.5, 64, 72}}};
constexpr std::array<Stroke, 3> discoSoftFigure{{{0, 63, 58}, {1.5, 60, 74}, {3.5, 60, 72}}};
constexpr std::array<Stroke, 6> soulFigure{
    {{0, 63, 60}, {1.5, 60, 80}, {1.75, 64, 78}, {2, 63, 58}, {3.5, 60, 80}, {3.75, 64, 78}}};
constexpr std::array<Stroke, 5> balladFigure{
    {{0, 63, 58}, {1.5, 60, 70}, {2, 63, 56}, {3, 60, 72}, {3.5, 64, 68}}};
constexpr std::array<Stroke, 8> bossaFigure{{{0, 63, 60},
                                             {0.5, 62, 48},
                                             {1, 61, 76},
                                             {1.5, 62, 48},
                                             {2, 63, 58},
                                             {2.5, 62, 48},
                                             {3, 60, 78},
                                             {3.5, 64, 76}}};
constexpr std::array<Stroke, 5> sambaFigure{
    {{0, 63, 58}, {1, 61, 78}, {2, 63, 56}, {3, 60, 80}, {3.5, 64, 78}}};
// The strokes at 0.5, 2.5 and 3.5 are off-beats, so they move with the swing.
constexpr std::array<Stroke, 4> reggaeFigure{{{0.5, 62, 62}, {2, 60, 98}, {2.5, 62, 62}, {3.5, 64, 88}}};
constexpr std::array<Stroke, 6> basicFigure{
    {{0, 63, 58}, {1, 61, 80}, {2, 63, 56}, {2.5, 60, 74}, {3, 61, 82}, {3.5, 60, 72}}};

// Both fills start on pulse 3, so they fit a bar of four pulses.
constexpr std::array<Stroke, 4> congaFill{{{3, 60, 88}, {3.25, 60, 76}, {3.5, 64, 90}, {3.75, 64, 80}}};
constexpr std::array<Stroke, 4> bongoFill{{{3, 60, 100}, {3.25, 60, 82}, {3.5, 62, 96}, {3.75, 62, 86}}};

/// The figures some kits play louder in the mix, in decibels.
constexpr double liftedFigureLevel = 4;

// The energy's offset and the adjustment add up: at soft energy −14 and −8 turn a 60 into 38
// before humanising.
void writeCongaFigure(PercussionBar& bar, std::span<const Stroke> figure, int adjustment, double level = 0)
{
    bar.addAll(I::congas, figure, bar.velocityOffset(), adjustment, level);
}

/// Tambourine on the off pulses, under the caller's own condition.
void writeRichBackbeat(PercussionBar& bar, int velocity)
{
    for (std::int64_t k = 1; k < bar.pulses; k += 2) {
        bar.add(I::tambourine, 60, velocity, static_cast<double>(k), bar.velocityOffset());
    }
}

/// Every fourth bar of a section ends with a one-beat fill that replaces what the instrument
/// played from just before the last beat.
void applyPercussionFill(PercussionBar& bar, PercussionInstrument instrument, std::span<const Stroke> fill)
{
    if (bar.energy == E::soft || !bar.fourFour() || bar.barInSection % 4 != 3
        || !bar.instruments.contains(instrument)) {
        return;
    }
    // At 480 ticks per pulse the cut lies at 1380 in the bar, 60 ticks ahead of the last beat at
    // 1440. A stroke of that beat which humanising moved early is therefore removed too.
    const std::int64_t cut = bar.barStart + 3 * bar.ticksPerPulse - bar.ticksPerPulse / 8;
    const auto barNotes = bar.notes.begin() + static_cast<std::ptrdiff_t>(bar.firstNote);
    // The range starts at the bar's first note, so earlier bars stay whole and firstNote remains
    // valid. The stable partition keeps the remaining notes in the order they were written.
    bar.notes.erase(std::stable_partition(barNotes, bar.notes.end(),
                                          [&](const PercussionNote& note) {
                                              return note.instrument != instrument || note.tick < cut;
                                          }),
                    bar.notes.end());
    // Written after the erase, which would otherwise delete the fill with the rest.
    bar.addAll(instrument, fill, bar.velocityOffset());
}

int softAdjustment(const PercussionBar& bar, int adjustment)
{
    return bar.energy == E::soft ? adjustment : 0;
}

// Above soft energy, funk puts the tambourine on pulses 1 and 3 and disco puts it between the
// pulses. Soft bars get a quiet conga figure instead.
void addRichFunkOrDisco(PercussionBar& bar, bool funk)
{
    if (bar.energy != E::soft) {
        if (funk && bar.pulses > 1) {
            writeRichBackbeat(bar, 80);
        } else if (!funk) {
            for (std::int64_t k = 0; k < bar.pulses; ++k) {
                bar.add(I::tambourine, 60, 72, static_cast<double>(k) + 0.5, bar.velocityOffset());
            }
        }
    } else if (bar.fourFour()) {
        writeCongaFigure(bar, funk ? std::span<const Stroke>(funkSoftFigure) : discoSoftFigure, 0);
    }
    // Needs no condition here, since the fill itself declines soft bars and bars without four
    // pulses.
    applyPercussionFill(bar, I::congas, congaFill);
}

void addRichBossa(PercussionBar& bar)
{
    // The figure and the claves both span four pulses, so other meters get no rich bossa layer.
    if (!bar.fourFour()) {
        return;
    }
    writeCongaFigure(bar, bossaFigure, softAdjustment(bar, -8));
    // The two-note side answers on 1 and 2.5, unlike writeTwoBarClave, which answers on 1 and 2.
    const auto claves =
        bar.barInSection % 2 == 0 ? std::vector<double>{0, 1.5, 3} : std::vector<double>{1, 2.5};
    for (const double at : claves) {
        bar.add(I::claves, 60, 62, at, bar.velocityOffset());
    }
}

void addRichSamba(PercussionBar& bar)
{
    if (bar.energy != E::soft) {
        for (std::int64_t k = 0; k < bar.pulses; k += 2) {
            bar.add(I::tambourine, 60, 70, static_cast<double>(k), bar.velocityOffset());
        }
        // A lighter stroke on the last sixteenth of each pulse. The two loops leave the notes out
        // of time order, which the composer's final sort puts right.
        for (std::int64_t k = 0; k < bar.pulses; ++k) {
            bar.add(I::tambourine, 60, 62, static_cast<double>(k) + 0.75, bar.velocityOffset());
        }
    }
    if (bar.fourFour()) {
        // The lift goes into the note's level rather than its velocity, so the velocity clamp does
        // not limit it.
        writeCongaFigure(bar, sambaFigure, softAdjustment(bar, -8), liftedFigureLevel);
    }
    applyPercussionFill(bar, I::congas, congaFill);
}

void addRichBasic(PercussionBar& bar)
{
    if (bar.energy == E::normal && bar.pulses > 1) {
        writeRichBackbeat(bar, 74);
    }
    // A straight 4/4 bar gets the figure and the fill. A swing above 0.58 or another pulse count
    // gets one conga per pulse, strokes 63 and 60 in turn, and no fill.
    if (bar.fourFour() && !bar.swung()) {
        writeCongaFigure(bar, basicFigure, softAdjustment(bar, -8));
        applyPercussionFill(bar, I::congas, congaFill);
        return;
    }
    for (std::int64_t k = 0; k < bar.pulses; ++k) {
        bar.add(I::congas, k % 2 == 0 ? 63 : 60, k % 2 == 0 ? 56 : 74, static_cast<double>(k),
                bar.velocityOffset());
    }
}

} // namespace

// Must run after writeKitPattern, since a fill also replaces what the kit pattern gave the same
// instrument.
void addRichPercussion(PercussionBar& bar)
{
    if (!bar.kit) {
        addRichBasic(bar);
        return;
    }
    switch (*bar.kit) {
    case PercussionKit::funk:
    case PercussionKit::disco:
        addRichFunkOrDisco(bar, *bar.kit == PercussionKit::funk);
        break;
    case PercussionKit::soul:
        // At normal energy a fill replaces the figure's strokes at 3.5 and 3.75. Full energy gets
        // the fill without the figure, and soft energy gets neither.
        if (bar.energy == E::normal) {
            if (!bar.fourFour()) {
                return;
            }
            writeCongaFigure(bar, soulFigure, 0);
        }
        applyPercussionFill(bar, I::congas, congaFill);
        break;
    case PercussionKit::ballad:
        // Backbeat and fill exclude each other here: the tambourine belongs to normal energy and
        // the fill to full.
        if (bar.energy == E::normal && bar.pulses > 1) {
            writeRichBackbeat(bar, 70);
        }
        // Needs no test for four pulses: with three, addAll keeps the strokes at 0, 1.5 and 2 and
        // leaves out 3 and 3.5.
        writeCongaFigure(bar, balladFigure, softAdjustment(bar, -6), liftedFigureLevel);
        if (bar.energy == E::full) {
            applyPercussionFill(bar, I::congas, congaFill);
        }
        break;
    case PercussionKit::bossa:
        addRichBossa(bar);
        break;
    case PercussionKit::samba:
        addRichSamba(bar);
        break;
    case PercussionKit::chaCha:
        if (bar.fourFour()) {
            // Bars count from 0, so this adds a conga stroke in bars 1, 3, 5 and so on. The fill
            // in bar 3 replaces bongo notes and leaves this stroke alone.
            if (bar.energy == E::normal && bar.barInSection % 2 == 1) {
                bar.add(I::congas, 65, 74, 2.75, bar.velocityOffset());
            }
            applyPercussionFill(bar, I::bongos, bongoFill);
        }
        break;
    case PercussionKit::reggae:
        // At soft energy −14 and −6 bring the strong 98 on pulse 2 down to 78 before humanising.
        writeCongaFigure(bar, reggaeFigure, softAdjustment(bar, -6), liftedFigureLevel);
        break;
    }
}

} // namespace qv::percussion
