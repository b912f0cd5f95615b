#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Score/PitchSpelling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <numeric>

namespace qv {

namespace {

// Where each letter C … B lies on the line of fifths (C 0, G 1, D 2 …, F −1).
constexpr std::array<int, 7> lineOfFifthsPosition{0, 2, 4, -1, 1, 3, 5};

constexpr std::size_t historyWindow = 6;
constexpr double keyWeight = 0.6;
constexpr double historyWeight = 0.4;
constexpr double nearTie = 1.0;

struct Candidate {
    int letter;
    int alteration;

    int position() const { return lineOfFifthsPosition[static_cast<std::size_t>(letter)] + 7 * alteration; }
};

int pitchClassOf(std::int64_t midi)
{
    return static_cast<int>(((midi % 12) + 12) % 12);
}

// Every letter with an alteration of −1, 0 or +1 that sounds the pitch class, letters in
// order C … B and alterations flat first.
std::vector<Candidate> candidatesFor(int pitchClass)
{
    std::vector<Candidate> candidates;
    for (int letter = 0; letter < 7; ++letter) {
        for (int alteration = -1; alteration <= 1; ++alteration) {
            const int sounding =
                PitchSpelling::naturalPitchClasses[static_cast<std::size_t>(letter)] + alteration;
            if ((sounding + 12) % 12 == pitchClass) {
                candidates.push_back({letter, alteration});
            }
        }
    }
    return candidates;
}

// +1 to prefer a sharp, −1 a flat: follow the melody's direction, then the minor leading tone.
int preferredAlteration(const std::vector<const TranscribedNote*>& sounding, std::size_t at,
                        const KeySignature& key)
{
    const std::int64_t midi = sounding[at]->midiNote();
    if (at + 1 < sounding.size()) {
        const std::int64_t step = sounding[at + 1]->midiNote() - midi;
        if (step == 1 || step == 2) {
            return 1;
        }
        if (step == -1 || step == -2) {
            return -1;
        }
    }
    if (at > 0) {
        const std::int64_t step = midi - sounding[at - 1]->midiNote();
        if (step == 1) {
            return 1;
        }
        if (step == -1) {
            return -1;
        }
    }
    const bool isLeadingTone = key.isMinor() && pitchClassOf(midi) == (key.tonicPitchClass() + 11) % 12;
    return isLeadingTone ? 1 : -1;
}

Candidate byContext(std::vector<Candidate> candidates, const std::deque<int>& history,
                    const std::vector<const TranscribedNote*>& sounding, std::size_t at,
                    const KeySignature& key)
{
    const double keyCentre = static_cast<double>(key.fifths() + 2);
    double centre = keyCentre;
    if (!history.empty()) {
        const double mean =
            std::accumulate(history.begin(), history.end(), 0.0) / static_cast<double>(history.size());
        centre = keyWeight * keyCentre + historyWeight * mean;
    }
    const auto distance = [centre](const Candidate& candidate) {
        return std::abs(candidate.position() - centre);
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const Candidate& a, const Candidate& b) { return distance(a) < distance(b); });
    if (candidates.size() == 1 || distance(candidates[1]) - distance(candidates[0]) >= nearTie) {
        return candidates.front();
    }
    const int preferred = preferredAlteration(sounding, at, key);
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [preferred](const Candidate& c) { return c.alteration == preferred; });
    return found != candidates.end() ? *found : candidates.front();
}

Candidate chooseSpelling(const std::vector<Candidate>& candidates, const std::deque<int>& history,
                         const std::vector<const TranscribedNote*>& sounding, std::size_t at,
                         const KeySignature& key)
{
    const auto agreesWithKey = [&key](const Candidate& c) {
        return c.alteration == key.alteration(c.letter);
    };
    if (std::count_if(candidates.begin(), candidates.end(), agreesWithKey) == 1) {
        return *std::find_if(candidates.begin(), candidates.end(), agreesWithKey);
    }
    const auto natural = std::find_if(candidates.begin(), candidates.end(),
                                      [](const Candidate& c) { return c.alteration == 0; });
    if (natural != candidates.end()) {
        return *natural;
    }
    return byContext(candidates, history, sounding, at, key);
}

} // namespace

std::unordered_map<Uuid, SpelledPitch> PitchSpelling::spellPassage(const std::vector<TranscribedNote>& notes,
                                                                   std::int64_t fifths, bool isMinor)
{
    const KeySignature key(fifths, isMinor);
    std::vector<const TranscribedNote*> sounding;
    for (const TranscribedNote& note : notes) {
        if (!note.isRest()) {
            sounding.push_back(&note);
        }
    }
    std::stable_sort(
        sounding.begin(), sounding.end(),
        [](const TranscribedNote* a, const TranscribedNote* b) { return a->onset() < b->onset(); });

    std::unordered_map<Uuid, SpelledPitch> spelled;
    std::deque<int> history;
    for (std::size_t at = 0; at < sounding.size(); ++at) {
        const Candidate chosen =
            chooseSpelling(candidatesFor(pitchClassOf(sounding[at]->midiNote())), history, sounding, at, key);
        SpelledPitch pitch{chosen.letter, chosen.alteration, std::nullopt};
        if (chosen.alteration != key.alteration(chosen.letter)) {
            pitch.accidentalToDraw = SpelledPitch::accidentalFromRaw(chosen.alteration);
        }
        spelled.insert_or_assign(sounding[at]->id(), pitch);
        history.push_back(chosen.position());
        if (history.size() > historyWindow) {
            history.pop_front();
        }
    }
    return spelled;
}

} // namespace qv
