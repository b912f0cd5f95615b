/*
 * Fills gaps in a detected note list from the take's signal, then measures the evidence that
 * refine() takes. The grid fill works on the detected notes and the reattack search on the list it
 * leaves, so their order affects the result. The frame profile and the network's attacks are read
 * from the signal, not from the notes, and change no note.
 */
#include "QuorvalenAudio/Transcription/OnsetNetworkFiles.h"
#include "QuorvalenAudio/Transcription/TakeAnalysis.h"

#include <chrono>

namespace qv::TakeAnalysis {

namespace {

double uptime()
{
    // Steady clock, so a change of the system time cannot distort the measured durations.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

const Options& Options::standard()
{
    static const Options value{};
    return value;
}

Gaps gaps(const Take& take, const Options& options)
{
    Gaps result{take.detected, std::nullopt, std::nullopt, {}, {}, {}};
    // Without a whole signal the detected notes come back unchanged, with an empty profile and no
    // attacks; given those, refine() skips the passes that need them.
    if (take.signal.empty() || take.truncated)
        return result;
    const double t0 = uptime();
    if (options.gridFill && take.beat) {
        result.grid = GridFiller::fill(result.notes, take.signal, take.pitchRange, options.gridFiller,
                                       take.sampleRate, *take.beat, take.referenceA4);
        result.notes = result.grid->notes;
    }
    result.seconds.grid = uptime() - t0;
    const double t1 = uptime();
    if (options.reattacks) {
        result.reattacks = ReattackFinder::find(result.notes, take.signal, take.pitchRange,
                                                options.reattackFinder, take.sampleRate, take.referenceA4);
        result.notes = result.reattacks->notes;
    }
    result.seconds.reattacks = uptime() - t1;
    const double t2 = uptime();
    result.profile = TakeTracker::frames(take.signal, take.pitchRange, TakeTracker::Configuration::standard(),
                                         take.sampleRate, take.referenceA4);
    result.seconds.profile = uptime() - t2;
    if (options.netNotes) {
        const auto& shipped = OnsetNetworkFiles::shared();
        result.netOnsets = NetNoteFinder::attacks(take.signal, shipped.network ? &*shipped.network : nullptr,
                                                  shipped.threshold, take.sampleRate);
    }
    return result;
}

} // namespace qv::TakeAnalysis
