#pragma once

#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/ChordEvent.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Core/NoteEvent.h"
#include "QuorvalenBacking/Guitar/GuitarStrum.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace qv {

/// The ensemble pass over the keys, guitar and brass once all three are written: pushes into a
/// new chord land with the brass on the downbeat, the chord left behind is cut where the first
/// part anticipates, and notes that rub a semitone against another part are moved or dropped.
/// Every operation is pure. [any thread]
namespace Interplay {

/// What the pass reads of a brass note. The brass part's own note type goes through the
/// templates below, which keep every other field of it.
struct BrassSound {
    std::int64_t tick = 0;
    std::int64_t duration = 0;
    int midi = 0;

    bool operator==(const BrassSound&) const = default;
};

template <typename Note> std::vector<BrassSound> brassSounds(const std::vector<Note>& notes)
{
    std::vector<BrassSound> sounds;
    sounds.reserve(notes.size());
    for (const Note& note : notes) {
        sounds.push_back({note.tick, note.duration, static_cast<int>(note.midi)});
    }
    return sounds;
}

/// Keys pushes into the next chord move onto the downbeat the brass hits without a push of its
/// own; of several keys chords left on that downbeat the longest stays. Sorted by tick, stable.
std::vector<ChordEvent> keysOnBrassDownbeats(std::vector<ChordEvent> keys,
                                             const std::vector<BrassSound>& brass,
                                             const std::vector<ArrangedBar>& bars, std::int64_t division);
/// Guitar pushes into a new chord move onto the downbeat the brass hits without a push, or go
/// when the guitar already strikes that downbeat. Sorted by tick, stable.
std::vector<GuitarStrum> guitarOnBrassDownbeats(std::vector<GuitarStrum> strums,
                                                const std::vector<BrassSound>& brass,
                                                const std::vector<ArrangedBar>& bars, std::int64_t division);
/// The chord the keys and guitar leave is cut where the first of them anticipates the next one;
/// a guitar whose chord was cut anticipates too, with a softer copy of its next stroke. Both
/// lists come back sorted by tick, stable.
void cutAtAnticipations(std::vector<ChordEvent>& keys, std::vector<GuitarStrum>& strums,
                        const std::vector<ArrangedBar>& bars, std::int64_t division);

/// Root, third, sounding fifth and seventh of the chord, those present.
std::set<int> corePitchClasses(const ChordTones& tones);
/// The note lies a minor second or ninth from one of `notes`; with `flatNine` a flat nine over
/// the chord's root is no clash.
bool clashes(int midi, const std::vector<int>& notes, bool flatNine, const std::optional<ChordTones>& tones);
/// Two or more brass notes within 15 ticks of `tick`, all of one pitch class, one below middle C.
bool isLowUnisonHit(std::int64_t tick, const std::vector<BrassSound>& brass);

/// The new pitches of the brass notes: a root from middle C up over a major-seventh chord that
/// rubs against the keys or guitar goes up a whole step, unless the section plays it in unison
/// with a low voice.
std::vector<int> liftedBrassPitches(const std::vector<BrassSound>& brass, const std::vector<ChordEvent>& keys,
                                    const std::vector<GuitarStrum>& guitar,
                                    const std::vector<ChordSegment>& timeline);
template <typename Note>
std::vector<Note> liftBrassRoots(std::vector<Note> brass, const std::vector<ChordEvent>& keys,
                                 const std::vector<GuitarStrum>& guitar,
                                 const std::vector<ChordSegment>& timeline)
{
    const std::vector<int> pitches = liftedBrassPitches(brassSounds(brass), keys, guitar, timeline);
    for (std::size_t i = 0; i < brass.size(); ++i) {
        brass[i].midi = static_cast<decltype(brass[i].midi)>(pitches[i]);
    }
    return brass;
}

/// A keys voicing of the chord `tones` with its notes that rub against the other parts' chord
/// tones moved to a nearby chord tone, or dropped while more than three notes are left. The
/// other parts may be given whole or cut to the notes that can sound under the event.
ChordEvent repairKeysVoicing(const ChordEvent& event, const std::optional<ChordTones>& tones,
                             std::span<const GuitarStrum> guitar, std::span<const BrassSound> brass,
                             std::span<const NoteEvent> bass);
/// Every keys voicing repaired, each with the chord of its symbol as the timeline read it (a
/// symbol the timeline lacks is read once).
std::vector<ChordEvent> repairKeysVoicings(const std::vector<ChordEvent>& keys,
                                           const std::vector<BrassSound>& brass,
                                           const std::vector<GuitarStrum>& guitar,
                                           const std::vector<NoteEvent>& bass,
                                           const std::vector<ChordSegment>& timeline);
template <typename Note>
std::vector<ChordEvent>
repairKeysVoicings(const std::vector<ChordEvent>& keys, const std::vector<Note>& brass,
                   const std::vector<GuitarStrum>& guitar, const std::vector<NoteEvent>& bass,
                   const std::vector<ChordSegment>& timeline)
{
    return repairKeysVoicings(keys, brassSounds(brass), guitar, bass, timeline);
}

/// A suspended fourth in the keys resolves to the third under a full guitar chord on the same
/// downbeat; elsewhere the guitar drops the third that rubs against it. Each keys chord is the
/// timeline's reading of its symbol. Guitar, then keys.
std::pair<std::vector<GuitarStrum>, std::vector<ChordEvent>>
resolveSuspensions(const std::vector<GuitarStrum>& guitar, const std::vector<ChordEvent>& keys,
                   const std::vector<std::int64_t>& barStarts, std::int64_t division,
                   const std::vector<ChordSegment>& timeline);

template <typename Note>
std::vector<ChordEvent> keysOnBrassDownbeats(std::vector<ChordEvent> keys, const std::vector<Note>& brass,
                                             const std::vector<ArrangedBar>& bars, std::int64_t division)
{
    return keysOnBrassDownbeats(std::move(keys), brassSounds(brass), bars, division);
}
template <typename Note>
std::vector<GuitarStrum> guitarOnBrassDownbeats(std::vector<GuitarStrum> strums,
                                                const std::vector<Note>& brass,
                                                const std::vector<ArrangedBar>& bars, std::int64_t division)
{
    return guitarOnBrassDownbeats(std::move(strums), brassSounds(brass), bars, division);
}

} // namespace Interplay

} // namespace qv
