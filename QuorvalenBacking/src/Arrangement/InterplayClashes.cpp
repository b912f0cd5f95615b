/*
 * Finds semitone and minor-ninth clashes between the brass, keys and guitar and settles them by
 * changing pitches or dropping notes. liftedBrassPitches moves brass roots, repairKeysVoicings
 * alters the keys, and resolveSuspensions settles a keys fourth against a guitar third by changing
 * one part or the other. Parts are compared by the ticks they sound over and by MIDI pitch, while
 * harmony is read as pitch classes 0 to 11 from the chord's tones. Inputs are not modified and
 * results come back as new values, so a caller must pass one step's result on for another step to
 * see it.
 */
#include "QuorvalenBacking/Arrangement/Interplay.h"

#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include "Arrangement/TimelineChords.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace qv::Interplay {

namespace {

// Brass hits this few ticks apart sound as one attack: the humaniser moves the players of one
// hit by less than that.
constexpr std::int64_t sameAttackTicks = 15;
// Brass below middle C doubles the bass register; a root there is part of a low unison, not a
// voice that rubs against the harmony.
constexpr int lowBrassBelow = 60;
// The highest pitch the brass parts are written up to (C6): a lift must not leave the range.
constexpr int brassTop = 84;
// A major-seventh chord's root that rubs against the seventh a semitone below is moved up a
// whole tone, to the ninth, which belongs to the chord and rubs with nothing.
constexpr int rootToNinth = 2;
// A brass note this far above a keys or guitar note (a semitone, a minor ninth) clashes with it.
constexpr int semitoneAbove = 1;
constexpr int minorNinthAbove = 13;

int classOf(std::int64_t midi)
{
    // The second modulo keeps the result in 0 to 11 for negative input, which arises when clashes
    // passes the difference of two pitches: -1 gives 11.
    return static_cast<int>(((midi % 12) + 12) % 12);
}

bool isClashInterval(std::int64_t a, std::int64_t b)
{
    // Direction is dropped here, and wider compounds do not count: 64 clashes with 65 and 77, but
    // not with 89, which is 25 away.
    const std::int64_t distance = std::abs(a - b);
    return distance == semitoneAbove || distance == minorNinthAbove;
}

/// The other event sounds during [tick, tick + duration).
bool soundsDuring(std::int64_t otherTick, std::int64_t otherDuration, std::int64_t tick,
                  std::int64_t duration)
{
    // Both comparisons are strict, so notes that merely touch do not overlap: one lasting from 0
    // to 480 is not sounding in a stretch that starts at 480.
    return otherTick < tick + duration && otherTick + otherDuration > tick;
}

// A pitch held by two overlapping events appears twice, which does not matter to the any-of test
// that reads the list.
std::vector<int> soundingKeys(const std::vector<ChordEvent>& keys, std::int64_t tick, std::int64_t duration)
{
    std::vector<int> notes;
    for (const ChordEvent& event : keys) {
        if (soundsDuring(event.tick, event.duration, tick, duration)) {
            notes.insert(notes.end(), event.midi.begin(), event.midi.end());
        }
    }
    return notes;
}

/// Dead strokes have no pitch.
std::vector<int> soundingGuitar(std::span<const GuitarStrum> guitar, std::int64_t tick, std::int64_t duration)
{
    std::vector<int> notes;
    for (const GuitarStrum& strum : guitar) {
        if (strum.kind != GuitarInstrument::Kind::morte
            && soundsDuring(strum.tick, strum.duration, tick, duration)) {
            for (const GuitarNote& note : strum.notes) {
                notes.push_back(GuitarVoicer::midiOf(note));
            }
        }
    }
    return notes;
}

// Serves brass and bass alike: any note type with tick, duration and midi fields will do.
template <typename Note>
std::vector<int> soundingMidi(std::span<const Note> notes, std::int64_t tick, std::int64_t duration)
{
    std::vector<int> sounding;
    for (const Note& note : notes) {
        if (soundsDuring(note.tick, note.duration, tick, duration)) {
            sounding.push_back(static_cast<int>(note.midi));
        }
    }
    return sounding;
}

/// The events of a part that may sound over a stretch, in the part's order. A part in tick order
/// is cut to the events that start before the stretch ends and after its start less the part's
/// longest event, so that voicing every chord of a song does not read every note of it each time;
/// the events cut away cannot sound there.
template <typename Event> class SoundingWindow {
public:
    // Keeps a reference, so the vector must outlive the window and stay unchanged: its order and
    // longest duration are measured once, here.
    explicit SoundingWindow(const std::vector<Event>& events)
        : events_(events), inOrder_(std::is_sorted(events.begin(), events.end(), byTick))
    {
        for (const Event& event : events) {
            longest_ = std::max(longest_, event.duration);
        }
    }

    std::span<const Event> over(std::int64_t tick, std::int64_t duration) const
    {
        // A part out of tick order cannot be searched by halves, so all of it is returned. Either
        // way the span may hold events that do not sound, and its readers must still test each one
        // with soundsDuring.
        if (!inOrder_) {
            return events_;
        }
        // An event starting at or before tick - longest_ has ended by tick. With a longest event
        // of 480, a stretch from 1920 lasting 240 keeps the starts from 1441 to 2159.
        const auto first =
            std::upper_bound(events_.begin(), events_.end(), tick - longest_,
                             [](std::int64_t t, const Event& event) { return t < event.tick; });
        const auto last = std::lower_bound(first, events_.end(), tick + duration,
                                           [](const Event& event, std::int64_t t) { return event.tick < t; });
        return {first, last};
    }

private:
    static bool byTick(const Event& a, const Event& b) { return a.tick < b.tick; }

    const std::vector<Event>& events_;
    bool inOrder_;
    std::int64_t longest_ = 0;
};

/// The chord of the last segment that starts at or before the tick.
const std::optional<ChordTones>* chordOfTimeline(const std::vector<ChordSegment>& timeline, std::int64_t tick)
{
    // The search needs the timeline sorted by start. A null result means the tick lies before the
    // first segment, while an empty optional means a segment without chord tones. The pointer
    // reaches into the timeline, so it must not outlive it.
    const auto after =
        std::upper_bound(timeline.begin(), timeline.end(), tick,
                         [](std::int64_t t, const ChordSegment& segment) { return t < segment.start; });
    return after == timeline.begin() ? nullptr : &std::prev(after)->tones;
}

bool isMajorSeventhRoot(const std::optional<ChordTones>* chord, int midi)
{
    // An interval of 11 over the root is the major seventh. A dominant's 10 fails the test, so its
    // root is not lifted.
    return chord != nullptr && chord->has_value() && (*chord)->seventh == 11
           && classOf(midi) == (*chord)->root;
}

/// The keys event's fourths when it is a suspended voicing: a fourth over the root without the
/// chord's third sounding, on a chord that has a third and no eleventh.
std::vector<int> suspendedFourths(const ChordEvent& event, const std::optional<ChordTones>& tones)
{
    if (!tones || !tones->third || tones->hasTension(5)) {
        return {};
    }
    const int third = tones->pitchClass(*tones->third);
    // One sounding third, in whatever octave, means the voicing is not suspended, and its fourth
    // is then left out of the result.
    if (std::any_of(event.midi.begin(), event.midi.end(), [&](int k) { return classOf(k) == third; })) {
        return {};
    }
    std::vector<int> fourths;
    // Subtracting the root makes the test independent of the key: over G (7), a C at 60 gives 53,
    // whose class is 5.
    std::copy_if(event.midi.begin(), event.midi.end(), std::back_inserter(fourths),
                 [&](int k) { return classOf(k - tones->root) == 5; });
    return fourths;
}

} // namespace

std::set<int> corePitchClasses(const ChordTones& tones)
{
    // The root is always present; a third, fifth or seventh the chord lacks is skipped. Intervals
    // 4, 7 and 11 over C give 0, 4, 7 and 11.
    std::set<int> core{tones.root};
    for (const std::optional<int>& interval : {tones.third, tones.soundingFifth(), tones.seventh}) {
        if (interval) {
            core.insert(tones.pitchClass(*interval));
        }
    }
    return core;
}

bool clashes(int midi, const std::vector<int>& notes, bool flatNine, const std::optional<ChordTones>& tones)
{
    return std::any_of(notes.begin(), notes.end(), [&](int x) {
        if (!isClashInterval(x, midi)) {
            return false;
        }
        // The exception is one-sided. isClashInterval ignores direction and classOf brings it
        // back: over a root C at 60, a 61 gives 1 and is tolerated, while a 59 gives 11 and still
        // clashes.
        const bool toleratedFlatNine =
            flatNine && tones && classOf(x) == tones->root && classOf(midi - x) == 1;
        return !toleratedFlatNine;
    });
}

bool isLowUnisonHit(std::int64_t tick, const std::vector<BrassSound>& brass)
{
    std::vector<int> hit;
    for (const BrassSound& note : brass) {
        if (std::abs(note.tick - tick) <= sameAttackTicks) {
            hit.push_back(note.midi);
        }
    }
    // Octaves count as unison, and one low note is enough: 48 with 60 qualifies, 60 with 72 does
    // not, and neither does a single note.
    return hit.size() >= 2
           && std::all_of(hit.begin(), hit.end(), [&](int m) { return classOf(m) == classOf(hit.front()); })
           && std::any_of(hit.begin(), hit.end(), [](int m) { return m < lowBrassBelow; });
}

// Works in two passes: the first marks the ticks where a major-seventh root rubs, the second lifts
// the roots of those attacks. The result has one pitch per brass note in the same order, so it can
// be matched by index.
std::vector<int> liftedBrassPitches(const std::vector<BrassSound>& brass, const std::vector<ChordEvent>& keys,
                                    const std::vector<GuitarStrum>& guitar,
                                    const std::vector<ChordSegment>& timeline)
{
    std::vector<int> pitches;
    std::vector<std::int64_t> clashTicks;
    for (const BrassSound& note : brass) {
        pitches.push_back(note.midi);
        // Looking one tick later gives a note that starts a tick ahead of a chord change the new
        // chord.
        if (!isMajorSeventhRoot(chordOfTimeline(timeline, note.tick + 1), note.midi)) {
            continue;
        }
        std::vector<int> sounding = soundingKeys(keys, note.tick, note.duration);
        const std::vector<int> strummed = soundingGuitar(guitar, note.tick, note.duration);
        sounding.insert(sounding.end(), strummed.begin(), strummed.end());
        // The difference is signed, so only brass above the other note counts. Over C major
        // seventh, brass at 72 rubs with a 71 or a 59 but not with a 73.
        if (std::any_of(sounding.begin(), sounding.end(), [&](int x) {
                return note.midi - x == semitoneAbove || note.midi - x == minorNinthAbove;
            })) {
            clashTicks.push_back(note.tick);
        }
    }
    if (clashTicks.empty()) {
        return pitches;
    }
    // A low unison hit is left out as a whole attack: its notes below lowBrassBelow would stay
    // while the upper ones rose, and the unison would split.
    std::vector<std::int64_t> liftingTicks;
    std::copy_if(clashTicks.begin(), clashTicks.end(), std::back_inserter(liftingTicks),
                 [&](std::int64_t tick) { return !isLowUnisonHit(tick, brass); });
    for (std::size_t i = 0; i < brass.size(); ++i) {
        const BrassSound& note = brass[i];
        // Roots struck together with a clashing one rise too, even if they rub with nothing
        // themselves, so octave doublings stay octaves. A 72 becomes 74, but an 83 stays because
        // 85 is above brassTop.
        const bool nearClash = std::any_of(liftingTicks.begin(), liftingTicks.end(), [&](std::int64_t tick) {
            return std::abs(tick - note.tick) <= sameAttackTicks;
        });
        if (nearClash && note.midi >= lowBrassBelow && note.midi + rootToNinth <= brassTop
            && isMajorSeventhRoot(chordOfTimeline(timeline, note.tick + 1), note.midi)) {
            pitches[i] = note.midi + rootToNinth;
        }
    }
    return pitches;
}

ChordEvent repairKeysVoicing(const ChordEvent& event, const std::optional<ChordTones>& tones,
                             std::span<const GuitarStrum> guitar, std::span<const BrassSound> brass,
                             std::span<const NoteEvent> bass)
{
    const std::vector<int>& original = event.midi;
    // A voicing of one or two notes has nothing to spare and is returned as it is.
    if (original.size() < 3) {
        return event;
    }
    // Without chord tones the core is empty, so no replacement can qualify and a clashing note can
    // be dropped but not moved.
    const std::set<int> core = tones ? corePitchClasses(*tones) : std::set<int>{};
    const std::vector<int> strummed = soundingGuitar(guitar, event.tick, event.duration);
    const std::vector<int> blown = soundingMidi(brass, event.tick, event.duration);
    const std::vector<int> low = soundingMidi(bass, event.tick, event.duration);
    // The fourth is a note to avoid when the chord has a third and no eleventh; over C that is F.
    std::optional<int> avoid;
    if (tones && tones->third && !tones->hasTension(5)) {
        avoid = tones->pitchClass(5);
    }
    // All sounding brass counts as a conflict, but a guitar note only when it is a core tone or
    // the avoided fourth. Other guitar colours start no repair, though a replacement must still
    // keep clear of them.
    std::vector<int> conflicts = blown;
    std::copy_if(strummed.begin(), strummed.end(), std::back_inserter(conflicts),
                 [&](int g) { return core.count(classOf(g)) != 0; });
    std::copy_if(strummed.begin(), strummed.end(), std::back_inserter(conflicts),
                 [&](int g) { return avoid && classOf(g) == *avoid; });
    if (conflicts.empty()) {
        return event;
    }
    // The flat-nine exception needs both the tension and a minor seventh (10), and it can only be
    // true when tones has a value.
    const bool flatNine = tones && tones->hasTension(1) && tones->seventh == 10;
    std::vector<int> notes = original;
    // Dropped notes are flagged rather than erased, so that indexes keep matching the event's
    // offsets and velocities.
    std::vector<bool> kept(notes.size(), true);
    bool changed = false;
    const auto repair = [&](std::size_t i) {
        // Reads the voicing as it stands now, so a replacement respects the notes already moved or
        // dropped.
        std::vector<int> others;
        for (std::size_t j = 0; j < notes.size(); ++j) {
            if (j != i && kept[j]) {
                others.push_back(notes[j]);
            }
        }
        const int k = notes[i];
        // Tries the nearest pitches first, down before up. Over C major seventh with brass at 71,
        // a keys voicing 64, 67, 72 clashes at 72; the first candidate, 71, is the chord's
        // seventh, doubles the brass and rubs with neither 64 nor 67, so it is taken if the bass
        // and guitar allow it.
        for (const int candidate : {k - 1, k + 1, k - 2, k + 2, k - 3, k + 3}) {
            // This test has no flat-nine exception: a replacement may not lie a semitone or minor
            // ninth from anything sounding, bass included.
            const bool rubs = [&] {
                for (const std::vector<int>* list :
                     std::initializer_list<const std::vector<int>*>{&others, &low, &blown, &strummed}) {
                    if (std::any_of(list->begin(), list->end(),
                                    [&](int n) { return isClashInterval(n, candidate); })) {
                        return true;
                    }
                }
                return false;
            }();
            if (core.count(classOf(candidate)) != 0
                && std::find(others.begin(), others.end(), candidate) == others.end()
                && !clashes(candidate, conflicts, flatNine, tones) && !rubs) {
                notes[i] = candidate;
                changed = true;
                return;
            }
        }
        // With no replacement found the note is dropped, but only while more than three remain. In
        // a voicing already down to three it stays, clash and all.
        if (std::count(kept.begin(), kept.end(), true) > 3) {
            kept[i] = false;
            changed = true;
        }
    };
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const int k = notes[i];
        // The first conflict that really clashes decides the matter and ends the search, so a note
        // is repaired at most once.
        for (const int x : conflicts) {
            if (!isClashInterval(x, k)) {
                continue;
            }
            if (flatNine && classOf(x) == tones->root && classOf(k - x) == 1) {
                continue;
            }
            // A fourth over a chord with a third and no eleventh is a suspension and is left in
            // place here; resolveSuspensions handles that case when the voicing has no third.
            const bool fourth = tones && classOf(k - tones->root) == 5;
            if (!fourth || tones->hasTension(5) || !tones->third) {
                repair(i);
            }
            break;
        }
    }
    if (!changed) {
        return event;
    }
    ChordEvent repaired = event;
    repaired.midi.clear();
    repaired.offsets.clear();
    repaired.velocities.clear();
    // Each surviving note takes along its own offset and velocity, as far as those lists reach.
    // Moved notes keep their place, and the result is not sorted again.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (!kept[i]) {
            continue;
        }
        repaired.midi.push_back(notes[i]);
        if (i < event.offsets.size()) {
            repaired.offsets.push_back(event.offsets[i]);
        }
        if (i < event.velocities.size()) {
            repaired.velocities.push_back(event.velocities[i]);
        }
    }
    return repaired;
}

std::vector<ChordEvent> repairKeysVoicings(const std::vector<ChordEvent>& keys,
                                           const std::vector<BrassSound>& brass,
                                           const std::vector<GuitarStrum>& guitar,
                                           const std::vector<NoteEvent>& bass,
                                           const std::vector<ChordSegment>& timeline)
{
    // The bass only limits the replacements and never counts as a conflict, so without brass and
    // guitar there is nothing to repair.
    if (brass.empty() && guitar.empty()) {
        return keys;
    }
    TimelineChords chords(timeline);
    std::vector<ChordEvent> repaired;
    repaired.reserve(keys.size());
    // The windows are built once for the whole song, since each one scans its part for order and
    // longest event.
    const SoundingWindow<GuitarStrum> strums(guitar);
    const SoundingWindow<BrassSound> blown(brass);
    const SoundingWindow<NoteEvent> low(bass);
    for (const ChordEvent& event : keys) {
        repaired.push_back(
            repairKeysVoicing(event, chords.of(event.symbol), strums.over(event.tick, event.duration),
                              blown.over(event.tick, event.duration), low.over(event.tick, event.duration)));
    }
    return repaired;
}

// Runs in two passes. The keys come first: a suspended fourth either falls to the third or is
// recorded as a window. Guitar strums overlapping a recorded window may then lose their rubbing
// thirds.
std::pair<std::vector<GuitarStrum>, std::vector<ChordEvent>>
resolveSuspensions(const std::vector<GuitarStrum>& guitar, const std::vector<ChordEvent>& keys,
                   const std::vector<std::int64_t>& barStarts, std::int64_t division,
                   const std::vector<ChordSegment>& timeline)
{
    // An eighth of division, used as the tolerance for landing together: at 480 it is 60 ticks,
    // and a strum 59 ticks from a bar line still counts as a downbeat.
    const std::int64_t q = division / 8;
    const auto isFullDownbeat = [&](const GuitarStrum& strum) {
        return strum.kind != GuitarInstrument::Kind::morte && strum.notes.size() >= 5
               && std::any_of(barStarts.begin(), barStarts.end(),
                              [&](std::int64_t b) { return std::abs(b - strum.tick) < q; });
    };
    std::vector<ChordEvent> resolved = keys;
    // One unresolved suspension. The fourths are actual pitches, because octave position decides
    // whether they rub, while the third is a pitch class.
    struct SuspensionWindow {
        std::int64_t start;
        std::int64_t end;
        std::vector<int> fourths;
        int third;
    };
    std::vector<SuspensionWindow> windows;
    TimelineChords chords(timeline);
    for (ChordEvent& event : resolved) {
        const std::optional<ChordTones>& tones = chords.of(event.symbol);
        const std::vector<int> fourths = suspendedFourths(event, tones);
        // A non-empty result also guarantees that tones and its third have values, which the code
        // below relies on.
        if (fourths.empty()) {
            continue;
        }
        const bool underFullChord = std::any_of(guitar.begin(), guitar.end(), [&](const GuitarStrum& strum) {
            return isFullDownbeat(strum) && std::abs(strum.tick - event.tick) < q;
        });
        // A full downbeat chord is not thinned, so the keys give way to it.
        if (underFullChord) {
            for (int& k : event.midi) {
                if (classOf(k - tones->root) == 5) {
                    // Lowers the fourth onto the chord's own third: by 1 for a major third (4), by
                    // 2 for a minor one (3). Over C, 65 becomes 64 or 63.
                    k -= 5 - *tones->third;
                }
            }
        } else {
            windows.push_back(
                {event.tick, event.tick + event.duration, fourths, tones->pitchClass(*tones->third)});
        }
    }
    std::vector<GuitarStrum> strums = guitar;
    for (GuitarStrum& strum : strums) {
        if (strum.kind == GuitarInstrument::Kind::morte || isFullDownbeat(strum)) {
            continue;
        }
        for (const SuspensionWindow& window : windows) {
            if (!(strum.tick < window.end && strum.tick + strum.duration > window.start)) {
                continue;
            }
            std::vector<std::size_t> keep;
            for (std::size_t n = 0; n < strum.notes.size(); ++n) {
                const int midi = GuitarVoicer::midiOf(strum.notes[n]);
                // Only a third that actually rubs goes. Against a fourth at 65, the guitar's 64
                // and 52 are removed, while 76 is 11 away and stays.
                const bool rubs = std::any_of(window.fourths.begin(), window.fourths.end(),
                                              [&](int f) { return isClashInterval(f, midi); });
                if (classOf(midi) != window.third || !rubs) {
                    keep.push_back(n);
                }
            }
            // A strum is thinned only if at least three notes remain; otherwise it is left whole
            // and the next window is tried.
            if (keep.size() < strum.notes.size() && keep.size() > 2) {
                GuitarVoicer::Grip notes;
                // The fingers run parallel to the notes and are filtered by the same indexes. A
                // strum without fingers must stay without them, not gain an empty list.
                std::optional<std::vector<double>> fingers;
                if (strum.fingers) {
                    fingers.emplace();
                }
                for (const std::size_t n : keep) {
                    notes.push_back(strum.notes[n]);
                    if (strum.fingers && n < strum.fingers->size()) {
                        fingers->push_back((*strum.fingers)[n]);
                    }
                }
                strum.notes = std::move(notes);
                strum.fingers = std::move(fingers);
                // Once thinned, a strum is not checked against further windows.
                break;
            }
        }
    }
    return {std::move(strums), std::move(resolved)};
}

} // namespace qv::Interplay
