/*
 * Writes the bar of a single chosen percussion instrument by adding strokes to a PercussionBar.
 * writeInstrumentPattern() takes the velocity offset from the bar once and passes it to every
 * writer. Loops over the pulses fit a bar of any length, while the clave, tumbao and conga groove
 * are kept for four-four bars.
 */
#include "PercussionBar.h"

namespace qv::percussion {
namespace {

using I = PercussionInstrument;

void writeAgogoPattern(PercussionBar& bar, int offset)
{
    for (std::int64_t j = 0; j < bar.pulses; ++j) {
        const auto at = static_cast<double>(j);
        if (j % 2 == 0) {
            bar.add(I::agogo, 62, 70, at, offset);
        } else {
            bar.add(I::agogo, 60, 78, at, offset);
            // The stroke halfway through the pulse is left out of swung bars. A straight bar of 4
            // pulses gets 0, 1, 1.5, 2, 3 and 3.5.
            if (!bar.swung()) {
                bar.add(I::agogo, 60, 66, at + 0.5, offset);
            }
        }
    }
}

void writeClavesPattern(PercussionBar& bar, int offset)
{
    // Bars that are swung or not in four-four get plain strokes on pulses 1, 3 and so on instead
    // of the two-bar clave.
    if (!bar.fourFour() || bar.swung()) {
        for (std::int64_t k = 1; k < bar.pulses; k += 2) {
            bar.add(I::claves, 60, 72, static_cast<double>(k), offset);
        }
        return;
    }
    writeTwoBarClave(bar, 76, offset);
}

void writeGuiroPattern(PercussionBar& bar, int offset)
{
    const auto pulses = static_cast<double>(bar.pulses);
    bar.add(I::guiro, 60, 60, 0, offset);
    // Three pulses give strokes at 0, 2 and 2.5; four give 0, 3, 3.5 and then 2, so strokes are
    // not added in order of time.
    if (bar.pulses >= 3) {
        bar.add(I::guiro, 63, 56, pulses - 1, offset);
        bar.add(I::guiro, 63, 50, pulses - 0.5, offset);
    }
    if (bar.pulses >= 4) {
        bar.add(I::guiro, 60, 58, 2, offset);
    }
}

void writeBongosPattern(PercussionBar& bar, int offset)
{
    // Without this return an empty bar would get strokes at -1 and -0.5.
    if (bar.pulses < 1) {
        return;
    }
    // Stops one pulse early, because the last pulse gets its own louder pair below.
    for (std::int64_t l = 0; l + 1 < bar.pulses; ++l) {
        bar.add(I::bongos, 60, 70, static_cast<double>(l), offset);
        bar.add(I::bongos, 61, 60, static_cast<double>(l) + 0.5, offset);
    }
    const auto pulses = static_cast<double>(bar.pulses);
    bar.add(I::bongos, 60, 100, pulses - 1, offset);
    bar.add(I::bongos, 62, 96, pulses - 0.5, offset);
}

void writeCongasPattern(PercussionBar& bar, int offset)
{
    // The kit may be empty, and an empty one compares unequal to both.
    const bool latinKit = bar.kit == PercussionKit::bossa || bar.kit == PercussionKit::samba;
    // Tested before swing, so a swung four-four bossa or samba bar still gets the tumbao.
    if (latinKit && bar.fourFour()) {
        writeTumbao(bar, offset);
    } else if (!bar.fourFour() || bar.swung()) {
        for (std::int64_t l = 0; l < bar.pulses; ++l) {
            const auto at = static_cast<double>(l);
            if (l % 2 == 0) {
                bar.add(I::congas, 63, 66, at, offset);
            } else {
                bar.add(I::congas, 61, 92, at, offset);
                bar.add(I::congas, 60, 84, at + 0.5, offset);
            }
        }
    } else {
        writeCongaGroove(bar, bar.funkStyle(), true, offset);
    }
}

} // namespace

void writeInstrumentPattern(PercussionBar& bar, PercussionInstrument instrument)
{
    const int offset = bar.velocityOffset();
    switch (instrument) {
    case I::shaker:
        writeShakerPattern(bar, !bar.swung(), 54, 0.5, offset);
        break;
    case I::cabasa:
        for (std::int64_t k = 0; k < bar.pulses; ++k) {
            bar.add(I::cabasa, 60, 52, static_cast<double>(k), offset);
            bar.add(I::cabasa, 61, 60, static_cast<double>(k) + 0.5, offset);
        }
        break;
    case I::agogo:
        writeAgogoPattern(bar, offset);
        break;
    case I::cowbell:
        for (std::int64_t i = 0; i < bar.pulses; ++i) {
            bar.add(I::cowbell, i % 2 == 0 ? 60 : 61, i % 2 == 0 ? 78 : 62, static_cast<double>(i), offset);
        }
        break;
    case I::claves:
        writeClavesPattern(bar, offset);
        break;
    case I::guiro:
        writeGuiroPattern(bar, offset);
        break;
    case I::bongos:
        writeBongosPattern(bar, offset);
        break;
    case I::tambourine:
        writeTambourineBackbeat(bar, 86, bar.energy, offset);
        break;
    case I::congas:
        writeCongasPattern(bar, offset);
        break;
    }
}

} // namespace qv::percussion
