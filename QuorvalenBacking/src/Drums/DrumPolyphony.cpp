/*
 * Limits how many hits of one drum may ring at once. A hit's voice, and for crashes its note,
 * picks a drum name, which selects a rule holding a voice count and a release. Walking the hits in
 * order, apply chokes the oldest ringing hit of a drum when a new one exceeds the count, so the
 * span must be sorted by tick.
 */
#include "QuorvalenBacking/Drums/DrumPolyphony.h"

#include <array>
#include <deque>
#include <utility>

namespace qv::DrumPolyphony {
namespace {

constexpr std::array<std::pair<std::string_view, Rule>, 9> rules{{
    {"kick", {1, 1.53}},
    {"snare", {1, 1.51}},
    {"tom1", {1, 2.03}},
    {"tom2", {1, 2.57}},
    {"tom3", {1, 3.07}},
    {"hihat", {3, 0.2}},
    {"ride", {4, 0.47}},
    {"crashLeft", {4, 0.25}},
    {"crashRight", {4, 0.28}},
}};

std::size_t ruleIndex(std::string_view name)
{
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].first == name) {
            return i;
        }
    }
    // An unknown name gets the first rule, the kick's, so the table's order matters.
    return 0;
}

} // namespace

std::string_view drumName(const DrumHit& hit)
{
    switch (hit.voice) {
    case DrumVoice::kick:
        return "kick";
    case DrumVoice::snare:
    case DrumVoice::crossStick:
        return "snare";
    case DrumVoice::ride:
    case DrumVoice::rideBell:
        return "ride";
    case DrumVoice::crash:
        return hit.note == 55 || hit.note == 57 ? "crashRight" : "crashLeft";
    case DrumVoice::tomHigh:
        return "tom1";
    case DrumVoice::tomMid:
        return "tom2";
    case DrumVoice::tomFloor:
        return "tom3";
    default:
        return "hihat";
    }
}

Rule rule(std::string_view drumName)
{
    return rules[ruleIndex(drumName)].second;
}

void apply(std::span<DrumHit> hits)
{
    // One queue per rule, holding indices into hits with the oldest at the front.
    std::array<std::deque<std::size_t>, rules.size()> ringing;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const std::size_t drum = ruleIndex(drumName(hits[i]));
        const Rule& limit = rules[drum].second;
        ringing[drum].push_back(i);
        // The hi-hat allows 3 voices, so a fourth hit chokes the first at the fourth's tick with a
        // 0.2 release.
        while (ringing[drum].size() > static_cast<std::size_t>(limit.voices)) {
            DrumHit& oldest = hits[ringing[drum].front()];
            ringing[drum].pop_front();
            // An earlier or equal choke stands and keeps its own fade.
            if (!oldest.chokeTick || *oldest.chokeTick > hits[i].tick) {
                oldest.chokeTick = hits[i].tick;
                oldest.chokeFade = limit.release;
            }
        }
    }
}

} // namespace qv::DrumPolyphony
