/*
 * Turns one pattern step at a time into strums: each play method chooses a grip or a single note
 * for the current chord, weighs it against the notes the keys hold, sets length and loudness, and
 * appends the result to strums_. A step that finds nothing playable appends nothing. The methods
 * carry state from step to step, such as the previous grip, the riff and picking positions and a
 * sixth prepared by a grace step, so steps have to be played in time order. Grip searches fall
 * back on the cached grip of the request.
 */
#include "Guitar/GuitarComposition.h"

#include "QuorvalenBacking/Guitar/NinthVoicing.h"

#include <cmath>

namespace qv {

namespace {

using StepKind = GuitarStep::Kind;
using Style = GuitarVoicer::Style;
using Family = GuitarSchool::Shape::Family;

/// The strings a stroke reaches: its three highest.
GuitarVoicer::Grip highestThree(const GuitarVoicer::Grip& grip)
{
    // The last three entries count as the highest, so the grip has to be ordered from the lowest
    // string up.
    return grip.size() > 3 ? GuitarVoicer::Grip(grip.end() - 3, grip.end()) : grip;
}

bool hasSemitoneNeighbours(const GuitarVoicer::Grip& grip)
{
    std::vector<int> pitches;
    for (const GuitarNote& note : grip) {
        pitches.push_back(GuitarVoicer::midiOf(note));
    }
    // Neighbouring strings need not hold neighbouring pitches, so sorting comes first: 59, 64, 60
    // becomes 59, 60, 64 and the clash shows up. Unisons and a semitone spread over an octave, 13
    // apart, do not count.
    std::sort(pitches.begin(), pitches.end());
    return std::adjacent_find(pitches.begin(), pitches.end(), [](int a, int b) { return b - a == 1; })
           != pitches.end();
}

bool isBeat(double beat, double value)
{
    // Beats are computed as doubles, so an exact comparison could miss a beat by a rounding error.
    return std::abs(beat - value) < 1e-9;
}

} // namespace

GuitarVoicer::Grip GuitarComposition::reference() const
{
    // The result moves with the music, because the methods that store previousGrip_ change what
    // the next search is measured against.
    return GuitarPart::near(previousGrip_, fallback_, region_);
}

std::vector<int> GuitarComposition::keysAt(std::int64_t tick) const
{
    // Without a callback the list is empty, so callers can run their clash tests without asking
    // whether keys exist.
    return request_.keysNotesAt ? request_.keysNotesAt(tick) : std::vector<int>{};
}

std::optional<GuitarVoicer::Grip> GuitarComposition::cached(const ChordTones& chord, Style style) const
{
    return request_.cachedGrip ? request_.cachedGrip(chord, style) : std::nullopt;
}

std::optional<GuitarVoicer::Grip> GuitarComposition::voicerGrip(const ChordTones& chord, Style style,
                                                                const Grip& near) const
{
    // The wider second search runs only when the range from first_ to last_ yields nothing. It can
    // fail too, so callers still need a fallback of their own.
    if (auto grip = GuitarVoicer::voice(chord, style, near, first_, last_, false)) {
        return grip;
    }
    return GuitarVoicer::voice(chord, style, near, 0, 0, true);
}

std::int64_t GuitarComposition::durationOf(double pulses) const
{
    // The fraction of a tick is cut off, so 0.14 pulses at 480 ticks per pulse gives 67. The floor
    // of 1 keeps very short strokes from ending on the tick they start.
    return std::max<std::int64_t>(1,
                                  static_cast<std::int64_t>(pulses * static_cast<double>(request_.division)));
}

std::uint8_t GuitarComposition::velocityOf(double jitter, double base)
{
    // Clamping happens before the narrowing cast, so a loud jitter cannot wrap around. The lower
    // limit is 1 because MIDI reads a note-on with velocity 0 as a note-off. A jitter of 1 and a
    // base of 0.8 give 101.6, rounded to 102.
    return static_cast<std::uint8_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(std::round(jitter * base * 127)), 1, 127));
}

GuitarInstrument::Kind GuitarComposition::palmKind() const
{
    return request_.play == GuitarPlay::palmMute ? GuitarInstrument::Kind::etouffee
                                                 : GuitarInstrument::Kind::tenue;
}

// Fills in what all strokes share. The kind is only a default that follows the palm mute setting,
// and callers overwrite it, along with direction, chop or duration, where a step needs something
// else.
GuitarStrum GuitarComposition::strum(const StepContext& context, Grip notes, double pulses, double base) const
{
    GuitarStrum made;
    made.tick = context.strumTick;
    made.duration = durationOf(pulses);
    made.notes = std::move(notes);
    made.velocity = velocityOf(context.jitter, base);
    made.kind = palmKind();
    made.symbol = context.chord.symbol;
    return made;
}

std::vector<double> GuitarComposition::fingersFor(std::size_t count)
{
    std::vector<double> fingers;
    for (std::size_t i = 0; i < count; ++i) {
        fingers.push_back(GuitarPart::stringVelocity(i, count, barDice_));
    }
    return fingers;
}

// Walks up and down the list of triads while the chord stays the same, and jumps to the triad
// nearest the hand when it changes. The stored index is checked against the current list because
// the keys can make that list shorter from one stroke to the next.
std::optional<GuitarVoicer::Grip> GuitarComposition::triadGrip(const StepContext& context,
                                                               const std::vector<int>& keys)
{
    const std::vector<Grip> candidates = GuitarPart::clearGrips(GuitarVoicer::triads(context.chord), keys);
    if (candidates.empty()) {
        return cached(context.chord, Style::top);
    }
    const double target = previousGrip_ ? GuitarPart::meanFret(*previousGrip_) : region_;
    if (triadChord_ == context.chord.symbol && triadIndex_ < candidates.size()) {
        // Scratches reuse the current triad and leave the counter alone, so they do not disturb
        // the walk.
        if (context.step.kind != StepKind::scratch) {
            const std::int64_t counted = triadCounter_++;
            // Only odd counts move, so each position normally lasts two strokes. At the end of the
            // list the direction flips and the position holds: with three triads, index 2 going up
            // stays at 2, and two counted strokes later becomes 1.
            if (counted % 2 != 0) {
                const auto moved = static_cast<std::int64_t>(triadIndex_) + (motion_.upwards ? 1 : -1);
                if (moved < 0 || moved >= static_cast<std::int64_t>(candidates.size())) {
                    motion_.upwards = !motion_.upwards;
                } else {
                    triadIndex_ = static_cast<std::size_t>(moved);
                }
            }
        }
    } else {
        // The empty list has already returned above, so there is at least one triad to choose
        // from.
        triadIndex_ = *GuitarPart::closestIndex(candidates, 0, candidates.size(), target);
        triadChord_ = context.chord.symbol;
    }
    return candidates[triadIndex_];
}

std::optional<GuitarVoicer::Grip> GuitarComposition::strokeGrip(const StepContext& context,
                                                                const std::vector<int>& keys)
{
    switch (school_.shape.family) {
    case Family::triads:
        return triadGrip(context, keys);
    case Family::ninth:
        if (auto ninth = GuitarSchools::ninthVoicing(context.chord, reference(), keys)) {
            return ninth;
        }
        return cached(context.chord, Style::top);
    case Family::voicer:
        break;
    }
    const std::optional<Grip> grip = voicerGrip(context.chord, school_.shape.style, reference());
    // A voicing with two notes a semitone apart is turned down in favour of the cached grip, which
    // is not put through the same test.
    if (!grip || hasSemitoneNeighbours(*grip)) {
        return cached(context.chord, school_.shape.style);
    }
    return grip;
}

void GuitarComposition::playChordStroke(const StepContext& context)
{
    const GuitarStep& step = context.step;
    const std::vector<int> keys = keysAt(context.gridTick);
    std::optional<Grip> grip = strokeGrip(context, keys);
    if (!grip || grip->empty()) {
        return;
    }
    // Clashing notes are dropped only if two or more notes survive. Otherwise the whole grip is
    // played, clash included, rather than a thin remainder.
    if (Grip clear = GuitarPart::dropClashingNotes(*grip, keys); clear.size() >= 2) {
        grip = std::move(clear);
    }
    // Stored before the upstroke and scratch trimming below, so a stroke on three strings does not
    // narrow the reference for the next voicing.
    previousGrip_ = grip;
    // Off-beat strokes are softer, and the skank case multiplies on top of this: an off-beat
    // upward skank ends at 0.92 * 0.82, about 0.75 of the chord velocity. A scratch replaces the
    // value altogether.
    double base = school_.chordVelocity * (step.onBeat ? 1 : 0.92);
    double pulses = step.length;
    Grip notes = *grip;
    auto kind = palmKind();
    bool dry = false;
    std::optional<double> chop;
    switch (step.kind) {
    case StepKind::chord:
        pulses = step.length * 0.95;
        break;
    case StepKind::short_:
        pulses = step.length * 0.9;
        break;
    case StepKind::chank:
        pulses = 0.14;
        kind = GuitarInstrument::Kind::tenue;
        dry = true;
        break;
    case StepKind::scratch:
        pulses = 0.1;
        notes = highestThree(notes);
        kind = GuitarInstrument::Kind::morte;
        dry = true;
        base = school_.scratchVelocity * (step.onBeat ? 1.1 : 1.0);
        break;
    default: // skank
        pulses = 0.25;
        kind = GuitarInstrument::Kind::etouffee;
        chop = 0.15;
        base *= step.up ? 0.82 : 1;
        break;
    }
    if (step.up && step.kind != StepKind::scratch) {
        notes = highestThree(notes);
    }
    const bool palmRule = step.kind == StepKind::chord || step.kind == StepKind::short_;
    // The cap applies to chord and short strokes only, since the other kinds set their own short
    // length. A chord of one pulse drops from 0.95 to 0.45, while one of 0.4 keeps its 0.38.
    if (palmRule && request_.play == GuitarPlay::palmMute) {
        pulses = std::min(pulses, 0.45);
    }
    GuitarStrum made = strum(context, std::move(notes), pulses, base);
    made.direction = step.up ? GuitarHit::Direction::up : GuitarHit::Direction::down;
    made.kind = kind;
    made.dry = dry;
    made.chop = chop;
    made.spread = school_.spread;
    // The notes were moved into the strum, so they are counted there. A single note has no spread
    // and gets no finger values.
    if (school_.spread < 1 && made.notes.size() > 1) {
        made.fingers = fingersFor(made.notes.size());
    }
    strums_.push_back(std::move(made));
}

void GuitarComposition::playSingleNote(const StepContext& context)
{
    const GuitarStep& step = context.step;
    const std::vector<int> keys = keysAt(context.gridTick);
    const std::vector<int> riff =
        school_.riffs.empty() ? std::vector<int>{0} : school_.riffs[riffIndex_ % school_.riffs.size()];
    const int degree = riff.empty() ? 0 : riff[riffPosition_ % riff.size()];
    // The position advances even if no note can be played, so the riff stays in step with the
    // rhythm.
    ++riffPosition_;
    // Named apart: clang 14 cannot capture a structured binding in a lambda.
    const auto low = school_.lineStrings.first;
    const auto high = school_.lineStrings.second;
    const std::optional<double> near =
        previousLine_ ? std::optional<double>(previousLine_->fret) : std::nullopt;
    // The riff degree is tried first, then 0, 4 and 2, and the first one that yields a note clear
    // of the keys wins.
    std::optional<GuitarNote> note = GuitarPart::firstClearNote(
        {degree, 0, 4, 2}, [&](int d) { return GuitarPart::riffNote(d, context.chord, low, high, near); },
        keys);
    if (!note) {
        return;
    }
    const auto found = scales_.find(context.chord.symbol);
    const std::set<int>* scale = found == scales_.end() ? nullptr : &found->second;
    // An off-beat note may be swapped for one that leads on from the previous note. The chance
    // test stands last, so the dice are consulted only when a scale and a previous note exist.
    if (scale != nullptr && !step.onBeat && previousLine_ && GuitarDice::chance(barDice_, 0.4)) {
        const int a = GuitarPart::midi(*note);
        const int p = previousLine_->midi;
        const std::optional<int> colour =
            GuitarPart::firstColour({a + 2, a + 1, a - 1, a - 2}, *scale, context.chord, keys);
        // The search starts one semitone above the lower of the two notes: from 60 to 67 it begins
        // at 61.
        const std::optional<int> passing = GuitarPart::middleNote(
            GuitarPart::passingNotes(std::min(a, p) + 1, std::max(a, p), 1, *scale, keys), p, a);
        // A note between the previous and the planned one is preferred to a neighbour within two
        // semitones. If the choice cannot be placed on the line strings, the planned note stays.
        const std::optional<int> chosen = passing ? passing : colour;
        if (chosen) {
            if (auto placed = GuitarPart::place(*chosen, low, high, note->fret)) {
                note = placed;
            }
        }
    }
    // Remembers the note really played, after any swap, since the next step measures its fret and
    // its passing notes from here.
    previousLine_ = LineNote{GuitarPart::midi(*note), note->fret};
    const double accent = step.onBeat ? 1.05 : 1;
    if (step.kind == StepKind::note) {
        // Open notes ring for at least 0.35 pulses, whereas muted ones below last at most 0.22,
        // whatever the step length.
        strums_.push_back(
            strum(context, {*note}, std::max(step.length, 0.35), school_.noteVelocity * accent));
        return;
    }
    GuitarStrum muted =
        strum(context, {*note}, std::min(step.length, 0.22), school_.noteVelocity * 0.82 * accent);
    muted.kind = GuitarInstrument::Kind::etouffee;
    muted.chop = school_.mutedChop;
    strums_.push_back(std::move(muted));
}

void GuitarComposition::playSixth(const StepContext& context)
{
    const GuitarStep& step = context.step;
    const std::vector<int> keys = keysAt(context.gridTick);
    double base = school_.noteVelocity * (step.onBeat ? 1.05 : 1);
    double pulses = 0;
    Grip grip;
    if (step.kind == StepKind::sixthGrace) {
        const std::optional<Grip> target = GuitarPart::sixthGrip(
            false, scales_, context.chord, previousSixth_, motion_, barDice_, keys, handPosition_);
        if (!target) {
            return;
        }
        // Stored before the grace grip is sought, so the following sixth step lands on this target
        // even when no grace can be played.
        pendingSixth_ = target;
        const std::optional<Grip> grace = GuitarPart::graceGrip({1, 2}, *target, keys);
        if (!grace) {
            return;
        }
        grip = *grace;
        pulses = std::min(step.length, 0.2);
        base *= 0.85;
    } else {
        // A target left by a grace step takes precedence over a new choice. It is cleared before
        // the size check, so it serves one step only, even when that step plays nothing.
        std::optional<Grip> chosen = pendingSixth_;
        if (!chosen) {
            chosen = GuitarPart::sixthGrip(step.length > 0.3, scales_, context.chord, previousSixth_, motion_,
                                           barDice_, keys, handPosition_);
        }
        pendingSixth_.reset();
        if (!chosen || chosen->size() < 2) {
            return;
        }
        grip = *chosen;
        pulses = std::max(0.2, step.length * 0.95);
    }
    // Dividing by 2.0 keeps the half fret: frets 5 and 6 put the hand at 5.5, from where the next
    // sixth is sought.
    handPosition_ = (grip.at(0).fret + grip.at(1).fret) / 2.0;
    // Grace grips move the hand but are not recorded as the previous sixth, which keeps them out
    // of the melodic line.
    if (step.kind == StepKind::sixth) {
        previousSixth_ = grip;
    }
    if (request_.play == GuitarPlay::palmMute) {
        pulses = std::min(pulses, 0.3);
    }
    strums_.push_back(strum(context, std::move(grip), pulses, base));
}

void GuitarComposition::playPowerOrSus(const StepContext& context)
{
    const GuitarStep& step = context.step;
    const bool power = step.kind == StepKind::power;
    const std::vector<int> keys = keysAt(context.gridTick);
    std::optional<Grip> grip;
    if (power) {
        grip = voicerGrip(context.chord, Style::power, reference());
        if (!grip) {
            grip = cached(context.chord, Style::power);
        }
        if (grip && grip->size() > 3) {
            // Keeps the first three notes and drops the rest.
            grip->resize(3);
        }
    } else {
        // A chord without a third has nothing to suspend, so the step stays silent.
        if (!context.chord.third) {
            return;
        }
        // The suspension is built on the grip already in use, so only the thirds move. The
        // suspended grip is not stored, and the next stroke can return to the plain chord.
        grip = previousGrip_;
        if (!grip) {
            grip = GuitarVoicer::voice(context.chord, Style::full, fallback_, first_, last_, false);
        }
        if (!grip) {
            grip = cached(context.chord, Style::full);
        }
        if (grip) {
            // Both shifts end on the fourth: a major third goes from 4 to 5 and a minor third from
            // 3 to 5.
            grip = GuitarPart::suspendThirds(*grip, context.chord, *context.chord.third == 4 ? 1 : 2);
        }
    }
    if (!grip || grip->empty()) {
        return;
    }
    if (Grip clear = GuitarPart::dropClashingNotes(*grip, keys); clear.size() >= (power ? 1U : 2U)) {
        grip = std::move(clear);
    }
    double pulses = step.length * 0.95;
    // A power chord of one step or less gets a fixed length: at two steps per pulse, a step of 0.5
    // lasts 0.45 instead of 0.475. The small margin absorbs rounding in the step length.
    if (power && step.length <= 1.0 / school_.stepsPerPulse + 1e-9) {
        pulses = 0.45;
    }
    if (request_.play == GuitarPlay::palmMute) {
        pulses = std::min(pulses, 0.45);
    }
    const double base = school_.chordVelocity * (step.onBeat ? 1 : 0.9) * (power ? 0.95 : 0.9);
    GuitarStrum made = strum(context, std::move(*grip), pulses, base);
    made.direction = step.up ? GuitarHit::Direction::up : GuitarHit::Direction::down;
    strums_.push_back(std::move(made));
}

void GuitarComposition::playBoogie(const StepContext& context)
{
    const GuitarStep& step = context.step;
    const std::vector<int> keys = keysAt(context.strumTick);
    const auto s = static_cast<std::int64_t>(std::round(step.beat * school_.stepsPerPulse));
    int offset = 7;
    if (!school_.boogie.empty()) {
        const auto count = static_cast<std::int64_t>(school_.boogie.size());
        // The step number wraps around the pattern, and the second remainder keeps the index from
        // going negative. Beat 2.5 at two steps per pulse is step 5, which in a pattern of four
        // reads entry 1.
        offset = school_.boogie[static_cast<std::size_t>(((s % count) + count) % count)];
    }
    const std::optional<Grip> grip =
        GuitarPart::closestToRegion(GuitarPart::boogieGrips({6, 5}, context.chord, offset, keys), region_);
    if (!grip) {
        return;
    }
    Grip notes = GuitarPart::dropClashingNotes(*grip, keys);
    if (notes.empty()) {
        return;
    }
    strums_.push_back(strum(context, std::move(notes), step.length * 0.9,
                            school_.chordVelocity * (step.onBeat ? 1 : 0.85)));
}

void GuitarComposition::playFour(const StepContext& context)
{
    const GuitarStep& step = context.step;
    const std::vector<int> keys = keysAt(context.strumTick);
    const auto fallbackFor = [this](const ChordTones& chord) {
        // The chord is captured by copy because the returned function lives on after the reference
        // parameter is gone.
        return [this, chord](Style style) { return cached(chord, style).value_or(Grip{}); };
    };
    ChordTones guide = context.chord;
    bool approach = false;
    Grip grip;
    if (step.kind == StepKind::approach && request_.chordAt) {
        const std::optional<ChordTones> next = request_.chordAt(context.gridTick + request_.division);
        // An approach makes sense only if the chord one pulse ahead is a different one. Otherwise
        // the step plays the shell of the current chord.
        if (next && next->symbol != context.chord.symbol) {
            const Grip shell = GuitarPart::shellGrip(*next, fallback_, region_, previousGrip_, request_.take,
                                                     fallbackFor(*next));
            // The shell is about to move up one fret, so each note must start below 12 to end at
            // 12 or lower.
            const bool fits =
                !shell.empty()
                && std::all_of(shell.begin(), shell.end(), [](const GuitarNote& n) { return n.fret < 12; });
            if (fits && !GuitarPart::anyClash(GuitarPart::raiseFret(shell), keys)) {
                // The next chord sounds a semitone too high, so that it can slide down into place
                // when that chord arrives.
                grip = GuitarPart::raiseFret(shell);
                guide = *next;
                approach = true;
            }
        }
    }
    if (!approach) {
        grip = GuitarPart::shellGrip(context.chord, fallback_, region_, previousGrip_, request_.take,
                                     fallbackFor(context.chord));
        if (grip.empty()) {
            return;
        }
        if (Grip clear = GuitarPart::dropClashingNotes(grip, keys); clear.size() >= 2) {
            grip = std::move(clear);
        }
    }
    previousGrip_ = grip;
    // The guide tones have to rise with the raised grip, or the split below would miss them: a
    // third of 4 over root 0 is looked up as pitch class 5.
    const int shift = approach ? 1 : 0;
    std::set<int> guideClasses;
    if (guide.third) {
        guideClasses.insert(GuitarPart::transposePitchClass(*guide.third, guide.root, shift));
    }
    if (const std::optional<int> upper = guide.seventh ? guide.seventh : guide.fifth) {
        guideClasses.insert(GuitarPart::transposePitchClass(*upper, guide.root, shift));
    }
    Grip upper = GuitarPart::keepPitchClasses(grip, guideClasses);
    Grip lower = GuitarPart::dropPitchClasses(grip, guideClasses);
    const double base = school_.chordVelocity * (isBeat(step.beat, 1) || isBeat(step.beat, 3) ? 1 : 0.9);
    // Steps longer than a pulse ring almost full, so 2 pulses give 1.9. Shorter ones last half
    // their length, so 1 gives 0.5.
    const double pulses = step.length > 1 ? step.length * 0.95 : std::min(step.length, 1.0) * 0.5;
    const bool lowerMade = !lower.empty();
    if (lowerMade) {
        // Notes other than the guide tones become a short muted stroke of a quarter pulse. The
        // zero length passed here is only a placeholder, replaced right after.
        GuitarStrum muted = strum(context, std::move(lower), 0, base * 0.9);
        muted.duration = std::max<std::int64_t>(
            1, static_cast<std::int64_t>(0.25 * static_cast<double>(request_.division)));
        muted.kind = GuitarInstrument::Kind::etouffee;
        strums_.push_back(std::move(muted));
    }
    if (!upper.empty()) {
        GuitarStrum guideStrum = strum(context, std::move(upper), pulses, base);
        // Starting one tick later keeps the guide tones behind the muted notes. With no lower
        // stroke they begin on time.
        guideStrum.tick += lowerMade ? 1 : 0;
        strums_.push_back(std::move(guideStrum));
    }
}

void GuitarComposition::playPick(const StepContext& context)
{
    const GuitarStep& step = context.step;
    // The notes are chosen once per chord and kept, so keys that change during the chord do not
    // alter the figure. An empty result is tried again on the next step.
    if (pickChord_ != context.chord.symbol || pickNotes_.empty()) {
        const std::vector<int> keys = keysAt(context.gridTick);
        std::optional<Grip> grip;
        switch (school_.shape.family) {
        case Family::triads: {
            const std::vector<Grip> triads = GuitarVoicer::triads(context.chord);
            grip = triads.empty() ? cached(context.chord, Style::top) : std::optional(triads.front());
            break;
        }
        case Family::ninth:
            grip = GuitarSchools::ninthVoicing(context.chord, reference(), keys);
            if (!grip) {
                grip = cached(context.chord, Style::top);
            }
            break;
        case Family::voicer:
            grip = GuitarVoicer::voice(context.chord, school_.shape.style, reference(), first_, last_, false);
            if (!grip) {
                grip = cached(context.chord, school_.shape.style);
            }
            break;
        }
        pickNotes_ = grip ? GuitarPart::sortByString(GuitarPart::dropClashingNotes(*grip, keys)) : Grip{};
        if (!pickNotes_.empty()) {
            previousGrip_ = pickNotes_;
        }
        pickChord_ = context.chord.symbol;
        pickPosition_ = 0;
        if (pickNotes_.empty()) {
            return;
        }
    }
    Grip order = pickNotes_;
    // Appends the way back down without repeating either end: four notes are picked as 0, 1, 2, 3,
    // 2, 1. The size test also protects the iterator range, which would run backwards for a single
    // note.
    if (pickNotes_.size() >= 3) {
        order.insert(order.end(), pickNotes_.rbegin() + 1, pickNotes_.rend() - 1);
    }
    const GuitarNote note = order[pickPosition_ % order.size()];
    ++pickPosition_;
    // Each note is held for half as long again as its step, with a minimum of 0.75 pulses, so
    // picked notes overlap like a held chord.
    strums_.push_back(strum(context, {note}, std::max(0.5, step.length) * 1.5,
                            school_.noteVelocity * (step.onBeat ? 1 : 0.88)));
}

} // namespace qv
