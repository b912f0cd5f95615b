/*
 * Turns a chart's bars into timed keyboard chord events. For each bar, composeBar picks a pattern
 * text, parses it and sends its steps to playStep, which works out tick, length and loudness and
 * hands the notes to emit. The last right-hand voicing, the last riff note and the home pattern
 * choices carry over, so bars must be composed in order. After the last bar, finished() sorts the
 * events and trims those that would ring into a different chord. Dice are seeded anew for each
 * bar, so the composer's own choices repeat for the same request.
 */
#include "QuorvalenBacking/Keys/KeysPartComposer.h"

#include "QuorvalenBacking/Parts/BrassDice.h"

#include "Keys/KeysHands.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace qv {

namespace {

using Kind = KeysStep::Kind;

std::int64_t roundTicks(double value)
{
    return static_cast<std::int64_t>(std::round(value));
}

// Scales a 0 to 1 loudness to 1 to 127, so 0.6 becomes 76.2 and then 76. The floor is 1 because a
// MIDI note-on with velocity 0 means note-off.
std::uint8_t keysVelocity(double x)
{
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(roundTicks(x * 127), 1, 127));
}

bool isLeftKind(Kind kind)
{
    return kind == Kind::root || kind == Kind::rootShort || kind == Kind::boogie || kind == Kind::pump
           || kind == Kind::shell || kind == Kind::fifth;
}

bool isFourFour(const Meter& meter)
{
    return meter.numerator == 4 && meter.denominator == 4 && meter.pulses == 4 && meter.pulseDivisor == 1;
}

/// Everything the composer carries from bar to bar within one call.
class KeysComposition {
public:
    explicit KeysComposition(const KeysPartRequest& request) : request_(request), school_(request.school)
    {
        // The push is in seconds: at tempo 120 with 480 ticks per beat, 0.012 gives 11.52, rounded
        // to 12 ticks late. A negative push plays early.
        pushTicks_ =
            roundTicks(school_.push * request.tempo * static_cast<double>(request.ticksPerBeat) / 60);
        partSeed_ = BrassDice::seed({school_.id, "clavier", std::to_string(request.keysTake)})
                    ^ static_cast<std::uint64_t>(request.songSeed);
        // The second modulo lifts negative remainders, which would otherwise index outside the
        // array. Song seed 1000 leaves 3, so take 2 gives pick 5 % 3 = 2 and a reference of 60
        // plus the shift.
        const std::int64_t seedPart = ((request.songSeed % 997) + 997) % 997;
        const std::int64_t pick = (((request.keysTake + seedPart) % 3) + 3) % 3;
        registerReference_ =
            std::array<int, 3>{64, 69, 60}[static_cast<std::size_t>(pick)] + school_.rightShift;
        // At 480 ticks per beat the grace note lasts 48 ticks and the chord follows after 40, so
        // the two overlap by 8.
        graceLength_ = request.ticksPerBeat < 10 ? 1 : request.ticksPerBeat / 10;
        graceDelay_ = request.ticksPerBeat / 12;
    }

    std::vector<ChordEvent> compose()
    {
        for (std::size_t i = 0; i < request_.bars.size(); ++i) {
            composeBar(i);
        }
        return finished();
    }

private:
    // The first match wins: ending on the last bar, then turn, verse, bridge, and chorus as the
    // fallback. An empty list passes the bar on to the next test, so only chorus can come back
    // empty. The places, phraseEnds and playedBars vectors need an entry for each bar, as at()
    // throws otherwise.
    const std::vector<std::string>* cellListFor(std::size_t i) const
    {
        const bool last = i + 1 == request_.bars.size();
        if (last && !school_.ending.empty()) {
            return &school_.ending;
        }
        const std::optional<SectionPlace>& place = request_.places.at(i);
        const bool turns =
            (place && place->leadsOn)
            || (request_.phraseEnds.at(i) && !last && request_.playedBars.at(i + 1).entersSection);
        if (!last && !school_.turn.empty() && turns) {
            return &school_.turn;
        }
        if (place && place->role == SectionRole::verse && !school_.verse.empty()) {
            return &school_.verse;
        }
        if (place && place->role == SectionRole::bridge && !school_.bridge.empty()) {
            return &school_.bridge;
        }
        return &school_.chorus;
    }

    // Gives a pattern list its favourite index for the whole part. It is cached under the joined
    // texts, so verse bars keep returning to one pattern. Four texts of 17 characters join to 68,
    // and take 1 gives (1 + 68) % 4 = 1, the second text.
    std::size_t homeOf(const std::vector<std::string>& texts)
    {
        const std::string joined = std::accumulate(texts.begin(), texts.end(), std::string());
        const auto found = homes_.find(joined);
        if (found != homes_.end()) {
            return found->second;
        }
        const auto n = static_cast<std::int64_t>(texts.size());
        const auto home = static_cast<std::size_t>(
            ((request_.keysTake + static_cast<std::int64_t>(joined.size())) % n + n) % n);
        homes_.emplace(joined, home);
        return home;
    }

    void composeBar(std::size_t i)
    {
        const ArrangedBar& bar = request_.bars[i];
        // Patterns are laid out for four beats, so a bar in another meter gets no keys. A stopped
        // bar stays silent too.
        if (!isFourFour(bar.meter) || request_.playedBars.at(i).hit == BarHit::stop) {
            return;
        }
        const std::vector<std::string>* texts = cellListFor(i);
        if (texts->empty()) {
            return;
        }
        const std::size_t home = homeOf(*texts);
        std::vector<std::string> seedParts{std::to_string(i)};
        for (const ChartChord& chord : bar.chords) {
            seedParts.push_back(chord.symbol);
        }
        // Seeding from the bar index and its chord symbols keeps the rolls of one bar independent
        // of how many another bar used. Within the bar the order of draws matters: pattern, then
        // riff, then one jitter for each step played.
        BrassDice dice(BrassDice::seed(seedParts) ^ partSeed_);
        // The home pattern is taken below 0.75; otherwise the pick runs over the whole list, home
        // included.
        const std::size_t chosen = dice.next() < 0.75 ? home : dice.nextIndex(texts->size());
        const KeysCell cell = KeysCell::parse((*texts)[chosen], school_.stepsPerPulse);
        std::vector<KeysStep> steps = barSteps(cell, i);
        if (steps.empty()) {
            return;
        }
        // Collected over the whole bar before anything plays, so that each right-hand voicing
        // takes account of left-hand steps that come later in the bar too.
        std::set<Kind> leftKinds;
        for (const KeysStep& step : steps) {
            if (isLeftKind(step.kind)) {
                leftKinds.insert(step.kind);
            }
        }
        if (std::any_of(steps.begin(), steps.end(),
                        [](const KeysStep& s) { return s.kind == Kind::note || s.kind == Kind::octave; })) {
            // The roll happens even with no riffs, where the lower bound of 1 keeps nextIndex from
            // getting 0 and the riff falls back to degree 0. The position restarts here, so a riff
            // never continues from the bar before.
            const std::size_t riffIndex = dice.nextIndex(std::max<std::size_t>(school_.riffs.size(), 1));
            riff_ = school_.riffs.empty() ? std::vector<int>{0} : school_.riffs[riffIndex];
            riffPosition_ = 0;
        }
        const std::int64_t nextStart =
            i + 1 < request_.bars.size() ? request_.bars[i + 1].start : request_.endTick;
        for (const KeysStep& step : steps) {
            playStep(step, i, nextStart, leftKinds, dice);
        }
    }

    // Splits a two-bar pattern by the bar's place in its section, or by its index in the song when
    // there is no place. Even bars keep beats below 4; odd bars keep the rest moved back by 4, so
    // beat 5.5 becomes 1.5. The small tolerances absorb rounding in the step positions.
    std::vector<KeysStep> barSteps(const KeysCell& cell, std::size_t i) const
    {
        if (cell.span <= 4.000000001) {
            return cell.steps;
        }
        const std::optional<SectionPlace>& place = request_.places.at(i);
        const std::int64_t parity = place ? place->bar : static_cast<std::int64_t>(i);
        const bool second = parity >= 0 && parity % 2 == 1;
        std::vector<KeysStep> kept;
        for (KeysStep step : cell.steps) {
            if ((step.beat >= 3.999999999) != second) {
                continue;
            }
            if (second) {
                step.beat -= 4;
            }
            step.length = std::min(step.length, 4.0);
            kept.push_back(step);
        }
        return kept;
    }

    void playStep(const KeysStep& step, std::size_t i, std::int64_t nextStart,
                  const std::set<Kind>& leftKinds, BrassDice& dice)
    {
        const ArrangedBar& bar = request_.bars[i];
        const double whole = std::floor(step.beat);
        double fraction = step.beat - whole;
        // Swing moves only steps exactly halfway through a beat; quarter positions stay straight.
        // With swing 0.66 and 480 ticks per beat, beat 1.5 lands 797 ticks into the bar.
        if (std::abs(fraction - 0.5) < 1e-9) {
            fraction = request_.swing;
        }
        const auto beatTicks = static_cast<double>(request_.ticksPerBeat);
        const std::int64_t tick = bar.start + roundTicks((whole + fraction) * beatTicks);
        // This return and the one for a missing chord come before the jitter roll, so a skipped
        // step uses up no draw.
        if (tick >= nextStart) {
            return;
        }
        const auto chord = request_.chordAt(tick);
        if (!chord) {
            return;
        }
        const double jitter = 1 + (dice.next() - 0.5) * 0.1;
        // A note may ring up to one beat into the next bar, but not past the next chord change.
        // With the next bar at 1920 and 480 ticks per beat, a step at 1680 has at most 720 ticks
        // of room.
        const std::int64_t limit =
            std::min(nextStart + request_.ticksPerBeat, request_.nextChordChange(tick));
        const std::int64_t room = limit - tick;
        const double beatFactor = step.onBeat ? 1.0 : 0.9;
        // Lengths are cut down to whole ticks, fitted to the room and kept at 1 or more, so no
        // event has zero duration.
        const auto duration = [&](double length) {
            return std::max<std::int64_t>(1, std::min(room, static_cast<std::int64_t>(length * beatTicks)));
        };
        const double level = jitter * beatFactor;
        const int bass = KeysHands::leftBass(school_, *chord);
        const double shortLength = std::min(0.5, step.length) * 0.7;
        switch (step.kind) {
        case Kind::chord:
            emit(rightHand(*chord, leftKinds), tick, duration(step.length * 0.96),
                 level * school_.chordVelocity, *chord, i);
            break;
        case Kind::short_:
            emit(rightHand(*chord, leftKinds), tick, duration(std::min(0.5, step.length) * 0.85),
                 level * school_.chordVelocity * 0.95, *chord, i);
            break;
        case Kind::grace:
            playGrace(*chord, leftKinds, tick, duration(std::max(0.5, step.length)), level, jitter, i);
            break;
        case Kind::note:
            emit({nextRiffNote(*chord)}, tick, duration(std::max(0.3, step.length * 0.9)),
                 level * school_.noteVelocity, *chord, i);
            break;
        case Kind::octave: {
            // The note is fetched once and reused, because each call to nextRiffNote moves the
            // riff forward.
            const int note = nextRiffNote(*chord);
            emit({note - 12, note}, tick, duration(std::max(0.3, step.length * 0.9)),
                 level * school_.noteVelocity, *chord, i);
            break;
        }
        case Kind::root:
            emit({bass}, tick, duration(step.length * 0.96), level * school_.leftVelocity, *chord, i);
            break;
        case Kind::rootShort:
            emit({bass}, tick, duration(shortLength), level * school_.leftVelocity, *chord, i);
            break;
        case Kind::boogie:
            emit({bass + KeysHands::boogieOffset(school_, *chord, step.index)}, tick, duration(shortLength),
                 level * school_.leftVelocity, *chord, i);
            break;
        case Kind::pump:
            emit({bass, bass + 12}, tick, duration(shortLength), level * school_.leftVelocity, *chord, i);
            break;
        case Kind::shell:
            emit(KeysHands::shell(school_, *chord), tick, duration(step.length * 0.96),
                 level * school_.leftVelocity, *chord, i);
            break;
        case Kind::fifth:
            emit({bass + chord->fifth.value_or(7)}, tick, duration(shortLength),
                 level * school_.leftVelocity * 0.95, *chord, i);
            break;
        }
    }

    // Voices the chord near the previous right-hand voicing, or near the register reference the
    // first time. The result is stored for the next chord, so call this once per chord played; an
    // extra call would change what follows.
    std::vector<int> rightHand(const ChordTones& chord, const std::set<Kind>& leftKinds)
    {
        const std::optional<int> top =
            leftKinds.empty() ? std::nullopt : std::optional(KeysHands::leftTop(school_, chord, leftKinds));
        const std::vector<int> previous =
            previousVoicing_ ? *previousVoicing_ : std::vector<int>{registerReference_};
        previousVoicing_ = KeysHands::rightVoicing(school_, chord, top, previous);
        return *previousVoicing_;
    }

    void playGrace(const ChordTones& chord, const std::set<Kind>& leftKinds, std::int64_t tick,
                   std::int64_t length, double level, double jitter, std::size_t i)
    {
        const std::vector<int> voicing = rightHand(chord, leftKinds);
        const int majorThird = chord.pitchClass(4);
        const auto third =
            std::find_if(voicing.begin(), voicing.end(), [&](int note) { return note % 12 == majorThird; });
        // Only a major third that is present in the voicing gets the slide: with E at 76, a short
        // 75 sounds first and the full chord comes after the delay. Other chords are struck on the
        // step's own tick. The grace note uses the jitter alone, without the off-beat reduction.
        if (chord.third == 4 && third != voicing.end()) {
            emit({*third - 1}, tick, graceLength_, school_.chordVelocity * 0.8 * jitter, chord, i);
            emit(voicing, tick + graceDelay_, length, level * school_.chordVelocity, chord, i);
        } else {
            emit(voicing, tick, length, level * school_.chordVelocity, chord, i);
        }
    }

    // Reads the next degree, wrapping at the end of the riff, which must therefore not be empty.
    // The previous note survives bar lines, so riffNote gets it as a starting point even when the
    // degrees restart.
    int nextRiffNote(const ChordTones& chord)
    {
        const int degree =
            riff_[static_cast<std::size_t>(riffPosition_ % static_cast<std::int64_t>(riff_.size()))];
        ++riffPosition_;
        previousRiffNote_ =
            KeysHands::riffNote(chord, degree, previousRiffNote_.value_or(registerReference_ + 3));
        return *previousRiffNote_;
    }

    void emit(const std::vector<int>& notes, std::int64_t tick, std::int64_t duration, double velocity,
              const ChordTones& chord, std::size_t bar)
    {
        if (notes.empty()) {
            return;
        }
        const std::uint8_t level = keysVelocity(velocity);
        KeysPartRequest::Performed performed{tick, std::vector<std::int64_t>(notes.size(), 0),
                                             std::vector<std::uint8_t>(notes.size(), level)};
        // A performHit callback replaces the tick, offsets and velocities as a whole. It sees the
        // tick before the push, which is added afterwards and held at 0 or later.
        if (request_.performHit) {
            performed = request_.performHit(notes, level, tick, bar);
        }
        events_.push_back({std::max<std::int64_t>(0, performed.tick + pushTicks_), duration, notes, level,
                           chord.symbol, performed.offsets, performed.velocities});
    }

    std::vector<ChordEvent> finished()
    {
        // The push and the callback can reorder hits, while the trimming below relies on rising
        // ticks. The stable sort keeps events on the same tick in the order they were emitted.
        std::stable_sort(events_.begin(), events_.end(),
                         [](const ChordEvent& a, const ChordEvent& b) { return a.tick < b.tick; });
        for (std::size_t e = 0; e < events_.size(); ++e) {
            ChordEvent& event = events_[e];
            const auto other =
                std::find_if(events_.begin() + static_cast<std::ptrdiff_t>(e) + 1, events_.end(),
                             [&](const ChordEvent& later) { return later.symbol != event.symbol; });
            // An event at 0 lasting 480 is cut to 400 if a different symbol starts at 400. A later
            // hit of the same chord does not shorten it.
            if (other != events_.end() && other->tick < event.tick + event.duration) {
                event.duration = std::max<std::int64_t>(1, other->tick - event.tick);
            }
        }
        return events_;
    }

    // Both references point into the caller's request, which must outlive this object;
    // composeKeysPart ensures that by composing within a single expression.
    const KeysPartRequest& request_;
    const KeysSchool& school_;
    std::int64_t pushTicks_ = 0;
    std::uint64_t partSeed_ = 0;
    int registerReference_ = 64;
    std::int64_t graceLength_ = 1;
    std::int64_t graceDelay_ = 0;
    std::map<std::string, std::size_t> homes_{};
    std::optional<std::vector<int>> previousVoicing_{};
    std::optional<int> previousRiffNote_{};
    std::vector<int> riff_{0};
    std::int64_t riffPosition_ = 0;
    std::vector<ChordEvent> events_{};
};

} // namespace

std::vector<ChordEvent> composeKeysPart(const KeysPartRequest& request)
{
    return KeysComposition(request).compose();
}

} // namespace qv
