/*
 * Writes the brass of one bar at a time as events with beats, forces and textures. verse, chorus
 * and bridge choose by activity, level and school among held pads, hit cells, the hook and stabs,
 * which answer the hook late in the bar. State on the composition links the calls: near carries
 * the lead from hit to hit, lastHit and recentAnswers hold back repeats, and an even chorus bar
 * leaves the hook's second half for the odd one. Bars should therefore be written in order.
 */
#include "QuorvalenBacking/Brass/BrassComposition.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {
namespace {

using Accent = BrassStroke::Accent;
using Texture = BrassEvent::Texture;
using Answer = BrassMotif::Answer;

std::vector<BrassStroke> firstStrokes(const std::vector<BrassStroke>& strokes, std::size_t count)
{
    return {strokes.begin(), strokes.begin() + static_cast<std::ptrdiff_t>(std::min(count, strokes.size()))};
}

void removeFromBeat(std::vector<BrassEvent>& events, double beat)
{
    std::erase_if(events, [beat](const BrassEvent& e) { return e.beat >= beat; });
}

void appendEvents(std::vector<BrassEvent>& events, const std::vector<BrassEvent>& more)
{
    events.insert(events.end(), more.begin(), more.end());
}

// Events that merely ring past the beat don't count, so a long early note still leaves the rest of
// the bar open for stabs.
bool startsFrom(const std::vector<BrassEvent>& events, double beat)
{
    return std::ranges::any_of(events, [beat](const BrassEvent& e) { return e.beat >= beat; });
}

} // namespace

// Makes one event per chord span, each a phrase of its own, with no lead set here. A four-pulse
// bar changing at beat 2 gives events at 0 and 2, each 1.92 long, with a small gap after each.
std::vector<BrassEvent> BrassComposition::pads(const Bar& bar, double force) const
{
    std::vector<std::int64_t> changes{bar.bar.start};
    for (const ChordSegment& segment : song.segments) {
        if (segment.start > bar.bar.start && segment.start < bar.barEnd) {
            changes.push_back(segment.start);
        }
    }
    changes.push_back(bar.barEnd);
    const auto pulse = static_cast<double>(bar.pulse);
    std::vector<BrassEvent> events;
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
        BrassEvent event;
        event.beat = static_cast<double>(changes[i] - bar.bar.start) / pulse;
        event.length = (static_cast<double>(changes[i + 1] - bar.bar.start) / pulse - event.beat) * 0.96;
        event.accent = Accent::swell;
        event.texture = Texture::pad;
        event.force = force;
        event.phraseStart = event.phraseEnd = true;
        events.push_back(event);
    }
    return events;
}

// Picks a cell at random, favouring those whose strokes meet the drums; no cells means no result.
// With drumLock 0.5 and two strokes, one on a kick and one on a snare, the score is 1.6 and the
// weight 0.5 * 4 * 0.8 + 1 = 2.6. Without drums it is 1.
std::optional<BrassCell> BrassComposition::pickHit(const Bar& bar)
{
    if (hits.empty()) {
        return std::nullopt;
    }
    std::vector<double> weights;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        double weight = 1;
        if (bar.drums && !hits[i].strokes.empty()) {
            const DrumAccents& drums = *bar.drums;
            double score = 0;
            for (const BrassStroke& stroke : hits[i].strokes) {
                // Beats become drum grid steps: at 4 steps per pulse, beat 1.5 is step 6. Strokes
                // outside the grid add no score but still count in the average.
                const auto step = static_cast<std::int64_t>(std::round(stroke.beat * drums.steps));
                if (step >= 0 && step < drums.stepCount()) {
                    const auto at = static_cast<std::size_t>(step);
                    score += (at < drums.kick.size() && drums.kick[at] ? 1.0 : 0.0)
                             + (at < drums.snare.size() && drums.snare[at] ? 0.6 : 0.0);
                }
            }
            weight = song.school.drumLock * 4 * (score / static_cast<double>(hits[i].strokes.size())) + 1;
        }
        // The previous cell becomes unlikely but is not barred: a weight of 2.6 drops to 0.78.
        if (static_cast<std::int64_t>(i) == lastHit) {
            weight *= 0.3;
        }
        weights.push_back(weight);
    }
    const std::size_t chosen = dice.pick(weights);
    lastHit = static_cast<std::int64_t>(chosen);
    return hits[chosen];
}

// Gives each stroke a lead pitch close to the one before. near outlasts the call, so a new bar
// continues from where the last hit ended. Strokes past the bar's end or without a chord are
// skipped.
std::vector<BrassEvent> BrassComposition::hitLine(const Bar& bar, const std::vector<BrassStroke>& strokes,
                                                  double offset, double from)
{
    const BrassSchool& school = song.school;
    const std::size_t n = strokes.size();
    std::vector<BrassEvent> events;
    for (std::size_t i = 0; i < n; ++i) {
        const double beat = strokes[i].beat + offset;
        if (beat >= bar.pulses) {
            continue;
        }
        const ChordTones* chord = chordAt(bar, beat);
        if (chord == nullptr) {
            continue;
        }
        std::set<int> classes = BrassSection::chordPitchClasses(*chord);
        // The root is kept out of the lead. Schools with tensions may also lead with the note 2
        // semitones above it and, if the seventh is 10, the one 9 above.
        classes.erase(chord->pitchClass(0));
        if (school.tensions) {
            classes.insert(chord->pitchClass(2));
            if (chord->seventh == 10) {
                classes.insert(chord->pitchClass(9));
            }
        }
        std::vector<int> candidates;
        for (int x = school.hitRange.low; x <= school.hitRange.high; ++x) {
            if (classes.contains(brassPitchClass(x))) {
                candidates.push_back(x);
            }
        }
        // 72 is used when the range holds no candidate. Candidates ascend and the test is strict,
        // so a tie keeps the lower: from 70, a choice between 67 and 73 gives 67.
        int lead = 72;
        for (std::size_t c = 0, best = 0; c < candidates.size(); ++c) {
            if (c == 0 || std::abs(candidates[c] - near) < std::abs(candidates[best] - near)) {
                best = c;
                lead = candidates[c];
            }
        }
        // The draw comes last in the test, so the dice advance just for an accented final stroke.
        // Below 0.3 the lead rises to the next candidate if there is one, and near then follows
        // the raised note.
        if (i + 1 == n && strokes[i].accent == Accent::accent && dice.next() < 0.3) {
            const auto higher = std::ranges::upper_bound(candidates, lead);
            if (higher != candidates.end()) {
                lead = *higher;
            }
        }
        near = lead;
        // Force climbs evenly to 1: three strokes from 0.6 give 0.6, 0.8 and 1. A single stroke
        // gets 1, which also avoids dividing by zero.
        const double t = n == 1 ? 1.0 : static_cast<double>(i) / static_cast<double>(n - 1);
        BrassEvent event;
        event.beat = beat;
        event.length = strokes[i].length;
        event.accent = strokes[i].accent;
        event.texture = Texture::hit;
        event.lead = lead;
        event.force = from + (1 - from) * t;
        events.push_back(event);
    }
    if (!events.empty()) {
        events.front().phraseStart = true;
        events.back().phraseEnd = true;
    }
    return events;
}

// With a hook, answers it with a motif placed around the bar's middle; without one, or when no
// motif comes back, makes a phrase for the last two pulses. The kind is recorded in either case.
std::vector<BrassEvent> BrassComposition::stabs(const Bar& bar, double force)
{
    const double p = bar.pulses;
    Answer kind = Answer::phrase;
    if (hook) {
        std::vector<Answer> candidates;
        std::vector<double> weights;
        // The kinds recorded by the last two calls are left out, so allBrassAnswers needs at least
        // three for the pick to have a choice.
        for (const Answer answer : allBrassAnswers) {
            if (std::ranges::find(recentAnswers, answer) == recentAnswers.end()) {
                candidates.push_back(answer);
                weights.push_back(answer == Answer::phrase ? 0.6 : 1.0);
            }
        }
        kind = candidates[dice.pick(weights)];
    }
    recentAnswers.push_back(kind);
    if (recentAnswers.size() > 2) {
        recentAnswers.erase(recentAnswers.begin());
    }

    if (hook) {
        std::optional<std::vector<BrassStroke>> cell;
        if (!answers.empty()) {
            cell = answers[dice.nextIndex(answers.size())].strokes;
        }
        if (std::optional<BrassMotif> motif = BrassMotif::answer(kind, hook->idea, hook->lastGroup, cell)) {
            const double end =
                motif->strokes.empty() ? 1.0 : motif->strokes.back().beat + motif->strokes.back().length;
            const std::array<double, 3> starts{0.5 * p, 0.5 * p - 0.5, 0.5 * p + 0.25};
            // In a four-pulse bar the start is 1.5, 2 or 2.25, capped at the latest start that
            // lets the motif end within the bar, or at mid-bar if that is later. A motif ending at
            // 2.5 gives a cap of 2; one ending at 1 gives 3.
            const double offset = std::min(starts[dice.nextIndex(starts.size())], std::max(0.5 * p, p - end));
            const bool closing = bar.spot.bar % 4 == 3;
            motif->degrees =
                BrassMotif::land(motif->degrees, closing ? std::set<int>{0, 4} : std::set<int>{2, 1, 6});
            if (closing && !motif->strokes.empty()) {
                BrassStroke& last = motif->strokes.back();
                // Holding the last note needs 0.75 pulses before the bar's end. With an offset of
                // 2 and a last stroke at 1 it starts at 3 of 4 and lasts min(1, 1.5) = 1.
                // Otherwise it closes on an accent.
                if (dice.next() < 0.5 && p - 0.75 >= last.beat + offset) {
                    last.accent = Accent::held;
                    last.length = std::min(p - offset - last.beat, 1.5);
                } else {
                    last.accent = Accent::accent;
                }
            }
            std::vector<BrassEvent> events =
                line(bar, motif->strokes, motif->degrees, Texture::line, 0, p, offset, true);
            for (BrassEvent& event : events) {
                event.force = force;
            }
            return events;
        }
    }

    // The generated phrase covers the last two pulses, so chord and scale are read where it
    // begins; lacking either, the bar gets no stabs.
    const ChordTones* chord = chordAt(bar, p - 2);
    const std::optional<std::vector<int>> chordScale = scale(bar, p - 2);
    if (chord == nullptr || !chordScale) {
        return {};
    }
    const ChordTones* target = chord;
    // The phrase aims at the chord one tick past the bar line, and keeps the current chord at the
    // song's end or where no tones follow.
    if (bar.barEnd < song.end) {
        const std::optional<std::size_t> next = song.segment(bar.barEnd + 1);
        if (next && *next < song.segments.size() && song.segments[*next].tones) {
            target = &*song.segments[*next].tones;
        }
    }
    std::set<int> absolute;
    for (const int interval : *chordScale) {
        absolute.insert(chord->pitchClass(interval));
    }
    const std::set<int> chordClasses = BrassSection::chordPitchClasses(*chord);
    const std::set<int> targetClasses = BrassSection::chordPitchClasses(*target);
    const std::vector<BrassPhraseNote> notes =
        phrases.phrase("stabs", false, absolute, {chordClasses.begin(), chordClasses.end()},
                       {targetClasses.begin(), targetClasses.end()}, 2.0, p,
                       1.0 / static_cast<double>(std::max(song.school.stepsPerPulse, 1)), 0.8,
                       static_cast<std::int64_t>(bar.index), song.take);
    std::vector<BrassEvent> events;
    for (const BrassPhraseNote& note : notes) {
        BrassEvent event;
        event.beat = note.beat;
        event.length = note.length;
        event.accent = Accent::normal;
        event.texture = Texture::line;
        event.lead = note.midi;
        event.force = force;
        events.push_back(event);
    }
    if (!events.empty()) {
        events.front().phraseStart = true;
        events.back().phraseEnd = true;
    }
    return events;
}

// Climbs a ladder of activity: silence below 0.25, then pads, stabs and hits, with the bar's place
// in its group of four choosing between them. Early returns make the order of the tests count.
std::vector<BrassEvent> BrassComposition::verse(const Bar& bar)
{
    const double act = song.activity;
    const std::int64_t sb = bar.spot.bar;
    const std::int64_t m = sb % 4;
    const BrassLevel level = song.level;
    const bool punctuation = level == BrassLevel::punctuation;
    const bool versePads = song.school.versePads;
    if (act < 0.25) {
        return {};
    }
    // The hook returns at 0.8 force for schools without verse pads, in the first bar of four from
    // 0.75 and the third from 0.95. Going through chorus also stores a pending half there.
    if (hook && !versePads && !punctuation && ((act >= 0.75 && m == 0) || (act >= 0.95 && m == 2))) {
        std::vector<BrassEvent> events = chorus(bar);
        for (BrassEvent& event : events) {
            event.force *= 0.8;
        }
        return events;
    }
    bool padsAndStabs = false;
    // The fourth bar always gets stabs, as activity is at least 0.25 by now. The second needs
    // more: above 0.3 for melodic, 0.45 for the trumpet formation and 0.6 otherwise, and
    // punctuation skips it.
    if (level == BrassLevel::melodic) {
        padsAndStabs = (m == 1 && act > 0.3) || (m == 3 && act >= 0.15);
    } else if (song.formation == BrassFormation::trumpet) {
        padsAndStabs = (m == 1 && act > 0.45 && !punctuation) || (m == 3 && act >= 0.15);
    } else {
        padsAndStabs = (m == 1 && act > 0.6 && !punctuation) || (m == 3 && act >= 0.15);
    }
    if (!padsAndStabs && !punctuation && sb % 2 == 0 && act >= 0.9) {
        padsAndStabs = true;
    }
    const auto shortPads = [&] {
        std::vector<BrassEvent> events = pads(bar, 0.7);
        for (BrassEvent& event : events) {
            event.length = std::min(event.length, 1.9);
        }
        return events;
    };
    std::vector<BrassEvent> events;
    bool stabsFinish = false;
    if (padsAndStabs) {
        if (act >= 0.4 && versePads) {
            events = shortPads();
        }
        stabsFinish = true;
    } else if (versePads && m == 1 && act >= 0.85) {
        events = punctuation ? pads(bar, 0.7) : shortPads();
        stabsFinish = !punctuation;
    } else if (versePads && act >= 0.4) {
        events = pads(bar, 0.7);
    }

    if (stabsFinish) {
        // The second half is emptied before the stabs go in, so no pad starts against them there.
        removeFromBeat(events, 2);
        for (BrassEvent event : stabs(bar, 0.85)) {
            if (event.texture == BrassEvent::Texture::line) {
                event.texture = punctuation                    ? Texture::hit
                                : act > 0.6 && m == 1          ? Texture::trombones
                                : level == BrassLevel::melodic ? Texture::harmonized
                                                               : Texture::line;
            }
            events.push_back(event);
        }
        return events;
    }

    if (punctuation && act <= 0.8) {
        return events;
    }
    if (!events.empty()) {
        if (act <= 0.8) {
            return events;
        }
        const std::optional<BrassCell> cell = pickHit(bar);
        if (!cell) {
            return events;
        }
        // Busy padded bars give their second half to hits. A pad at 1 lasting 2.88 is cut to 0.9
        // and ends at 1.9, and the cell adds just its strokes from beat 2 on, at their own beats.
        std::vector<BrassEvent> early;
        for (BrassEvent event : events) {
            if (event.beat < 2) {
                event.length = std::min(1.9 - event.beat, event.length);
                early.push_back(event);
            }
        }
        std::vector<BrassStroke> late;
        std::ranges::copy_if(cell->strokes, std::back_inserter(late),
                             [](const BrassStroke& s) { return s.beat >= 2; });
        for (BrassEvent event : hitLine(bar, late, 0, 1.0)) {
            event.force = 0.85;
            early.push_back(event);
        }
        return early;
    }
    // Without pads no bar plays below 0.4, and odd bars rest until activity passes 0.8.
    if (act < 0.4 || (sb % 2 == 1 && act <= 0.8)) {
        return {};
    }
    const std::optional<BrassCell> cell = pickHit(bar);
    if (!cell) {
        return {};
    }
    std::vector<BrassStroke> strokes = cell->strokes;
    if ((song.formation == BrassFormation::trumpet || act < 0.6) && strokes.size() >= 3) {
        strokes = firstStrokes(strokes, 2);
    }
    std::vector<BrassEvent> line = hitLine(bar, strokes, 0, 1.0);
    for (BrassEvent& event : line) {
        event.force = 0.85;
    }
    return line;
}

// Punctuation, low activity and a missing hook lead to hit cells; otherwise the hook is played
// over pairs of bars, with the even bar rendering both halves where it can and storing the second.
std::vector<BrassEvent> BrassComposition::chorus(const Bar& bar)
{
    const double act = song.activity;
    const std::int64_t sb = bar.spot.bar;
    const double p = bar.pulses;
    if (song.level == BrassLevel::punctuation) {
        if (sb % 2 == 1 && act < 0.75) {
            return {};
        }
        const std::optional<BrassCell> cell = pickHit(bar);
        if (!cell) {
            return {};
        }
        return hitLine(bar, cell->strokes.size() >= 4 ? firstStrokes(cell->strokes, 3) : cell->strokes, 0,
                       1.0);
    }
    if (!hook || act < 0.3) {
        if (sb % 2 == 1 && act < 0.5) {
            return {};
        }
        const std::optional<BrassCell> cell = pickHit(bar);
        if (!cell) {
            return {};
        }
        std::vector<BrassStroke> strokes = cell->strokes;
        if (hook) {
            strokes = firstStrokes(strokes, act >= 0.15 ? 2 : 1);
        }
        return hitLine(bar, strokes, 0, 1.0);
    }

    const auto found = chorusIndex.find(bar.index);
    const std::int64_t n = found != chorusIndex.end() ? found->second : 0;
    const bool final = isFinalChorus(bar);
    const std::int64_t half = sb / 2;
    const std::int64_t parity = sb % 2;
    // The tail degrees come every third pair: with chorus index 0, pair 1 (bars 2 and 3) uses
    // them, then pair 4. A higher index shifts the cycle.
    const std::vector<int>& degrees = (n + half) % 3 == 1 ? hook->tail : hook->degrees;

    std::vector<BrassEvent> events;
    // An odd bar plays what its even partner stored. If nothing is stored it renders the second
    // half itself, moving strokes back by a bar: beat 5 becomes 1 with four pulses.
    if (const auto pending = pendingHook.find(bar.index); parity == 1 && pending != pendingHook.end()) {
        events = pending->second;
    } else {
        const double offset = static_cast<double>(parity) * p;
        std::vector<BrassStroke> strokes;
        std::vector<int> paired;
        for (std::size_t i = 0; i < hook->strokes.size() && i < degrees.size(); ++i) {
            if (hook->strokes[i].beat >= offset) {
                strokes.push_back(hook->strokes[i]);
                paired.push_back(degrees[i]);
            }
        }
        const bool riff = song.school.riff && parity == 0 && !final;
        // The cached riff is repeated in place of the chosen degrees. Accented, held and swelling
        // notes move into the current chord and the rest keep their pitch, so the figure stays
        // recognisable.
        if (riff && riffCache) {
            events = *riffCache;
            for (std::size_t i = 0; i < events.size(); ++i) {
                BrassEvent& event = events[i];
                const bool struck = event.accent == BrassStroke::Accent::accent
                                    || event.accent == BrassStroke::Accent::held
                                    || event.accent == BrassStroke::Accent::swell;
                const ChordTones* chord = chordAt(bar, event.beat);
                if (!struck || !event.lead || chord == nullptr) {
                    continue;
                }
                const std::set<int> classes = BrassSection::chordPitchClasses(*chord);
                // The note before has already been moved while the one after has not, so leaps are
                // judged against a new pitch on one side and a cached one on the other.
                const std::optional<int> before = i > 0 ? events[i - 1].lead : std::nullopt;
                const std::optional<int> after = i + 1 < events.size() ? events[i + 1].lead : std::nullopt;
                std::vector<int> candidates;
                std::vector<int> preferred;
                for (int x = *event.lead - 4; x <= *event.lead + 4; ++x) {
                    if (!classes.contains(brassPitchClass(x))) {
                        continue;
                    }
                    candidates.push_back(x);
                    if ((!before || std::abs(x - *before) <= 12) && (!after || std::abs(x - *after) <= 12)) {
                        preferred.push_back(x);
                    }
                }
                const std::vector<int>& pool = preferred.empty() ? candidates : preferred;
                std::optional<int> best;
                for (const int x : pool) {
                    // Pitches ascend and <= lets a later one win, so ties go up: over C major, 62
                    // is as near to 60 as to 64 and becomes 64. With no chord tone within 4
                    // semitones the note stays.
                    if (!best || std::abs(x - *event.lead) <= std::abs(*best - *event.lead)) {
                        best = x;
                    }
                }
                event.lead = best.value_or(*event.lead);
            }
        } else {
            const Texture texture =
                song.level == BrassLevel::melodic || final ? Texture::harmonized : Texture::line;
            events = line(bar, strokes, paired, texture, final ? 5 : 0, 2 * p - offset, -offset, false);
            for (BrassEvent& event : events) {
                event.force = final ? 1.1 : 1.0;
            }
            // Cached before the split at the bar line, so reuse brings back both bars of the riff.
            if (riff) {
                riffCache = events;
            }
        }
        std::vector<BrassEvent> later;
        std::vector<BrassEvent> here;
        for (BrassEvent event : events) {
            // Events past the bar line are moved into the next bar's time and kept under its
            // index: beat 5.5 becomes 1.5 with four pulses.
            if (event.beat < p) {
                here.push_back(event);
            } else {
                event.beat -= p;
                later.push_back(event);
            }
        }
        if (!here.empty()) {
            here.back().phraseEnd = true;
        }
        pendingHook[bar.index + 1] = later;
        events = here;
    }

    // At most one case applies. Quiet odd bars stop after three events, busy bars with nothing
    // starting from beat 2 gain stabs, and very busy odd bars swap their second half for stabs. At
    // 0.9 bar 3 qualifies for the swap and bar 5 does not, unless activity reaches 0.95.
    if (act < 0.5 && parity == 1) {
        if (events.size() > 3) {
            events.resize(3);
        }
        if (!events.empty()) {
            events.back().phraseEnd = true;
        }
    } else if (act > 0.75 && !startsFrom(events, 2)) {
        appendEvents(events, stabs(bar, 0.85));
    } else if (parity == 1 && act > 0.85 && (half % 2 == 1 || act >= 0.95)) {
        removeFromBeat(events, 2);
        appendEvents(events, stabs(bar, 0.9));
    }
    return events;
}

// Holds pads unless the school has bridge soli, a hook exists, the level is above punctuation and
// activity reaches 0.25. Then odd bars play stabs, their plain lines moved to trumpets, and even
// bars a mirrored hook.
std::vector<BrassEvent> BrassComposition::bridge(const Bar& bar)
{
    const double act = song.activity;
    if (!song.school.bridgeSoli || song.level == BrassLevel::punctuation || !hook || act < 0.25) {
        return pads(bar, 0.8);
    }
    if (bar.spot.bar % 2 == 1) {
        std::vector<BrassEvent> events = stabs(bar, 0.9);
        for (BrassEvent& event : events) {
            if (event.texture == Texture::line) {
                event.texture = Texture::trumpets;
            }
        }
        return events;
    }
    std::vector<BrassStroke> strokes;
    std::vector<int> degrees;
    for (std::size_t i = 0; i < hook->strokes.size() && i < hook->degrees.size(); ++i) {
        if (hook->strokes[i].beat < bar.pulses) {
            strokes.push_back(hook->strokes[i]);
            degrees.push_back(hook->degrees[i]);
        }
    }
    // Mirrors the tune around its first degree: 2, 4, 1 becomes 2, 0, 3. The test for an empty
    // list protects the call to front.
    if (!degrees.empty()) {
        const int first = degrees.front();
        for (int& degree : degrees) {
            degree = 2 * first - degree;
        }
    }
    const Texture texture = song.level == BrassLevel::melodic ? Texture::harmonized : Texture::line;
    return line(bar, strokes, degrees, texture, 0, bar.pulses, 0, true);
}

} // namespace qv
