/*
 * Writes the whole keys part in one of three ways, broken chords, a sequenced pattern or comped
 * chords, then adds the bars composed by keys schools and sorts everything by tick. Bars become
 * hits, each hit finds its chord segment and a voicing, and performed lets the humaniser set the
 * final timing and velocities; the sequenced pattern skips that step and stays on the grid. The
 * humaniser, random source and last voicing are shared by reference, so the order in which bars
 * and hits are handled affects the result.
 */
#include "Arrangement/KeysPhase.h"

#include "Arrangement/ArrangerTiming.h"
#include "Arrangement/ChordToneLookup.h"
#include "Arrangement/EventSelection.h"
#include "Arrangement/SchoolChoice.h"

#include "QuorvalenBacking/Arrangement/CompingPhrasing.h"
#include "QuorvalenBacking/Chart/StableSeeds.h"
#include "QuorvalenBacking/Comping/CompingFeel.h"
#include "QuorvalenBacking/Core/EventOrder.h"
#include "QuorvalenBacking/Guitar/CompingIdioms.h"
#include "QuorvalenBacking/Guitar/SambaPatterns.h"
#include "QuorvalenBacking/Keys/CompingPatterns.h"
#include "QuorvalenBacking/Keys/KeysPartComposer.h"
#include "QuorvalenBacking/Keys/KeysVoicer.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

bool isStopBar(const ArrangerContext& context, std::size_t index)
{
    return context.played[index].hit == BarHit::stop;
}

// Null means no segment covers the tick. A segment that is found may still lack tones, so callers
// check both.
const ChordSegment* segmentAt(const ArrangerContext& context, std::int64_t tick)
{
    const auto index = segmentIndex(tick, context.segments);
    return index ? &context.segments[*index] : nullptr;
}

ChordEvent performed(ChordHumanizer& humanizer, CompingRandom& random, const ArrangedBar& bar,
                     std::vector<int> notes, std::uint8_t velocity, std::int64_t tick, std::int64_t duration,
                     const std::string& symbol)
{
    // The humaniser must read the notes before they are moved into the event. The event takes its
    // tick from the humaniser, but its duration is the one asked for.
    const auto played = humanizer.chord(notes, velocity, tick, bar, random);
    return {played.tick, duration, std::move(notes), velocity, symbol, played.offsets, played.velocities};
}

// Broken chords: the chord's bass note on its first step, then its upper notes up and down.
std::vector<ChordEvent> brokenChords(const ArrangerContext& context, ChordHumanizer& humanizer,
                                     CompingRandom& random)
{
    std::vector<ChordEvent> events;
    for (std::size_t i = 0; i < context.bars.size(); ++i) {
        const ArrangedBar& bar = context.bars[i];
        const Meter& meter = bar.meter;
        const std::int64_t tpp = context.ticksPerPulse(i);
        const auto place = context.placeIn44(i);
        const bool verse = place && place->role == SectionRole::verse;
        // Steps per pulse: two by default, one in verses or above tempo 150, and three in
        // eighth-note meters whose numerator divides by three, when the bar has no 4/4 place and
        // the pulse is not divided.
        int steps = 2;
        if (context.tempo > 150 || verse) {
            steps = 1;
        } else if (!place && meter.denominator == 8 && meter.numerator % 3 == 0 && meter.pulseDivisor == 1) {
            steps = 3;
        }
        const double factor = verse ? 0.88 : 1;
        const std::int64_t end = context.barEnd(i);
        const double stepTicks = static_cast<double>(tpp) / steps;
        // The whole pulse and the fraction within it are worked out apart: with two steps per
        // pulse, step 3 falls at 1 + 1/2 = 1.5, and tickOfBeat then applies the swing.
        for (std::int64_t step = 0; step < meter.pulses * steps; ++step) {
            const double position =
                static_cast<double>(step / steps) + static_cast<double>(step % steps) / steps;
            const std::int64_t tick = tickOfBeat(bar.start, tpp, position, context.swing);
            // A step at or after the bar's end is treated as having no chord and is skipped.
            const ChordSegment* segment = tick < end ? segmentAt(context, tick) : nullptr;
            if (segment == nullptr || !segment->tones) {
                continue;
            }
            const auto notes = arpeggioNotes(*segment->tones);
            // At least a bass note and two upper notes are needed, which also keeps m - 1 below at
            // 1 or more.
            if (notes.size() <= 2) {
                continue;
            }
            const std::vector<int> upper(notes.begin() + 1, notes.end());
            const std::size_t m = upper.size();
            std::vector<int> pattern = upper;
            // Appends the way down without repeating the top or the bottom note: a, b, c, d
            // becomes a, b, c, d, c, b, and two notes stay as a, b.
            for (std::size_t k = m - 1; k-- > 1;) {
                pattern.push_back(upper[k]);
            }
            // Counts steps from the start of the chord, not the bar, so the figure restarts with
            // the bass at each change. Rounding lets a swung step, which lies off the even grid,
            // count as its nearest step.
            const auto s = std::llround(static_cast<double>(tick - segment->start) / stepTicks);
            int note = notes.front();
            double level = 0.68;
            if (s != 0) {
                const auto length = static_cast<std::int64_t>(pattern.size());
                // At one step per pulse the lowest upper note is left out: for a pattern of four,
                // steps 1, 2, 3, 4 read indexes 1, 2, 3, 1. Otherwise they read 0, 1, 2, 3 and
                // start over.
                const std::int64_t index =
                    steps == 1 && length >= 2 ? (s - 1) % (length - 1) + 1 : (s - 1) % length;
                note = pattern[static_cast<std::size_t>(index)];
                const auto rank =
                    static_cast<double>(std::find(upper.begin(), upper.end(), note) - upper.begin());
                // The note's height among the upper notes, from 0 to 1, shapes the level: 0.48 to
                // 0.60 on the way up, and from a softer base of 0.44 on the way down.
                const double r = rank / static_cast<double>(m < 3 ? 1 : m - 1);
                level = index < static_cast<std::int64_t>(m) ? 0.48 + 0.12 * r : 0.44 + 0.08 * r;
            }
            const std::uint8_t velocity = clampedVelocity((1 + 0.07 * random.next()) * level * factor * 127);
            // A note rings until the chord changes, but for at most two bars and at least half a
            // pulse. In 4/4 with 480 ticks per pulse that means between 240 and 3840 ticks.
            const std::int64_t held =
                std::max(tpp / 2, std::min(segment->end - tick, 2 * meter.pulses * tpp));
            events.push_back(
                performed(humanizer, random, bar, {note}, velocity, tick, held, segment->tones->symbol));
        }
    }
    return events;
}

// The sequenced pattern: root and octave with the fifth and seventh, on a straight grid.
std::vector<ChordEvent> sequencedPattern(const ArrangerContext& context)
{
    std::vector<ChordEvent> events;
    for (std::size_t i = 0; i < context.bars.size(); ++i) {
        const ArrangedBar& bar = context.bars[i];
        const std::int64_t tpp = context.ticksPerPulse(i);
        // Three steps per pulse in undivided eighth-note meters, four in all others.
        const std::int64_t steps = bar.meter.denominator == 8 && bar.meter.pulseDivisor == 1 ? 3 : 4;
        const auto place = context.placeIn44(i);
        const bool verse = place && place->role == SectionRole::verse;
        const std::int64_t end = context.barEnd(i);
        // Multiplying before dividing keeps rounding from adding up over the bar when the pulse
        // does not divide evenly.
        for (std::int64_t k = 0; bar.start + k * tpp / steps < end; ++k) {
            const std::int64_t tick = bar.start + k * tpp / steps;
            const ChordSegment* segment = segmentAt(context, tick);
            if (segment == nullptr || !segment->tones) {
                continue;
            }
            const ChordTones& tones = *segment->tones;
            // Places the root between 45 and 56: A starts at 45, and the others climb from 46, so
            // C lands on 48. The loop needs a root of 0 to 11 in order to end.
            int root = tones.root == 9 ? 45 : 46;
            while (root % 12 != tones.root) {
                ++root;
            }
            const int fifth = tones.fifth.value_or(7);
            // A chord without a seventh gets interval 9, the major sixth, in its place.
            const int seventh = tones.seventh.value_or(9);
            // An eight-step cell read by k, which starts again at each bar but not at a chord
            // change inside one. Over C with fifth 7 and seventh 10 it plays 48, 60, 55, 60, 48,
            // 60, 58, 60.
            const int steps8[] = {0, 12, fifth, 12, 0, 12, seventh, 12};
            const bool onPulse = k % steps == 0;
            const std::uint8_t velocity = verse ? (onPulse ? 90 : 74) : (onPulse ? 104 : 86);
            // Each note fills three quarters of its step and has a zero offset: at 480 ticks per
            // pulse and four steps it lasts 90 of 120 ticks.
            events.push_back({tick,
                              (tpp / steps) * 3 / 4,
                              {root + steps8[k % 8]},
                              velocity,
                              tones.symbol,
                              {0},
                              {velocity}});
        }
    }
    return events;
}

/// Comped chords, bar by bar.
class ChordComping {
public:
    ChordComping(const ArrangerContext& context, AccentGrid& accents, ChordHumanizer& humanizer,
                 CompingRandom& random, std::optional<std::vector<int>>& lastVoicing)
        : context_(context), accents_(accents), humanizer_(humanizer), random_(random),
          lastVoicing_(lastVoicing)
    {
    }

    // Walks the bars in order, because the voicing, the idiom choice and the lead-in flag all
    // carry over from bar to bar. The events are moved out at the end, so an object is good for
    // one call.
    std::vector<ChordEvent> write()
    {
        const auto& style = context_.style;
        bool afterLeadIn = false;
        for (std::size_t i = 0; i < context_.bars.size(); ++i) {
            const bool plain44 = context_.bars[i].meter == Meter::fourFour;
            // A 4/4 bar with a keys school is left to schoolRuns. The lead-in flag is cleared so
            // that a later bar does not lose its opening hits.
            if (plain44
                && keysSchool(context_.played, i, style, context_.options.keysPlay,
                              context_.options.sound.keysSchool)) {
                afterLeadIn = false;
                continue;
            }
            const auto place = context_.placeIn44(i);
            const bool leadIn = place && place->leadsOn && !isStopBar(context_, i);
            if (leadIn) {
                playLeadIn(i);
            }
            auto hits = keysHits(i, place);
            // After a lead-in, hits in the first quarter of the beat are removed, so the new
            // section's downbeat is not struck again.
            if (afterLeadIn) {
                std::erase_if(hits, [](const CompingFeel::KeysHit& hit) { return hit.hit.beat < 0.25; });
            }
            for (const CompingFeel::KeysHit& hit : hits) {
                play(i, hit, place);
            }
            // Set after the bar is played, because the flag concerns the bar that follows.
            afterLeadIn = leadIn;
        }
        return std::move(events_);
    }

private:
    std::vector<CompingFeel::KeysHit> keysHits(std::size_t i, const std::optional<SectionPlace>& place)
    {
        const auto& style = context_.style;
        const ArrangedBar& bar = context_.bars[i];
        const auto patterns = style.compPatterns(bar.meter);
        const SongAnalysis::Bar* analysed = context_.analysis.bar(static_cast<std::int64_t>(i));
        std::vector<CompHit> hits = keysBarCells(style, bar.meter, context_.stylePhraseBars[i],
                                                 context_.stylePhraseEnds[i], patterns);
        // In a bar with a section place, the style's cells are reshaped by the section's role, the
        // bar's position and whether it leads on.
        if (place) {
            hits = CompingPatterns::sectionCompHits(hits, style, place->role, place->bar, place->leadsOn);
        }
        // Must be cleared for each bar: play reads it, and only the jazz idiom sets it again.
        pushed_ = false;
        const bool stop = isStopBar(context_, i);
        // Idioms replace the hits only outside placed sections or in a chorus bar that does not
        // lead on; other placed bars keep the hits shaped for their section.
        const bool ownStyle = !place || (place->role == SectionRole::chorus && !place->leadsOn);
        if (bar.meter == Meter::fourFour && !stop && ownStyle && analysed != nullptr) {
            replaceWithIdiom(i, *analysed, hits);
        }
        std::vector<CompingFeel::KeysHit> keys;
        if (keysCompFeel(style) && !stop && (!place || place->role == SectionRole::chorus)) {
            keys =
                CompingFeel::keysHits(hits, accents_.accents(i), context_.swing, keysResolve(style), random_);
        } else {
            // Without the comping feel, hits are wrapped as full chords with no suspension to
            // resolve.
            for (const CompHit& hit : hits) {
                keys.push_back({hit, false, std::nullopt});
            }
        }
        return keys;
    }

    // Replaces the hits for jazz, samba, cha-cha and bossa, and leaves them alone for other
    // styles. The choice made is stored in a member and handed back for the next bar, so skipped
    // bars do not disturb it.
    void replaceWithIdiom(std::size_t i, const SongAnalysis::Bar& analysed, std::vector<CompHit>& hits)
    {
        const auto& style = context_.style;
        const auto index = static_cast<std::int64_t>(i);
        if (style.kind == StyleKind::jazz) {
            // The last bar looks ahead to the song's top, as the song loops.
            const std::size_t following = i + 1 < context_.bars.size() ? i + 1 : 0;
            // If the following bar has no analysis, the current bar's stands in for it.
            const SongAnalysis::Bar* next = context_.analysis.bar(static_cast<std::int64_t>(following));
            const auto bar = CompingPatterns::jazzCompBar(context_.bars[i], context_.bars[following],
                                                          analysed, next != nullptr ? *next : analysed, index,
                                                          jazzPattern_, style.brushes);
            hits = bar.hits;
            pushed_ = bar.pushed;
            jazzPattern_ = bar.pattern;
        } else if (style.kind == StyleKind::samba) {
            const auto samba = SambaPatterns::compingForBar(index, &analysed, sambaPattern_, !sambaPlayed_);
            hits = samba.hits;
            sambaPattern_ = samba.index;
            // A negative index does not count as played, so the next bar is still announced as the
            // first.
            sambaPlayed_ = sambaPlayed_ || samba.index >= 0;
        } else if (style.kind == StyleKind::chaCha) {
            hits = CompingPatterns::chaChaKeysBar(index, analysed);
        } else if (style.kind == StyleKind::bossa) {
            // True when the next bar opens on a different chord symbol from the one this bar
            // closes on. It is false for the last bar and when either bar has no chords.
            const bool changes =
                i + 1 < context_.bars.size() && !context_.bars[i + 1].chords.empty()
                && !context_.bars[i].chords.empty()
                && context_.bars[i + 1].chords.front().symbol != context_.bars[i].chords.back().symbol;
            const auto bossa =
                CompingIdioms::bossaKeysBar(index, analysed, bossaPattern_, !bossaPlayed_, changes);
            hits = bossa.hits;
            bossaPattern_ = bossa.pick;
            bossaPlayed_ = true;
        }
    }

    void playLeadIn(std::size_t i)
    {
        const ArrangedBar& bar = context_.bars[i];
        const std::int64_t tpp = context_.ticksPerPulse(i);
        for (const auto& entry : CompingPatterns::leadInHits()) {
            const std::int64_t tick = tickOfBeat(bar.start, tpp, entry.beat, context_.swing);
            // An entry marked next takes the chord found at the bar's end, so it sounds the coming
            // bar's harmony ahead of time.
            const ChordSegment* segment = segmentAt(context_, entry.next ? context_.barEnd(i) : tick);
            if (segment == nullptr || !segment->tones) {
                continue;
            }
            auto notes = fourVoices(*segment->tones, lastVoicing_);
            // Stored before the octave changes below, so the next chord is led from the plain four
            // voices.
            lastVoicing_ = notes;
            // An entry for the coming chord gets a top octave and no style shift; the others are
            // moved by the style's keys octave.
            notes = entry.next ? CompingPatterns::addTopOctave(std::move(notes))
                               : shiftedByKeysOctave(std::move(notes), context_.style.keysOctave);
            const std::uint8_t velocity = clampedVelocity(entry.velocity * (1 + 0.06 * random_.next()) * 127);
            const auto length = std::llround(entry.length * static_cast<double>(tpp));
            events_.push_back(performed(humanizer_, random_, bar, std::move(notes), velocity, tick, length,
                                        segment->tones->symbol));
        }
    }

    void play(std::size_t i, const CompingFeel::KeysHit& keysHit, const std::optional<SectionPlace>& place)
    {
        const auto& style = context_.style;
        const ArrangedBar& bar = context_.bars[i];
        const CompHit& hit = keysHit.hit;
        const std::int64_t tpp = context_.ticksPerPulse(i);
        const std::int64_t next = context_.barEnd(i);
        const std::int64_t tick = tickOfBeat(bar.start, tpp, hit.beat, context_.swing);
        const auto index = segmentIndex(tick, context_.segments);
        // A hit that falls past the bar, or where no chord segment exists, makes no sound and
        // leaves the last voicing unchanged.
        if (tick >= next || !index) {
            return;
        }
        const ChordSegment* segment = &context_.segments[*index];
        bool anticipated = false;
        if (style.anticipates && *index + 1 < context_.segments.size()) {
            const ChordSegment& coming = context_.segments[*index + 1];
            // The coming chord is taken when it starts within 5/8 of a pulse: up to 300 ticks
            // ahead at 480 ticks per pulse.
            if (coming.start > tick && coming.start - tick <= tpp * 5 / 8) {
                segment = &coming;
            }
        }
        // In a pushed bar, hits from beat 3.5 on take the chord at the next bar line, overriding
        // the choice above. The limit is slightly under 3.5 so that a rounded beat value still
        // qualifies.
        if (hit.beat >= 3.499999999 && pushed_) {
            if (const ChordSegment* atNext = segmentAt(context_, next)) {
                segment = atNext;
                anticipated = true;
            }
        }
        if (!segment->tones) {
            return;
        }
        const ChordTones& tones = *segment->tones;
        auto voicing = fourVoices(tones, lastVoicing_);
        // Stored while all four voices are there, before the light, chorus and octave changes, so
        // those do not steer the voice leading.
        lastVoicing_ = voicing;
        // A light hit keeps only the last three notes of the voicing.
        if (keysHit.light && voicing.size() > 3) {
            voicing.erase(voicing.begin(), voicing.end() - 3);
        }
        // A chord may ring at most one pulse past the bar line. At 480 ticks per pulse, a hit 240
        // ticks before the line is cut to 720.
        std::int64_t length = std::min<std::int64_t>(std::llround(hit.length * static_cast<double>(tpp)),
                                                     std::max<std::int64_t>(1, next + tpp - tick));
        // Bossa and cha-cha chords also let go a sixteenth of a pulse before the next change, 30
        // ticks at 480, and still last at least one tick.
        if (style.kind == StyleKind::bossa || style.kind == StyleKind::chaCha) {
            length = std::max<std::int64_t>(
                1, std::min(length, context_.nextChange(tick, context_.endTick) - tick - tpp / 16));
        }
        const double level = (1 + 0.08 * random_.next()) * hit.velocity * 127;
        const std::uint8_t velocity = clampedVelocity(level);
        // suspends guarantees that the third has a value, which the code below reads.
        if (keysHit.resolveAfter && !keysHit.light && suspends(tones)) {
            auto suspended = voicing;
            const int thirdClass = tones.pitchClass(*tones.third);
            suspended = movedPitchClass(std::move(suspended), thirdClass, tones.pitchClass(5));
            // If the voicing holds no third, swapping it for the fourth changes nothing, and the
            // hit goes on as an ordinary chord.
            if (suspended != voicing) {
                const auto held = std::llround(*keysHit.resolveAfter * static_cast<double>(tpp));
                events_.push_back(performed(humanizer_, random_, bar, std::move(suspended), velocity, tick,
                                            std::max<std::int64_t>(1, held), tones.symbol));
                // The resolution starts when the suspension ends, at 80 percent of its velocity,
                // and takes the rest of the length. With a length of 960 and 480 held, both chords
                // last 480 ticks.
                const std::uint8_t softer = clampedVelocity(velocity * 0.8);
                events_.push_back(performed(humanizer_, random_, bar, voicing, softer, tick + held,
                                            std::max<std::int64_t>(1, length - held), tones.symbol));
                return;
            }
        }
        const bool chorus = place && place->role == SectionRole::chorus;
        // In a chorus, only full chords on the first beat, strong hits and pushed chords gain a
        // top octave; weaker hits keep the plain voicing.
        if (chorus && !keysHit.light && (hit.beat == 0 || hit.velocity >= 0.66 || anticipated)) {
            voicing = CompingPatterns::addTopOctave(std::move(voicing));
        }
        ChordEvent event =
            performed(humanizer_, random_, bar, shiftedByKeysOctave(std::move(voicing), style.keysOctave),
                      velocity, tick, length, tones.symbol);
        const bool bridge = place && place->role == SectionRole::bridge && !style.isSteadyGroove();
        // Bridges outside steady grooves, and jazz with brushes, spread the chord five times
        // wider: an offset of 4 ticks becomes 20. The event's tick and velocities stay as they
        // were.
        if (bridge || (style.kind == StyleKind::jazz && style.brushes)) {
            for (std::int64_t& offset : event.offsets) {
                offset *= 5;
            }
        }
        events_.push_back(std::move(event));
    }

    static bool suspends(const ChordTones& tones)
    {
        // An empty optional equals no number, so a chord without a third or fifth fails here.
        // Diminished and augmented fifths fail too.
        return (tones.third == 3 || tones.third == 4) && tones.fifth == 7;
    }

    // The references must outlive this object. lastVoicing_ belongs to the caller, who sees the
    // final voicing after write returns.
    const ArrangerContext& context_;
    AccentGrid& accents_;
    ChordHumanizer& humanizer_;
    CompingRandom& random_;
    std::optional<std::vector<int>>& lastVoicing_;
    std::vector<ChordEvent> events_;
    // Idiom memory from here on: the last pattern chosen for each style and whether one has been
    // played. An empty value or -1 stands for no choice yet.
    std::optional<int> jazzPattern_;
    int bossaPattern_ = -1;
    bool bossaPlayed_ = false;
    int sambaPattern_ = -1;
    bool sambaPlayed_ = false;
    bool pushed_ = false;
};

// The bars whose sections name a keys school, each school composed over the whole song once.
std::vector<ChordEvent> schoolRuns(const ArrangerContext& context, ChordHumanizer& humanizer,
                                   CompingRandom& random)
{
    std::vector<ChordEvent> events;
    const KeysPlay play = context.options.keysPlay;
    const std::optional<std::string>& songSchool = context.options.sound.keysSchool;
    for (const std::string& id : explicitKeysSchools(context.played, context.style, play, songSchool)) {
        // Tells whether a bar is played by the school with this id. Both tests are needed: the bar
        // must have a school at all, and its id must match. A missing bar counts as bar 0.
        const auto usesSchool = [&](std::optional<std::size_t> bar) {
            const std::size_t index = bar.value_or(0);
            return keysSchool(context.played, index, context.style, play, songSchool)
                   && schoolID(context.played, index, SectionInstrument::keys, songSchool) == id;
        };
        std::optional<KeysSchool> school;
        // Takes the school from the first bar that uses this id; if no bar does, the id is
        // skipped.
        for (std::size_t i = 0; i < context.played.size() && !school; ++i) {
            if (usesSchool(i)) {
                school = keysSchool(context.played, i, context.style, play, songSchool);
            }
        }
        if (!school) {
            continue;
        }
        KeysPartRequest request;
        request.school = *school;
        request.keysTake = context.options.sound.keysTake;
        request.bars = context.bars;
        request.playedBars = context.played;
        request.phraseEnds = context.phraseEnds;
        request.ticksPerBeat = context.division;
        request.tempo = context.tempo;
        request.swing = context.swing;
        request.endTick = context.endTick;
        // The callbacks hold references to this function's arguments, so the request must not be
        // used after the function returns.
        request.chordAt = [&context](std::int64_t tick) { return context.tonesAt(tick); };
        request.nextChordChange = [&context](std::int64_t tick) {
            return context.nextChange(tick, context.endTick);
        };
        request.songSeed = chordSeed(context.bars);
        // One entry per bar, empty ones included, so that places can be read by bar index.
        for (std::size_t i = 0; i < context.bars.size(); ++i) {
            request.places.push_back(context.placeIn44(i));
        }
        // Hits go through the same humaniser and random source as the rest of the keys, so the
        // order in which schools are composed affects the performance.
        request.performHit = [&](const std::vector<int>& notes, std::uint8_t velocity, std::int64_t tick,
                                 std::size_t bar) {
            const auto played = humanizer.chord(notes, velocity, tick, context.bars[bar], random);
            return KeysPartRequest::Performed{played.tick, played.offsets, played.velocities};
        };
        const auto part = composeKeysPart(request);
        // The school wrote the whole song; only the events of its own bars are kept, so several
        // schools can share a song without doubling each other.
        const auto kept = eventsOfBars<ChordEvent>(part, context.bars, context.division, usesSchool);
        events.insert(events.end(), kept.begin(), kept.end());
    }
    return events;
}

} // namespace

// Returns the voicing without the style's octave shift, so callers can store it for voice leading
// and shift a copy afterwards.
std::vector<int> fourVoices(const ChordTones& tones, const std::optional<std::vector<int>>& previous)
{
    return KeysVoicer::voice(KeysVoicer::pitchClasses(tones, 4), previous);
}

std::vector<ChordEvent> keysPart(const ArrangerContext& context, AccentGrid& accents,
                                 ChordHumanizer& humanizer, CompingRandom& random,
                                 std::optional<std::vector<int>>& lastVoicing)
{
    std::vector<ChordEvent> events;
    // Only the chord comping reads or updates lastVoicing; the other two ways leave it as the
    // caller passed it.
    switch (context.options.keysPlay) {
    case KeysPlay::arpeggio:
        events = brokenChords(context, humanizer, random);
        break;
    case KeysPlay::sequence:
        events = sequencedPattern(context);
        break;
    case KeysPlay::chords:
        events = ChordComping(context, accents, humanizer, random, lastVoicing).write();
        break;
    }
    // Runs after the main part, so the schools draw from the random source where the main part
    // left off.
    const auto schools = schoolRuns(context, humanizer, random);
    events.insert(events.end(), schools.begin(), schools.end());
    // The school events were appended at the end, so the part is in tick order only after this
    // sort.
    sortByTick(events);
    return events;
}

} // namespace qv
