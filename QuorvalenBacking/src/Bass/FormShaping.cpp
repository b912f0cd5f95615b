/*
 * Reworks a bass line bar by bar according to the section each bar belongs to. humanize sorts the
 * notes, hands each bar the notes that start inside it and passes 4/4 bars to shapedBar, which
 * picks a jazz two-feel, a verse two-feel, a driven bridge or no change. Where a section leads on
 * in roots or arpeggio mode, leadIn then rewrites the end of the bar just appended to the result.
 * The helpers return new note lists, while leadIn edits the result in place, so it has to run
 * after its bar is appended.
 */
#include "QuorvalenBacking/Bass/BassHumanizer.h"

#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Parts/StableRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace qv::BassHumanizer {
namespace {

using Notes = std::vector<NoteEvent>;

// Rounds, then clamps to 1..127, because MIDI reads a note-on with velocity 0 as a note-off. 100
// at 0.88 gives 88, and a velocity of 1 stays 1.
std::uint8_t scaledVelocity(std::uint8_t velocity, double factor)
{
    return static_cast<std::uint8_t>(std::clamp<double>(std::round(velocity * factor), 1, 127));
}

/// The segment with the latest start at or before `tick`.
const ChordSegment* segmentAt(const std::vector<ChordSegment>& segments, std::int64_t tick)
{
    // Later matches overwrite earlier ones, so the segments must be in start order. The segment's
    // end is not checked: a tick in a gap still yields the segment before it.
    const ChordSegment* found = nullptr;
    for (const ChordSegment& segment : segments) {
        if (segment.start <= tick) {
            found = &segment;
        }
    }
    return found;
}

/// The tones sounding at `tick`, if a chord sounds there.
const ChordTones* tonesAt(const std::vector<ChordSegment>& segments, std::int64_t tick)
{
    for (const ChordSegment& segment : segments) {
        // The end is exclusive, so on a boundary tick the new chord wins. A segment without tones
        // counts as silence.
        if (segment.start <= tick && tick < segment.end && segment.tones) {
            return &*segment.tones;
        }
    }
    return nullptr;
}

/// One bar being shaped, with the notes it owns.
struct Bar {
    std::size_t index;
    std::int64_t start;
    std::int64_t end;
    // A reference into form.places, so a Bar must not outlive the form it was built from.
    const SectionPlace& place;
    Notes notes;
};

// Returns the first match in list order, not the closest, with both edges of the tolerance
// included. The result is a copy, which lets jazzTwoFeel move it without touching the bar.
std::optional<NoteEvent> firstNear(const Notes& notes, std::int64_t tick, std::int64_t tolerance)
{
    for (const NoteEvent& note : notes) {
        if (std::llabs(note.tick - tick) <= tolerance) {
            return note;
        }
    }
    return std::nullopt;
}

/// The kept notes ring up to a share of the gap to the next one, softened.
Notes heldNotes(Notes kept, std::int64_t barEnd, double share, double softening)
{
    for (std::size_t k = 0; k < kept.size(); ++k) {
        // The last kept note has no successor and rings toward the bar line instead.
        const std::int64_t until = k + 1 < kept.size() ? kept[k + 1].tick : barEnd;
        const auto held = static_cast<std::int64_t>(share * static_cast<double>(until - kept[k].tick));
        // Notes are lengthened but never shortened. At 480 ticks per beat, notes on beats 1 and 3
        // are 960 apart, so a share of 0.94 holds each for at least 902 ticks.
        kept[k].duration = std::max(held, kept[k].duration);
        kept[k].velocity = scaledVelocity(kept[k].velocity, softening);
    }
    return kept;
}

Notes softened(Notes notes)
{
    for (NoteEvent& note : notes) {
        note.velocity = scaledVelocity(note.velocity, 0.88);
    }
    return notes;
}

// Thins the bar to one note near beat 1 and one for beat 3. A bar with nothing near beat 1 is
// returned as it came, since the two-feel has no downbeat to rest on.
Notes jazzTwoFeel(const Bar& bar, const Form& form)
{
    const std::int64_t tolerance = form.division / 16;
    const std::optional<NoteEvent> first = firstNear(bar.notes, bar.start, tolerance);
    if (!first) {
        return bar.notes;
    }
    std::optional<NoteEvent> second;
    const std::int64_t beat3 = bar.start + 2 * form.division;
    const std::int64_t beat4 = bar.start + 3 * form.division;
    // When the chord changes across the bar line, about half the draws use the beat 4 note as the
    // second note, so the line's last step toward the new chord survives the thinning.
    if (segmentAt(form.segments, bar.end) != segmentAt(form.segments, beat4)
        && stableRandom({static_cast<std::int64_t>(bar.index), first->midi, 5}) < 0.5) {
        second = firstNear(bar.notes, beat4, tolerance);
        if (second) {
            // Moved exactly onto beat 3 before heldNotes runs, because the hold lengths are
            // measured from the ticks.
            second->tick = beat3;
        }
    }
    // Reached when the chord holds, the draw declines or beat 4 has no note.
    if (!second) {
        second = firstNear(bar.notes, beat3, tolerance);
    }
    Notes kept{*first};
    if (second) {
        kept.push_back(*second);
    }
    return heldNotes(kept, bar.end, 0.94, 0.95);
}

Notes verseTwoFeel(const Bar& bar, const Form& form)
{
    const auto key = form.style.key();
    static constexpr std::array<StyleKind, 4> steady{StyleKind::reggae, StyleKind::samba, StyleKind::disco,
                                                     StyleKind::bossa};
    // These styles keep every note and just get quieter, as thinning would remove their groove.
    // The key may be empty, so it is tested before it is dereferenced.
    if ((key && std::find(steady.begin(), steady.end(), *key) != steady.end())
        || form.style.kind == StyleKind::metal) {
        return softened(bar.notes);
    }
    const std::int64_t tolerance = form.division / 16;
    Notes kept;
    for (const std::int64_t beat : {bar.start, bar.start + 2 * form.division}) {
        if (const auto note = firstNear(bar.notes, beat, tolerance)) {
            kept.push_back(*note);
        }
    }
    // If neither beat 1 nor beat 3 has a note, the whole bar is kept softened rather than left
    // silent. With just one found, that note rings to 0.96 of the way to the bar line.
    return kept.empty() ? softened(bar.notes) : heldNotes(kept, bar.end, 0.96, 0.88);
}

Notes drivenBridge(const Bar& bar, const Form& form)
{
    // An empty key also differs from rock and leaves the bar alone. Bars that lead on are left out
    // too, so their own notes remain.
    if (form.style.key() != StyleKind::rock || form.style.kind == StyleKind::punk || bar.place.leadsOn) {
        return bar.notes;
    }
    Notes notes;
    for (std::int64_t beat = 0; beat < 4; ++beat) {
        const std::int64_t tick = bar.start + beat * form.division;
        if (const ChordTones* tones = tonesAt(form.segments, tick)) {
            // The lowest note at or above lowestNote with the chord's bass pitch class; adding 12
            // before the last modulo keeps the offset in 0..11. With a lowestNote of 28 and bass
            // 2, the offset is 10 and the note 38. Beats 2 and 4 play an octave higher and softer,
            // and a beat without a chord gets no note.
            const std::int64_t low =
                BassLine::lowestNote + (tones->bass - BassLine::lowestNote % 12 + 12) % 12;
            notes.push_back({tick, form.division * 9 / 10, beat % 2 == 1 ? low + 12 : low,
                             static_cast<std::uint8_t>(beat % 2 == 0 ? 98 : 84)});
        }
    }
    return notes;
}

Notes shapedBar(const Bar& bar, const Form& form)
{
    const bool jazz = form.style.kind == StyleKind::jazz && form.mode == BassMode::style
                      && (form.style.brushes || form.style.take.starts_with("two feel"));
    // The jazz two-feel takes precedence over the verse and chorus cases, while a jazz bridge
    // still goes through the switch.
    if (jazz && bar.place.role != SectionRole::bridge) {
        return jazzTwoFeel(bar, form);
    }
    switch (bar.place.role) {
    case SectionRole::verse:
        return verseTwoFeel(bar, form);
    case SectionRole::bridge:
        return drivenBridge(bar, form);
    case SectionRole::chorus:
        break;
    }
    return bar.notes;
}

/// Beat 4 on the chord there and an approach to what the line plays next.
void leadIn(const Bar& bar, const Form& form, const Notes& input, Notes& result)
{
    const std::int64_t beat4 = bar.start + 3 * form.division;
    const ChordTones* onBeat4 = tonesAt(form.segments, beat4);
    const auto next = std::find_if(form.segments.begin(), form.segments.end(),
                                   [&bar](const ChordSegment& s) { return s.start >= bar.end; });
    // Leaves before anything is erased, so a bar with no chord on beat 4 or no known chord to lead
    // to keeps its notes.
    if (onBeat4 == nullptr || next == form.segments.end() || !next->tones) {
        return;
    }
    // A sixteenth of a beat early, so that a beat 4 note played slightly ahead is replaced as
    // well. At 480 ticks per beat the cut falls at 1410 within the bar.
    const std::int64_t cut = beat4 - form.division / 16;
    std::erase_if(result,
                  [cut, &bar](const NoteEvent& note) { return note.tick >= cut && note.tick < bar.end; });
    for (NoteEvent& note : result) {
        // Notes left in this bar start before the cut, so the shortened duration stays positive.
        if (note.tick >= bar.start && note.tick < beat4 && note.tick + note.duration > beat4) {
            note.duration = cut - note.tick;
        }
    }
    const std::int64_t n = BassLine::nearestNote(onBeat4->bass, result.empty() ? 33 : result.back().midi);
    // The input is the sorted line before shaping, because the next bar has not been appended to
    // the result yet.
    const auto following = std::find_if(input.begin(), input.end(),
                                        [&bar](const NoteEvent& note) { return note.tick >= bar.end; });
    const std::int64_t target =
        following != input.end() ? following->midi : BassLine::nearestNote(next->tones->bass, n);
    // Approaches by a semitone from the side the line is on: from 33, a target of 38 gives 37 and
    // a target of 31 gives 32. If the target equals the current note, the approach is a fifth up,
    // or a fourth down where that would pass highestNote.
    std::int64_t approach = target + 1;
    if (target == n) {
        approach = n + 7 > BassLine::highestNote ? n - 5 : n + 7;
    } else if (n < target) {
        approach = target - 1;
    }
    const std::int64_t length = form.division * 45 / 100;
    result.push_back({beat4, length, n, 96});
    result.push_back({bar.start + form.division * 7 / 2, length, approach, 90});
}

} // namespace

std::vector<NoteEvent> humanize(std::vector<NoteEvent> notes, const Form& form)
{
    if (form.mode == BassMode::scale || form.mode == BassMode::custom) {
        return notes;
    }
    // takeUntil and the search in leadIn both rely on tick order.
    sortByTick(notes);
    Notes result;
    std::size_t cursor = 0;
    // The cursor moves forward across calls, so each note is handed out once and the ticks passed
    // in must not decrease.
    const auto takeUntil = [&notes, &cursor](std::int64_t tick) {
        Notes taken;
        while (cursor < notes.size() && notes[cursor].tick < tick) {
            taken.push_back(notes[cursor++]);
        }
        return taken;
    };
    if (!form.bars.empty()) {
        const Notes before = takeUntil(form.bars.front().start);
        result.insert(result.end(), before.begin(), before.end());
    }
    for (std::size_t i = 0; i < form.bars.size(); ++i) {
        const ArrangedBar& arranged = form.bars[i];
        const std::int64_t end = i + 1 < form.bars.size() ? form.bars[i + 1].start : form.endTick;
        Notes owned = takeUntil(end);
        // The shapers place beats 3 and 4 by counting from a four-beat bar, so other meters, and
        // bars with no section place, are copied through.
        if (arranged.meter != Meter::fourFour || i >= form.places.size()) {
            result.insert(result.end(), owned.begin(), owned.end());
            continue;
        }
        const Bar bar{i, arranged.start, end, form.places[i], std::move(owned)};
        const Notes shaped = shapedBar(bar, form);
        result.insert(result.end(), shaped.begin(), shaped.end());
        if (bar.place.leadsOn && (form.mode == BassMode::roots || form.mode == BassMode::arpeggio)) {
            leadIn(bar, form, notes, result);
        }
    }
    // Keeps notes at or after the last bar's end, or the entire line when the form has no bars.
    result.insert(result.end(), notes.begin() + static_cast<std::ptrdiff_t>(cursor), notes.end());
    sortByTick(result);
    return result;
}

} // namespace qv::BassHumanizer
