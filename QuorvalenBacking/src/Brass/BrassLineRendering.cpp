/*
 * Turns a bar's strokes and scale degrees into pitched brass events, then bends their leads to fit
 * register, scale and chord. line() pitches each stroke from the chord and scale sounding at its
 * beat, adds approach and grace notes, moves the whole phrase by at most one octave, and calls
 * capLeads() last. It leaves lineLast and near behind as the register a later phrase is measured
 * against. The two fit passes judge a lead by its neighbours in the vector, so they need events in
 * beat order.
 */
#include "QuorvalenBacking/Brass/BrassComposition.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassScales.h"

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

using Accent = BrassStroke::Accent;
using Texture = BrassEvent::Texture;

// The accents that line() pulls onto chord tones and may precede with a grace note; other strokes
// keep their scale degree.
bool isStruck(Accent accent)
{
    return accent == Accent::accent || accent == Accent::held || accent == Accent::swell;
}

// The fit passes correct only these textures; the lead of any other, such as hit or pad, stays as
// it is.
bool isMelodicTexture(Texture texture)
{
    return texture == Texture::line || texture == Texture::harmonized || texture == Texture::trumpets
           || texture == Texture::trombones;
}

// Scale entries are intervals above the chord root, so the pitch is made relative to the root
// first: 64 over a root of 2 is looked up as 2, not 4.
bool inScale(int midi, const ChordTones& chord, const std::vector<int>& scale)
{
    return std::ranges::find(scale, brassPitchClass(midi - chord.root)) != scale.end();
}

} // namespace

// Pairs strokes[i] with degrees[i] and stops at the shorter list. Strokes at or past the limit, or
// at a beat without chord or scale, are dropped, so the result can be shorter than the input or
// empty. The result is sorted by beat.
std::vector<BrassEvent> BrassComposition::line(const Bar& bar, const std::vector<BrassStroke>& strokes,
                                               const std::vector<int>& degrees, BrassEvent::Texture texture,
                                               int lift, double window, double offset, bool barOnly)
{
    const BrassSchool& school = song.school;
    rootAnchor = 60;
    const double limit = barOnly ? bar.pulses : window;
    std::vector<BrassEvent> events;
    for (std::size_t i = 0; i < strokes.size() && i < degrees.size(); ++i) {
        const double beat = strokes[i].beat + offset;
        if (beat >= limit) {
            continue;
        }
        // Looked up at the shifted beat, so a chord change inside the bar takes effect from the
        // stroke it falls on.
        const ChordTones* chord = chordAt(bar, beat);
        const std::optional<std::vector<int>> chordScale = scale(bar, beat);
        if (chord == nullptr || !chordScale) {
            continue;
        }
        int lead = BrassComposer::note(degrees[i], *chord, *chordScale, rootAnchor) + lift;
        if (isStruck(strokes[i].accent)) {
            lead = BrassComposer::nearestChordTone(lead, *chord);
        }
        // Keeps a leap from the previous kept event within an octave: after 60, a lead of 75
        // becomes 63. Moving by whole octaves leaves a struck note on its chord tone.
        if (!events.empty() && events.back().lead) {
            const int previous = *events.back().lead;
            while (lead - previous > 12) {
                lead -= 12;
            }
            while (previous - lead > 12) {
                lead += 12;
            }
        }
        BrassEvent event;
        event.beat = beat;
        event.length = strokes[i].length;
        event.accent = strokes[i].accent;
        event.texture = texture;
        event.lead = lead;
        events.push_back(event);
    }

    // Starts at 0.5 when ornaments is 0, so chromatic approaches can occur even without ornaments;
    // grace notes below cannot.
    const double ornamentScale = song.ornaments * 2.5 + 0.5;
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        // The timing tests come first, so a random number is drawn only for a note that is close
        // enough to the accent after it. Reordering them would change every later draw.
        if (events[i + 1].accent == Accent::accent && events[i + 1].beat - events[i].beat <= 0.26
            && ornamentScale * school.chromatic > dice.next()) {
            events[i].lead = *events[i + 1].lead - 1;
        }
    }

    if (song.ornaments > 0) {
        // Half a grid step: 0.125 with four steps per pulse. The max keeps a school with zero
        // steps from dividing by zero.
        const double d = 0.5 / static_cast<double>(std::max(school.stepsPerPulse, 1));
        std::vector<BrassEvent> graced;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const BrassEvent& event = events[i];
            // The previous event must start more than a full step earlier, otherwise the grace
            // would crowd it.
            const bool roomBefore = i == 0 || events[i - 1].beat < event.beat - 2 * d;
            // With chromatic 0.1 and ornaments 0.5 the chance is 0.25 * 2 * 0.5 = 0.25; it never
            // exceeds 0.6.
            if (isStruck(event.accent) && event.lead && event.beat - d >= 0 && roomBefore
                && std::min((school.chromatic + 0.15) * 2 * song.ornaments, 0.6) > dice.next()) {
                BrassEvent grace;
                grace.beat = event.beat - d;
                grace.length = 0.9 * d;
                grace.accent = Accent::normal;
                grace.texture = texture;
                grace.lead = *event.lead - 1;
                grace.force = event.force * 0.85;
                // Collected apart because growing events here would invalidate the reference held
                // by the loop.
                graced.push_back(grace);
            }
        }
        events.insert(events.end(), graced.begin(), graced.end());
        // Puts the graces before their main notes again; the first and last positions used below
        // depend on this order.
        std::ranges::stable_sort(events, {}, &BrassEvent::beat);
    }

    // One shift applies to the whole phrase, so its contour survives. The guard also makes the
    // find_if result below safe to dereference.
    if (std::ranges::any_of(events, [](const BrassEvent& e) { return e.lead.has_value(); })) {
        const int lo = school.leadRange.low + lift;
        const int hi = std::min(school.leadRange.high + lift, 84);
        const auto outside = [&](int shift) {
            return std::ranges::count_if(events, [&](const BrassEvent& e) {
                return e.lead && (*e.lead + shift < lo || *e.lead + shift > hi);
            });
        };
        const int firstLead =
            *std::ranges::find_if(events, [](const BrassEvent& e) { return e.lead.has_value(); })->lead;
        int best = 0;
        // No shift is the starting choice. An octave wins by leaving fewer leads out of range, or
        // on a tie by starting nearer to lineLast: with lineLast 70 and a first lead of 60, +12 is
        // 2 away instead of 10.
        for (const int shift : {-12, 12}) {
            const auto misses = outside(shift);
            const auto bestMisses = outside(best);
            const bool nearer =
                lineLast && std::abs(firstLead + shift - *lineLast) < std::abs(firstLead + best - *lineLast);
            if (misses < bestMisses || (misses == bestMisses && nearer)) {
                best = shift;
            }
        }
        for (BrassEvent& event : events) {
            if (event.lead) {
                *event.lead += best;
                lineLast = *event.lead;
            }
        }
        // Comes after the shift, which may itself have raised a lead above 84.
        capLeads(bar, events);
        if (events.back().lead) {
            near = std::clamp(*events.back().lead, school.hitRange.low, school.hitRange.high);
        }
    }
    // Marked after sorting, so a grace note that opens the phrase carries phraseStart. A single
    // event gets both marks.
    if (!events.empty()) {
        events.front().phraseStart = true;
        events.back().phraseEnd = true;
    }
    return events;
}

// Replaces a lead above 84 by the highest chord tone from 84 down to 72, not by its own lower
// octave: 88 over a chord of 7, 11, 2 and 5 becomes 83. Without a chord the lead stays.
void BrassComposition::capLeads(const Bar& bar, std::vector<BrassEvent>& events) const
{
    for (BrassEvent& event : events) {
        if (!event.lead || *event.lead <= 84) {
            continue;
        }
        const ChordTones* chord = chordAt(bar, event.beat);
        if (chord == nullptr) {
            continue;
        }
        const std::set<int> tones = BrassSection::chordPitchClasses(*chord);
        int capped = 84;
        for (int x = 84; x >= 72; --x) {
            if (tones.contains(brassPitchClass(x))) {
                capped = x;
                break;
            }
        }
        event.lead = capped;
    }
}

// Moves melodic leads that are outside the scale by at most two semitones; if nothing within that
// reach fits, the lead is kept.
void BrassComposition::fitLeadsToScale(const Bar& bar, std::vector<BrassEvent>& events) const
{
    for (std::size_t i = 0; i < events.size(); ++i) {
        BrassEvent& event = events[i];
        if (!isMelodicTexture(event.texture) || !event.lead) {
            continue;
        }
        const ChordTones* chord = chordAt(bar, event.beat);
        const std::optional<std::vector<int>> chordScale = scale(bar, event.beat);
        if (chord == nullptr || !chordScale || inScale(*event.lead, *chord, *chordScale)) {
            continue;
        }
        // A passing note is exempt: it lies within two semitones of the next lead and at most
        // about half a beat before it. This preserves the chromatic approaches made in line().
        if (i + 1 < events.size() && events[i + 1].lead && std::abs(*events[i + 1].lead - *event.lead) <= 2
            && events[i + 1].beat - event.beat <= 0.51) {
            continue;
        }
        // The nearest moves come first, and down before up on equal distance.
        for (const int move : {-1, 1, -2, 2}) {
            if (inScale(*event.lead + move, *chord, *chordScale)) {
                *event.lead += move;
                break;
            }
        }
    }
}

// Lets a note outside the chord stand only when it moves by step to or from a neighbour; the rest
// go to the nearest chord tone.
void BrassComposition::fitLeadsToChords(const Bar& bar, std::vector<BrassEvent>& events) const
{
    // A repeated pitch is no step, and neither is a neighbour without a lead.
    const auto stepwise = [](std::optional<int> a, std::optional<int> b) {
        return a && b && std::abs(*a - *b) >= 1 && std::abs(*a - *b) <= 2;
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        BrassEvent& event = events[i];
        if (!isMelodicTexture(event.texture) || !event.lead) {
            continue;
        }
        const ChordTones* chord = chordAt(bar, event.beat);
        if (chord == nullptr) {
            continue;
        }
        const int lead = *event.lead;
        const int pitchClass = brassPitchClass(lead);
        if (BrassSection::chordPitchClasses(*chord).contains(pitchClass)) {
            continue;
        }
        // The previous lead has already been corrected by this loop, the next one has not.
        const std::optional<int> previous = i > 0 ? events[i - 1].lead : std::nullopt;
        const std::optional<int> next = i + 1 < events.size() ? events[i + 1].lead : std::nullopt;
        bool acceptable = false;
        // The fourth above the root rubs against a major third, so it must be both reached and
        // left by step.
        if (pitchClass == chord->pitchClass(5) && (!chord->third || chord->third == 4)) {
            acceptable = stepwise(previous, lead) && stepwise(lead, next);
        } else if (!previous) {
            acceptable = stepwise(lead, next);
        } else {
            acceptable = stepwise(previous, lead) || stepwise(lead, next);
        }
        // A phrase may close outside the chord only on the second above the root.
        const bool stays = event.phraseEnd ? acceptable && pitchClass == chord->pitchClass(2) : acceptable;
        if (!stays) {
            event.lead = BrassComposer::nearestChordTone(lead, *chord);
        }
    }
}

} // namespace qv
