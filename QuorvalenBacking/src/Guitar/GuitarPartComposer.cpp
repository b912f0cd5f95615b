/*
 * Builds the guitar part bar by bar. For each bar it picks a list of cell texts from the song's
 * form, settles on one text, parses it into steps and turns them into strums on the tick grid,
 * with the thumb strokes last. Two dice run side by side: the song dice last for the whole
 * composition, while the bar dice are seeded afresh for every bar that is played. The remembered
 * cells and the previous grip are also shared between bars, so bars must be composed in order.
 */
#include "QuorvalenBacking/Guitar/GuitarPartComposer.h"

#include "QuorvalenBacking/Guitar/CompingIdioms.h"
#include "QuorvalenBacking/Parts/BrassDice.h"

#include "Guitar/GuitarComposition.h"

#include <cmath>
#include <numeric>

namespace qv {

namespace {

constexpr std::uint64_t guitarGamma = 0x9e3779b97f4a7c15ULL;

// The result is from 0 to count - 1 even for a negative value, where % alone would give a negative
// index: -1 with count 3 gives 2. The count must not be zero.
std::int64_t floorModulo(std::int64_t value, std::int64_t count)
{
    return ((value % count) + count) % count;
}

} // namespace

GuitarComposition::GuitarComposition(const GuitarPartRequest& request)
    : request_(request), school_(request.school),
      songSeed_(BrassDice::seed({request.school.id, "guitare", std::to_string(request.take)})
                ^ static_cast<std::uint64_t>(request.songHash)),
      songDice_((songSeed_ ^ 0x5eedULL) + guitarGamma), barDice_(0),
      scales_(request.scales.value_or(std::map<std::string, std::set<int>>{}))
{
    // Converts the push from seconds to ticks: at tempo 120 and division 480, a push of 0.006
    // gives 5.76, rounded to 6. A negative push places strokes early.
    pushTicks_ = static_cast<std::int64_t>(
        std::round(request.tempo * school_.push * static_cast<double>(request.division) / 60));
    if (!school_.regions.empty()) {
        const auto count = static_cast<std::int64_t>(school_.regions.size());
        region_ =
            school_
                .regions[static_cast<std::size_t>(floorModulo(request.take + request.songHash % 997, count))];
    }
    // The window reaches three frets below the region and stops at fret 9: region 4 gives frets 1
    // to 4, region 10 gives 7 to 9.
    first_ = std::max(region_ - 3, 0);
    last_ = std::min(region_, 9);
    fallback_ = {{3, region_}};
    handPosition_ = region_;
    riffableSong_ = CompingIdioms::isBluesSong(request.bars);
}

std::vector<GuitarStrum> GuitarComposition::compose()
{
    for (std::size_t i = 0; i < request_.bars.size(); ++i) {
        composeBar(i);
    }
    // Moves the strums out of the member, so a composer is good for one call. Thumb strokes follow
    // all the steps of their bar, so the list need not be in tick order.
    return std::move(strums_);
}

// The first match wins: ending, then turn, then the section's role. A role without cells falls
// back to the chorus, which may itself be empty. The pointer refers into school_ and is never
// null.
const std::vector<std::string>* GuitarComposition::cellListFor(std::size_t i,
                                                               const std::optional<SectionPlace>& place) const
{
    const bool last = i + 1 == request_.bars.size();
    if (last && !school_.ending.empty()) {
        return &school_.ending;
    }
    const bool phraseTurn = !last && i < request_.phraseEnds.size() && request_.phraseEnds[i]
                            && i + 1 < request_.playedBars.size() && request_.playedBars[i + 1].entersSection;
    if (!last && !school_.turn.empty() && ((place && place->leadsOn) || phraseTurn)) {
        return &school_.turn;
    }
    if (!place) {
        return &school_.chorus;
    }
    switch (place->role) {
    case SectionRole::verse:
        return school_.verse.empty() ? &school_.chorus : &school_.verse;
    case SectionRole::bridge:
        return school_.bridge.empty() ? &school_.chorus : &school_.bridge;
    case SectionRole::chorus:
        break;
    }
    return &school_.chorus;
}

std::optional<std::vector<GuitarStep>> GuitarComposition::barSteps(std::size_t i,
                                                                   const std::optional<SectionPlace>& place)
{
    const std::vector<std::string>* texts = cellListFor(i, place);
    if (texts->empty()) {
        return std::nullopt;
    }
    // The joined texts serve as the key, so sections that fall back to the same list also share
    // its remembered cell.
    const std::string key = std::accumulate(texts->begin(), texts->end(), std::string());
    const std::size_t n = texts->size();
    auto remembered = cellMemory_.find(key);
    if (remembered == cellMemory_.end()) {
        // The draw is made although it cannot change the index: it moves the song dice on.
        const std::size_t r = GuitarDice::nextIndex(songDice_, 2);
        // The product is a multiple of n and drops out. With take 1 and two texts of 17 characters
        // each, (0 or 2) + 1 + 34 modulo 2 gives index 1.
        const auto index = static_cast<std::size_t>(floorModulo(
            static_cast<std::int64_t>(r * n) + request_.take + static_cast<std::int64_t>(key.size()),
            static_cast<std::int64_t>(n)));
        remembered = cellMemory_.emplace(key, index).first;
    }
    std::size_t index = remembered->second;
    // About one bar in four draws its own cell, which may turn out to be the remembered one again.
    if (!GuitarDice::chance(barDice_, 0.75)) {
        index = GuitarDice::nextIndex(barDice_, n);
    }
    const GuitarCell cell = GuitarCell::parse((*texts)[index], school_.stepsPerPulse);
    std::vector<GuitarStep> steps = cell.steps;
    // A cell longer than four beats covers two bars, and the parity of the bar picks the half to
    // play. Parity follows the bar's place in its section when known, otherwise its index in the
    // song. The margin keeps a span of 4 with a rounding error from being split.
    if (cell.span > 4.000000001) {
        const std::int64_t parity = place ? place->bar : static_cast<std::int64_t>(i);
        const bool odd = parity % 2 != 0;
        steps = GuitarPart::shiftHalf(GuitarPart::cellHalf(steps, odd, 4), odd, 4);
    }
    const bool boogies = std::any_of(steps.begin(), steps.end(),
                                     [](const GuitarStep& s) { return s.kind == GuitarStep::Kind::boogie; });
    // Boogie steps stay as written only in a blues bar of a blues song; elsewhere they are
    // replaced by a plain figure on the given beats.
    if (boogies && !(riffableSong_ && CompingIdioms::isBluesBar(request_.bars[i]))) {
        steps = GuitarPart::plainBoogie(steps, {0, 1, 2.5, 3});
    }
    return steps;
}

void GuitarComposition::composeBar(std::size_t i)
{
    const ArrangedBar& bar = request_.bars[i];
    if (bar.meter != Meter::fourFour) {
        return;
    }
    if (i < request_.playedBars.size()
        && (request_.playedBars[i].hit == BarHit::stop
            || request_.playedBars[i].drums.feel == DrumFeel::off)) {
        return;
    }
    const std::int64_t barLimit =
        i + 1 < request_.bars.size() ? request_.bars[i + 1].start : request_.endTick;
    std::vector<std::string> seedParts{std::to_string(i)};
    for (const ChartChord& chord : bar.chords) {
        seedParts.push_back(chord.symbol);
    }
    // Seeding from the bar index, the chord symbols and the song seed keeps a bar's draws
    // independent of how many draws earlier bars made. It must come before barSteps, which already
    // draws. An extra draw anywhere shifts the later ones of the same bar.
    barDice_ = SplitMix64((BrassDice::seed(seedParts) ^ songSeed_) + guitarGamma);
    const std::optional<SectionPlace> place = i < request_.places.size() ? request_.places[i] : std::nullopt;
    const std::optional<std::vector<GuitarStep>> steps = barSteps(i, place);
    if (!steps) {
        return;
    }
    motion_.upwards = GuitarDice::chance(barDice_, 0.5);
    const bool picksNotes = std::any_of(steps->begin(), steps->end(), [](const GuitarStep& s) {
        return s.kind == GuitarStep::Kind::note || s.kind == GuitarStep::Kind::mutedNote;
    });
    if (picksNotes) {
        // The maximum keeps the count at 1 or more for a school without riffs.
        riffIndex_ = GuitarDice::nextIndex(barDice_, std::max<std::size_t>(school_.riffs.size(), 1));
        riffPosition_ = 0;
    }
    triadCounter_ = 0;
    for (const GuitarStep& step : *steps) {
        playStep(step, i, bar.start, barLimit);
    }
    for (const double beat : school_.thumb) {
        if (beat < 4) {
            playThumb(beat, i, bar.start, barLimit);
        }
    }
}

std::int64_t GuitarComposition::gridTickOf(double beat, std::int64_t barStart) const
{
    const double whole = std::floor(beat);
    // Only the exact half beat swings; other fractions stay straight. With swing 0.75 and division
    // 480, beat 2.5 lands 1320 ticks into the bar instead of 1200.
    const double fraction = std::abs(beat - whole - 0.5) < 1e-9 ? request_.swing : beat - whole;
    return barStart
           + static_cast<std::int64_t>(
               std::round((whole + fraction) * static_cast<double>(request_.division)));
}

void GuitarComposition::playStep(const GuitarStep& step, std::size_t i, std::int64_t barStart,
                                 std::int64_t barLimit)
{
    const std::int64_t gridTick = gridTickOf(step.beat, barStart);
    if (gridTick >= barLimit) {
        return;
    }
    // The chord is read at the grid tick, before any shift, so a stroke pushed ahead of a chord
    // change still takes the new chord.
    const std::optional<ChordTones> chord = request_.chordAt ? request_.chordAt(gridTick) : std::nullopt;
    if (!chord) {
        return;
    }
    const std::int64_t placed = request_.guitarTick ? request_.guitarTick(gridTick, i) : gridTick;
    const std::int64_t strumTick = std::max<std::int64_t>(0, placed + pushTicks_);
    // For draws from 0 to 1 the factor runs from 0.95 to 1.05. Steps dropped above use up no draw.
    const double jitter = (barDice_.draw() - 0.5) * 0.1 + 1;
    const StepContext context{step, *chord, gridTick, strumTick, jitter};
    using Kind = GuitarStep::Kind;
    switch (step.kind) {
    case Kind::chord:
    case Kind::short_:
    case Kind::chank:
    case Kind::scratch:
    case Kind::skank:
        playChordStroke(context);
        break;
    case Kind::note:
    case Kind::mutedNote:
        playSingleNote(context);
        break;
    case Kind::sixth:
    case Kind::sixthGrace:
        playSixth(context);
        break;
    case Kind::power:
    case Kind::sus:
        playPowerOrSus(context);
        break;
    case Kind::boogie:
        playBoogie(context);
        break;
    case Kind::four:
    case Kind::approach:
        playFour(context);
        break;
    case Kind::pick:
        playPick(context);
        break;
    }
}

void GuitarComposition::playThumb(double beat, std::size_t i, std::int64_t barStart, std::int64_t barLimit)
{
    const std::int64_t gridTick = gridTickOf(beat, barStart);
    if (gridTick >= barLimit) {
        return;
    }
    const std::optional<ChordTones> chord = request_.chordAt ? request_.chordAt(gridTick) : std::nullopt;
    if (!chord) {
        return;
    }
    const std::vector<int> keys = keysAt(gridTick);
    const Grip near = reference();
    const int fretSum = std::accumulate(near.begin(), near.end(), 0,
                                        [](int sum, const GuitarNote& note) { return sum + note.fret; });
    // Mean fret of the reference grip in whole numbers, open strings counting as 0: frets 3, 5, 5,
    // 4 give 17 / 4 = 4.
    const int target = near.empty() ? 0 : fretSum / static_cast<int>(near.size());
    std::set<int> used;
    if (previousGrip_) {
        for (const GuitarNote& note : *previousGrip_) {
            used.insert(note.string);
        }
    }
    std::optional<GuitarNote> note;
    // From beat 2 on the thumb prefers the fifth; without one, or when no note is found for it, it
    // falls back to the bass.
    if (beat >= 2 && chord->fifth) {
        note = GuitarPart::thumbNote(chord->pitchClass(*chord->fifth), used, keys, target);
    }
    if (!note) {
        note = GuitarPart::thumbNote(chord->bass, used, keys, target);
    }
    if (!note) {
        return;
    }
    const std::int64_t placed = request_.guitarTick ? request_.guitarTick(gridTick, i) : gridTick;
    const auto division = static_cast<double>(request_.division);
    GuitarStrum thumb;
    thumb.tick = std::max<std::int64_t>(0, placed + pushTicks_);
    // Rings 1.8 beats at most and never past the bar limit as measured from the grid tick, but at
    // least one tick. At division 480 with a whole bar left, that is 864 ticks.
    thumb.duration = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::min(1.8, static_cast<double>(barLimit - gridTick) / division)
                                     * division));
    thumb.notes = {*note};
    thumb.velocity = velocityOf((barDice_.draw() - 0.5) * 0.08 + 1, school_.noteVelocity);
    thumb.kind = palmKind();
    thumb.symbol = chord->symbol;
    strums_.push_back(std::move(thumb));
}

// Each request gets a fresh composer, so no dice, remembered cells or grips carry over from one
// part to the next.
std::vector<GuitarStrum> composeGuitarPart(const GuitarPartRequest& request)
{
    return GuitarComposition(request).compose();
}

} // namespace qv
