/*
 * Chooses a letter and alteration for each sounding note of a passage in a given key.
 * PassageSpeller gathers the notes in onset order, and spell walks them once: a spelling that
 * belongs to the key wins, then a natural, and otherwise the candidate closest on the line of
 * fifths to the key and the recent notes, with the melody settling near ties. Each choice enters
 * the history that later ones are weighed against, so the order of the notes can alter the result.
 * spellPassage turns the outcome into a map by note id.
 */
#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Score/PassageSpeller.h"
#include "QuorvalenModels/Score/PitchSpelling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// Where each letter C … B lies on the line of fifths (C 0, G 1, D 2 …, F −1).
constexpr std::array<int, 7> lineOfFifthsPosition{0, 2, 4, -1, 1, 3, 5};

constexpr std::size_t historyWindow = 6;
// The two weights add up to 1, so the centre remains an average position on the line of fifths.
constexpr double keyWeight = 0.6;
constexpr double historyWeight = 0.4;
// Counted in steps on the line of fifths; a smaller lead than this leaves the choice to
// preferredAlteration.
constexpr double nearTie = 1.0;

struct Candidate {
    int letter;
    int alteration;

    // A sharp or flat moves a letter seven fifths: F sharp is -1 + 7 = 6, B flat is 5 - 7 = -2.
    int position() const { return lineOfFifthsPosition[static_cast<std::size_t>(letter)] + 7 * alteration; }
};

// The letters with an alteration of −1, 0 or +1 that sound one pitch class: never more than three.
struct Candidates {
    std::array<Candidate, 3> items{};
    std::size_t count = 0;

    const Candidate* begin() const { return items.data(); }
    const Candidate* end() const { return items.data() + count; }
};

int pitchClassOf(std::int64_t midi)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes (-1
    // + 12) % 12 = 11.
    return static_cast<int>(((midi % 12) + 12) % 12);
}

// Every letter with an alteration of −1, 0 or +1 that sounds the pitch class, letters in
// order C … B and alterations flat first.
Candidates candidatesFor(int pitchClass)
{
    Candidates candidates;
    for (int letter = 0; letter < 7; ++letter) {
        for (int alteration = -1; alteration <= 1; ++alteration) {
            const int sounding =
                PitchSpelling::naturalPitchClasses[static_cast<std::size_t>(letter)] + alteration;
            // Adding 12 wraps C flat, which comes out as -1, round to 11; B sharp, at 12, wraps to
            // 0.
            if ((sounding + 12) % 12 == pitchClass) {
                candidates.items[candidates.count++] = {letter, alteration};
            }
        }
    }
    return candidates;
}

// The table is built on the first call and shared afterwards. The pitch class must be 0 to 11, the
// range pitchClassOf returns.
const Candidates& candidatesOf(int pitchClass)
{
    static const std::array<Candidates, 12> table = [] {
        std::array<Candidates, 12> all;
        for (int pc = 0; pc < 12; ++pc) {
            all[static_cast<std::size_t>(pc)] = candidatesFor(pc);
        }
        return all;
    }();
    return table[static_cast<std::size_t>(pitchClass)];
}

// The last few spelled positions on the line of fifths.
class History {
public:
    bool empty() const { return count_ == 0; }
    // Divides by count_, so ask empty() first.
    double mean() const { return static_cast<double>(sum_) / static_cast<double>(count_); }
    void push(int position)
    {
        if (count_ == historyWindow) {
            // In a full window next_ stands on the oldest position, which must leave the sum
            // before it is overwritten.
            sum_ -= positions_[next_];
        } else {
            ++count_;
        }
        positions_[next_] = position;
        sum_ += position;
        next_ = (next_ + 1) % historyWindow;
    }

private:
    std::array<int, historyWindow> positions_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    int sum_ = 0;
};

// +1 to prefer a sharp, −1 a flat: follow the melody's direction, then the minor leading tone.
int preferredAlteration(const std::vector<std::int64_t>& midi, std::size_t at, const KeySignature& key)
{
    // The step to the next note is tried before the step from the last one: 68 going to 69 takes a
    // sharp, G sharp, and going to 67 a flat, A flat. A step of two semitones counts here but not
    // when looking back.
    if (at + 1 < midi.size()) {
        const std::int64_t step = midi[at + 1] - midi[at];
        if (step == 1 || step == 2) {
            return 1;
        }
        if (step == -1 || step == -2) {
            return -1;
        }
    }
    if (at > 0) {
        const std::int64_t step = midi[at] - midi[at - 1];
        if (step == 1) {
            return 1;
        }
        if (step == -1) {
            return -1;
        }
    }
    // Adding 11 modulo 12 gives the semitone below the tonic: in A minor (9 + 11) % 12 = 8,
    // written G sharp.
    const bool isLeadingTone = key.isMinor() && pitchClassOf(midi[at]) == (key.tonicPitchClass() + 11) % 12;
    return isLeadingTone ? 1 : -1;
}

// Takes the candidates by value because it reorders them, and the originals belong to the shared
// table.
Candidate byContext(Candidates candidates, const History& history, const std::vector<std::int64_t>& midi,
                    std::size_t at, const KeySignature& key)
{
    // The seven notes of a key are neighbours on the line of fifths, and this is their middle: C
    // major runs from F at -1 to B at 5, with its centre at 2.
    const double keyCentre = static_cast<double>(key.fifths() + 2);
    const double centre =
        history.empty() ? keyCentre : keyWeight * keyCentre + historyWeight * history.mean();
    const auto distance = [centre](const Candidate& candidate) {
        return std::abs(candidate.position() - centre);
    };
    // Nearest first, ties in their listed order.
    auto& items = candidates.items;
    for (std::size_t i = 1; i < candidates.count; ++i) {
        for (std::size_t j = i; j > 0 && distance(items[j]) < distance(items[j - 1]); --j) {
            std::swap(items[j], items[j - 1]);
        }
    }
    // In C major without history, F sharp (6) is 4 from the centre and G flat (-6) is 8, so F
    // sharp wins outright. G sharp (8) and A flat (-4) are both 6 away, so the melody decides.
    if (candidates.count == 1 || distance(items[1]) - distance(items[0]) >= nearTie) {
        return items[0];
    }
    const int preferred = preferredAlteration(midi, at, key);
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [preferred](const Candidate& c) { return c.alteration == preferred; });
    return found != candidates.end() ? *found : items[0];
}

Candidate chooseSpelling(const Candidates& candidates, const History& history,
                         const std::vector<std::int64_t>& midi, std::size_t at, const KeySignature& key)
{
    const auto agreesWithKey = [&key](const Candidate& c) {
        return c.alteration == key.alteration(c.letter);
    };
    // The key comes before the natural: with seven sharps, pitch class 0 is spelled B sharp rather
    // than C.
    if (std::count_if(candidates.begin(), candidates.end(), agreesWithKey) == 1) {
        return *std::find_if(candidates.begin(), candidates.end(), agreesWithKey);
    }
    const auto natural = std::find_if(candidates.begin(), candidates.end(),
                                      [](const Candidate& c) { return c.alteration == 0; });
    if (natural != candidates.end()) {
        return *natural;
    }
    return byContext(candidates, history, midi, at, key);
}

} // namespace

// Stores pointers into the caller's vector, which must outlive the speller and not reallocate
// meanwhile. midi_ follows sounding_ index by index.
PassageSpeller::PassageSpeller(const std::vector<TranscribedNote>& notes)
{
    for (const TranscribedNote& note : notes) {
        if (!note.isRest()) {
            sounding_.push_back(&note);
        }
    }
    std::stable_sort(
        sounding_.begin(), sounding_.end(),
        [](const TranscribedNote* a, const TranscribedNote* b) { return a->onset() < b->onset(); });
    midi_.reserve(sounding_.size());
    for (const TranscribedNote* note : sounding_) {
        midi_.push_back(note->midiNote());
    }
}

void PassageSpeller::spell(std::int64_t fifths, bool isMinor, std::vector<SpelledPitch>& spelled) const
{
    const KeySignature key(fifths, isMinor);
    // Clearing lets a caller reuse one buffer for several keys; entry i of the result belongs to
    // sounding()[i].
    spelled.clear();
    spelled.reserve(midi_.size());
    History history;
    for (std::size_t at = 0; at < midi_.size(); ++at) {
        const Candidate chosen =
            chooseSpelling(candidatesOf(pitchClassOf(midi_[at])), history, midi_, at, key);
        SpelledPitch pitch{chosen.letter, chosen.alteration, std::nullopt};
        // A natural can differ from the key too: B natural in F major has alteration 0 against the
        // key's -1, so it gets a sign.
        if (chosen.alteration != key.alteration(chosen.letter)) {
            pitch.accidentalToDraw = SpelledPitch::accidentalFromRaw(chosen.alteration);
        }
        spelled.push_back(pitch);
        history.push(chosen.position());
    }
}

std::unordered_map<Uuid, SpelledPitch> PitchSpelling::spellPassage(const std::vector<TranscribedNote>& notes,
                                                                   std::int64_t fifths, bool isMinor)
{
    const PassageSpeller speller(notes);
    std::vector<SpelledPitch> pitches;
    speller.spell(fifths, isMinor, pitches);
    std::unordered_map<Uuid, SpelledPitch> spelled;
    spelled.reserve(pitches.size());
    for (std::size_t at = 0; at < pitches.size(); ++at) {
        // Rests get no entry, and of notes sharing an id the last in onset order stays.
        spelled.insert_or_assign(speller.sounding()[at]->id(), pitches[at]);
    }
    return spelled;
}

} // namespace qv
