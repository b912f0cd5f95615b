/*
 * Turns a song request into brass notes, bar by bar. The constructor looks up the school's rhythm
 * cells, writes one hook for the whole song and numbers the choruses. composeSong then walks the
 * bars: makeBar gathers a bar's data or drops the bar, and composeBar builds events, edits and
 * merges them, and hands them to the performer, which returns the notes. The dice are reseeded for
 * each composed bar, so draws in one bar do not shift those of the next, but freeTail and tailLead
 * carry over, so bars must be composed in ascending order.
 */
#include "QuorvalenBacking/Brass/BrassComposition.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassScales.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Tests the pulse grid as well as the signature, because the fixed beat numbers used further down,
// such as 2.0 for the middle of the bar, count four undivided pulses.
bool isFourFour(const Meter& meter)
{
    return meter.numerator == 4 && meter.denominator == 4 && meter.pulses == 4 && meter.pulseDivisor == 1;
}

} // namespace

BrassComposition::BrassComposition(BrassComposeRequest request) : song(std::move(request))
{
    const BrassSchool& school = song.school;
    const std::string take = std::to_string(song.take);
    seed = BrassDice::seed({school.id, take});
    hits = school.cells(school.hits);
    answers = school.cells(school.answers);
    pushes = school.cells(school.pushes);
    endings = school.cells(school.endings);

    const std::vector<BrassCell> hooks = school.cells(school.hooks);
    if (!hooks.empty()) {
        // Up to eight chorus bars lend their chord symbols to the hook's seed, and a song without
        // a chorus uses all its bars. Editing a chord in one of them can therefore change the hook
        // for the whole song.
        std::vector<std::size_t> hookBars;
        for (std::size_t i = 0; i < song.places.size() && hookBars.size() < 8; ++i) {
            if (song.places[i].role == SectionRole::chorus && i < song.bars.size()) {
                hookBars.push_back(i);
            }
        }
        if (hookBars.empty()) {
            for (std::size_t i = 0; i < song.bars.size(); ++i) {
                hookBars.push_back(i);
            }
        }
        std::vector<std::string> parts{school.id, "motif", take};
        for (const std::size_t i : hookBars) {
            for (const ChartChord& chord : song.bars[i].chords) {
                parts.push_back(chord.symbol);
            }
        }
        // One dice object picks the cell and then writes the hook, so a draw added in between
        // would alter the hook for a given seed.
        BrassDice hookDice(BrassDice::seed(parts));
        const BrassCell& cell = hooks[hookDice.nextIndex(hooks.size())];
        hook = BrassComposer::writeHook(cell.strokes, school, hookDice, cell.span / 2);
    }

    // Choruses count from 0 and advance at a chorus place whose bar is 0. The max with 0 covers
    // chorus bars that come before any such place, and lastChorus stays -1 if none is found.
    std::int64_t counter = -1;
    for (std::size_t i = 0; i < song.places.size(); ++i) {
        if (song.places[i].role != SectionRole::chorus) {
            continue;
        }
        if (song.places[i].bar == 0) {
            ++counter;
        }
        chorusIndex[i] = std::max<std::int64_t>(counter, 0);
    }
    lastChorus = counter;
    performer =
        BrassPerformer::make(school, song.division, song.tempo, song.ornaments, song.take, song.formation);
}

// Returns nothing for a bar the brass sits out: an index beyond any of the three lists, a stop, or
// drums that are off.
std::optional<BrassComposition::Bar> BrassComposition::makeBar(std::size_t index) const
{
    if (index >= song.places.size() || index >= song.bars.size() || index >= song.played.size()) {
        return std::nullopt;
    }
    const PlayedBar& played = song.played[index];
    if (played.hit == BarHit::stop || played.drums.feel == DrumFeel::off) {
        return std::nullopt;
    }
    Bar bar;
    bar.index = index;
    bar.bar = song.bars[index];
    bar.played = played;
    bar.spot = song.places[index];
    // A divisor of 0 is raised to 1, which avoids a division by zero.
    bar.pulse = song.division / std::max<std::int64_t>(bar.bar.meter.pulseDivisor, 1);
    bar.pulses = static_cast<double>(bar.bar.meter.pulses);
    bar.barEnd = index + 1 < song.bars.size() ? song.bars[index + 1].start : song.end;
    bar.fourFour = isFourFour(bar.bar.meter);
    bar.drums = song.accents ? song.accents(index) : std::nullopt;
    return bar;
}

// The pointer refers into song.segments. It is null when the beat has no segment or the segment
// has no tones, so callers must test it.
const ChordTones* BrassComposition::chordAt(const Bar& bar, double beat) const
{
    const std::int64_t tick = song.place(bar.bar.start, bar.pulse, beat);
    const std::optional<std::size_t> index = song.segment(tick + 1);
    if (!index || *index >= song.segments.size() || !song.segments[*index].tones) {
        return nullptr;
    }
    return &*song.segments[*index].tones;
}

// The user's scale for the chord symbol is passed on if there is one; otherwise chosen stays empty
// and the chord alone is the source. Without a chord there is no scale.
std::optional<std::vector<int>> BrassComposition::scale(const Bar& bar, double beat) const
{
    const ChordTones* chord = chordAt(bar, beat);
    if (chord == nullptr) {
        return std::nullopt;
    }
    std::optional<std::set<int>> chosen;
    if (song.scales) {
        if (const auto found = song.scales->find(chord->symbol); found != song.scales->end()) {
            chosen = found->second;
        }
    }
    return BrassComposer::scale(*chord, chosen);
}

// Needs at least two counted choruses: with a single one lastChorus is 0 and the answer is false.
bool BrassComposition::isFinalChorus(const Bar& bar) const
{
    const auto found = chorusIndex.find(bar.index);
    return found != chorusIndex.end() && found->second == lastChorus && lastChorus > 0;
}

std::vector<BrassNote> BrassComposition::composeSong()
{
    std::vector<BrassNote> notes;
    for (std::size_t i = 0; i < song.bars.size(); ++i) {
        const std::optional<Bar> bar = makeBar(i);
        if (!bar) {
            continue;
        }
        std::vector<std::string> parts{std::to_string(i)};
        for (const ChartChord& chord : bar->bar.chords) {
            parts.push_back(chord.symbol);
        }
        // Mixing the bar's index and chords with the song's seed gives bars with equal chords
        // seeds of their own.
        dice = BrassDice(BrassDice::seed(parts) ^ seed);
        const std::vector<BrassNote> barNotes = composeBar(*bar);
        notes.insert(notes.end(), barNotes.begin(), barNotes.end());
    }
    return notes;
}

// Marks the entry into a new section with a short hit on beat 0. It leaves the bar alone in
// verses, in the song's first bar, outside four-four, and where something already starts before
// beat 0.25.
void BrassComposition::entryHit(const Bar& bar, std::vector<BrassEvent>& events) const
{
    if (!bar.played.entersSection || bar.index == 0 || bar.spot.role == SectionRole::verse || !bar.fourFour
        || std::ranges::any_of(events, [](const BrassEvent& e) { return e.beat < 0.25; })) {
        return;
    }
    const ChordTones* chord = chordAt(bar, 0);
    if (chord == nullptr) {
        return;
    }
    const double firstBeat = events.empty() ? bar.pulses : events.front().beat;
    BrassEvent entry;
    entry.beat = 0;
    // Stops 0.1 before the next event, within limits: a first event at 0.5 gives 0.4, and an empty
    // bar gives 3.9, cut to 0.75.
    entry.length = std::clamp(firstBeat - 0.1, 0.25, 0.75);
    entry.accent = BrassStroke::Accent::accent;
    entry.texture = BrassEvent::Texture::hit;
    // Starts from the lead of the event that follows, so that the hit lies close to it, and falls
    // back on near.
    const int from = !events.empty() && events.front().lead ? *events.front().lead : near;
    entry.lead = BrassComposer::nearestChordTone(from, *chord);
    entry.force = 1.05;
    entry.phraseStart = true;
    events.insert(events.begin(), entry);
}

// Turns kick and snare steps from the given beat onward into brass strokes, so the brass doubles
// the drum fill. Without drum accents it returns no events.
std::vector<BrassEvent> BrassComposition::fillHits(const Bar& bar, double from)
{
    if (!bar.drums) {
        return {};
    }
    const DrumAccents& drums = *bar.drums;
    std::vector<BrassStroke> strokes;
    for (int i = 0; i < drums.stepCount(); ++i) {
        // steps counts the steps of one beat: with 4, step 10 lies on beat 2.5.
        const double beat = static_cast<double>(i) / static_cast<double>(std::max(drums.steps, 1));
        const auto step = static_cast<std::size_t>(i);
        const bool struck = (step < drums.kick.size() && drums.kick[step])
                            || (step < drums.snare.size() && drums.snare[step]);
        if (beat >= from && struck) {
            strokes.push_back({beat, 0.25, BrassStroke::Accent::normal});
        }
    }
    // Keeps the last five strokes, so a dense fill loses its beginning and not its end, where the
    // accent goes.
    if (strokes.size() > 5) {
        strokes.erase(strokes.begin(), strokes.end() - 5);
    }
    if (!strokes.empty()) {
        strokes.back().accent = BrassStroke::Accent::accent;
    }
    return hitLine(bar, strokes, 0, 0.8);
}

// Replaces the end of a bar with a push or with the drum fill's hits. Events are removed before
// new ones are appended, so the old and new material do not overlap from the cut onward.
void BrassComposition::pushesAndFills(const Bar& bar, std::vector<BrassEvent>& events)
{
    if (!bar.fourFour || bar.spot.last) {
        return;
    }
    const double act = song.activity;
    const bool drumFill = bar.drums && bar.drums->fill;
    const bool turn = bar.spot.turn;
    double cut = 0;
    bool pushing = false;
    // Two cases reach the code below: the fourth bar of a chorus group at high activity, and a
    // turn or drum fill. At activity 0.5 or more the second case sets the cut at 0, so a push then
    // replaces the whole bar.
    if (act >= 0.85 && bar.spot.role == SectionRole::chorus && bar.spot.bar % 4 == 3 && !turn) {
        cut = 2.0;
        pushing = true;
    } else if (turn || drumFill) {
        cut = act >= 0.5 ? 0.0 : 2.0;
    } else {
        return;
    }
    const auto removeFrom = [&events](double beat) {
        std::erase_if(events, [beat](const BrassEvent& e) { return e.beat >= beat; });
    };
    const auto append = [&events](const std::vector<BrassEvent>& more) {
        events.insert(events.end(), more.begin(), more.end());
    };
    if (drumFill && song.school.hitsWithFills) {
        removeFrom(2.0);
        // With the first half empty, one held stroke of 1.75 beats leads up to the fill and ends
        // just before beat 2.
        if (act >= 0.5 && turn
            && std::ranges::none_of(events, [](const BrassEvent& e) { return e.beat < 2; })) {
            append(hitLine(bar, {{0, 1.75, BrassStroke::Accent::held}}, 0, 0.9));
        }
        append(fillHits(bar, 2.0));
    } else if (act >= 0.25 && (pushing || turn) && !pushes.empty()) {
        const BrassCell& cell = pushes[dice.nextIndex(pushes.size())];
        // The margin of 0.01 also removes an event that sits a rounding error before the cut.
        removeFrom(cut - 0.01);
        std::vector<BrassStroke> late;
        std::ranges::copy_if(cell.strokes, std::back_inserter(late),
                             [cut](const BrassStroke& s) { return s.beat >= cut; });
        append(hitLine(bar, late, 0, 0.75));
    } else if (drumFill) {
        removeFrom(1.0);
    }
}

// Works in stages whose order matters. The entry hit comes before pushes and fills, so they can
// still remove it; merging comes before the phrase fall and the intents, so these are given to
// events that remain.
std::vector<BrassNote> BrassComposition::composeBar(const Bar& bar)
{
    using Texture = BrassEvent::Texture;
    using Accent = BrassStroke::Accent;
    const double act = song.activity;
    const double p = bar.pulses;
    const std::int64_t sb = bar.spot.bar;
    const bool drumFill = bar.drums && bar.drums->fill;

    std::vector<BrassEvent> events;
    if (bar.fourFour && bar.spot.last && !endings.empty()) {
        const BrassCell& cell = endings[dice.nextIndex(endings.size())];
        events = hitLine(bar, cell.strokes, 0, 1.0);
    } else if (bar.fourFour) {
        switch (bar.spot.role) {
        case SectionRole::verse:
            events = verse(bar);
            break;
        case SectionRole::chorus:
            events = chorus(bar);
            break;
        case SectionRole::bridge:
            events = bridge(bar);
            break;
        }
    } else {
        events = pads(bar, 0.85);
    }
    entryHit(bar, events);
    pushesAndFills(bar, events);

    if (bar.fourFour && act > 0.75 && song.level != BrassLevel::punctuation && !bar.spot.last && !drumFill) {
        // d is the threshold for the extra material: 0 at activity 0.75, 0.6 at 0.9 and 1 at full
        // activity.
        const double d = (act - 0.75) * 4;
        std::vector<BrassEvent> standing;
        std::ranges::copy_if(events, std::back_inserter(standing),
                             [](const BrassEvent& e) { return e.texture != Texture::pad; });
        // Stabs are added when no event other than a pad starts in the second half or rings past
        // beat 2.1. The draw comes last, so it is spent only if the bar qualifies.
        if (std::ranges::none_of(standing,
                                 [](const BrassEvent& e) { return e.beat >= 1.9 || e.beat + e.length > 2.1; })
            && d > dice.next()) {
            const std::vector<BrassEvent> more = stabs(bar, 0.85);
            events.insert(events.end(), more.begin(), more.end());
        }
        // The first half is filled the same way at activity 0.9 or more, but here a pad anywhere,
        // even among the stabs just added, prevents it. The hits get a lower force of 0.85.
        if (act >= 0.9 && std::ranges::none_of(standing, [](const BrassEvent& e) { return e.beat < 1.9; })
            && std::ranges::none_of(events, [](const BrassEvent& e) { return e.texture == Texture::pad; })
            && d > dice.next()) {
            if (const std::optional<BrassCell> cell = pickHit(bar)) {
                std::vector<BrassStroke> early;
                std::ranges::copy_if(cell->strokes, std::back_inserter(early),
                                     [](const BrassStroke& s) { return s.beat < 1.9; });
                for (BrassEvent event : hitLine(bar, early, 0, 1.0)) {
                    event.force = 0.85;
                    events.push_back(event);
                }
            }
        }
    }

    // Of events closer than a 32nd, the one written first stays.
    std::vector<std::size_t> order(events.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::ranges::stable_sort(
        order, [&events](std::size_t a, std::size_t b) { return events[a].beat < events[b].beat; });
    std::vector<std::size_t> kept;
    // Walks by beat but decides by position in events. If event 5 at beat 1.98 is kept and event 0
    // at 2.0 follows, they are 0.02 apart, so event 0 takes its place.
    for (const std::size_t i : order) {
        const auto close = std::ranges::find_if(
            kept, [&](std::size_t k) { return std::abs(events[k].beat - events[i].beat) <= 0.03125; });
        if (close == kept.end()) {
            kept.push_back(i);
        } else if (i < *close) {
            *close = i;
        }
    }
    std::vector<BrassEvent> merged;
    for (const std::size_t i : kept) {
        merged.push_back(events[i]);
    }
    // Such a replacement can move a kept beat, so the result is sorted again; later steps rely on
    // front and back being the first and last event.
    std::ranges::stable_sort(merged, {}, &BrassEvent::beat);
    events = std::move(merged);

    const bool phraseEnds =
        bar.spot.role == SectionRole::chorus ? (sb % 8 == 7 || bar.spot.leadsOn) : sb % 4 == 3;
    if (phraseEnds) {
        // Searches backwards for the last held or long event. If that one is a pad, no fall is
        // given, even if an earlier hit would qualify.
        const auto falling = std::find_if(events.rbegin(), events.rend(), [](const BrassEvent& e) {
            return e.accent == Accent::held || e.length >= 0.75;
        });
        if (falling != events.rend() && falling->texture != Texture::pad) {
            falling->fallHere = true;
        }
    }
    fitLeadsToScale(bar, events);
    fitLeadsToChords(bar, events);
    capLeads(bar, events);

    BrassIntent base = BrassIntent::groove;
    switch (bar.spot.role) {
    case SectionRole::verse:
        base = act > 0.5 ? BrassIntent::groove : BrassIntent::calm;
        break;
    case SectionRole::chorus:
        base = isFinalChorus(bar) ? BrassIntent::shout : BrassIntent::groove;
        break;
    case SectionRole::bridge:
        base = BrassIntent::singing;
        break;
    }
    const bool building = bar.fourFour && bar.spot.turn && !bar.spot.last && act >= 0.15;
    // Below activity 0.5 hits build from beat 2, otherwise through the whole bar; the offsets of
    // 0.01 include hits right on the limit.
    const double buildFrom = act < 0.5 ? 1.99 : -0.01;
    for (BrassEvent& event : events) {
        event.intent = building && event.texture == Texture::hit && event.beat >= buildFrom
                           ? BrassIntent::building
                           : base;
    }

    const double anticipation = song.school.anticipation;
    // The first event may start early, in the gap the previous bar left. If that bar was skipped,
    // freeTail still holds an older index and the test fails. Requiring index 1 or more keeps the
    // unsigned subtraction from wrapping.
    if (!events.empty() && anticipation > 0 && bar.index >= 1 && freeTail == bar.index - 1) {
        BrassEvent& first = events.front();
        const bool struck =
            first.accent == Accent::accent || first.accent == Accent::held || first.accent == Accent::swell;
        const bool close = !first.lead || !tailLead || std::abs(*first.lead - *tailLead) <= 12;
        if (std::abs(first.beat) <= 0.01 && first.texture != Texture::pad && struck && close
            && anticipation > dice.next()) {
            const double step = 1.0 / static_cast<double>(std::max(song.school.stepsPerPulse, 1));
            // With 4 steps per pulse the event moves to beat -0.25 and grows by 0.25, so its end
            // stays in place.
            first.beat = -step;
            first.length += step;
        }
    }
    // Must follow the test above, which still needs the previous bar's values. A four-four bar
    // leaves a free tail if it is empty or its last event ends by beat 3.5.
    const bool endsEarly = events.empty() || events.back().beat + events.back().length <= p - 0.5;
    freeTail = bar.fourFour && endsEarly ? std::optional(bar.index) : std::nullopt;
    tailLead = events.empty() ? std::nullopt : events.back().lead;

    const std::optional<SectionPart> part = bar.played.drums.part(SectionInstrument::brass);
    // A soft or full brass part decides the loudness; for any other part, or none, the bar's
    // energy does.
    const bool loud = part == SectionPart::soft || part == SectionPart::full
                          ? part == SectionPart::full
                          : bar.played.energy == SectionEnergy::full;
    const BrassBarContext context{bar.bar,      static_cast<std::int64_t>(bar.index),
                                  sb % 4,       bar.spot.role,
                                  loud,         bar.pulse,
                                  bar.barEnd,   song.place,
                                  song.segment, song.segments};
    return performer.perform(events, context);
}

std::vector<BrassNote> BrassComposer::compose(const BrassComposeRequest& request)
{
    // The request is copied into a new composition, so the caller's copy stays unchanged and no
    // tail from an earlier song carries over.
    BrassComposition composition(request);
    return composition.composeSong();
}

} // namespace qv
