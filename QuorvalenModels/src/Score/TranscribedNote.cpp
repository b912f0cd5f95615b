/*
 * Makes changed copies of a note and works out its pitch names and frequencies. An edit copies the
 * fields, alters the copy and passes it through the constructor, which is where the rule for rests
 * is applied. Pitch answers come from the MIDI number; cents count just in the tuned frequency.
 */
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cmath>

namespace qv {

namespace {

// For a field that is itself optional, such as bend, the update is an optional of an optional: an
// empty outer one keeps the old value, while an outer one holding an empty inner one clears the
// field.
template <typename T> void replace(T& field, const std::optional<T>& update)
{
    if (update) {
        field = *update;
    }
}

} // namespace

TranscribedNote::TranscribedNote(Fields fields) : f_(std::move(fields))
{
    // A rest keeps its tuplet, position and muted flag but loses its playing marks. So withBend on
    // a rest gives back a rest without a bend, and turning it into a note later does not restore
    // old marks.
    if (f_.isRest) {
        f_.articulation = Articulation::plain();
        f_.link = NoteLink::none;
        f_.techniques = PlayingTechniques();
        f_.dynamic.reset();
        f_.bend.reset();
        f_.grace.reset();
    }
}

TranscribedNote TranscribedNote::rest(double onset, double duration, std::optional<Tuplet> tuplet)
{
    Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = restPitch;
    fields.onset = onset;
    fields.duration = duration;
    fields.velocity = 0;
    fields.confidence = 1;
    fields.tuplet = std::move(tuplet);
    fields.isRest = true;
    return TranscribedNote(std::move(fields));
}

#define QV_NOTE_WITH(Name, field, Type)                                                                      \
    TranscribedNote TranscribedNote::Name(Type value) const                                                  \
    {                                                                                                        \
        Fields copy = f_;                                                                                    \
        copy.field = std::move(value);                                                                       \
        return TranscribedNote(std::move(copy));                                                             \
    }

QV_NOTE_WITH(withDuration, duration, double)
QV_NOTE_WITH(withMuted, isMuted, bool)
QV_NOTE_WITH(withPosition, position, std::optional<TabPosition>)
QV_NOTE_WITH(withTuplet, tuplet, std::optional<Tuplet>)
QV_NOTE_WITH(withArticulation, articulation, Articulation)
QV_NOTE_WITH(withLink, link, NoteLink)
QV_NOTE_WITH(withTechniques, techniques, PlayingTechniques)
QV_NOTE_WITH(withDynamic, dynamic, std::optional<Dynamic>)
QV_NOTE_WITH(withBend, bend, std::optional<Bend>)
QV_NOTE_WITH(withGrace, grace, std::optional<GraceNote>)

#undef QV_NOTE_WITH

TranscribedNote TranscribedNote::updating(const Update& update) const
{
    // id, cents, velocity and confidence have no line below, so they carry over. The constructor
    // sees the finished copy: an update setting isRest to true along with a grace note ends
    // without the grace note.
    Fields copy = f_;
    replace(copy.midiNote, update.midiNote);
    replace(copy.onset, update.onset);
    replace(copy.duration, update.duration);
    replace(copy.isMuted, update.isMuted);
    replace(copy.position, update.position);
    replace(copy.tuplet, update.tuplet);
    replace(copy.isRest, update.isRest);
    replace(copy.articulation, update.articulation);
    replace(copy.link, update.link);
    replace(copy.techniques, update.techniques);
    replace(copy.dynamic, update.dynamic);
    replace(copy.bend, update.bend);
    replace(copy.grace, update.grace);
    return TranscribedNote(std::move(copy));
}

int TranscribedNote::pitchClass() const
{
    // The remainder takes the sign of the left side, so 12 is added to stay within 0 to 11: -1
    // leaves -1, which becomes 11, a B.
    return static_cast<int>(((f_.midiNote % 12) + 12) % 12);
}

std::int64_t TranscribedNote::octave() const
{
    return f_.midiNote / 12 - 1;
}

std::string TranscribedNote::pitchClassName() const
{
    static constexpr const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return names[pitchClass()];
}

std::string TranscribedNote::noteName() const
{
    return pitchClassName() + std::to_string(octave());
}

double TranscribedNote::frequency() const
{
    return 440.0 * std::pow(2.0, (static_cast<double>(f_.midiNote) - 69.0) / 12.0);
}

double TranscribedNote::tunedFrequency() const
{
    return frequency() * std::pow(2.0, static_cast<double>(f_.cents) / 1200.0);
}

std::optional<std::pair<std::int64_t, std::int64_t>> TranscribedNote::pitchFromFrequency(double frequency)
{
    if (!std::isfinite(frequency) || frequency <= 0) {
        return std::nullopt;
    }
    // Inverse of frequency(): 450 Hz gives about 69.39, so note 69 and 39 cents. Rounding to the
    // nearest note keeps the cents between -50 and 50.
    const double s = 12.0 * std::log2(frequency / 440.0) + 69.0;
    const double midi = std::round(s);
    return std::pair{static_cast<std::int64_t>(midi),
                     static_cast<std::int64_t>(std::round((s - midi) * 100.0))};
}

bool TranscribedNote::matches(const TranscribedNote& other, std::int64_t semitoneTolerance,
                              double timeTolerance) const
{
    const std::int64_t semitones =
        f_.midiNote > other.f_.midiNote ? f_.midiNote - other.f_.midiNote : other.f_.midiNote - f_.midiNote;
    // Both limits are inclusive, so zero tolerances ask for the same pitch and onset. Cents and
    // duration play no part.
    return semitones <= semitoneTolerance && std::fabs(f_.onset - other.f_.onset) <= timeTolerance;
}

} // namespace qv
