/*
 * Turns a song laid out bar by bar into timed brass notes. VocabularyWriter walks the bars, and
 * writeBar picks strokes by section role, activity and level, then reshapes them with entry hits,
 * runs, fills, falls and ornaments. A stroke holds beats and a recipe for its pitch; ticks and
 * MIDI notes come last, once the chord under the stroke is known. Bars must be written in song
 * order, because the last block chord, the pad reference and the random state carry over from one
 * bar to the next.
 */
#include "QuorvalenBacking/Brass/BrassSectionVoices.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassPhraseMaker.h"
#include "QuorvalenBacking/Chart/StableSeeds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {
namespace {

using Instrument = BrassNote::Instrument;

/// A riff note on a step of the riff scale.
struct Lick {
    std::int64_t step = 0;
};
/// A line note on a MIDI note.
struct Lead {
    int midi = 0;
};
/// A block chord hit.
struct Chord {};
/// A held background chord.
struct Background {};

using Voices = std::variant<Lick, Lead, Chord, Background>;

// Beats and lengths count pulses from the bar's start, so a stroke can be moved or trimmed before
// it has a tick or a pitch. The voices alternative decides how its pitches are found in the last
// loop of writeBar.
struct SectionStroke {
    double beat = 0;
    double length = 0;
    double velocity = 0;
    Voices voices;
};

// A different salt for each choice keeps decisions in one bar apart, so the start of an answer and
// the length of a fill don't follow from the same number.
constexpr std::uint64_t verseAnswerSalt = 54816080947ULL;
constexpr std::uint64_t lateLineSalt = 57062903454ULL;
constexpr std::uint64_t oddFillSalt = 29703829077ULL;
constexpr std::uint64_t evenFillSalt = 32970318986ULL;
constexpr std::uint64_t fillLengthSalt = 64823038377ULL;
constexpr std::uint64_t halvedStepSalt = 49302768531ULL;

// The pulse test matters as much as the signature: a 4/4 bar counted in two pulses is refused,
// since the cut at beat 2 and the four-beat cells assume quarter pulses.
bool isFourFourBar(const Meter& meter)
{
    return meter.numerator == 4 && meter.denominator == 4 && meter.pulses == 4 && meter.pulseDivisor == 1;
}

void keepStrokes(std::vector<SectionStroke>& strokes, const std::function<bool(const SectionStroke&)>& keep)
{
    std::erase_if(strokes, [&keep](const SectionStroke& stroke) { return !keep(stroke); });
}

/// Thins a bar's strokes for a low activity: odd bars first, then even ones.
void thin(std::vector<SectionStroke>& strokes, double activity, std::int64_t sectionBar)
{
    if (activity >= 0.5) {
        return;
    }
    const bool odd = sectionBar % 2 == 1;
    if (activity >= 0.25) {
        if (odd) {
            keepStrokes(strokes, [](const SectionStroke& s) { return s.beat < 1; });
        }
        return;
    }
    if (odd) {
        strokes.clear();
        return;
    }
    // Hits added for chord changes sit at the back of the list, so the strokes must be in beat
    // order before the cut keeps the two earliest.
    std::ranges::stable_sort(strokes, {}, &SectionStroke::beat);
    if (strokes.size() > 2) {
        strokes.resize(2);
    }
}

/// Writes one song: the state that carries from bar to bar.
class VocabularyWriter {
public:
    // Tempo and division must not be zero. At tempo 120 with a division of 480, a tick lasts about
    // 0.00104 s and the 0.22 s minimum is 211 ticks. minimum_ reads secondsPerTick_, so that field
    // must stay declared before it.
    VocabularyWriter(const BrassVoiceRequest& request, std::uint32_t& random)
        : request_(request), random_(random),
          secondsPerTick_(60.0 / (request.tempo * static_cast<double>(request.division))),
          minimum_(static_cast<std::int64_t>(0.22 / secondsPerTick_)),
          harmony_(request.seed ^ chordSeed(request.bars))
    {
    }

    std::vector<BrassNote> write()
    {
        std::vector<BrassNote> notes;
        std::int64_t sections = -1;
        for (std::size_t i = 0; i < request_.bars.size() && i < request_.places.size(); ++i) {
            // A place with bar 0 opens a section, and so does the first bar whatever its place
            // says. This runs before the silent-bar test, so a section that begins with a stopped
            // bar still gets its own vocabulary.
            if (request_.places[i].bar == 0 || i == 0) {
                ++sections;
                vocabulary_ = request_.vocabulary.varied(harmony_ + 7919 * sections);
            }
            // Bars with no played entry, stopped bars and bars with the drums off add nothing and
            // leave the voicing state as it was.
            if (i >= request_.played.size() || request_.played[i].hit == BarHit::stop
                || request_.played[i].drums.feel == DrumFeel::off) {
                continue;
            }
            const std::vector<BrassNote> bar = writeBar(i);
            notes.insert(notes.end(), bar.begin(), bar.end());
        }
        // Timing offsets can push a note past a later one, so the whole song is put back in tick
        // order; notes on the same tick keep the order they were written in.
        std::ranges::stable_sort(notes, {}, &BrassNote::tick);
        return notes;
    }

private:
    const BrassVoiceRequest& request_;
    std::uint32_t& random_;
    double secondsPerTick_;
    std::int64_t minimum_;
    std::int64_t harmony_;
    BrassVocabulary vocabulary_{};
    std::optional<BrassVoicing> previousChord_{};
    // First pitch of the last pad, handed to the next pad as its reference; 66 serves until one is
    // played.
    int padReference_ = 66;
    BrassPhraseMaker phrases_{};

    // The bar being written.
    std::size_t index_ = 0;
    const ArrangedBar* bar_ = nullptr;
    std::int64_t perPulse_ = 480;
    std::int64_t barEnd_ = 0;
    double pulses_ = 4;
    double runStep_ = 0.5;
    std::uint64_t barKey_ = 0;

    // The key comes from the bar's index and the salt alone, so these choices take nothing from
    // random_.
    double barDraw(std::uint64_t salt) const { return BrassOrnaments::stableDraw(barKey_ + salt); }

    std::int64_t place(double beat) const
    {
        // An exact half pulse swings and other fractions stay put. With swing 0.6 and 480 ticks
        // per pulse, beat 1.5 becomes 1.6 and lands 768 ticks after the bar's start, while 1.25
        // stays at 600.
        const double whole = std::floor(beat);
        double fraction = beat - whole;
        if (std::abs(fraction - 0.5) < 1e-9) {
            fraction = request_.swing;
        }
        return bar_->start + std::llround((whole + fraction) * static_cast<double>(perPulse_));
    }

    // Returns the last segment starting at or before the tick, or nothing ahead of the first one.
    // The search stops at the first later start, so segments must be sorted by start.
    std::optional<std::size_t> segmentAt(std::int64_t tick) const
    {
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < request_.segments.size() && request_.segments[i].start <= tick; ++i) {
            found = i;
        }
        return found;
    }

    // Looks one tick ahead, so a tick just short of a change already reads the new chord. Null
    // means no segment or a segment without tones; otherwise the pointer refers into the request's
    // own segments.
    const ChordTones* chordOf(std::int64_t tick) const
    {
        const std::optional<std::size_t> index = segmentAt(tick + 1);
        if (!index || !request_.segments[*index].tones) {
            return nullptr;
        }
        return &*request_.segments[*index].tones;
    }

    std::optional<std::set<int>> userScale(const ChordTones& chord) const
    {
        if (!request_.scales) {
            return std::nullopt;
        }
        const auto found = request_.scales->find(chord.symbol);
        return found == request_.scales->end() ? std::nullopt : std::optional(found->second);
    }

    // Each neighbouring pair in changes gives one pad, so the list must run from the bar's start
    // to its end. A four-pulse bar changing at beat 2 yields pads at 0 and 2, each 1.92 long; a
    // limit of 2 leaves the first.
    std::vector<SectionStroke> padsAtChanges(const std::vector<std::int64_t>& changes, double limit,
                                             double velocity, bool entering) const
    {
        std::vector<SectionStroke> strokes;
        const auto pulse = static_cast<double>(perPulse_);
        for (std::size_t k = 0; k + 1 < changes.size(); ++k) {
            const double start = static_cast<double>(changes[k] - bar_->start) / pulse;
            if (!(start < limit)) {
                continue;
            }
            const double end = std::min(limit, static_cast<double>(changes[k + 1] - bar_->start) / pulse);
            const double boost = changes[k] == bar_->start && entering ? 0.11 : 0.0;
            strokes.push_back({start, (end - start) * 0.96, velocity + boost, Background{}});
        }
        return strokes;
    }

    // Builds a line from the given beat to the bar's end over the chord at that beat, aimed at the
    // chord that opens the next bar. Without a starting chord there is no line; without a
    // following one the current chord is the target.
    std::vector<SectionStroke> leadLine(std::int64_t kind, double from, double level)
    {
        const ChordTones* chord = chordOf(place(from));
        if (chord == nullptr) {
            return {};
        }
        const ChordTones* next = chord;
        if (barEnd_ < request_.end) {
            if (const ChordTones* coming = chordOf(barEnd_)) {
                next = coming;
            }
        }
        double step = runStep_;
        const std::uint64_t key = static_cast<std::uint64_t>(index_) * 0x9E3779B9ULL
                                  + static_cast<std::uint64_t>(kind) * 0x85EBCA6BULL + halvedStepSalt;
        // Busy straight styles halve the step when the draw is below 0.3, so 0.5 becomes 0.25. The
        // key includes kind, so two kinds of line in one bar decide separately.
        if (step >= 0.5 && !vocabulary_.swing && request_.activity > 0.75
            && BrassOrnaments::stableDraw(key) < 0.3) {
            step /= 2;
        }
        const std::set<int> scale = BrassSection::scalePitchClasses(*chord, userScale(*chord));
        const std::vector<BrassPhraseNote> notes =
            phrases_.phrase(vocabulary_.phrases, vocabulary_.swing, scale,
                            BrassSection::chordToneList(*chord), BrassSection::chordToneList(*next),
                            pulses_ - from, pulses_, step, level, static_cast<std::int64_t>(index_), kind);
        std::vector<SectionStroke> strokes;
        for (const BrassPhraseNote& note : notes) {
            strokes.push_back({note.beat, note.length, note.level, Lead{note.midi}});
        }
        return strokes;
    }

    static std::vector<SectionStroke> hitStrokes(const std::vector<BrassVocabulary::Hit>& cell,
                                                 bool background)
    {
        std::vector<SectionStroke> strokes;
        for (const BrassVocabulary::Hit& hit : cell) {
            strokes.push_back(
                {hit.beat, hit.length, hit.velocity, background ? Voices{Background{}} : Voices{Chord{}}});
        }
        return strokes;
    }

    static std::vector<SectionStroke> lickStrokes(const std::vector<BrassVocabulary::Note>& cell)
    {
        std::vector<SectionStroke> strokes;
        for (const BrassVocabulary::Note& note : cell) {
            strokes.push_back({note.beat, note.length, note.velocity, Lick{note.step}});
        }
        return strokes;
    }

    // Sets the bar's shared fields first, since the helpers read them, then gathers strokes,
    // reshapes them and voices them in beat order. The stages depend on each other: a fall is
    // chosen after a fill has replaced the tail, and ornaments leave the falling stroke out.
    std::vector<BrassNote> writeBar(std::size_t i)
    {
        const SectionPlace& spot = request_.places[i];
        const PlayedBar& played = request_.played[i];
        index_ = i;
        bar_ = &request_.bars[i];
        perPulse_ = request_.division / std::max<std::int64_t>(bar_->meter.pulseDivisor, 1);
        barEnd_ = i + 1 < request_.bars.size() ? request_.bars[i + 1].start : request_.end;
        pulses_ = static_cast<double>(bar_->meter.pulses);
        barKey_ = static_cast<std::uint64_t>(i) * 0x9E3779B9ULL;
        const bool fourFour = isFourFourBar(bar_->meter);
        const std::vector<BrassVocabulary::Note>& run = vocabulary_.run;
        const bool runBar = fourFour && spot.turn && !run.empty();
        runStep_ = run.size() >= 2 ? run[1].beat - run[0].beat : 0.5;
        std::vector<std::int64_t> changes{bar_->start};
        for (const ChordSegment& segment : request_.segments) {
            // Strict comparisons keep the bar's own start and end from appearing twice, which
            // would make pads of no length.
            if (segment.start > bar_->start && segment.start < barEnd_) {
                changes.push_back(segment.start);
            }
        }
        changes.push_back(barEnd_);
        // An explicit soft or full brass part settles the loudness; otherwise the energy of the
        // played bar decides.
        const std::optional<SectionPart> part = played.drums.part(SectionInstrument::brass);
        const bool loud = part == SectionPart::soft || part == SectionPart::full
                              ? part == SectionPart::full
                              : played.energy == SectionEnergy::full;
        const double a = request_.activity;
        const double ornaments = request_.ornaments;
        const std::int64_t g = spot.bar;
        const BrassLevel level = request_.level;
        const bool punctuation = level == BrassLevel::punctuation;
        constexpr double noLimit = 1e9;

        std::vector<SectionStroke> strokes;
        bool melodic = false;
        switch (spot.role) {
        case SectionRole::chorus:
            if (!fourFour || (punctuation && vocabulary_.chorusHeld)) {
                strokes = padsAtChanges(changes, noLimit, vocabulary_.chorusHeld ? 0.68 : 0.55,
                                        played.entersSection);
                if (fourFour) {
                    thin(strokes, a, g);
                }
            } else if (level == BrassLevel::riffs) {
                // Parity picks one of the two riff bars and g / 2 tells the variation which pass
                // this is: bar 5 takes riff 1 on pass 2.
                strokes = lickStrokes(BrassOrnaments::varyRiff(
                    vocabulary_.riff[static_cast<std::size_t>(g % 2)], g / 2, ornaments));
                thin(strokes, a, g);
            } else if (level == BrassLevel::melodic && g % 4 >= 2 && !runBar && !spot.last) {
                melodic = true;
            } else {
                strokes = hitStrokes(vocabulary_.hits[static_cast<std::size_t>(g % 2)], false);
                // The first and last entries are the bar's edges, so changes inside the bar alone
                // ask for a hit. With an anticipation of 0.5 a change at beat 2 asks for one at
                // 1.5, dropped if a stroke already lies within 0.3 of it.
                for (std::size_t k = 1; k + 1 < changes.size(); ++k) {
                    const double beat = std::max(0.0, static_cast<double>(changes[k] - bar_->start)
                                                              / static_cast<double>(perPulse_)
                                                          - vocabulary_.anticipation);
                    if (std::ranges::none_of(strokes, [beat](const SectionStroke& s) {
                            return std::abs(s.beat - beat) < 0.3;
                        })) {
                        strokes.push_back({beat, 0.4, 0.82, Chord{}});
                    }
                }
                thin(strokes, a, g);
            }
            break;
        case SectionRole::bridge:
            if (!punctuation && fourFour) {
                static constexpr std::array<std::pair<int, int>, 4> steps{{{0, 2}, {2, 3}, {3, 4}, {4, 5}}};
                const auto [first, second] = steps[static_cast<std::size_t>(g % 4)];
                strokes = {{0, 1.8, 0.7, Lick{first}}, {2, 1.8, 0.74, Lick{second}}};
            } else {
                strokes = padsAtChanges(changes, noLimit, 0.55, played.entersSection);
            }
            if (a < 0.25 && g % 2 == 1) {
                strokes.clear();
            }
            break;
        case SectionRole::verse: {
            bool answer = false;
            bool lateLine = false;
            const bool pads = a >= 0.5 || (a >= 0.25 && g % 2 == 0);
            // Answers belong to the fourth bar of each group and late lines to the second, so no
            // bar has both. Either one stops the pads at beat 2 to make room.
            if (fourFour && g % 4 == 3 && !runBar) {
                answer = punctuation ? !vocabulary_.answerHits.empty() : true;
            }
            if (fourFour && a > 0.75 && g % 4 == 1 && !runBar && !punctuation) {
                lateLine = true;
            }
            if (level == BrassLevel::melodic && fourFour && g % 4 >= 2 && !runBar) {
                melodic = true;
                break;
            }
            if (pads) {
                strokes =
                    padsAtChanges(changes, answer || lateLine ? 2.0 : noLimit, 0.55, played.entersSection);
            }
            if (answer) {
                std::vector<SectionStroke> more;
                if (punctuation) {
                    more = hitStrokes(vocabulary_.answerHits, true);
                } else if ((a > 0.5 || ornaments > 0) && (g / 4) % 2 == 1) {
                    more = leadLine(1, barDraw(verseAnswerSalt) < 0.5 ? 2.0 : 2.5, 0.7);
                } else {
                    more = lickStrokes(BrassOrnaments::varyRiff(vocabulary_.answer, g / 4, ornaments));
                }
                strokes.insert(strokes.end(), more.begin(), more.end());
            }
            if (lateLine) {
                const std::vector<SectionStroke> more =
                    leadLine(2, barDraw(lateLineSalt) < 0.5 ? 2.5 : 3.0, 0.64);
                strokes.insert(strokes.end(), more.begin(), more.end());
            }
            break;
        }
        }
        // A section entry outside the verse gets one block chord on beat 0 in place of whatever
        // started in the first half pulse. The song's opening bar is exempt.
        if (spot.role != SectionRole::verse && i > 0 && played.entersSection) {
            keepStrokes(strokes, [](const SectionStroke& s) { return s.beat >= 0.5; });
            strokes.insert(strokes.begin(),
                           {0, vocabulary_.entry.length, vocabulary_.entry.velocity, Chord{}});
        }

        // A fall lasts half a pulse but at most 0.3 s. With quarter pulses at tempo 120 that is
        // 0.25 s; at tempo 90 half a pulse would be 0.33 s, so the cap applies.
        const double fallSeconds = std::min(secondsPerTick_ * static_cast<double>(perPulse_) * 0.5, 0.3);
        const auto fallTicks = static_cast<std::int64_t>(fallSeconds / secondsPerTick_);
        // The melody replaces the strokes outright, and the return below skips the run, fill, fall
        // and ornament stages. previousChord_ and padReference_ stay as they were.
        if (melodic) {
            const bool falls = vocabulary_.falls && (g % 8 == 7 || spot.last);
            const BrassMelodicFill fill{
                *bar_,
                g,
                perPulse_,
                barEnd_,
                request_.segments,
                [this](std::int64_t, std::int64_t, double beat) { return place(beat); },
                spot.role == SectionRole::verse ? 0.85 : 1.0,
                [this](std::int64_t tick) { return segmentAt(tick); },
                loud,
                fallSeconds,
                fallTicks,
                !falls,
                request_.scales,
                request_.formation};
            return BrassSection::melodicFill(fill, random_);
        }

        std::optional<double> fallBeat;
        if (runBar) {
            // Clears the second half for the run. A stroke at 0 lasting 3.84 is cut to 1.95 and
            // ends just ahead of beat 2; 0.25 is the floor for one that starts close to it.
            keepStrokes(strokes, [](const SectionStroke& s) { return s.beat < 2; });
            for (SectionStroke& stroke : strokes) {
                if (stroke.beat + stroke.length > 2) {
                    stroke.length = std::max(2 - stroke.beat - 0.05, 0.25);
                }
            }
            const std::vector<SectionStroke> more =
                a > 0.5 || ornaments > 0 ? leadLine(3, run.front().beat, 0.86) : lickStrokes(run);
            strokes.insert(strokes.end(), more.begin(), more.end());
        } else {
            const bool verse = spot.role == SectionRole::verse;
            if (fourFour && !spot.last && (verse ? a > 0.85 : a > 0.55)) {
                const bool odd = g % 2 == 1;
                const double r = barDraw(odd ? oddFillSalt : evenFillSalt);
                // Odd bars fill more readily: at activity 0.9 the chance is 0.88 in an odd bar and
                // 0.25 in an even one. At 0.8 or less the even chance is not above zero.
                const double chance = odd ? (a - 0.5) * 2.2 : (a - 0.8) * 2.5;
                if (r < chance) {
                    // Repeated lengths weigh the choice: in {1.5, 2, 2, 1} two of the four places
                    // give a two-pulse fill, which starts at beat 2 of 4. The modulo keeps the
                    // index in range should the draw reach 1.
                    const std::vector<double> lengths =
                        runStep_ >= 0.5
                            ? (a <= 0.8 ? std::vector<double>{1, 1.5, 2} : std::vector<double>{1.5, 2, 2, 1})
                            : (a <= 0.8 ? std::vector<double>{1, 1, 1.5} : std::vector<double>{1, 1.5, 2, 1});
                    const auto k = static_cast<std::size_t>(static_cast<double>(lengths.size())
                                                            * barDraw(fillLengthSalt))
                                   % lengths.size();
                    const double from = pulses_ - lengths[k];
                    keepStrokes(strokes, [from](const SectionStroke& s) { return s.beat < from - 0.02; });
                    for (SectionStroke& stroke : strokes) {
                        if (stroke.beat + stroke.length > from) {
                            stroke.length = std::max(from - stroke.beat - 0.05, 0.2);
                        }
                    }
                    const std::vector<SectionStroke> more =
                        leadLine(4, from, vocabulary_.chorusHeld ? 0.62 : 0.8);
                    strokes.insert(strokes.end(), more.begin(), more.end());
                }
            }
            const bool chorus = spot.role == SectionRole::chorus;
            if (vocabulary_.falls
                && (spot.last || (chorus && g % 8 == 7) || (chorus && ornaments > 0.5 && g % 4 == 3))) {
                std::vector<double> beats;
                for (const SectionStroke& stroke : strokes) {
                    if (!std::holds_alternative<Background>(stroke.voices)) {
                        beats.push_back(stroke.beat);
                    }
                }
                std::ranges::sort(beats, std::greater<>());
                for (const double beat : beats) {
                    // Works back from the latest stroke to one in the second half with room for a
                    // quarter pulse of tone, the fall and a small gap. With 480 ticks per pulse,
                    // four pulses and a 240-tick fall, beat 3 leaves 210 ticks and passes; a
                    // straight 3.5 leaves -30 and fails.
                    if (beat >= pulses_ / 2
                        && (barEnd_ - place(beat) - fallTicks) - perPulse_ / 16 >= perPulse_ / 4) {
                        fallBeat = beat;
                        break;
                    }
                }
                if (fallBeat) {
                    keepStrokes(strokes, [&fallBeat](const SectionStroke& s) { return s.beat <= *fallBeat; });
                }
            }
        }

        std::set<double> scooped;
        if (ornaments > 0) {
            std::vector<BrassOrnaments::Added> line;
            for (const SectionStroke& stroke : strokes) {
                const Lick* lick = std::get_if<Lick>(&stroke.voices);
                const ChordTones* chord = lick != nullptr ? chordOf(place(stroke.beat)) : nullptr;
                // When no fall was chosen, comparing with the empty optional is true for any beat,
                // so no lick is left out on that ground.
                if (chord != nullptr && stroke.beat != fallBeat) {
                    const int top =
                        BrassSection::lickVoicing(*chord, lick->step, vocabulary_.bluesy, userScale(*chord))
                            .front()
                            .midi;
                    line.push_back({stroke.beat, stroke.length, stroke.velocity, top});
                }
            }
            const BrassOrnaments::Ornamented ornamented = BrassOrnaments::ornament(
                line, static_cast<std::uint64_t>(i),
                [this](std::int64_t, std::int64_t, double beat) { return place(beat); },
                [this](std::int64_t tick) { return segmentAt(tick); }, ornaments, *bar_, perPulse_,
                request_.segments, request_.scales);
            for (SectionStroke& stroke : strokes) {
                if (std::holds_alternative<Lick>(stroke.voices)) {
                    if (const auto found = ornamented.shortened.find(stroke.beat);
                        found != ornamented.shortened.end()) {
                        stroke.length = found->second;
                    }
                }
            }
            for (const BrassOrnaments::Added& added : ornamented.added) {
                if (added.beat >= 0) {
                    strokes.push_back({added.beat, added.length, added.velocity, Lead{added.lead}});
                }
            }
            scooped = ornamented.scooped;
        }

        // Order matters for more than the output: block chords and pads are voiced from the one
        // before, so a later stroke must not go first.
        std::ranges::stable_sort(strokes, {}, &SectionStroke::beat);
        std::vector<BrassNote> notes;
        for (const SectionStroke& stroke : strokes) {
            const std::int64_t tick = place(stroke.beat);
            if (tick >= barEnd_) {
                continue;
            }
            const ChordTones* chord = chordOf(tick);
            if (chord == nullptr) {
                continue;
            }
            const bool isLead = std::holds_alternative<Lead>(stroke.voices);
            const auto ticks = static_cast<std::int64_t>(stroke.length * static_cast<double>(perPulse_));
            std::int64_t duration = std::max(ticks, isLead ? perPulse_ / 16 : minimum_);
            const bool falls = fallBeat && stroke.beat == *fallBeat;
            if (falls) {
                // A falling note holds for at least half a pulse if it can, but gives way so that
                // the fall and a sixteenth of a pulse still fit before the bar's end.
                duration =
                    std::min(std::max(duration, perPulse_ / 2), barEnd_ - tick - fallTicks - perPulse_ / 16);
            }
            BrassVoicing voicing;
            BrassMaterial material = BrassMaterial::line;
            if (const Lick* lick = std::get_if<Lick>(&stroke.voices)) {
                voicing =
                    BrassSection::lickVoicing(*chord, lick->step, vocabulary_.bluesy, userScale(*chord));
            } else if (const Lead* lead = std::get_if<Lead>(&stroke.voices)) {
                voicing = BrassSection::lineVoicing(lead->midi, *chord);
            } else if (std::holds_alternative<Background>(stroke.voices)) {
                voicing = BrassSection::padVoicing(*chord, padReference_);
                // Both voicing references are stored before the formation changes the chord, so
                // the next pad or hit follows the unadapted voicing.
                padReference_ = voicing.front().midi;
                material = BrassMaterial::pad;
            } else {
                voicing = BrassSection::ledHitVoicing(*chord, previousChord_);
                previousChord_ = voicing;
                material = BrassMaterial::chord;
            }
            voicing =
                BrassSection::playable(BrassFormations::voice(request_.formation, voicing, material, *chord));
            const bool scoops = std::holds_alternative<Lick>(stroke.voices) && scooped.contains(stroke.beat);
            const double strokeLevel =
                BrassSection::vocabularyLevel(g % 4, loud, stroke.velocity, stroke.beat);
            for (std::size_t j = 0; j < voicing.size(); ++j) {
                // Each voice takes two draws, timing first and level second. Adding, dropping or
                // swapping one changes the notes that follow.
                const double u1 = brassHumanDraw(random_);
                // Voices from the third on come slightly later: with a draw of 1 and 480 ticks per
                // pulse the first two move 5 ticks and the rest 7.
                const auto offset = static_cast<std::int64_t>((u1 * 0.012 + (j >= 2 ? 0.004 : 0.0))
                                                              * static_cast<double>(perPulse_));
                const double u2 = brassHumanDraw(random_);
                const double x = BrassFormations::level(request_.formation,
                                                        (u2 * 0.06 + 1) * (j == 0 ? 1.0 : 0.9) * strokeLevel);
                BrassNote note;
                note.tick = std::max<std::int64_t>(tick + offset, 0);
                note.duration = std::max<std::int64_t>(duration, 1);
                note.midi = voicing[j].midi;
                note.velocity = static_cast<std::uint8_t>(std::clamp(static_cast<int>(x * 127), 1, 127));
                note.instrument = voicing[j].instrument;
                note.sustained = falls || stroke.length >= 0.45;
                note.swell = stroke.length >= 1.5;
                note.fall = falls ? std::optional(fallSeconds) : std::nullopt;
                note.scoop = scoops ? std::optional(
                                 std::min(secondsPerTick_ * static_cast<double>(perPulse_) * 0.18, 0.06))
                                    : std::nullopt;
                note.lead = j == 0 && voicing[j].instrument == Instrument::trumpet;
                notes.push_back(note);
            }
        }
        return notes;
    }
};

} // namespace

// Steps outside the riff scale are clamped: with six notes, step 9 reads index 5. The scale must
// not be empty, as the upper bound would then be -1. A root of pitch class 7 starts the scale at
// MIDI 67.
BrassVoicing BrassSection::lickVoicing(const ChordTones& chord, std::int64_t step, bool bluesy,
                                       const std::optional<std::set<int>>& userScale)
{
    const std::vector<int> riff = BrassOrnaments::riffScale(chord, bluesy, userScale);
    const int root = chord.root == 0 ? 60 : 60 + brassPitchClass(chord.root);
    const auto at = static_cast<std::size_t>(
        std::clamp<std::int64_t>(step, 0, static_cast<std::int64_t>(riff.size()) - 1));
    return lineVoicing(root + riff[at], chord);
}

// A fresh writer per call means voice leading and sections start over, while the random state goes
// on from where the caller left it.
std::vector<BrassNote> BrassSection::voice(const BrassVoiceRequest& request, std::uint32_t& random)
{
    VocabularyWriter writer(request, random);
    return writer.write();
}

} // namespace qv
