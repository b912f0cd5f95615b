/*
 * Writes one segment's bass figure for a pattern and turns it into timed note events.
 * SegmentNotes::make first places the chord's tones in the bass register; patternFigure then
 * builds the figure, in beats, by formula, from a fixed list or from a shared table with a drawn
 * variant. Table notes carry a kind instead of a pitch, which each figure function resolves
 * against the chord. appendFigureEvents comes last, applying swing and cutting the figure to the
 * segment.
 */
#include "BassFigure.h"

#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Guitar/CompingIdioms.h"
#include "QuorvalenBacking/Guitar/SambaPatterns.h"
#include "QuorvalenBacking/Keys/CompingPatterns.h"
#include "QuorvalenBacking/Parts/StableRandom.h"

#include <cmath>
#include <vector>

namespace qv::BassLine {
namespace {

/// A figure note whose pitch is named by a kind (root, fifth, octave …) resolved per segment.
struct KindNote {
    double beat;
    // The meaning depends on the table: 7 is the fifth for bossa and tumbao, while samba uses -5
    // for a fifth below.
    int kind;
    double length;
    int velocity;
};

using Variant = std::vector<KindNote>;

// A shared table of one-bar bass figures as variants, each note's kind read by `kindOf`.
template <typename Table, typename Kind> std::vector<Variant> variantsOf(const Table& table, Kind kindOf)
{
    std::vector<Variant> made;
    for (const auto& figure : table) {
        Variant variant;
        for (const auto& note : figure)
            variant.push_back({note.beat, kindOf(note), note.length, static_cast<int>(note.velocity)});
        made.push_back(std::move(variant));
    }
    return made;
}

std::int64_t variantIndex(double draw, std::int64_t count)
{
    return static_cast<std::int64_t>(std::floor(draw * static_cast<double>(count)));
}

template <typename Resolve> std::vector<FigureNote> resolved(const Variant& variant, Resolve resolve)
{
    std::vector<FigureNote> notes;
    for (const KindNote& note : variant) {
        notes.push_back({note.beat, resolve(note.kind), note.length, note.velocity});
    }
    return notes;
}

std::vector<FigureNote> rootsFigure(const FigureContext& context)
{
    std::vector<FigureNote> notes;
    // Eighth notes until the segment ends, so 1.5 beats get notes at 0, 0.5 and 1. Notes on the
    // beat are louder than those between.
    for (std::int64_t k = 0; static_cast<double>(k) * 0.5 < context.lengthInBeats; ++k) {
        notes.push_back({static_cast<double>(k) * 0.5, context.notes.root, 0.45, k % 2 == 0 ? 100 : 80});
    }
    return notes;
}

std::vector<FigureNote> boogieFigure(const FigureContext& context)
{
    // The opening root is added before the loop checks the length, so an empty segment has to
    // leave here.
    if (context.lengthInBeats <= 0) {
        return {};
    }
    const SegmentNotes& n = context.notes;
    // Indexed by beat modulo 4, so a longer segment returns to the root on beat 4, at 90 rather
    // than the opening 105.
    const std::int64_t cycle[] = {n.root, n.fifth, n.sixth, n.fifth};
    std::vector<FigureNote> notes{{0, n.root, 0.9, 105}};
    for (std::int64_t beat = 1; static_cast<double>(beat) < context.lengthInBeats; ++beat) {
        notes.push_back({static_cast<double>(beat), cycle[beat % 4], 0.9, 90});
    }
    return notes;
}

std::vector<FigureNote> bossaFigure(const FigureContext& context)
{
    // The bossa's bars are the engine's shared bossa bass table.
    static const std::vector<Variant> variants =
        variantsOf(CompingIdioms::bossaBassBars(), [](const auto& note) { return note.interval; });
    const ChordTones& tones = context.tones;
    const SegmentNotes& n = context.notes;
    const Variant& variant = variants[variantIndex(stableRandom({context.index, tones.root, 9}), 5)];
    std::vector<FigureNote> notes = resolved(variant, [&n](int kind) {
        return kind == 0 ? n.root : kind == 7 ? n.fifth : n.octave;
    });
    // Only a closing note on the last half beat may lead into a different bass. Below 0.4 it plays
    // the next bass early; from 0.4 to 0.7 it stops a semitone short on the root's side, so root
    // 33 and target 38 give 37; otherwise it stays.
    if (context.next != nullptr && context.next->bass != tones.bass && notes.back().beat == 3.5) {
        const std::int64_t target = nearestNote(context.next->bass, n.root);
        const double r = stableRandom({context.index, tones.root, 11});
        if (r < 0.4) {
            notes.back().note = target;
        } else if (r < 0.7) {
            notes.back().note = foldIntoRegister(n.root < target ? target - 1 : target + 1);
        }
    }
    return notes;
}

std::vector<FigureNote> sambaFigure(const FigureContext& context)
{
    // The samba's figures are the engine's shared samba table.
    static const std::vector<Variant> variants =
        variantsOf(SambaPatterns::bassFigures(), [](const auto& note) { return note.interval; });
    const SegmentNotes& n = context.notes;
    // Five semitones down is the fifth an octave lower. Roots below 33 use the folded fifth
    // instead, as 33 already reaches down to 28.
    const std::int64_t fifthBelow = n.root >= 33 ? n.root - 5 : n.fifth;
    const std::int64_t leadIn = context.next != nullptr ? nearestNote(context.next->bass, n.root) : n.root;
    // Dividing the index by 4 gives indexes 0 to 3 the same draw while the root stays the same, so
    // the figure holds for a stretch.
    const Variant& variant =
        variants[variantIndex(stableRandom({context.index / 4, context.tones.root, 17}), 4)];
    return resolved(variant, [&](int kind) { return kind == 0 ? n.root : kind == -5 ? fifthBelow : leadIn; });
}

const std::vector<Variant>& tumbaoVariants()
{
    // The tumbao's bars are the engine's shared tumbao bass table.
    static const std::vector<Variant> variants =
        variantsOf(CompingPatterns::tumbaoBassBars(), [](const auto& note) { return note.note; });
    return variants;
}

Figure tumbaoFigure(const FigureContext& context)
{
    const SegmentNotes& n = context.notes;
    // Kinds other than 0 and 7 play the next chord's bass ahead of time, or the root if no chord
    // follows.
    const std::int64_t anticipated =
        context.next != nullptr ? nearestNote(context.next->bass, n.root) : n.root;
    const Variant& variant =
        tumbaoVariants()[variantIndex(stableRandom({context.index / 4, context.tones.root, 13}), 4)];
    Figure figure;
    figure.notes = resolved(variant, [&](int kind) {
        return kind == 0 ? n.root : kind == 7 ? n.fifth : anticipated;
    });
    if (context.next != nullptr) {
        // Repeats the draw the next segment will make, so the seed, the constant 13 and the count
        // must match the ones above. If that variant does not begin on beat 0, carryOver is set to
        // one and a half beats, or 720 ticks at 480 per beat.
        const Variant& predicted = tumbaoVariants()[variantIndex(
            stableRandom({(context.index + 1) / 4, context.next->root, 13}), 4)];
        if (predicted.front().beat != 0) {
            figure.carryOver = context.ticksPerBeat * 3 / 2;
        }
    }
    return figure;
}

std::vector<FigureNote> fixedFigure(BassPattern pattern, const SegmentNotes& n)
{
    // Positions are written for a full bar; appendFigureEvents drops what a shorter segment cannot
    // hold.
    switch (pattern) {
    case BassPattern::funk:
        return {{0, n.root, 0.4, 110},   {0.75, n.root, 0.2, 80},  {1.5, n.octave, 0.2, 95},
                {2.5, n.root, 0.4, 100}, {3.25, n.fifth, 0.2, 80}, {3.5, n.seventh, 0.4, 90}};
    case BassPattern::waltz:
        return {{0, n.root, 1.9, 100}, {2, n.fifth, 0.9, 85}};
    case BassPattern::reggae:
        return {{0, n.root, 1.4, 105},
                {1.5, n.root, 0.9, 88},
                {2.5, n.third, 0.45, 92},
                {3, n.fifth, 0.45, 86},
                {3.5, n.third, 0.45, 82}};
    default:
        return {};
    }
}

} // namespace

SegmentNotes SegmentNotes::make(const ChordTones& tones, std::int64_t reference)
{
    SegmentNotes notes;
    // The root comes first because the other notes are measured from it. Folding may put a tone
    // below the root, and missing chord tones fall back to 7, 4 and 10 semitones.
    notes.root = nearestNote(tones.bass, reference);
    notes.fifth = foldIntoRegister(notes.root + tones.fifth.value_or(7));
    notes.third = foldIntoRegister(notes.root + tones.third.value_or(4));
    notes.sixth = foldIntoRegister(notes.root + 9);
    notes.seventh = foldIntoRegister(notes.root + tones.seventh.value_or(10));
    // Roots up to 36 go an octave up, so 33 gives 45, while a higher root such as 40 stands in for
    // its own octave.
    notes.octave = foldIntoRegister(notes.root <= 36 ? notes.root + 12 : notes.root);
    return notes;
}

Figure patternFigure(BassPattern pattern, const FigureContext& context)
{
    switch (pattern) {
    case BassPattern::roots8:
        return {rootsFigure(context)};
    case BassPattern::boogie:
    case BassPattern::compound:
        return {boogieFigure(context)};
    case BassPattern::bossa:
        return {bossaFigure(context)};
    case BassPattern::samba:
        return {sambaFigure(context)};
    case BassPattern::tumbao:
        return tumbaoFigure(context);
    // Patterns without a figure here, such as walking, come back with no notes.
    default:
        return {fixedFigure(pattern, context.notes)};
    }
}

void appendFigureEvents(const Figure& figure, std::int64_t start, std::int64_t limit, double lengthInBeats,
                        std::int64_t ticksPerBeat, double swing, std::vector<NoteEvent>& events)
{
    const auto offset = [ticksPerBeat, swing](double beat) {
        const double whole = std::floor(beat);
        double fraction = beat - whole;
        // Swing moves just the exact half beat; quarter positions stay straight. With a swing of
        // 2/3 at 480 ticks per beat, beat 1.5 lands on 800 instead of 720.
        if (std::abs(fraction - 0.5) < 1e-9) {
            fraction = swing;
        }
        return static_cast<std::int64_t>(std::round((whole + fraction) * static_cast<double>(ticksPerBeat)));
    };
    for (const FigureNote& note : figure.notes) {
        // The small margin drops a note that falls on the segment's end despite rounding error in
        // the length.
        if (!(note.beat < lengthInBeats - 1e-9)) {
            continue;
        }
        const std::int64_t begin = start + offset(note.beat);
        // The end is swung like a start, so a note that stops on a half beat meets the swung note
        // there. Notes left without length after the cut are skipped.
        const std::int64_t stop = std::min(start + offset(note.beat + note.length), limit);
        if (begin < stop) {
            events.push_back({begin, stop - begin, note.note, static_cast<std::uint8_t>(note.velocity)});
        }
    }
}

} // namespace qv::BassLine
