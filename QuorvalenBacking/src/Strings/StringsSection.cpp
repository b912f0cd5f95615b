/*
 * Writes the string section's notes for an arranged song. composeStringsPart walks the bars, asks
 * planStringsBar whether and how each one plays, clips the chord segments to the bar and lets
 * voiceStrings spread each chord over one cello, one viola and two violin voices. Each voicing is
 * the target for the next, across bar lines too, which keeps the voices moving by small steps. The
 * result is either held pads or plucked notes that cycle through the voicing.
 */
#include "QuorvalenBacking/Strings/StringsSection.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace qv {
namespace {

using Section = StringNote::Section;

// Stands in for the previous voicing at the first chord, lowest voice first. voiceSections uses
// the same voice index.
constexpr std::array<int, 4> songStartVoicing{52, 60, 67, 72};
constexpr std::array<Section, 4> voiceSections{Section::celli, Section::violas, Section::violins,
                                               Section::violins};

struct StringVoiceRange {
    int low;
    int high;
};
// The cello is not in this table, so voice v finds its range at v - 1.
constexpr std::array<StringVoiceRange, 3> upperVoiceRanges{{{55, 67}, {60, 72}, {64, 79}}};

int stringPitchClass(int midi)
{
    // The remainder of a negative number is negative in C++: -1 becomes -1 + 12 = 11.
    return ((midi % 12) + 12) % 12;
}

/// The pitch classes the three upper voices share out: third, fifth and seventh (or root),
/// topped up with root, fifth and doublings so that there is one per voice.
std::vector<int> upperPitchClasses(const ChordTones& chord)
{
    std::vector<int> classes;
    if (chord.third) {
        classes.push_back(chord.pitchClass(*chord.third));
    }
    if (chord.fifth) {
        classes.push_back(chord.pitchClass(*chord.fifth));
    }
    classes.push_back(chord.pitchClass(chord.seventh.value_or(0)));
    const auto addMissing = [&classes](int pitchClass) {
        if (std::ranges::find(classes, pitchClass) == classes.end()) {
            classes.push_back(pitchClass);
        }
    };
    // C with a third but no fifth or seventh starts as E and C; the root is already there, so G
    // becomes the third entry. A bare C gives C and G, and the loop doubles the front entry to
    // make C, G, C.
    if (classes.size() <= 2) {
        addMissing(chord.pitchClass(0));
        if (classes.size() <= 2) {
            addMissing(chord.pitchClass(7));
        }
        while (classes.size() < 3) {
            classes.push_back(classes.front());
        }
    }
    return classes;
}

/// Whether a bar has strings, how strongly and in which manner.
struct StringsBarPlan {
    bool plays = false;
    SectionEnergy energy = SectionEnergy::normal;
    bool pizzicato = false;
};

StringsBarPlan planStringsBar(const PlayedBar* played, bool on, StringPlay play)
{
    if (played == nullptr) {
        return {.plays = on, .energy = SectionEnergy::normal, .pizzicato = play == StringPlay::pizzicato};
    }
    const std::optional<SectionPart> part = played->drums.part(SectionInstrument::strings);
    const std::optional<std::string> choice = played->play(SectionInstrument::strings);
    StringsBarPlan plan;
    // A soft or full part brings strings in even when the song has them off. Tacet silences them
    // whatever else is set, and otherwise a play chosen for the bar is enough to turn them on.
    if (part == SectionPart::soft || part == SectionPart::full) {
        plan.plays = true;
    } else {
        plan.plays = (on || choice) && part != SectionPart::tacet;
    }
    plan.energy = played->instrumentEnergy(SectionInstrument::strings);
    if (choice == "pads") {
        plan.pizzicato = false;
    } else if (choice == "pizzicato") {
        plan.pizzicato = true;
    } else {
        // No choice, or one with another name, leaves the song's manner in force.
        plan.pizzicato = play == StringPlay::pizzicato;
    }
    return plan;
}

std::uint8_t stringVelocity(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 1, 127));
}

} // namespace

bool hasStrings(const BackingStyle& style)
{
    return style.kind == StyleKind::popBallad || style.kind == StyleKind::soul
           || style.kind == StyleKind::disco;
}

// Returns the note of pitchClass (0 to 11) nearest to target, within low to high and above floor;
// on a tie the lower note stays. If none is left, the first match up to an octave past high is
// taken: class 8 in 55 to 67 with floor 57 gives 68. The last resort, floor + 1, may belong to
// another pitch class.
int pickStringNote(int pitchClass, int low, int high, int target, int floor)
{
    std::optional<int> best;
    for (int note = std::max(low, floor + 1); note <= high; ++note) {
        if (stringPitchClass(note) == pitchClass
            && (!best || std::abs(note - target) < std::abs(*best - target))) {
            best = note;
        }
    }
    if (best) {
        return *best;
    }
    for (int note = std::max(low, floor + 1); note <= high + 12; ++note) {
        if (stringPitchClass(note) == pitchClass) {
            return note;
        }
    }
    return floor + 1;
}

std::vector<int> voiceStrings(const ChordTones& chord, std::span<const int> previous)
{
    const auto target = [&previous](std::size_t voice) {
        return voice < previous.size() ? previous[voice] : songStartVoicing[voice];
    };
    // 48 to 57 holds classes 0 to 9, so a bass of class 10 or 11 comes from the wider second scan,
    // as 58 or 59.
    std::vector<int> voicing{pickStringNote(stringPitchClass(chord.bass), 48, 57, target(0), 47)};
    std::vector<int> classes = upperPitchClasses(chord);
    for (std::size_t voice = 1; voice <= upperVoiceRanges.size() && !classes.empty(); ++voice) {
        const StringVoiceRange range = upperVoiceRanges[voice - 1];
        std::size_t chosen = 0;
        int chosenNote = 0;
        for (std::size_t i = 0; i < classes.size(); ++i) {
            // The voice below is the floor, so the voicing rises strictly from cello to top
            // violin.
            const int candidate =
                pickStringNote(classes[i], range.low, range.high, target(voice), voicing.back());
            if (i == 0 || std::abs(candidate - target(voice)) < std::abs(chosenNote - target(voice))) {
                chosen = i;
                chosenNote = candidate;
            }
        }
        // Only the entry used is taken out, so a doubled pitch class stays available once more.
        classes.erase(classes.begin() + static_cast<std::ptrdiff_t>(chosen));
        voicing.push_back(chosenNote);
    }
    return voicing;
}

std::vector<StringNote> composeStringsPart(std::span<const ArrangedBar> bars,
                                           std::span<const ChordSegment> segments, std::int64_t division,
                                           std::int64_t endTick, std::span<const PlayedBar> played, bool on,
                                           StringPlay play)
{
    std::vector<StringNote> notes;
    std::vector<int> previous(songStartVoicing.begin(), songStartVoicing.end());
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const ArrangedBar& bar = bars[b];
        const StringsBarPlan plan = planStringsBar(b < played.size() ? &played[b] : nullptr, on, play);
        if (!plan.plays) {
            continue;
        }
        const std::int64_t start = bar.start;
        const std::int64_t end = b + 1 < bars.size() ? bars[b + 1].start : endTick;
        const std::int64_t denominator = std::max<std::int64_t>(bar.meter.denominator, 1);
        // With division 480, a 6/8 bar is 6 * (1920 / 8) = 1440 ticks; counted in 2 pulses, each
        // is 720.
        const std::int64_t barLength = bar.meter.numerator * (4 * division / denominator);
        const std::int64_t pulse = barLength / (bar.meter.pulses < 2 ? 1 : bar.meter.pulses);
        const bool full = plan.energy == SectionEnergy::full;
        const std::int64_t step = full ? pulse / 2 : pulse;
        const int padVelocity = plan.energy == SectionEnergy::soft ? 58 : full ? 88 : 72;
        const int pluckVelocity = plan.energy == SectionEnergy::soft ? 62 : 74;
        const std::int64_t pluckLength = std::max<std::int64_t>(
            1, std::min(step, static_cast<std::int64_t>(0.45 * static_cast<double>(pulse))));

        for (const ChordSegment& segment : segments) {
            if (segment.end <= start || segment.start >= end || !segment.tones) {
                continue;
            }
            const std::int64_t s = std::max(segment.start, start);
            const std::int64_t e = std::min(segment.end, end);
            // A slice shorter than a sixteenth is dropped and does not move the voices' targets.
            if (e - s < division / 4) {
                continue;
            }
            const std::vector<int> voicing = voiceStrings(*segment.tones, previous);
            if (voicing.size() == previous.size()) {
                previous = voicing;
            }
            if (!plan.pizzicato) {
                // Pads let go a sixty-fourth note before the slice ends, but last at least a
                // sixteenth: at division 480, a slice of 1920 ticks sounds for 1890.
                const std::int64_t duration = std::max(e - s - division / 16, division / 4);
                const std::size_t voices = plan.energy == SectionEnergy::soft
                                               ? std::min<std::size_t>(voicing.size(), 3)
                                               : voicing.size();
                for (std::size_t v = 0; v < voices; ++v) {
                    notes.push_back(
                        {s, duration, voicing[v], stringVelocity(padVelocity), voiceSections[v], false});
                }
                // The top violin is doubled an octave up only as far as 86: a 74 is doubled, a 75
                // is not.
                if (full && voicing.size() == 4 && voicing[3] + 12 <= 86) {
                    notes.push_back(
                        {s, duration, voicing[3] + 12, stringVelocity(88), Section::violins, false});
                }
                continue;
            }
            // Plucks stay clear of the last quarter step before the chord's end: from 0 to 1920
            // with step 480 the limit is 1800, giving 0, 480, 960 and 1440. A step of 0 has to be
            // turned away, as the loop below would not end.
            const std::int64_t lastBefore = e - step / 4;
            if (s >= lastBefore || step <= 0) {
                continue;
            }
            notes.push_back({s, pluckLength, voicing[0], stringVelocity(86), Section::celli, true});
            for (std::int64_t k = 1; s + k * step < lastBefore; ++k) {
                const auto voice = static_cast<std::size_t>(k) % voicing.size();
                notes.push_back({s + k * step, pluckLength, voicing[voice], stringVelocity(pluckVelocity),
                                 voiceSections[voice], true});
            }
        }
    }
    return notes;
}

} // namespace qv
