#include "Arrangement/GuitarPhase.h"

#include "Arrangement/ArrangerTiming.h"
#include "Arrangement/EventSelection.h"
#include "Arrangement/SchoolChoice.h"

#include "QuorvalenBacking/Arrangement/CompingPhrasing.h"
#include "QuorvalenBacking/Chart/StableSeeds.h"
#include "QuorvalenBacking/Comping/CompingFeel.h"
#include "QuorvalenBacking/Core/EventOrder.h"
#include "QuorvalenBacking/Guitar/CompingIdioms.h"
#include "QuorvalenBacking/Guitar/GuitarCompingFeel.h"
#include "QuorvalenBacking/Guitar/GuitarPartComposer.h"
#include "QuorvalenBacking/Guitar/GuitarPhraseTouches.h"
#include "QuorvalenBacking/Guitar/GuitarSchool.h"
#include "QuorvalenBacking/Guitar/SambaPatterns.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qv {

bool plainStrums(const std::vector<GuitarHit>& hits)
{
    return std::all_of(hits.begin(), hits.end(), [](const GuitarHit& hit) {
        return !hit.dry && !hit.chop
               && (hit.style == GuitarVoicer::Style::full || hit.style == GuitarVoicer::Style::top);
    });
}

namespace {

using Grip = GuitarVoicer::Grip;

/// The guitar school a bar plays: its arpeggio form when the guitar plays broken chords, none
/// when the school has no arpeggio cells then.
std::optional<GuitarSchool> barGuitarSchool(const std::vector<PlayedBar>& played, std::size_t index,
                                            GuitarPlay play, const std::optional<std::string>& songSchool)
{
    auto school = GuitarSchools::school(schoolID(played, index, SectionInstrument::guitar, songSchool));
    if (school && play == GuitarPlay::arpeggio) {
        return school->arpeggiated();
    }
    return school;
}

} // namespace

std::vector<int> keysNotesAt(const std::vector<ChordEvent>& keys, std::int64_t tick)
{
    const std::int64_t heard = tick + 10;
    std::vector<int> notes;
    for (const ChordEvent& event : keys) {
        if (event.tick > heard) {
            break;
        }
        if (heard < event.tick + event.duration) {
            notes.insert(notes.end(), event.midi.begin(), event.midi.end());
        }
    }
    return notes;
}

bool namesGuitarSchool(const std::vector<PlayedBar>& played, const std::optional<std::string>& songSchool)
{
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (schoolID(played, i, SectionInstrument::guitar, songSchool)) {
            return true;
        }
    }
    return false;
}

namespace {

std::vector<std::string> guitarSchoolIds(const std::vector<PlayedBar>& played, GuitarPlay play,
                                         const std::optional<std::string>& songSchool)
{
    std::set<std::string> ids;
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (barGuitarSchool(played, i, play, songSchool)) {
            ids.insert(*schoolID(played, i, SectionInstrument::guitar, songSchool));
        }
    }
    return {ids.begin(), ids.end()};
}

std::optional<SongAnalysis::Bar> analysedBar(const ArrangerContext& context, std::size_t index)
{
    const SongAnalysis::Bar* bar = context.analysis.bar(static_cast<std::int64_t>(index));
    return bar != nullptr ? std::optional<SongAnalysis::Bar>(*bar) : std::nullopt;
}

const ChordSegment* guitarSegmentAt(const ArrangerContext& context, std::int64_t tick)
{
    const auto index = segmentIndex(tick, context.segments);
    return index ? &context.segments[*index] : nullptr;
}

std::vector<int> pitchesOf(const Grip& grip)
{
    std::vector<int> pitches;
    pitches.reserve(grip.size());
    for (const GuitarNote& note : grip) {
        pitches.push_back(GuitarVoicer::midiOf(note));
    }
    return pitches;
}

Grip highestNotes(const Grip& grip, std::size_t count)
{
    return count >= grip.size() ? grip : Grip(grip.end() - static_cast<std::ptrdiff_t>(count), grip.end());
}

/// The guitar over the bars that no school plays, then the school runs.
class GuitarWriter {
public:
    GuitarWriter(const ArrangerContext& context, AccentGrid& accents, ChordHumanizer& humanizer,
                 GuitarVoicings& voicings, const std::vector<ChordEvent>& keys, bool drive)
        : context_(context), accents_(accents), humanizer_(humanizer), voicings_(voicings), keys_(keys),
          drive_(drive), play_(context.options.guitarPlay)
    {
    }

    std::vector<GuitarStrum> write()
    {
        bluesSong_ = CompingIdioms::isBluesSong(context_.bars);
        for (std::size_t i = 0; i < context_.bars.size(); ++i) {
            if (context_.bars[i].meter == Meter::fourFour
                && barGuitarSchool(context_.played, i, play_, context_.options.sound.guitarSchool)) {
                continue;
            }
            if (play_ == GuitarPlay::arpeggio) {
                brokenChordBar(i);
            } else {
                strummedBar(i);
            }
        }
        schoolRuns();
        sortByTick(strums_);
        return std::move(strums_);
    }

private:
    bool isStop(std::size_t i) const { return context_.played[i].hit == BarHit::stop; }

    void brokenChordBar(std::size_t i)
    {
        const ArrangedBar& bar = context_.bars[i];
        const Meter& meter = bar.meter;
        const std::int64_t tpp = context_.ticksPerPulse(i);
        const auto place = context_.placeIn44(i);
        int steps = 2;
        if (place && place->role == SectionRole::verse) {
            steps = 1;
        } else if (meter.denominator == 8 && meter.numerator % 3 == 0 && meter.pulseDivisor == 1) {
            steps = 3;
        }
        const std::int64_t end = context_.barEnd(i);
        const double stepTicks = static_cast<double>(tpp) / steps;
        for (std::int64_t step = 0; step < meter.pulses * steps; ++step) {
            const double position =
                static_cast<double>(step / steps) + static_cast<double>(step % steps) / steps;
            const std::int64_t tick = tickOfBeat(bar.start, tpp, position, context_.swing);
            const ChordSegment* segment = tick < end ? guitarSegmentAt(context_, tick) : nullptr;
            if (segment == nullptr || !segment->tones) {
                continue;
            }
            if (segment != arpeggioSegment_) {
                arpeggioSegment_ = segment;
                arpeggioPattern_.clear();
                if (auto grip = voicings_.grip(*segment->tones, GuitarVoicer::Style::full, previous_)) {
                    previous_ = grip;
                    arpeggioPattern_ = *grip;
                    for (std::size_t k = grip->size() >= 3 ? grip->size() - 1 : 0; k-- > 1;) {
                        arpeggioPattern_.push_back((*grip)[k]);
                    }
                }
            }
            if (arpeggioPattern_.empty()) {
                continue;
            }
            const auto length = static_cast<std::int64_t>(arpeggioPattern_.size());
            const std::int64_t s = std::llround(static_cast<double>(tick - segment->start) / stepTicks);
            const GuitarNote note =
                arpeggioPattern_[static_cast<std::size_t>(((s % length) + length) % length)];
            const double level = step % steps == 0 ? 0.62 : 0.52;
            const std::uint8_t velocity = clampedVelocity((1 + 0.08 * random_.next()) * level * 127);
            const auto played = humanizer_.chord({GuitarVoicer::midiOf(note)}, velocity, tick, bar, random_);
            GuitarStrum strum;
            strum.tick = played.tick;
            strum.duration = 2 * tpp;
            strum.notes = {note};
            strum.velocity = velocity;
            strum.symbol = segment->tones->symbol;
            strums_.push_back(std::move(strum));
        }
    }

    /// The style's hits for the bar, adapted to its section and reworked by the style's idioms.
    std::vector<GuitarHit> barHits(std::size_t i, const std::optional<SectionPlace>& place, bool& replaced,
                                   bool& reshaped)
    {
        const BackingStyle& style = context_.style;
        const ArrangedBar& bar = context_.bars[i];
        const auto analysed = analysedBar(context_, i);
        const std::int64_t phraseBar = context_.stylePhraseBars[i];
        const bool phraseEnd = context_.stylePhraseEnds[i];
        auto hits = guitarBarHits(style, bar.meter, play_, phraseBar, phraseEnd);
        if (place) {
            std::vector<double> onsets;
            for (const ChartChord& chord : bar.chords) {
                onsets.push_back(static_cast<double>(chord.beat));
            }
            hits = GuitarHit::forSection(hits, style, play_, place->role, place->bar, place->leadsOn,
                                         static_cast<double>(bar.meter.pulses), onsets);
        }
        const bool stop = isStop(i);
        const bool ownBar = !place || place->role == SectionRole::chorus;
        const bool leadsOn = place && place->leadsOn;
        const bool open = play_ == GuitarPlay::open;
        if (bar.meter == Meter::fourFour && open && !stop && ownBar && !leadsOn) {
            if (style.kind == StyleKind::bossa) {
                hits = CompingIdioms::bossaGuitarBar(static_cast<std::int64_t>(i), analysed, changesAfter(i));
                replaced = true;
            } else if (style.kind == StyleKind::samba) {
                hits =
                    SambaPatterns::guitarHits(static_cast<std::int64_t>(i), analysed ? &*analysed : nullptr);
                replaced = true;
            } else if (style.kind == StyleKind::chaCha) {
                hits = CompingIdioms::chaChaGuitarBar(static_cast<std::int64_t>(i), analysed);
                replaced = true;
            } else if ((style.kind == StyleKind::disco || style.kind == StyleKind::funk) && !phraseEnd) {
                if (auto scratch =
                        GuitarHit::styleScratchBar(style.kind, static_cast<std::int64_t>(i), analysed)) {
                    hits = std::move(*scratch);
                    replaced = true;
                }
            }
        }
        if (style.key() == StyleKind::blues) {
            bluesBar(i, ownBar, phraseBar, hits);
        }
        if (open && ownBar && !phraseEnd && !replaced && hits.size() >= 2 && plainStrums(hits)) {
            vary(bar, hits);
        }
        if (guitarCompFeel(style) && !replaced && !stop && ownBar && plainStrums(hits)) {
            hits = CompingFeel::guitarHits(hits, accents_.accents(i), context_.swing, random_);
            reshaped = true;
        }
        // The phrase touches close the analysed phrases inside a section; where the
        // arrangement's own phrase ends (a section's last bar, each eighth bar of a long one)
        // the drums fill and the style's closing figure is left as it is.
        const bool sectionPhraseEnd = i < context_.phraseEnds.size() && context_.phraseEnds[i];
        if (bar.meter == Meter::fourFour && open && ownBar && !sectionPhraseEnd && !replaced && !stop
            && !leadsOn && style.key() != StyleKind::jazz && plainStrums(hits)) {
            hits = GuitarVoicer::phraseTouches(std::move(hits), static_cast<std::int64_t>(i), analysed,
                                               chordChanges(bar), 4, barChord(bar));
        }
        return hits;
    }

    /// The beats at which the bar's chords begin: 0 first.
    static std::vector<double> chordChanges(const ArrangedBar& bar)
    {
        std::vector<double> changes{0.0};
        for (const ChartChord& chord : bar.chords) {
            if (chord.beat > 0) {
                changes.push_back(static_cast<double>(chord.beat));
            }
        }
        return changes;
    }

    /// The chord sounding at the bar's start.
    std::optional<ChordTones> barChord(const ArrangedBar& bar) const
    {
        const ChordSegment* segment = guitarSegmentAt(context_, bar.start);
        return segment != nullptr ? segment->tones : std::nullopt;
    }

    bool changesAfter(std::size_t i) const
    {
        const auto& bars = context_.bars;
        return i + 1 < bars.size() && !bars[i + 1].chords.empty() && !bars[i].chords.empty()
               && bars[i + 1].chords.front().symbol != bars[i].chords.back().symbol;
    }

    /// A bar with a ringing power chord keeps its hits in a plain blues; elsewhere it shuffles
    /// where the style plays its own bars, and strikes beats 1 and 3 in the other sections.
    void bluesBar(std::size_t i, bool ownBar, std::int64_t phraseBar, std::vector<GuitarHit>& hits) const
    {
        const bool power = std::any_of(hits.begin(), hits.end(), [](const GuitarHit& hit) {
            return hit.style == GuitarVoicer::Style::power && hit.kind == GuitarInstrument::Kind::tenue;
        });
        if (!power || (bluesSong_ && CompingIdioms::isBluesBar(context_.bars[i]))) {
            return;
        }
        if (ownBar) {
            const auto& shuffles = CompingIdioms::bluesShuffleBars();
            hits = shuffles[static_cast<std::size_t>(((phraseBar % 2) + 2) % 2)];
            return;
        }
        GuitarHit hit;
        hit.length = 0.45;
        hit.velocity = 0.52;
        hit.style = GuitarVoicer::Style::top;
        hit.beat = 1;
        GuitarHit third = hit;
        third.beat = 3;
        hits = {hit, third};
    }

    /// Now and then an up-stroke in the widest gap, or the last stroke left out.
    void vary(const ArrangedBar& bar, std::vector<GuitarHit>& hits)
    {
        const double d = random_.draw();
        if (d < 0.25) {
            std::vector<double> beats;
            for (const GuitarHit& hit : hits) {
                beats.push_back(hit.beat);
            }
            std::sort(beats.begin(), beats.end());
            beats.push_back(static_cast<double>(bar.meter.pulses));
            double widest = 0;
            double from = 0;
            for (std::size_t k = 0; k + 1 < beats.size(); ++k) {
                if (beats[k + 1] - beats[k] > widest) {
                    widest = beats[k + 1] - beats[k];
                    from = beats[k];
                }
            }
            if (widest >= 1) {
                GuitarHit up;
                up.beat = from + widest / 2;
                up.length = std::min(widest / 2, 0.3);
                up.velocity = 0.6 * hits.front().velocity;
                up.direction = GuitarHit::Direction::up;
                up.kind = hits.front().kind;
                up.style = GuitarVoicer::Style::top;
                hits.push_back(up);
            }
        } else if (d > 0.88) {
            std::size_t last = 0;
            for (std::size_t k = 1; k < hits.size(); ++k) {
                if (hits[k].beat >= hits[last].beat) {
                    last = k;
                }
            }
            hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(last));
        }
    }

    void strummedBar(std::size_t i)
    {
        const auto place = context_.placeIn44(i);
        bool replaced = false;
        bool reshaped = false;
        const auto hits = barHits(i, place, replaced, reshaped);
        for (std::size_t k = 0; k < hits.size(); ++k) {
            strike(i, hits, k, place, reshaped);
        }
    }

    /// The chord a hit sounds: the segment at its tick, the next one when it starts within 5/8
    /// of a pulse and the style anticipates, the next bar's when a bar leading on pushes it.
    const ChordSegment* strikeSegment(std::size_t i, std::int64_t tick, double beat,
                                      const std::optional<SectionPlace>& place) const
    {
        const auto index = segmentIndex(tick, context_.segments);
        if (!index) {
            return nullptr;
        }
        const ChordSegment* segment = &context_.segments[*index];
        const std::int64_t tpp = context_.ticksPerPulse(i);
        if (context_.style.anticipates && *index + 1 < context_.segments.size()) {
            const ChordSegment& coming = context_.segments[*index + 1];
            if (coming.start > tick && coming.start - tick <= tpp * 5 / 8) {
                segment = &coming;
            }
        }
        if (place && place->leadsOn && beat >= 3.5) {
            if (const ChordSegment* next = guitarSegmentAt(context_, context_.barEnd(i))) {
                segment = next;
            }
        }
        return segment;
    }

    std::optional<Grip> shaped(const GuitarHit& hit, const ChordTones& tones, GuitarVoicer::Style voicerStyle,
                               bool reshaped)
    {
        const BackingStyle& style = context_.style;
        auto grip = voicings_.grip(tones, voicerStyle, previous_);
        if (!grip) {
            return std::nullopt;
        }
        previous_ = grip;
        const bool tenue = hit.kind == GuitarInstrument::Kind::tenue;
        if (hit.suspended) {
            grip = GuitarVoicer::suspend(*grip, tones);
        }
        if (style.guitarLowMid && voicerStyle == GuitarVoicer::Style::full && tenue
            && play_ == GuitarPlay::open && grip->size() >= 4) {
            grip = highestNotes(*grip, 3);
        } else if (reshaped && tenue && grip->size() >= 4) {
            if (hit.velocity < 0.5) {
                grip = highestNotes(*grip, 3);
            } else if (hit.direction == GuitarHit::Direction::up) {
                grip = highestNotes(*grip, 4);
            }
        }
        if (voicerStyle == GuitarVoicer::Style::power) {
            const bool etouffee = hit.kind == GuitarInstrument::Kind::etouffee;
            if ((style.key() == StyleKind::metal) == etouffee && grip->size() > 2) {
                grip->resize(2);
            }
            if (grip->size() == 2) {
                int raise = 0;
                if (hit.seventh && tones.seventh == 10) {
                    raise = 3;
                } else if (hit.sixth || hit.seventh) {
                    raise = 2;
                }
                if (raise > 0 && (*grip)[1].fret + raise <= 12) {
                    (*grip)[1].fret += raise;
                }
            }
        }
        return grip;
    }

    void strike(std::size_t i, const std::vector<GuitarHit>& hits, std::size_t k,
                const std::optional<SectionPlace>& place, bool reshaped)
    {
        const BackingStyle& style = context_.style;
        const GuitarHit& hit = hits[k];
        const ArrangedBar& bar = context_.bars[i];
        const std::int64_t tpp = context_.ticksPerPulse(i);
        const std::int64_t tick = tickOfBeat(bar.start, tpp, hit.beat, context_.swing);
        if (tick >= context_.barEnd(i)) {
            return;
        }
        const ChordSegment* segment = strikeSegment(i, tick, hit.beat, place);
        if (segment == nullptr || !segment->tones) {
            return;
        }
        ChordTones tones = *segment->tones;
        GuitarVoicer::Style voicerStyle = hit.style;
        if (drive_ && voicerStyle == GuitarVoicer::Style::full) {
            voicerStyle = GuitarVoicer::Style::power;
        }
        if (style.key() == StyleKind::blues && voicerStyle == GuitarVoicer::Style::power
            && hit.kind == GuitarInstrument::Kind::tenue && tones.bass != tones.root) {
            if (auto plain = ChordTones::make(CompingIdioms::chordWithoutBass(tones.symbol))) {
                tones = std::move(*plain);
            }
        }
        auto grip = shaped(hit, tones, voicerStyle, reshaped);
        if (!grip || grip->empty()) {
            return;
        }
        const double level = hit.velocity * (play_ == GuitarPlay::open ? style.guitarBody : 1.0);
        const std::uint8_t velocity = clampedVelocity((1 + 0.08 * random_.next()) * level * 127);
        const auto played = humanizer_.chord(pitchesOf(*grip), velocity, tick, bar, random_);
        double length = hit.length;
        if (drive_ && !hit.dry) {
            const double until =
                k + 1 < hits.size() ? hits[k + 1].beat : static_cast<double>(bar.meter.pulses);
            length = std::max(length, until - hit.beat);
        }
        GuitarStrum strum;
        strum.tick = hit.dry ? tick + std::llround(static_cast<double>(played.tick - tick) / 3) : played.tick;
        strum.duration = std::max<std::int64_t>(1, std::llround(length * static_cast<double>(tpp)));
        strum.notes = std::move(*grip);
        strum.direction = hit.direction;
        strum.velocity = velocity;
        strum.kind = hit.kind;
        strum.symbol = segment->tones->symbol;
        strum.dry = hit.dry;
        strum.chop = hit.chop;
        strums_.push_back(std::move(strum));
    }

    void schoolRuns()
    {
        const auto& played = context_.played;
        const std::optional<std::string>& songSchool = context_.options.sound.guitarSchool;
        for (const std::string& id : guitarSchoolIds(played, play_, songSchool)) {
            const auto usesSchool = [&](std::optional<std::size_t> bar) {
                const std::size_t index = bar.value_or(0);
                return barGuitarSchool(played, index, play_, songSchool)
                       && schoolID(played, index, SectionInstrument::guitar, songSchool) == id;
            };
            std::optional<GuitarSchool> school;
            for (std::size_t i = 0; i < played.size() && !school; ++i) {
                if (usesSchool(i)) {
                    school = barGuitarSchool(played, i, play_, songSchool);
                }
            }
            if (!school) {
                continue;
            }
            GuitarPartRequest request;
            request.school = *school;
            request.take = context_.options.sound.guitarTake;
            request.bars = context_.bars;
            request.playedBars = played;
            request.phraseEnds = context_.phraseEnds;
            request.division = context_.division;
            request.tempo = context_.tempo;
            request.swing = context_.swing;
            request.endTick = context_.endTick;
            request.chordAt = [this](std::int64_t tick) { return context_.tonesAt(tick); };
            request.keysNotesAt = [this](std::int64_t tick) { return keysNotesAt(keys_, tick); };
            request.scales = context_.options.guitarScales;
            // A palm-muted song keeps its muting only in a style that offers it in 4/4.
            const bool muted =
                play_ == GuitarPlay::palmMute && allowsPalmMute(context_.style, Meter::fourFour);
            request.play = muted ? GuitarPlay::palmMute : GuitarPlay::open;
            request.songHash = chordSeed(context_.bars);
            for (std::size_t i = 0; i < context_.bars.size(); ++i) {
                request.places.push_back(context_.placeIn44(i));
            }
            request.guitarTick = [this](std::int64_t gridTick, std::size_t bar) {
                return humanizer_.strumTick(gridTick, context_.bars[bar], random_);
            };
            // The school's last resort grips sit near where the guitar's own chords left the hand.
            request.cachedGrip = [this](const ChordTones& tones, GuitarVoicer::Style style) {
                return voicings_.grip(tones, style, previous_);
            };
            const auto part = composeGuitarPart(request);
            const auto kept = eventsOfBars<GuitarStrum>(part, context_.bars, context_.division, usesSchool);
            strums_.insert(strums_.end(), kept.begin(), kept.end());
        }
    }

    const ArrangerContext& context_;
    AccentGrid& accents_;
    ChordHumanizer& humanizer_;
    GuitarVoicings& voicings_;
    const std::vector<ChordEvent>& keys_;
    bool drive_;
    GuitarPlay play_;
    CompingRandom random_{guitarRandomSeed};
    std::vector<GuitarStrum> strums_;
    std::optional<Grip> previous_;
    const ChordSegment* arpeggioSegment_ = nullptr;
    Grip arpeggioPattern_;
    bool bluesSong_ = false;
};

} // namespace

std::vector<GuitarStrum> guitarPart(const ArrangerContext& context, AccentGrid& accents,
                                    ChordHumanizer& humanizer, GuitarVoicings& voicings,
                                    const std::vector<ChordEvent>& keys, bool drive)
{
    return GuitarWriter(context, accents, humanizer, voicings, keys, drive).write();
}

} // namespace qv
