/*
 * Splits a fill file into the roll and the landing it leads to. The last crash marks the landing
 * and decides whether the fill lasts 2 or 4 beats; a file without a crash yields no fill. The
 * snare median is taken from the roll alone.
 */
#include "QuorvalenBacking/Drums/LibraryFill.h"

#include "QuorvalenBacking/Drums/DrumPerformance.h"
#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include <algorithm>

namespace qv {
namespace {

constexpr std::int64_t fillFileBars = 4;
constexpr std::int64_t fillFileBeats = 4;
constexpr std::int64_t medianWithoutSnare = 110;

} // namespace

std::optional<LibraryFill> LibraryFill::fromMIDI(const StandardMIDIFile& midi, std::string name)
{
    const DrumPerformance performance = DrumPerformance::fromMIDI(midi, fillFileBars, fillFileBeats, false);
    std::optional<std::int64_t> lastCrash;
    for (const DrumHit& hit : performance.hits) {
        if (hit.voice == DrumVoice::crash) {
            lastCrash = std::max(lastCrash.value_or(hit.tick), hit.tick);
        }
    }
    if (!lastCrash) {
        return std::nullopt;
    }
    LibraryFill fill;
    fill.division = performance.division;
    fill.name = std::move(name);
    // At division 480, a last crash at 960 is below 1440 and gives 2 beats, while one at 1920
    // gives 4.
    fill.beats = *lastCrash < 3 * fill.division ? 2 : 4;
    const std::int64_t landingBeat = fill.beats * fill.division;
    // Slightly early landing hits still belong to the landing: with the landing at 1920 the cut is
    // 1860, and a hit there is stored at -60.
    const std::int64_t cut = landingBeat - fill.division / 8;
    std::vector<std::int64_t> snares;
    for (const DrumHit& hit : performance.hits) {
        if (hit.tick < cut) {
            fill.roll.push_back(hit);
            if (hit.voice == DrumVoice::snare) {
                snares.push_back(hit.velocity);
            }
        } else {
            fill.landing.push_back(hit.rebuiltAt(hit.tick - landingBeat));
        }
    }
    std::sort(snares.begin(), snares.end());
    fill.snareMedian = snares.empty() ? medianWithoutSnare : snares[snares.size() / 2];
    return fill;
}

} // namespace qv
