/*
 * Works out where a ringing hi-hat is cut off by the next one. The hi-hat hits are gathered as
 * pointers into the caller's span, so chokes are written in place, and neighbours are compared in
 * span order, which must therefore be time order.
 */
#include "QuorvalenBacking/Drums/DrumHit.h"

#include <vector>

namespace qv {
namespace {

bool closes(DrumVoice ringing, DrumVoice next)
{
    const bool nextClosed = next == DrumVoice::hatClosed || next == DrumVoice::hatPedal;
    switch (ringing) {
    case DrumVoice::hatSemi:
        return nextClosed;
    case DrumVoice::hatOpen:
        return nextClosed || next == DrumVoice::hatSemi;
    default:
        return false;
    }
}

} // namespace

void DrumHit::applyHiHatChokes(std::span<DrumHit> hits, std::int64_t loopTicks, bool oneShot)
{
    std::vector<DrumHit*> hats;
    for (DrumHit& hit : hits) {
        if (isHiHat(hit.voice)) {
            hats.push_back(&hit);
        }
    }
    for (std::size_t i = 0; i + 1 < hats.size(); ++i) {
        if (closes(hats[i]->voice, hats[i + 1]->voice)) {
            hats[i]->chokeTick = hats[i + 1]->tick;
        }
    }
    // In a loop the last hat can be closed by the first one of the next pass: with 3840 loop ticks
    // and a first hat at 0, the choke falls at 3840.
    if (!oneShot && hats.size() >= 2 && closes(hats.back()->voice, hats.front()->voice)) {
        hats.back()->chokeTick = loopTicks + hats.front()->tick;
    }
}

} // namespace qv
