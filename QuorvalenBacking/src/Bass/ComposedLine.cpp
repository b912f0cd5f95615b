/*
 * Composes a bass line chord by chord with weighted random choices. composedNotes works out where
 * a segment sits in its bar and section, then either replays a remembered motif through
 * SegmentComposer::reuse or builds a new figure with compose. A figure starts on the chord's bass,
 * moves on by choose, and closes with approach or a three-note run when the chord changes. Motifs
 * live in the ModeState as intervals from their first note, so they can return on another root.
 * Each segment draws from its own seeded generator, which makes equal input give equal notes.
 */
#include "ModeNotes.h"
#include "PlayerProfile.h"

#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Parts/SplitMix64.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace qv {
namespace {

using Notes = std::vector<std::int64_t>;

std::int64_t distance(std::int64_t a, std::int64_t b)
{
    return std::llabs(a - b);
}

bool inRegister(std::int64_t note)
{
    return note >= BassLine::lowestNote && note <= BassLine::highestNote;
}

std::int64_t pitchClassOfNote(std::int64_t note)
{
    return ((note % 12) + 12) % 12;
}

bool contains(const std::vector<int>& values, std::int64_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

struct Candidate {
    std::int64_t note;
    double weight;
};

/// The candidate at which a draw scaled by the summed weights runs out; the last otherwise.
std::int64_t weightedChoice(const std::vector<Candidate>& candidates, SplitMix64& random)
{
    double total = 0;
    for (const Candidate& candidate : candidates) {
        total += candidate.weight;
    }
    // With weights 1 and 3 and a draw of 0.5, r goes from 2 to 1 to -2, so the second candidate
    // wins. The list must not be empty; both callers check that first.
    double r = random.draw() * total;
    for (const Candidate& candidate : candidates) {
        r -= candidate.weight;
        if (r < 0) {
            return candidate.note;
        }
    }
    return candidates.back().note;
}

/// Everything one segment of the composed line is built from.
class SegmentComposer {
public:
    // The composer keeps references to the run and the rhythm, and a pointer to the next chord, so
    // all of them must outlive it. Seeding by segment index, version and bass keeps one segment's
    // draws from shifting those of another.
    SegmentComposer(const BassModeRun& run, const SegmentRhythm& rhythm, const ChordTones* next)
        : run_(run), rhythm_(rhythm), tones_(rhythm.tones), next_(next),
          profile_(PlayerProfile::forVersion(run.version)),
          vocabulary_(LineVocabulary::forPattern(run.pattern)),
          random_(seed(rhythm.index, run.version, rhythm.tones.bass))
    {
        chordPitchClasses_ = {tones_.root, tones_.bass};
        for (const auto& tone : {tones_.third, tones_.fifth, tones_.seventh}) {
            if (tone) {
                chordPitchClasses_.push_back(tones_.pitchClass(*tone));
            }
        }
        // A user scale stored under the chord's symbol replaces the pattern's passing notes.
        // Without scales the iterator stays unset and is never compared, because run.scales is
        // tested first.
        const auto user = run.scales ? run.scales->find(tones_.symbol) : BassScales::const_iterator{};
        const std::vector<int> passing = run.scales && user != run.scales->end()
                                             ? std::vector<int>(user->second.begin(), user->second.end())
                                             : vocabulary_.passingPitchClasses(tones_);
        for (const int pitchClass : passing) {
            if (!contains(chordPitchClasses_, pitchClass)) {
                passingPitchClasses_.push_back(pitchClass);
            }
        }
    }

    // Replays stored intervals from a freshly placed bass note. The intervals must not be empty,
    // since their extremes are dereferenced; composedNotes stores only figures that have notes.
    Notes reuse(const Notes& intervals, std::int64_t reference)
    {
        const std::int64_t start = placed(tones_.bass, reference);
        Notes notes;
        for (const std::int64_t interval : intervals) {
            notes.push_back(start + interval);
        }
        // The last of several notes is left out of the range test because it may be replaced
        // below. Shifting the whole figure keeps its shape: from 45, the intervals 0, 7, 4 give
        // 45, 52, 49, and since 52 reaches the limit of 49 they become 33, 40, 37. Folding
        // afterwards moves single notes that still fall outside.
        const auto inner = notes.size() > 1 ? notes.end() - 1 : notes.end();
        if (*std::max_element(notes.begin(), inner) >= 49) {
            std::for_each(notes.begin(), notes.end(), [](std::int64_t& n) { n -= 12; });
        } else if (*std::min_element(notes.begin(), inner) <= 27) {
            std::for_each(notes.begin(), notes.end(), [](std::int64_t& n) { n += 12; });
        }
        std::for_each(notes.begin(), notes.end(), [](std::int64_t& n) { n = BassLine::foldIntoRegister(n); });
        if (notes.size() >= 2) {
            const std::int64_t secondLast = notes[notes.size() - 2];
            // The stored ending led to an earlier chord, so it is aimed anew at the present one.
            // If the symbol stays the same, an ending that is no chord tone gives way to the note
            // before it.
            if (next_ != nullptr && next_->symbol != tones_.symbol) {
                notes.back() = approach(placed(next_->bass, secondLast), secondLast);
            } else if (!isChordPitch(notes.back())) {
                notes.back() = secondLast;
            }
        }
        return notes;
    }

    // Chooses one note per distinct beat, then spreads these over the events. Each note depends on
    // the one before it, so the loop order fixes both the line and the sequence of draws.
    Notes compose(std::int64_t reference, std::int64_t beatInBar, bool sectionEnd)
    {
        const std::int64_t start = placed(tones_.bass, reference);
        const Notes positions = distinctPositions();
        const std::int64_t aim = next_ != nullptr ? placed(next_->bass, start) : start;
        const bool approaches =
            next_ != nullptr && (next_->bass != tones_.bass || next_->symbol != tones_.symbol);
        const std::size_t count = positions.size();
        const bool run = approaches && count >= 4 && sectionEnd;
        bool fromBelow = false;
        if (run) {
            const double u = random_.draw();
            // With a downBias of 0.5 the threshold is 0.75 for an aim at or above the start and
            // 0.25 for a lower one. The register overrides the draw when three semitones do not
            // fit on one side of the aim.
            const double threshold = (aim >= start ? 1.25 : 0.75) - profile_.downBias;
            fromBelow = aim + 3 > BassLine::highestNote || (aim - 3 >= BassLine::lowestNote && u < threshold);
        }
        Notes figure{start};
        std::int64_t previous = start;
        for (std::size_t k = 1; k < count; ++k) {
            if (run && k + 3 >= count) {
                // The final three notes lie 3, 2 and 1 semitones from the aim: for an aim of 40
                // approached from below they are 37, 38 and 39. With at least four positions, the
                // opening bass note is never part of the run.
                const std::int64_t step = static_cast<std::int64_t>(count - k);
                previous = BassLine::foldIntoRegister(fromBelow ? aim - step : aim + step);
            } else if (approaches && k + 1 == count) {
                previous = approach(aim, previous);
            } else {
                previous = choose(previous, start, aim, beatInBar + positions[k], count - k);
            }
            figure.push_back(previous);
        }
        return eventNotes(positions, figure);
    }

private:
    static std::uint64_t seed(std::size_t index, std::int64_t version, int bass)
    {
        return (static_cast<std::uint64_t>(index) * 0xbf58476d1ce4e5b9ULL)
               ^ (static_cast<std::uint64_t>(version) * 0x9e3779b97f4a7c15ULL)
               ^ (static_cast<std::uint64_t>(bass + 1) * 0x94d049bb133111ebULL);
    }

    /// The note of `pitchClass` in the register that lies near `from` and near the player's home.
    std::int64_t placed(int pitchClass, std::int64_t from) const
    {
        const double pull = vocabulary_.repeats ? 1.6 : 0.8;
        std::optional<std::int64_t> best;
        double bestCost = 0;
        for (std::int64_t n = BassLine::lowestNote; n <= BassLine::highestNote; ++n) {
            // Distance from home counts pull times as much as distance from the given note. For
            // pitch class 7, home 33 and from 42, a pull of 0.8 costs 12.6 for note 31 and 9 for
            // 43, while 1.6 costs 14.2 and 17, so the stronger pull picks 31.
            const double cost = static_cast<double>(distance(n, from))
                                + pull * static_cast<double>(distance(n, profile_.home));
            if (n % 12 == pitchClass && (!best || cost < bestCost)) {
                best = n;
                bestCost = cost;
            }
        }
        return best ? *best : BassLine::nearestNote(pitchClass, from);
    }

    std::int64_t approach(std::int64_t target, std::int64_t previous)
    {
        const std::int64_t fifth =
            distance(target + 7, previous) < distance(target - 5, previous) ? target + 7 : target - 5;
        const std::array<std::int64_t, 4> notes{target - 1, target + 1, target - 2, fifth};
        std::vector<Candidate> candidates;
        for (std::size_t k = 0; k < notes.size(); ++k) {
            const std::int64_t note = notes[k];
            const bool offered = std::any_of(candidates.begin(), candidates.end(),
                                             [note](const Candidate& c) { return c.note == note; });
            if (!inRegister(note) || note == previous || offered) {
                continue;
            }
            // The profile's weights follow the order of notes, so the two must stay in step. Moves
            // of up to 4 semitones gain half again, and leaps over 7 keep a quarter.
            double weight = profile_.approach[k];
            if (distance(note, previous) <= 4) {
                weight *= 1.5;
            } else if (distance(note, previous) > 7) {
                weight *= 0.25;
            }
            candidates.push_back({note, weight});
        }
        return candidates.empty() ? BassLine::foldIntoRegister(target - 1)
                                  : weightedChoice(candidates, random_);
    }

    bool isChordPitch(std::int64_t note) const
    {
        return contains(chordPitchClasses_, pitchClassOfNote(note));
    }

    Notes distinctPositions() const
    {
        Notes positions;
        for (const NoteEvent& event : rhythm_.events) {
            positions.push_back(position(event));
        }
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        return positions;
    }

    std::int64_t position(const NoteEvent& event) const
    {
        // Integer division puts off-beat events on their beat: with 480 ticks per beat, an event
        // 720 ticks in is at position 1.
        return (event.tick - rhythm_.segment.start) / std::max<std::int64_t>(run_.ticksPerBeat, 1);
    }

    bool isStrong(std::int64_t beat) const
    {
        if (run_.pulses == 0) {
            return true;
        }
        return beat % run_.pulses == 0 || (run_.pulses == 4 && beat % 2 == 0);
    }

    double chordToneWeight(std::int64_t note, std::int64_t start) const
    {
        // The interval is taken from the placed bass, not from the chord's root, so a slash bass
        // changes the weights: for C over E, the C lies 8 above and gets fifthWeight.
        const std::int64_t interval = pitchClassOfNote(note - start);
        if (interval == 0) {
            return vocabulary_.rootWeight;
        }
        if (interval == 3 || interval == 4) {
            return vocabulary_.thirdWeight;
        }
        if (interval >= 6 && interval <= 8) {
            return vocabulary_.fifthWeight;
        }
        if (interval >= 9) {
            return vocabulary_.seventhWeight;
        }
        return 1;
    }

    /// A weighted choice around `previous`; chord tones are weighed by their interval above `start`.
    std::int64_t choose(std::int64_t previous, std::int64_t start, std::int64_t aim, std::int64_t beat,
                        std::size_t left)
    {
        const bool strong = isStrong(beat);
        const std::int64_t span = profile_.openness > 0.5 || vocabulary_.octaves ? 12 : 7;
        std::vector<Candidate> candidates;
        for (std::int64_t n = previous - span; n <= previous + span; ++n) {
            if (!inRegister(n)) {
                continue;
            }
            double weight = 0;
            if (n == previous) {
                if (!(vocabulary_.repeatWeight > 0)) {
                    continue;
                }
                weight = vocabulary_.repeatWeight * 3 * std::max(1.2 - profile_.openness, 0.25);
            } else if (isChordPitch(n)) {
                // Strong beats favour chord tones, with 3 against 0.8 for passing notes; weak
                // beats tilt toward passing notes, with 1.5 against 2.
                weight = chordToneWeight(n, start) * (strong ? 3 : 1.5);
            } else if (contains(passingPitchClasses_, pitchClassOfNote(n)) && distance(n, previous) <= 4) {
                weight = vocabulary_.passingWeight * (strong ? 0.8 : 2);
            } else {
                continue;
            }
            candidates.push_back({n, weight * shaping(n, previous, aim, left)});
        }
        return candidates.empty() ? previous : weightedChoice(candidates, random_);
    }

    double shaping(std::int64_t n, std::int64_t previous, std::int64_t aim, std::size_t left) const
    {
        const std::int64_t step = distance(n, previous);
        // Low openness favours steps and high openness favours leaps: 0.2 gives the factors 1.4,
        // 1.1 and 0.8, while 0.9 gives 0.7, 1.1 and 1.85.
        double factor = step < 3 ? 1.6 - profile_.openness : step <= 4 ? 1.1 : profile_.openness * 1.5 + 0.5;
        if (distance(n, aim) < distance(previous, aim)) {
            factor *= 1.8;
        }
        // Allows four semitones for each note still to come; with left at 2, a note more than 8
        // away from the aim keeps a fifth of its weight.
        if (distance(n, aim) > 4 * static_cast<std::int64_t>(left)) {
            factor *= 0.2;
        }
        factor *= n < previous ? profile_.downBias + 0.5 : 1.5 - profile_.downBias;
        return factor / (1 + static_cast<double>(distance(n, profile_.home)) / 5);
    }

    Notes eventNotes(const Notes& positions, const Notes& figure)
    {
        Notes notes;
        std::vector<std::int64_t> seen;
        for (const NoteEvent& event : rhythm_.events) {
            const std::int64_t at = position(event);
            // The positions came from these same events, so the search finds an exact match, and
            // figure must hold one note for each position.
            const auto index = static_cast<std::size_t>(
                std::lower_bound(positions.begin(), positions.end(), at) - positions.begin());
            std::int64_t note = figure[index];
            const bool repeated = std::find(seen.begin(), seen.end(), at) != seen.end();
            // Only a further event on the same beat may jump an octave, and not on the first
            // position. The draw is tested last, so it is made only when needed; moving it would
            // change later draws.
            if (repeated && index > 0 && vocabulary_.octaveOffbeats
                && random_.draw() < profile_.octaveChance) {
                const std::int64_t octave = note + 12 > BassLine::highestNote ? note - 12 : note + 12;
                if (inRegister(octave)) {
                    note = octave;
                }
            }
            seen.push_back(at);
            notes.push_back(note);
        }
        return notes;
    }

    const BassModeRun& run_;
    const SegmentRhythm& rhythm_;
    const ChordTones& tones_;
    const ChordTones* next_;
    PlayerProfile profile_;
    LineVocabulary vocabulary_;
    SplitMix64 random_;
    std::vector<int> chordPitchClasses_;
    std::vector<int> passingPitchClasses_;
};

// Root and bass are left out so that a motif can serve other chords with the same intervals, beat
// and rhythm. A major triad on the downbeat with events at 0 and 480 gives 4.7.-1|0|0,480, where
// -1 stands for an absent tone.
std::string motifKey(const SegmentRhythm& rhythm, std::int64_t beatInBar)
{
    const auto text = [](const std::optional<int>& interval) {
        return std::to_string(interval.value_or(-1));
    };
    std::string key = text(rhythm.tones.third) + "." + text(rhythm.tones.fifth) + "."
                      + text(rhythm.tones.seventh) + "|" + std::to_string(beatInBar) + "|";
    for (std::size_t k = 0; k < rhythm.events.size(); ++k) {
        key += (k > 0 ? "," : "") + std::to_string(rhythm.events[k].tick - rhythm.segment.start);
    }
    return key;
}

const ChordTones* nextChord(const BassModeRun& run, std::size_t index)
{
    for (std::size_t later = index + 1; later < run.segments.size(); ++later) {
        if (run.segments[later].tones) {
            return &*run.segments[later].tones;
        }
    }
    return run.following ? &*run.following : nullptr;
}

} // namespace

std::vector<std::int64_t> composedNotes(const BassModeRun& run, const SegmentRhythm& rhythm, ModeState& state)
{
    const std::int64_t ticksPerBeat = std::max<std::int64_t>(run.ticksPerBeat, 1);
    const std::int64_t ticksPerBar = std::max<std::int64_t>(run.pulses * run.ticksPerBeat, 1);
    const std::int64_t fromFirst = rhythm.segment.start - run.segments.front().start;
    const std::int64_t barIndex = fromFirst / ticksPerBar;
    // With 4 pulses of 480 ticks, a segment 2400 ticks in is in bar 1 at beat 1. The double modulo
    // keeps the beat from going negative.
    const std::int64_t beatInBar = (((fromFirst % ticksPerBar) + ticksPerBar) % ticksPerBar) / ticksPerBeat;
    const bool sectionEnd = run.sectionClosingTicks.contains(rhythm.segment.start);
    // Section ends and every fourth bar are composed afresh, and their figures are not stored as
    // motifs.
    const bool remembers =
        LineVocabulary::forPattern(run.pattern).repeats && !sectionEnd && barIndex % 4 != 3;
    const std::string key = motifKey(rhythm, beatInBar);
    SegmentComposer composer(run, rhythm, nextChord(run, rhythm.index));
    const auto stored = state.motifs.find(key);
    if (remembers && stored != state.motifs.end() && stored->second.size() == rhythm.events.size()) {
        return composer.reuse(stored->second, state.reference);
    }
    Notes figure = composer.compose(state.reference, beatInBar, sectionEnd);
    // The first figure stored under a key stays; later ones do not overwrite it.
    if (remembers && !figure.empty() && stored == state.motifs.end()) {
        Notes intervals;
        for (const std::int64_t note : figure) {
            intervals.push_back(note - figure.front());
        }
        state.motifs.emplace(key, std::move(intervals));
    }
    return figure;
}

} // namespace qv
