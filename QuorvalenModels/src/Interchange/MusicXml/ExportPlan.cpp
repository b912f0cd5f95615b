/*
 * Works out how a score is written before any XML exists: makePlan splits rests that no figure can
 * write, picks figures, chooses the divisions of the quarter, places notes and rests in ticks, and
 * cuts them into measures with ties. Each step relies on the one before it, above all the tick
 * steps on divisions that fit every figure and metre. A note length that cannot be written stops
 * the plan with a thrown Failure. The remaining functions derive beams, tuplet marks, chord
 * symbols and drum hits for the same measures and ticks.
 */
#include "Interchange/MusicXml/ExportPlan.h"

#include "Interchange/FigureFraction.h"
#include "Interchange/SaturatingMath.h"
#include "QuorvalenModels/Score/NoteSequence.h"
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Transcribing/RhythmicNotation.h"

#include <algorithm>
#include <cmath>

namespace qv::musicxml {

using interchange::greatestCommonDivisor;
using interchange::leastCommonMultiple;
using interchange::roundedInteger;
using interchange::saturatingAdd;
using interchange::saturatingMultiply;

namespace {

constexpr std::int64_t maximumDivisions = 999999;
// A gap or a note longer than this many figures is no score anyone can read.
constexpr std::int64_t maximumFiguresPerLength = 100000;

Failure failure(Failure::Kind kind, std::int64_t measure = 0)
{
    return Failure{kind, measure};
}

// Counts in sixty-fourths of a quarter note, so a quarter is 64 and an eighth 32.
std::int64_t unitLength(RhythmicValue value)
{
    return rawValue(value);
}

/// Whole measures must be whole numbers of ticks: 7/8 lasts 7/2 quarters and needs 2.
std::int64_t signatureDenominator(const TimeSignature& signature)
{
    // For 7/8 this is 7 * 32 = 224; its common divisor with 64 is 32, and 64 / 32 gives 2.
    const std::int64_t x = signature.beats() * unitLength(signature.unit());
    return 64 / greatestCommonDivisor(x, 64);
}

/// The smallest subdivision of the quarter that puts a drum hit on a tick; 0 when none.
std::int64_t drumDenominator(double quarters)
{
    static constexpr std::int64_t candidates[] = {1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 14,
                                                  16, 20, 24, 28, 32, 40, 48, 56, 64, 96};
    if (!std::isfinite(quarters)) {
        return 0;
    }
    for (const std::int64_t c : candidates) {
        const double scaled = static_cast<double>(c) * quarters;
        if (std::abs(scaled - std::round(scaled)) < 0.01) {
            // Doubling leaves room for the plain figure behind a tuplet. A hit at a third of a
            // quarter needs 3 and gets 6: its 2 ticks under 3:2 then count as a plain 3, which is
            // an eighth at 6 divisions, while 1 tick at 3 divisions would give 1.5.
            return c % 7 == 0 || c % 3 == 0 || c % 5 == 0 ? c * 2 : c;
        }
    }
    return 0;
}

std::optional<LinkMark> linkMark(const std::vector<TranscribedNote>& notes,
                                 const std::set<std::size_t>& linked, std::size_t index)
{
    // Callers also ask about the note after the last one, which has no mark. Index 0 must not be
    // in linked, because the note before is read.
    if (index >= notes.size() || !linked.contains(index)) {
        return std::nullopt;
    }
    return LinkMark{notes[index].link(),
                    legatoTechniqueBetween(notes[index - 1].midiNote(), notes[index].midiNote())};
}

Item restItem(const NotatedDuration& figure, std::int64_t length)
{
    Item item;
    item.figure = figure;
    item.length = length;
    item.isRest = true;
    return item;
}

/// False when no plain figures fill the gap.
bool appendRests(std::vector<Item>& items, std::int64_t gap, std::int64_t divisions)
{
    const std::vector<NotatedDuration> figures = decompose(gap, divisions);
    for (const NotatedDuration& figure : figures) {
        items.push_back(restItem(figure, *ticks(figure, divisions)));
    }
    return !figures.empty();
}

/// True when `quarters` is a whole number of sixty-fourth notes: plain rests fill it.
bool plainLength(double quarters)
{
    // A quarter holds 16 sixty-fourth notes. The lower bound of 0.99 keeps a length of nearly
    // nothing from passing as 0 of them.
    const double scaled = quarters * 16;
    return std::isfinite(scaled) && scaled >= 0.99 && std::abs(scaled - std::round(scaled)) < 0.01;
}

/// A rest after a tuplet whose group the notes do not fill (a quintuplet quarter, then
/// the rest of a 4/4 bar: 3.2 quarters) lasts a length that no figure writes. It is
/// written as the shortest rest of that tuplet that leaves a length plain rests fill,
/// then those rests (0.2 + 3), as the tablature programs write it. None when no rest
/// needs it.
std::optional<std::vector<TranscribedNote>> withWritableRests(const std::vector<TranscribedNote>& notes,
                                                              double secondsPerQuarter)
{
    std::optional<std::vector<TranscribedNote>> written;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const TranscribedNote& note = notes[i];
        const double length = note.duration() / secondsPerQuarter;
        const std::optional<Tuplet> before = i > 0 ? notes[i - 1].tuplet() : std::nullopt;
        std::optional<double> head;
        if (note.isRest() && !note.tuplet() && before && !plainLength(length)) {
            // For the 3.2 quarters above, a quintuplet sixteenth leaves 3 quarters, or 48
            // sixty-fourths, and fits; a quintuplet thirty-second would leave 3.1, or 49.6, and
            // does not. Of the values that fit, the shortest stays in head.
            for (const RhythmicValue value : allRhythmicValues) {
                const double part = NotatedDuration(value, 0, before).quarterLength();
                if (part < length && plainLength(length - part) && (!head || part < *head)) {
                    head = part;
                }
            }
        }
        // The copy starts at the first rest that needs splitting and takes over the notes before
        // it; without such a rest nothing is copied.
        if (head && !written) {
            written.emplace(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!written) {
            continue;
        }
        if (head) {
            // Both rests together keep the original onset and end, so later notes do not move.
            // Just the first one belongs to the tuplet.
            const double split = note.onset() + *head * secondsPerQuarter;
            written->push_back(TranscribedNote::rest(note.onset(), split - note.onset(), before));
            written->push_back(TranscribedNote::rest(split, note.endTime() - split));
        } else {
            written->push_back(note);
        }
    }
    return written;
}

// Two lists in step with the notes. An exact length is set when the figure alone does not give the
// note's length, and it then takes precedence over the figure.
struct NoteFigures {
    std::vector<NotatedDuration> figures;
    std::vector<std::optional<QuarterFraction>> exact;
};

NoteFigures noteFigures(const std::vector<TranscribedNote>& notes, double secondsPerQuarter)
{
    NoteFigures result;
    for (const TranscribedNote& note : notes) {
        const double length = note.duration() / secondsPerQuarter;
        const NotatedDuration figure = NotatedDuration::nearestWithTuplet(length, note.tuplet(), true);
        std::optional<QuarterFraction> exact;
        if (!note.tuplet() && std::isfinite(length)) {
            // A note outside tuplets may last a sum of figures. For 1.25 quarters this gives 80
            // sixty-fourths of a quarter, which no single figure lasts, and 80/64 reduces to 5/4;
            // the ticks are split into tied figures later.
            const double scaled = length * 64;
            const std::int64_t rounded = roundedInteger(scaled);
            const QuarterFraction own = quarterFraction(figure);
            const double ownLength =
                64.0 * static_cast<double>(own.numerator) / static_cast<double>(own.denominator);
            if (rounded >= 1 && std::abs(scaled - static_cast<double>(rounded)) < 0.01
                && std::abs(ownLength - static_cast<double>(rounded)) > 0.01) {
                const std::int64_t divisor = greatestCommonDivisor(rounded, 64);
                exact = QuarterFraction{rounded / divisor, 64 / divisor};
            }
        }
        // A length no figure writes (a dotted whole in a triplet lasts 4 quarters, not 2.667)
        // is refused, never changed silently.
        const QuarterFraction written = exact.value_or(quarterFraction(figure));
        const double writtenLength =
            static_cast<double>(written.numerator) / static_cast<double>(written.denominator);
        // Written as a negated comparison so that a length that is not a number is refused too.
        if (!(std::abs(writtenLength - length) <= 0.001)) {
            throw failure(Failure::Kind::unrepresentableDurations);
        }
        result.figures.push_back(figure);
        result.exact.push_back(exact);
    }
    return result;
}

// Takes the least common multiple of the denominators in play, so that lengths become whole
// numbers of ticks: an eighth (1/2) and a triplet eighth (1/3) need 6.
std::int64_t chooseDivisions(const NoteFigures& figures, const MeasureMap& measureMap,
                             const std::vector<GrooveHit>& drums, double secondsPerQuarter)
{
    std::int64_t divisions = 1;
    for (std::size_t i = 0; i < figures.figures.size(); ++i) {
        const std::int64_t denominator = figures.exact[i] ? figures.exact[i]->denominator
                                                          : quarterFraction(figures.figures[i]).denominator;
        divisions = leastCommonMultiple(divisions, denominator);
    }
    divisions = leastCommonMultiple(divisions, signatureDenominator(measureMap.tempo().signature()));
    for (const SignatureChange& change : measureMap.changes()) {
        divisions = leastCommonMultiple(divisions, signatureDenominator(change.signature));
    }
    for (const GrooveHit& hit : drums) {
        const std::int64_t denominator = drumDenominator(hit.onset / secondsPerQuarter);
        // A hit that fits no candidate does not raise the divisions; drumEvents rounds it to the
        // nearest tick.
        if (denominator > 0) {
            divisions = leastCommonMultiple(divisions, denominator);
        }
    }
    if (divisions < 1 || divisions > maximumDivisions) {
        throw failure(Failure::Kind::unrepresentableDurations);
    }
    return divisions;
}

void checkSignatures(const MeasureMap& measureMap, std::int64_t divisions)
{
    const auto fits = [divisions](const TimeSignature& signature) {
        // The product is in sixty-fourths of a tick, so more than 63 means at least one whole
        // tick. The loops that step through measures count on this to move forward.
        return signature.beats() * unitLength(signature.unit()) * divisions > 63;
    };
    bool allFit = fits(measureMap.tempo().signature());
    for (const SignatureChange& change : measureMap.changes()) {
        allFit = allFit && fits(change.signature);
    }
    if (!allFit) {
        throw failure(Failure::Kind::unrepresentableDurations);
    }
}

Item noteItem(const Score& score, std::size_t index, const NoteFigures& figures, std::int64_t divisions,
              const std::set<std::size_t>& linked, const std::unordered_map<Uuid, SpelledPitch>& spellings)
{
    const TranscribedNote& note = score.notes[index];
    Item item;
    item.figure = figures.figures[index];
    if (const auto& exact = figures.exact[index]) {
        // Divisions are a multiple of this denominator, so the division is exact: 5/4 at 12
        // divisions is 3 * 5 = 15 ticks.
        item.length = saturatingMultiply(divisions / exact->denominator, exact->numerator);
    } else if (const auto length = ticks(item.figure, divisions)) {
        item.length = *length;
    } else {
        throw failure(Failure::Kind::unrepresentableDurations);
    }
    item.isRest = note.isRest();
    item.midiNote = note.midiNote();
    item.position = note.position();
    item.tuplet = note.tuplet();
    item.articulation = note.articulation();
    item.techniques = note.techniques();
    item.dynamic = note.dynamic();
    item.bend = note.bend();
    item.isMuted = note.isMuted() && !note.isRest();
    if (!note.isRest()) {
        item.grace = note.grace();
    }
    if (const auto spelled = spellings.find(note.id()); spelled != spellings.end()) {
        item.spelled = spelled->second;
    }
    item.linkOut = linkMark(score.notes, linked, index + 1);
    // A linked grace note sits between the previous note and this one, so the mark that arrives
    // here comes from the grace note.
    if (!note.isRest() && note.grace() && note.grace()->link() != NoteLink::none) {
        item.linkIn =
            LinkMark{note.grace()->link(), legatoTechniqueBetween(note.grace()->midiNote(), note.midiNote())};
    } else {
        item.linkIn = linkMark(score.notes, linked, index);
    }
    return item;
}

std::vector<Item> planItems(const Score& score, const NoteFigures& figures, std::int64_t divisions,
                            double secondsPerQuarter, const MeasureMap& measureMap)
{
    const KeySignature key = score.displayedKeySignature();
    const auto spellings = PitchSpelling::spellPassage(score.writtenNotes(), key.fifths(), key.isMinor());
    const std::set<std::size_t> linked = linkedNoteIndices(score.notes);
    std::vector<Item> items;
    std::int64_t cursor = 0;
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        const double quarters = score.notes[i].onset() / secondsPerQuarter;
        // Each start is derived from the note's own onset and not from summed lengths, so rounding
        // errors do not build up.
        const std::int64_t start = roundedInteger(quarters * static_cast<double>(divisions));
        // A gap that no plain rest can fill is refused: leaving it out would move every
        // later note earlier in the written document.
        if (start > cursor && !appendRests(items, start - cursor, divisions)) {
            throw failure(Failure::Kind::unrepresentableDurations);
        }
        items.push_back(noteItem(score, i, figures, divisions, linked, spellings));
        cursor = saturatingAdd(start, items.back().length);
    }
    // Fills the last measure with rests: a cursor at 60 in measures of 48 ticks gives an end of 96
    // and 36 ticks of rest.
    if (!score.notes.empty() && cursor >= 1) {
        std::int64_t end = 0;
        for (std::int64_t measure = 1; end < cursor && measure <= maximumMeasureNumber; ++measure) {
            end += measureTicks(measureMap.signatureAt(measure), divisions);
        }
        if (cursor < end) {
            appendRests(items, end - cursor, divisions);
        }
    }
    return items;
}

// Shares the marks of one item among the figures it is written as. A note of 60 ticks that starts
// at tick 24 of a 48-tick measure becomes 24 ticks with a tie start and 36 ticks in the next
// measure with a tie stop. The incoming link and the techniques go on the first figure, the
// outgoing link on the last.
Emitted emittedFigure(const Item& item, const NotatedDuration& figure, std::int64_t length, bool first,
                      bool lastOfPiece, bool crossing)
{
    Emitted e;
    e.figure = figure;
    e.length = length;
    e.isRest = item.isRest;
    e.midiNote = item.midiNote;
    e.position = item.position;
    e.tuplet = item.tuplet;
    e.isMuted = item.isMuted;
    e.spelled = item.spelled;
    const bool endsHere = lastOfPiece && !crossing;
    if (endsHere) {
        e.linkStart = item.linkOut;
    }
    if (!item.isRest) {
        e.tieStart = !endsHere;
        e.tieStop = !first;
    }
    if (first) {
        e.linkStop = item.linkIn;
        e.articulation = item.articulation;
        e.techniques = item.techniques;
        e.dynamic = item.dynamic;
        e.bend = item.bend;
        e.grace = item.grace;
    } else if (item.isRest) {
        // A rest is not tied, so its articulation is repeated on every figure.
        e.articulation = item.articulation;
    }
    return e;
}

std::vector<std::vector<Emitted>> cutIntoMeasures(const std::vector<Item>& items,
                                                  const MeasureMap& measureMap, std::int64_t divisions)
{
    std::vector<std::vector<Emitted>> measures;
    std::vector<Emitted> current;
    std::int64_t measure = 1;
    std::int64_t fill = 0;
    const auto lengthOf = [&](std::int64_t number) {
        return measureTicks(measureMap.signatureAt(number), divisions);
    };
    for (const Item& item : items) {
        std::int64_t remaining = item.length;
        bool first = true;
        while (remaining > 0) {
            std::int64_t space = lengthOf(measure) - fill;
            // A measure is closed only when the next figure needs room, so a score that ends on a
            // bar line gets no empty measure.
            while (space <= 0) {
                if (measure >= maximumMeasureNumber) {
                    throw failure(Failure::Kind::unrepresentableDurations);
                }
                measures.push_back(std::move(current));
                // A moved-from vector has no defined content, and clearing it makes it empty for
                // certain.
                current.clear();
                ++measure;
                fill = 0;
                space = lengthOf(measure);
            }
            const std::int64_t piece = std::min(remaining, space);
            const bool crossing = remaining > space;
            std::vector<NotatedDuration> figures;
            if (!item.tuplet) {
                // Decomposing the piece rather than reusing item.figure covers both notes cut by
                // the bar line and those with an exact length.
                figures = decompose(piece, divisions);
                if (figures.empty()) {
                    throw failure(Failure::Kind::unrepresentableDurations);
                }
            } else if (crossing) {
                // A tuplet figure is not split, so one that runs past the bar line is refused with
                // the number of its measure.
                throw failure(Failure::Kind::tupletAcrossBarLine, measure);
            } else {
                figures.push_back(item.figure);
            }
            for (std::size_t k = 0; k < figures.size(); ++k) {
                const auto length = ticks(figures[k], divisions);
                if (!length) {
                    throw failure(Failure::Kind::unrepresentableDurations);
                }
                current.push_back(
                    emittedFigure(item, figures[k], *length, first, k + 1 == figures.size(), crossing));
                fill += *length;
                first = false;
            }
            remaining -= piece;
        }
    }
    if (!current.empty()) {
        measures.push_back(std::move(current));
    }
    if (measures.empty()) {
        throw failure(Failure::Kind::empty);
    }
    return measures;
}

} // namespace

QuarterFraction quarterFraction(const NotatedDuration& figure)
{
    const interchange::FigureFraction fraction(figure);
    return {fraction.numerator, fraction.denominator};
}

std::optional<std::int64_t> ticks(const NotatedDuration& figure, std::int64_t divisions)
{
    const QuarterFraction fraction = quarterFraction(figure);
    if (fraction.denominator < 1) {
        return std::nullopt;
    }
    // A dotted eighth is 3/4 of a quarter: 9 ticks at 12 divisions, none at 2, where 6 does not
    // divide by 4. Overflow also gives none.
    std::int64_t product = 0;
    if (__builtin_mul_overflow(fraction.numerator, divisions, &product)
        || product % fraction.denominator != 0) {
        return std::nullopt;
    }
    return product / fraction.denominator;
}

const std::vector<NotatedDuration>& plainFigures()
{
    static const std::vector<NotatedDuration> figures = [] {
        std::vector<NotatedDuration> all;
        for (const RhythmicValue value : allRhythmicValues) {
            for (const int dots : {2, 1, 0}) {
                all.emplace_back(value, dots);
            }
        }
        // Longest first, because decompose takes the first figure that fits. The table is built
        // once, on first use.
        std::stable_sort(all.begin(), all.end(), [](const NotatedDuration& a, const NotatedDuration& b) {
            return a.quarterLength() > b.quarterLength();
        });
        return all;
    }();
    return figures;
}

std::vector<NotatedDuration> decompose(std::int64_t length, std::int64_t divisions)
{
    std::vector<NotatedDuration> result;
    if (length <= 0) {
        return result;
    }
    // Stops an enormous length before the loop builds a list of that size.
    const auto longest = ticks(plainFigures().front(), divisions);
    if (longest && *longest > 0 && length / *longest > maximumFiguresPerLength) {
        return result;
    }
    // The longest fitting figure is taken each time: 15 ticks at 12 divisions give a quarter (12)
    // and then a sixteenth (3).
    std::int64_t remaining = length;
    while (remaining > 0) {
        const auto& table = plainFigures();
        const auto fit = std::find_if(table.begin(), table.end(), [&](const NotatedDuration& figure) {
            const auto t = ticks(figure, divisions);
            return t && *t > 0 && *t <= remaining;
        });
        if (fit == table.end()) {
            // With a remainder left over, the figures found so far are dropped, so callers can
            // take an empty result as failure.
            return {};
        }
        result.push_back(*fit);
        remaining -= *ticks(*fit, divisions);
    }
    return result;
}

std::int64_t beatType(RhythmicValue unit)
{
    // A unit without a denominator of its own is written as 4.
    return denominator(unit).value_or(4);
}

std::int64_t measureTicks(const TimeSignature& signature, std::int64_t divisions)
{
    // 7/8 at 12 divisions is 7 * 32 * 12 / 64 = 42. The division is exact for divisions from
    // chooseDivisions, which include signatureDenominator.
    return signature.beats() * unitLength(signature.unit()) * divisions / 64;
}

Plan makePlan(const Score& given, double secondsPerQuarter, const MeasureMap& measureMap,
              const std::vector<GrooveHit>& drums)
{
    // The score is copied only if a rest has to be split, and the given one stays untouched. Every
    // later step must read the split score, because figures and items are matched to its notes by
    // index.
    std::optional<Score> split;
    if (auto notes = withWritableRests(given.notes, secondsPerQuarter)) {
        split.emplace(given);
        split->notes = std::move(*notes);
    }
    const Score& score = split ? *split : given;
    const NoteFigures figures = noteFigures(score.notes, secondsPerQuarter);
    Plan plan;
    plan.divisions = chooseDivisions(figures, measureMap, drums, secondsPerQuarter);
    checkSignatures(measureMap, plan.divisions);
    const std::vector<Item> items = planItems(score, figures, plan.divisions, secondsPerQuarter, measureMap);
    plan.measures = cutIntoMeasures(items, measureMap, plan.divisions);
    return plan;
}

std::vector<std::optional<std::string>> beamValues(const std::vector<Emitted>& figures,
                                                   const TimeSignature& signature, std::int64_t measureTicks)
{
    std::vector<std::optional<std::string>> values(figures.size());
    const std::vector<int> grouping = signature.beatGroups();
    // A metre that is not asymmetric and keeps its default grouping gets no beam values, which
    // leaves the beaming to the program that reads the file.
    const auto family = TimeSignature::family(signature.beats(), signature.unit());
    if (family != TimeSignature::Family::asymmetric
        && grouping == TimeSignature::defaultGrouping(signature.beats(), signature.unit())) {
        return values;
    }
    std::int64_t total = 0;
    for (const int group : grouping) {
        total += group;
    }
    if (total <= 0 || measureTicks <= 0) {
        return values;
    }
    // End tick of each beat group: 7/8 grouped 2+2+3 over 42 ticks gives 12, 24 and 42.
    std::vector<double> boundaries;
    std::int64_t running = 0;
    for (const int group : grouping) {
        running += group;
        boundaries.push_back(static_cast<double>(running) / static_cast<double>(total)
                             * static_cast<double>(measureTicks));
    }
    std::vector<std::size_t> group;
    // A lone note gets no beam, since a beam needs a begin and an end.
    const auto close = [&] {
        if (group.size() >= 2) {
            values[group.front()] = "begin";
            for (std::size_t k = 1; k + 1 < group.size(); ++k) {
                values[group[k]] = "continue";
            }
            values[group.back()] = "end";
        }
        group.clear();
    };
    std::optional<std::size_t> currentGroup;
    std::int64_t position = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Emitted& figure = figures[i];
        if (figure.isRest || unitLength(figure.figure.value()) >= unitLength(RhythmicValue::quarter)) {
            close();
            currentGroup.reset();
        } else {
            // A note past the last boundary stays in the last group.
            std::size_t g = boundaries.size() - 1;
            for (std::size_t b = 0; b < boundaries.size(); ++b) {
                // The small margin absorbs rounding in the boundaries, so a note starting at tick
                // 12 falls into the group that begins there and not the one that ends there.
                if (boundaries[b] - 1e-9 > static_cast<double>(position)) {
                    g = b;
                    break;
                }
            }
            if (currentGroup && *currentGroup != g) {
                close();
            }
            group.push_back(i);
            currentGroup = g;
        }
        position += figure.length;
    }
    close();
    return values;
}

std::pair<std::set<std::size_t>, std::set<std::size_t>> tupletMarks(const std::vector<Emitted>& figures)
{
    std::vector<RhythmicNotation::TupletItem> events;
    events.reserve(figures.size());
    for (const Emitted& figure : figures) {
        // Lengths are given as written, with dots but without the tuplet's ratio.
        events.push_back({figure.tuplet, lengthInQuarters(figure.figure.value())
                                             * NotatedDuration::dotFactor(figure.figure.dots())});
    }
    std::pair<std::set<std::size_t>, std::set<std::size_t>> marks;
    for (const auto& run : RhythmicNotation::tupletRunsImpl(events, 1)) {
        marks.first.insert(run.begin);
        // Runs are half-open, so the last figure is the one before end.
        marks.second.insert(run.end - 1);
    }
    return marks;
}

HarmonyPlacements harmonyPlacements(const Score& score, std::int64_t measure, const TimeSignature& signature,
                                    std::int64_t measureTicks, const MusicXMLExport::HarmonyFunction& harmony)
{
    HarmonyPlacements placements;
    // A metre without beats would divide by zero below.
    if (!harmony || score.grid.isEmpty() || signature.beats() <= 0) {
        return placements;
    }
    const std::int64_t ticksPerBeat = measureTicks / signature.beats();
    for (const ChordEntry& entry : score.grid.chordsInMeasure(measure)) {
        if (auto symbol = harmony(entry.symbol())) {
            // Beats count from 1: beat 3 at 12 ticks a beat lies at 24.
            placements.emplace_back(saturatingMultiply(entry.beat() - 1, ticksPerBeat), std::move(*symbol));
        }
    }
    // Stable, so symbols on the same tick keep the order of the grid.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return placements;
}

std::vector<DrumEvent> drumEvents(const std::vector<GrooveHit>& drums, std::int64_t divisions,
                                  double secondsPerQuarter)
{
    std::vector<DrumEvent> events;
    events.reserve(drums.size());
    for (const GrooveHit& hit : drums) {
        // A hit a third into a quarter lands on tick 4 at 12 divisions.
        events.push_back({roundedInteger(static_cast<double>(divisions) * (hit.onset / secondsPerQuarter)),
                          hit.piece, hit.accented});
    }
    return events;
}

} // namespace qv::musicxml
