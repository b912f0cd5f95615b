/*
 * Turns the composed events of one bar into playable notes with timing, length, velocity and
 * ornaments. make() fixes the school, tempo, formation and seed; perform() then handles each event
 * in the same order: place it, find its chord, set its duration, choose ornaments, voice it, and
 * write one note per voice. The dice restart from seed and bar index on each call, so a bar's
 * random choices don't depend on bars played before it. Only near, the register of the last pad,
 * carries over from call to call.
 */
#include "QuorvalenBacking/Brass/BrassPerformer.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassVoicing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qv {
namespace {

using Accent = BrassStroke::Accent;
using Texture = BrassEvent::Texture;
using Instrument = BrassNote::Instrument;

// These textures may be held until the next note when the intent is singing, and are played
// lighter off the beat.
bool isLegatoTexture(Texture texture)
{
    return texture == Texture::line || texture == Texture::harmonized || texture == Texture::trumpets
           || texture == Texture::trombones;
}

double accentFactor(Accent accent)
{
    switch (accent) {
    case Accent::accent:
        return 0.95;
    case Accent::normal:
        return 0.78;
    case Accent::ghost:
        return 0.5;
    case Accent::held:
        return 0.84;
    case Accent::swell:
        return 0.66;
    }
    return 1;
}

double roleFactor(SectionRole role)
{
    switch (role) {
    case SectionRole::chorus:
        return 1.04;
    case SectionRole::verse:
        return 0.9;
    case SectionRole::bridge:
        break;
    }
    return 1.0;
}

// Seconds added to the school's own push: positive values play behind the beat, negative ones
// ahead of it.
double intentPush(BrassIntent intent)
{
    switch (intent) {
    case BrassIntent::calm:
        return 0.008;
    case BrassIntent::singing:
        return 0.005;
    case BrassIntent::building:
        return -0.002;
    case BrassIntent::shout:
        return -0.003;
    case BrassIntent::groove:
        break;
    }
    return 0;
}

// Stretches or tightens the notes that are neither held, pads nor singing lines.
double shortFactor(BrassIntent intent)
{
    switch (intent) {
    case BrassIntent::calm:
        return 1.35;
    case BrassIntent::shout:
        return 0.9;
    case BrassIntent::singing:
        return 1.6;
    case BrassIntent::groove:
    case BrassIntent::building:
        break;
    }
    return 1.0;
}

/// Lines off the beat sound a little lighter than on it.
double offbeatFactor(const BrassEvent& event)
{
    if (!isLegatoTexture(event.texture) || event.accent == Accent::accent) {
        return 1.0;
    }
    // The margin on both sides of the beat absorbs rounding, so 1.995 counts as on the beat. Half
    // beats get 0.93 and finer positions such as 1.25 get 0.84.
    const double r = event.beat - std::floor(event.beat);
    if (r < 0.01 || r > 0.99) {
        return 1.0;
    }
    return std::abs(r - 0.5) < 0.01 ? 0.93 : 0.84;
}

/// What the performer decided about one event beyond its voices.
struct PlayedEvent {
    // In ticks, whereas fall and scoop below are in seconds and empty when the ornament is absent.
    std::int64_t duration = 0;
    std::optional<double> fall{};
    std::optional<double> scoop{};
    bool doit = false;
    bool shake = false;
    bool rip = false;
    bool vibrato = false;
    bool fp = false;
    bool swell = false;
    bool sustained = false;
};

} // namespace

BrassPerformer BrassPerformer::make(const BrassSchool& school, std::int64_t division, double tempo,
                                    double ornaments, std::int64_t take, BrassFormation formation)
{
    BrassPerformer performer;
    performer.school = school;
    performer.division = division;
    performer.tempo = tempo;
    performer.ornaments = ornaments;
    // The same school and take always give the same seed, and so the same performance; another
    // take varies it.
    performer.seed = BrassDice::seed({school.id, "jeu", std::to_string(take)});
    performer.dice = BrassDice(performer.seed);
    // The first pad is voiced around this pitch, as no earlier pad exists to follow.
    performer.near = 66;
    performer.formation = formation;
    return performer;
}

std::vector<BrassNote> BrassPerformer::perform(std::span<const BrassEvent> events,
                                               const BrassBarContext& context)
{
    const std::int64_t p = context.ticksPerPulse;
    const auto pulses = static_cast<double>(p);
    // The + 1 lets bar 0 alter the seed too. Unsigned multiplication wraps harmlessly.
    dice = BrassDice(seed + static_cast<std::uint64_t>(context.barIndex + 1) * 0xbf58476d1ce4e5b9ULL);

    const double secondsPerTick = 60.0 / (static_cast<double>(division) * tempo);
    const double pulseSeconds = secondsPerTick * pulses;
    const auto ticks = [secondsPerTick](double seconds) {
        return static_cast<std::int64_t>(seconds / secondsPerTick);
    };
    // A lone trumpet ornaments a third more often. At ornaments 0 the scale is still 0.5, so the
    // school's ornaments become rarer but do not vanish.
    const double ornamentScale =
        (2.5 * ornaments + 0.5) * (formation == BrassFormation::trumpet ? 1.33 : 1.0);
    // Ornament lengths follow the tempo up to a ceiling in seconds. With a pulse of 0.5 s and
    // ornaments 0.5, a fall lasts 0.25 * 1.5 = 0.375 s.
    const double fallLength = std::min(0.5 * pulseSeconds, 0.3) * (ornaments + 1);
    const double scoopLength = std::min(0.18 * pulseSeconds, 0.06) * (ornaments + 1);
    const double doitLength = std::min(0.3 * pulseSeconds, 0.14);
    const std::int64_t minDuration = ticks(0.16);
    const std::int64_t phraseEndGap = ticks(0.05);
    const std::int64_t legatoGap = ticks(0.02);
    const auto longestPhraseEnd = static_cast<std::int64_t>(1.5 * pulses);
    const std::int64_t quarterPulse = p / 4;
    // Grows by 0.025 per bar of the group, from 0.93 to 1.005 at position 3, where falls also
    // become twice as likely.
    const double barLevel = 0.93 + 0.025 * static_cast<double>(context.groupPosition);
    const double fallFactor = context.groupPosition == 3 ? 2 : 1;
    const std::int64_t barStart = context.bar.start;

    std::vector<BrassNote> notes;
    for (std::size_t e = 0; e < events.size(); ++e) {
        const BrassEvent& event = events[e];
        const std::int64_t t = context.placement(barStart, p, event.beat);
        if (t >= context.barEnd) {
            continue;
        }
        // An event placed ahead of the bar line still takes its chord from this bar. Events
        // without a chord are skipped before any dice are drawn.
        const std::optional<std::size_t> segmentIndex = context.segmentAt(std::max(t, barStart) + 1);
        if (!segmentIndex || *segmentIndex >= context.segments.size()
            || !context.segments[*segmentIndex].tones) {
            continue;
        }
        const ChordTones& chord = *context.segments[*segmentIndex].tones;
        // The limit for legato lengths and falls: the next event's placed onset, or the end of the
        // bar after the last event.
        const std::int64_t next =
            e + 1 < events.size() ? context.placement(barStart, p, events[e + 1].beat) : context.barEnd;

        PlayedEvent played;
        // Sustained material keeps its written length less 4 percent, without looking at the next
        // event.
        if (event.accent == Accent::held || event.accent == Accent::swell || event.texture == Texture::pad) {
            played.duration = static_cast<std::int64_t>(event.length * pulses * 0.96);
        } else if (event.intent == BrassIntent::singing && isLegatoTexture(event.texture)) {
            // Singing lines reach to just before the next note. A phrase end leaves a wider gap to
            // breathe and lasts 1.5 pulses at most. The 0.16 s minimum wins over both, even if the
            // next note comes sooner.
            played.duration = event.phraseEnd
                                  ? std::max(minDuration, std::min(next - t - phraseEndGap, longestPhraseEnd))
                                  : std::max(minDuration, next - t - legatoGap);
        } else {
            const double a = event.accent == Accent::accent ? 1.25 : 1.0;
            const double f = shortFactor(event.intent);
            // The shorter of the school's short length and the written length counts. An accented
            // calm note with shortLength 0.3 and length 0.5 gets min(0.506, 0.675) = 0.506 pulses.
            played.duration = std::max(
                minDuration,
                static_cast<std::int64_t>(std::min(a * school.shortLength * f, event.length * f) * pulses));
        }
        // Measured before a fall may shorten the note. Later tests on d use this original length,
        // while those on played.duration use the shortened one.
        const double d = static_cast<double>(played.duration) / pulses;

        bool falls = false;
        // A requested fall needs no draw, but a school without falls ignores it and the phrase end
        // is judged as usual.
        if (d >= 0.45 && event.fallHere && school.falls > 0) {
            falls = true;
        } else if (event.phraseEnd) {
            if (d >= 0.45) {
                const double mood = event.intent == BrassIntent::calm    ? 0.6
                                    : event.intent == BrassIntent::shout ? 1.5
                                                                         : 1.0;
                falls = dice.chance(school.falls * ornamentScale * mood * fallFactor);
            } else if (event.accent == Accent::accent) {
                // Short accented endings have no time to fall, so they may get a doit instead.
                played.doit = dice.chance(school.doits * ornamentScale);
            }
        }
        if (falls) {
            // The note and its fall must both finish before the next onset. With 480 ticks to the
            // next note and a fall of 240, a duration of 460 is cut to 240; if a quarter pulse or
            // less would remain, the fall is dropped.
            if (next < t + played.duration + ticks(fallLength)) {
                const std::int64_t available = next - t - ticks(fallLength);
                falls = available > quarterPulse;
                if (falls) {
                    played.duration = available;
                }
            }
            if (falls) {
                played.fall = fallLength;
            }
        }
        // True when a scoop was eligible, not when one was won; the rip below uses it in that
        // sense.
        const bool scoopDrawn = event.phraseStart && d >= 0.45;
        if (scoopDrawn) {
            const double mood =
                event.intent == BrassIntent::calm || event.intent == BrassIntent::singing ? 1.3 : 1.0;
            if (dice.chance(school.scoops * ornamentScale * mood)) {
                played.scoop = scoopLength;
            }
        }
        // Only leads of 72 and above that last at least 1.5 pulses can shake.
        if (static_cast<double>(played.duration) >= 1.5 * pulses && event.lead && *event.lead >= 72) {
            played.shake = dice.chance(school.shakes * ornamentScale);
        }
        // A scoop and a rip both shape the attack, so a note gets at most one of them. Outside
        // shout the chance is 0.
        if (!played.scoop && (scoopDrawn || event.accent == Accent::accent)) {
            played.rip = dice.chance((event.intent == BrassIntent::shout ? 0.45 : 0.0) * ornamentScale);
        }
        const auto duration = static_cast<double>(played.duration);
        played.vibrato = (event.intent == BrassIntent::calm && duration >= 1.5 * pulses)
                         || (event.intent == BrassIntent::singing && duration >= 0.9 * pulses);
        played.fp = duration >= 0.9 * pulses && event.intent == BrassIntent::building;
        // Yields to fp, which has its own swell; a note never carries both.
        played.swell = !played.fp && (duration >= 1.5 * pulses || event.accent == Accent::swell);
        played.sustained = d >= 0.45 || played.fall || played.shake;

        const int lead = event.lead.value_or(72);
        BrassVoicing voicing;
        bool singleTrumpet = false;
        switch (event.texture) {
        case Texture::hit:
            voicing = BrassFormations::voice(formation,
                                             school.quartal ? BrassSection::quartalVoicing(lead, chord)
                                                            : BrassSection::hitVoicing(lead, chord),
                                             BrassMaterial::chord, chord);
            break;
        case Texture::harmonized:
            voicing = BrassFormations::voice(formation, BrassSection::harmonizedVoicing(lead, chord),
                                             BrassMaterial::chord, chord);
            break;
        case Texture::line:
            voicing = BrassFormations::voice(formation, BrassSection::lineVoicing(lead, chord),
                                             BrassMaterial::line, chord);
            break;
        case Texture::pad: {
            // near is read and then updated, so successive pads stay in a similar register. It
            // follows the full voicing, before the formation reduces it.
            const BrassVoicing pad = BrassSection::padVoicing(chord, near);
            near = pad.front().midi;
            voicing = BrassFormations::voice(formation, pad, BrassMaterial::pad, chord);
            break;
        }
        case Texture::trumpets:
            // Doubles the lead an octave lower if that is at least 55; below that both trumpets
            // get the same pitch.
            voicing = {{lead, Instrument::trumpet},
                       {lead - 12 >= 55 ? lead - 12 : lead, Instrument::trumpet}};
            break;
        case Texture::trombones: {
            // Brings the line below 68 by octaves, so 74 becomes 62. Chord tones are then doubled
            // an octave down where that stays at 40 or above; other notes are played in unison,
            // raised an octave when under 52.
            int v = event.lead.value_or(60);
            while (v >= 68) {
                v -= 12;
            }
            if (BrassSection::chordPitchClasses(chord).contains(brassPitchClass(v))) {
                voicing = {{v, Instrument::trombone}, {v - 12 >= 40 ? v - 12 : v, Instrument::trombone}};
            } else {
                const int both = v < 52 ? v + 12 : v;
                voicing = {{both, Instrument::trombone}, {both, Instrument::trombone}};
            }
            // Without trombones, the trumpet plays the lead at its original height.
            if (formation == BrassFormation::trumpet) {
                voicing = {{lead, Instrument::trumpet}};
                singleTrumpet = true;
            }
            break;
        }
        }
        // Smaller formations have one player for these lines, so only the first voice is kept.
        if ((event.texture == Texture::trumpets || event.texture == Texture::trombones)
            && formation != BrassFormation::section && voicing.size() > 1) {
            voicing.resize(1);
        }

        // A voice out of its player's reach moves by octaves into it, and a voice that only
        // repeats an earlier one on the same player is played once.
        voicing = BrassSection::playable(voicing);

        // Places the bass between 35 and 46: classes 0 to 10 count up from 36, and 11 goes to 35
        // rather than 47.
        std::optional<int> tuba;
        if (school.tubaHits && (formation == BrassFormation::section || formation == BrassFormation::horns)
            && event.texture == Texture::hit && event.accent == Accent::accent && !singleTrumpet) {
            const int bass = brassPitchClass(chord.bass);
            tuba = bass <= 10 ? 36 + bass : 35;
        }

        const double eventLevel =
            event.force * barLevel * accentFactor(event.accent) * roleFactor(context.role)
            * (context.loud ? 1.06 : 1.0)
            * levelFactor(event.intent, event.beat, static_cast<double>(context.bar.meter.pulses))
            * offbeatFactor(event);
        // One draw per event, at most 0.002 s either way, so the section moves together.
        const double jitter = (dice.next() - 0.5) * 0.004;
        const double push = school.push + intentPush(event.intent);
        const bool mutedIntent =
            std::ranges::find(school.mutedIntents, event.intent) != school.mutedIntents.end();

        for (std::size_t i = 0; i < voicing.size(); ++i) {
            const BrassVoice& voice = voicing[i];
            // The first voice is not spread and draws nothing here; the others enter up to
            // school.spread later.
            const double offset = (i == 0 ? 0.0 : dice.next() * school.spread) + push + jitter;
            const std::int64_t tick = std::max<std::int64_t>(t + std::llround(offset / secondsPerTick), 0);
            // Varies the level by up to 4 percent and keeps the lower voices at 90 percent of the
            // lead.
            double level = ((dice.next() - 0.5) * 0.08 + 1) * (i == 0 ? 1.0 : 0.9) * eventLevel;
            if (formation == BrassFormation::trumpet) {
                level = BrassFormations::level(formation, level);
            }
            const bool trumpet = voice.instrument == Instrument::trumpet;
            BrassNote note;
            note.tick = tick;
            // Held notes and pads have no minimum of their own, so a tiny length is raised to one
            // tick here.
            note.duration = std::max<std::int64_t>(1, played.duration);
            note.midi = voice.midi;
            note.velocity = static_cast<std::uint8_t>(std::clamp(static_cast<int>(level * 127), 1, 127));
            note.instrument = voice.instrument;
            note.sustained = played.sustained;
            note.swell = played.swell;
            note.fall = played.fall;
            note.scoop = played.scoop;
            // Doits and shakes reach trumpets only; falls, scoops and rips apply to every voice.
            note.doit = played.doit && trumpet ? std::optional(doitLength) : std::nullopt;
            note.shake = played.shake && trumpet;
            note.rip = played.rip;
            note.vibrato = played.vibrato;
            note.fp = played.fp;
            if (trumpet || voice.instrument == Instrument::horn) {
                if (mutedIntent) {
                    note.mute = school.mute;
                }
                // Comes last so that a calm solo trumpet gets the harmon whatever mute the school
                // chose.
                if (trumpet && formation == BrassFormation::trumpet && event.intent == BrassIntent::calm) {
                    note.mute = BrassMute::harmon;
                }
            }
            note.lead = i == 0 && trumpet;
            // Attached to the first voice alone, so the tuba sounds once per hit.
            note.tubaBelow = i == 0 ? tuba : std::nullopt;
            notes.push_back(note);
        }
    }
    return notes;
}

} // namespace qv
