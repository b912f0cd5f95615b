/*
 * Writes a score as a format 1 MIDI file: a tempo track, a note track on channel 0 and, if named
 * and not empty, a drum track on channel 9. The export first rejects scores it cannot date or that
 * hold nothing to play, then finds written note lengths and a resolution that divides them. The
 * resolution must be settled before any tick is computed, since seconds and note figures are both
 * scaled by it. Notes then become on and off events at absolute ticks, are sorted, and are turned
 * into the time differences that the format stores.
 */
#include "QuorvalenModels/Interchange/Midi/MidiExport.h"

#include "Interchange/FigureFraction.h"
#include "Interchange/Midi/MidiFileBytes.h"
#include "Interchange/SaturatingMath.h"
#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/NoteSequence.h"

#include <algorithm>
#include <cmath>

namespace qv {

using namespace midi;
using interchange::leastCommonMultiple;
using interchange::roundedInteger;

namespace {

using MidiFailure = MIDIExport::Failure;

// The header's division field has 16 bits, and its top bit selects SMPTE timing, which leaves 15
// bits for ticks per quarter note.
constexpr std::int64_t maximumResolution = 32767;

// A note in ticks, before it is split into on and off events. isGrace separates the notes that cut
// from those that may be cut in shortenBeforeGraces.
struct Sounded {
    std::int64_t start;
    std::int64_t length;
    int pitch;
    std::uint8_t velocity;
    bool isGrace;
};

enum class Kind { off, on };

// `tick` is absolute, so that events can be sorted; channelTrack turns it into a difference.
struct Event {
    std::int64_t tick;
    Kind kind;
    int pitch;
    std::uint8_t velocity;
};

// Share of the written length that sounds: a staccato note of 480 ticks is released after 240.
double lengthFactor(Articulation::Length length)
{
    switch (length) {
    case Articulation::Length::staccato:
        return 0.5;
    case Articulation::Length::staccatissimo:
        return 0.25;
    case Articulation::Length::portato:
        return 0.75;
    case Articulation::Length::normal:
    case Articulation::Length::tenuto:
        return 1.0;
    }
    return 1.0;
}

int baseVelocity(Dynamic dynamic)
{
    static constexpr int values[] = {16, 32, 48, 64, 80, 96, 112, 127};
    // The enum value is the index, so the table must keep the order of Dynamic and have an entry
    // for each of its values.
    return values[static_cast<int>(dynamic)];
}

// Keys of the General MIDI percussion map, such as 36 for the bass drum. Pieces without a key of
// their own use 37, the side stick.
int drumNote(GroovePiece piece)
{
    switch (piece) {
    case GroovePiece::kick:
        return 36;
    case GroovePiece::snare:
        return 38;
    case GroovePiece::hiHat:
        return 42;
    case GroovePiece::openHiHat:
        return 46;
    case GroovePiece::pedalHiHat:
        return 44;
    case GroovePiece::tom:
        return 45;
    case GroovePiece::crash:
        return 49;
    case GroovePiece::ride:
        return 51;
    case GroovePiece::other:
        return 37;
    }
    return 37;
}

std::uint8_t velocityByte(double velocity)
{
    // The lower bound is 1 because a note-on with velocity 0 means note-off in MIDI, so a silent
    // note would never start.
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(roundedInteger(velocity * 127.0), 1, 127));
}

// Finds the first listed division of the quarter note on which the onset falls, within 0.01 of a
// step. At 1.75 quarters, 1, 2 and 3 give 1.75, 3.5 and 5.25, and 4 gives 7, so the answer is 4.
std::int64_t drumDenominator(double quarters)
{
    static constexpr std::int64_t preferred[] = {1,  2,  3,  4,  5,  6,  7,  8,  10, 12,
                                                 14, 16, 20, 24, 28, 32, 40, 48, 56, 64};
    const auto fits = [quarters](std::int64_t c) {
        const double scaled = quarters * static_cast<double>(c);
        return std::isfinite(scaled) && std::abs(scaled - std::round(scaled)) < 0.01;
    };
    for (const std::int64_t c : preferred) {
        if (fits(c)) {
            return c;
        }
    }
    // A hit off every grid returns 1, which leaves the resolution as it is; its onset is then
    // rounded to the nearest tick.
    return fits(96) ? 96 : 1;
}

// Converts one score into track contents. It holds a reference, so the score must outlive it.
// `quarter` is the length of a quarter note in seconds and must not be zero, since ticksOf divides
// by it; `resolution` is in ticks per quarter note.
class FileWriter {
public:
    FileWriter(const Score& score, double quarter, std::int64_t resolution)
        : score_(score), quarter_(quarter), resolution_(resolution)
    {
    }

    std::int64_t ticksOf(double seconds) const
    {
        // With a quarter of 0.5 s and 480 ticks, 0.75 s gives 720.
        return roundedInteger(seconds / quarter_ * static_cast<double>(resolution_));
    }

    // `figures` must have one entry per note of the score, in the same order. The result is not in
    // time order, as a grace note follows its main note in the list.
    std::vector<Sounded> soundedNotes(const std::vector<std::optional<NotatedDuration>>& figures) const
    {
        const auto dynamics = effectiveDynamics(score_.notes);
        std::vector<Sounded> sounded;
        for (std::size_t i = 0; i < score_.notes.size(); ++i) {
            const TranscribedNote& note = score_.notes[i];
            if (note.isRest()) {
                continue;
            }
            const std::int64_t rawStart = ticksOf(note.onset());
            std::int64_t length = ticksOf(note.duration());
            if (const auto& figure = figures[i]) {
                const interchange::FigureFraction exact(*figure);
                // resolutionFor made the resolution a multiple of this denominator, so the
                // division leaves no remainder: 3/2 at 480 gives 240 * 3 = 720.
                length = interchange::saturatingMultiply(resolution_ / exact.denominator, exact.numerator);
            }
            // At least one tick must remain. sortEvents puts offs before ons at the same tick, so
            // a note of length 0 would be released before it starts and then hang.
            length = std::max<std::int64_t>(
                roundedInteger(static_cast<double>(length) * lengthFactor(note.articulation().length)), 1);
            // A dynamic in force replaces the note's own velocity. The attack scales the main note
            // below, while the grace note takes this base unscaled.
            const double base = dynamics[i] ? baseVelocity(*dynamics[i]) / 127.0 : note.velocity();
            const std::uint8_t velocity = velocityByte(
                Articulation::scaledVelocity(note.articulation().attack, static_cast<float>(base)));
            const int pitch = static_cast<int>(std::clamp<std::int64_t>(note.midiNote(), 0, 127));
            sounded.push_back({std::max<std::int64_t>(rawStart, 0), length, pitch, velocity, false});
            if (const auto& grace = note.grace()) {
                // A grace note lasts an eighth of a quarter note, but no more than 0.1 s. At 120
                // bpm that is 0.0625 s, or 60 ticks at 480, taken from the time before the main
                // note.
                const double seconds = std::min(0.1, quarter_ / 8);
                const std::int64_t graceLength = std::max<std::int64_t>(ticksOf(seconds), 1);
                sounded.push_back(
                    {std::max<std::int64_t>(interchange::saturatingSubtract(rawStart, graceLength), 0),
                     graceLength, static_cast<int>(std::clamp<std::int64_t>(grace->midiNote(), 0, 127)),
                     velocityByte(base), true});
            }
        }
        // Runs once the list is complete, because a grace note may cut a note that belongs to an
        // earlier entry.
        shortenBeforeGraces(sounded);
        return sounded;
    }

    std::vector<Event> drumEvents() const
    {
        std::vector<Event> events;
        // Drum hits carry no duration here, so each gets a fixed eighth of a quarter note, 60
        // ticks at 480, and never less than one tick.
        const std::int64_t length = resolution_ < 8 ? 1 : resolution_ / 8;
        for (const GrooveHit& hit : score_.drums) {
            const std::int64_t tick = std::max<std::int64_t>(ticksOf(hit.onset), 0);
            const int note = drumNote(hit.piece);
            events.push_back({tick, Kind::on, note, static_cast<std::uint8_t>(hit.accented ? 118 : 92)});
            events.push_back({interchange::saturatingAdd(tick, length), Kind::off, note, 0});
        }
        sortEvents(events);
        return events;
    }

    Bytes tempoTrack() const
    {
        Bytes track;
        appendMeta(track, 0, trackNameEvent(score_.title));
        appendMeta(track, 0, tempoEvent(score_.tempo.bpm()));
        appendMeta(track, 0, timeSignatureEvent(score_.tempo.signature()));
        appendMeta(track, 0, keySignatureEvent(score_.keySignature.fifths(), score_.keySignature.isMinor()));
        const MeasureMap map = score_.measureMap();
        std::int64_t last = 0;
        for (const SignatureChange& change : map.changes()) {
            // Changes are stored as distances: ticks 1920 and 3840 are both written as 1920. A
            // change that rounds to before the previous one gets 0, and `last` never moves back.
            const std::int64_t tick = ticksOf(map.timeOfMeasure(change.measure));
            appendMeta(track, std::max<std::int64_t>(interchange::saturatingSubtract(tick, last), 0),
                       timeSignatureEvent(change.signature));
            last = std::max(last, tick);
        }
        // The end-of-track event, which must close each track.
        appendMeta(track, 0, {0xFF, 0x2F, 0x00});
        return track;
    }

    // At equal ticks, offs come before ons. Otherwise, when a pitch is repeated without a gap, the
    // off of the first note would silence the second. Pitch then fixes the order within a chord.
    static void sortEvents(std::vector<Event>& events)
    {
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            if (a.tick != b.tick) {
                return a.tick < b.tick;
            }
            if (a.kind != b.kind) {
                return a.kind == Kind::off;
            }
            return a.pitch < b.pitch;
        });
    }

    // `events` must already be sorted by tick, since each is written as its distance from the one
    // before. `channel` must be 0 to 15, as it fills the low four bits of the status byte: a
    // note-on for channel 9 is 0x99.
    static Bytes channelTrack(std::string_view name, std::optional<std::uint8_t> program,
                              const std::vector<Event>& events, std::uint8_t channel)
    {
        Bytes track;
        appendMeta(track, 0, trackNameEvent(name));
        if (program) {
            appendMeta(track, 0, {static_cast<std::uint8_t>(0xC0 | channel), *program});
        }
        std::int64_t last = 0;
        for (const Event& event : events) {
            const std::uint8_t status = (event.kind == Kind::on ? 0x90 : 0x80) | channel;
            appendMeta(track, interchange::saturatingSubtract(event.tick, last),
                       {status, static_cast<std::uint8_t>(event.pitch),
                        event.kind == Kind::on ? event.velocity : std::uint8_t{0}});
            last = event.tick;
        }
        appendMeta(track, 0, {0xFF, 0x2F, 0x00});
        return track;
    }

private:
    // Puts the delta time in front of the event. Despite the name, it also writes notes and
    // program changes, as the event's bytes are copied unchanged.
    static void appendMeta(Bytes& track, std::int64_t delta, const Bytes& event)
    {
        const Bytes quantity = variableLengthQuantity(delta);
        track.insert(track.end(), quantity.begin(), quantity.end());
        track.insert(track.end(), event.begin(), event.end());
    }

    /// A note still sounding when a grace note of the same pitch starts is cut there, so
    /// that the grace is heard.
    static void shortenBeforeGraces(std::vector<Sounded>& sounded)
    {
        for (const Sounded& grace : sounded) {
            if (!grace.isGrace) {
                continue;
            }
            for (Sounded& note : sounded) {
                // The note must start strictly before the grace note, so the shortened length is
                // at least one tick. A note from 0 to 480 with a grace note at 420 keeps 420
                // ticks.
                if (!note.isGrace && note.pitch == grace.pitch && note.start < grace.start
                    && grace.start < interchange::saturatingAdd(note.start, note.length)) {
                    note.length = grace.start - note.start;
                }
            }
        }
    }

    const Score& score_;
    double quarter_;
    std::int64_t resolution_;
};

// Returns one entry per note. Rests stay empty, and so does everything in a score that was not
// written; soundedNotes then takes the length from the duration in seconds.
std::vector<std::optional<NotatedDuration>> writtenFigures(const Score& score, double quarter)
{
    std::vector<std::optional<NotatedDuration>> figures(score.notes.size());
    if (score.origin != ScoreContent::Origin::written) {
        return figures;
    }
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        const TranscribedNote& note = score.notes[i];
        if (!note.isRest()) {
            figures[i] = NotatedDuration::nearestWithTuplet(note.duration() / quarter, note.tuplet(), true);
        }
    }
    return figures;
}

// Takes the least common multiple of 480 and the divisions in use, so that written lengths are
// whole numbers of ticks. Denominators 2 and 3 leave 480 unchanged, while 7 raises it to 3360. The
// caller checks the upper limit.
std::int64_t resolutionFor(const std::vector<std::optional<NotatedDuration>>& figures,
                           const std::vector<GrooveHit>& drums, double quarter)
{
    std::int64_t resolution = 1;
    for (const auto& figure : figures) {
        if (figure) {
            resolution = leastCommonMultiple(resolution, interchange::FigureFraction(*figure).denominator);
        }
    }
    resolution = leastCommonMultiple(std::max<std::int64_t>(resolution, 1), 480);
    for (const GrooveHit& hit : drums) {
        resolution = leastCommonMultiple(resolution, drumDenominator(hit.onset / quarter));
    }
    return resolution;
}

// `type` must have four characters. The length covers the data alone, without the eight bytes of
// type and size.
Bytes chunk(std::string_view type, const Bytes& data)
{
    Bytes out(type.begin(), type.end());
    appendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace

std::string MIDIExport::Failure::message() const
{
    switch (kind) {
    case Kind::resolutionTooFine:
        return "les divisions de cette partition demandent " + std::to_string(ticks)
               + " ticks par noire, au-delà de ce qu'un fichier MIDI peut déclarer";
    case Kind::empty:
        return "la partition ne contient aucune note";
    case Kind::unrepresentableTempo:
        return "le tempo de cette partition ne permet pas de dater les notes";
    }
    return {};
}

std::variant<std::vector<std::uint8_t>, MIDIExport::Failure>
MIDIExport::exportScore(const Score& score, const std::optional<std::string>& bassName,
                        const std::optional<std::string>& drumsName)
{
    // Without a drum track name the hits are dropped at once, so they neither count as content nor
    // make the resolution finer.
    const std::vector<GrooveHit> drums = drumsName ? score.drums : std::vector<GrooveHit>{};
    if (score.notes.empty() && drums.empty()) {
        return MidiFailure{MidiFailure::Kind::empty};
    }
    const double bpm = score.tempo.bpm();
    const double quarter = 60.0 / bpm;
    // The negated comparisons also catch NaN, which a plain `bpm <= 0` would let through. An
    // infinite tempo gives a quarter of 0 and is refused too.
    if (!(bpm > 0) || !(quarter > 0) || !std::isfinite(quarter)) {
        return MidiFailure{MidiFailure::Kind::unrepresentableTempo};
    }
    const bool anySounded = std::any_of(score.notes.begin(), score.notes.end(),
                                        [](const TranscribedNote& n) { return !n.isRest(); });
    // A score made of rests alone has notes in its list but nothing to play.
    if (!anySounded && drums.empty()) {
        return MidiFailure{MidiFailure::Kind::empty};
    }
    const auto figures = writtenFigures(score, quarter);
    const std::int64_t resolution = resolutionFor(figures, drums, quarter);
    // Must come before the header is written, where the value is narrowed to 16 bits.
    if (resolution > maximumResolution) {
        return MidiFailure{MidiFailure::Kind::resolutionTooFine, resolution};
    }
    const FileWriter writer(score, quarter, resolution);
    std::vector<Event> events;
    for (const Sounded& note : writer.soundedNotes(figures)) {
        events.push_back({note.start, Kind::on, note.pitch, note.velocity});
        events.push_back({interchange::saturatingAdd(note.start, note.length), Kind::off, note.pitch, 0});
    }
    // channelTrack relies on this order. Notes were added as on and off pairs, which can overlap.
    FileWriter::sortEvents(events);

    Bytes header;
    appendBigEndian16(header, 1);
    // The track count must match the tracks appended below, so this condition and the one guarding
    // the drum track have to change together.
    appendBigEndian16(header, drumsName && !drums.empty() ? 3 : 2);
    appendBigEndian16(header, static_cast<std::uint16_t>(resolution));
    Bytes file = chunk("MThd", header);
    const auto appendTrack = [&file](const Bytes& track) {
        const Bytes bytes = chunk("MTrk", track);
        file.insert(file.end(), bytes.begin(), bytes.end());
    };
    appendTrack(writer.tempoTrack());
    // Program 32, counted from 0, is the acoustic bass in General MIDI.
    appendTrack(FileWriter::channelTrack(bassName.value_or("Basse"), std::uint8_t{32}, events, 0));
    if (drumsName && !drums.empty()) {
        // Channel index 9 is the General MIDI percussion channel, where keys select instruments,
        // so no program change is sent.
        appendTrack(FileWriter::channelTrack(*drumsName, std::nullopt, writer.drumEvents(), 9));
    }
    return file;
}

} // namespace qv
