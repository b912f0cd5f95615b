/*
 * Reads the beats of a measure from a sequential stream whose layout differs between versions 3, 4
 * and 5. Control runs from readMeasure to readBeat to readNote, and flag bytes decide which
 * optional fields follow. Fields the song does not keep are still consumed in order, since one
 * byte too few or too many puts everything after it out of step.
 */
#include "LegacyReader.h"

#include <algorithm>

namespace qv::GuitarProLegacy {

namespace {

constexpr std::int64_t largestBeatCount = 512;
constexpr std::int64_t largestBendPointCount = 64;

bool has(std::int64_t flags, std::int64_t bit)
{
    return (flags & bit) != 0;
}

// Reduces the points to three values: the first, the largest and the last. Points 0, 100, 50 give
// origin 0, middle 100 and destination 50; with no points the defaults of BendValues stay. The
// tremolo bar uses this too, only to move past its data.
BendValues readBend(Reader& reader)
{
    reader.readByte(); // type
    reader.readInt();  // value
    const std::int64_t count = reader.readInt();
    if (count < 0 || count > largestBendPointCount) {
        reader.fail(Failure::unsupported);
    }
    BendValues bend;
    for (std::int64_t i = 0; i < count; ++i) {
        reader.readInt(); // position
        const std::int64_t value = reader.readInt();
        reader.readByte(); // vibrato
        bend.origin = i == 0 ? value : bend.origin;
        bend.middle = i == 0 ? value : std::max(bend.middle, value);
        bend.destination = value;
    }
    return bend;
}

// Version 5 stores the transition before the duration and one byte more in all; older versions
// store it after.
GraceValues readGrace(Reader& reader)
{
    GraceValues grace;
    grace.fret = reader.readByte();
    reader.skip(1); // dynamic
    if (reader.isVersion5()) {
        grace.transition = reader.readByte();
        reader.skip(2); // duration, flags
    } else {
        reader.skip(1); // duration
        grace.transition = reader.readByte();
    }
    return grace;
}

// Nothing of the chord is kept, but its length must be known exactly. Before version 5 a leading
// format byte selects the layout, and in format 0 the last 24 bytes are there only when the
// preceding int is not zero.
void skipChord(Reader& reader)
{
    if (reader.isVersion5()) {
        reader.skip(17);
        reader.readByteString(21);
        reader.skip(4);
        reader.readInt();
        reader.skip(28);
        reader.skip(32);
        return;
    }
    const std::int64_t format = reader.readUnsignedByte();
    if (format == 0) {
        reader.readIntByteString();
        if (reader.readInt() != 0) {
            reader.skip(24);
        }
    } else if (reader.major == 3) {
        reader.skip(25);
        reader.readByteString(22);
        reader.skip(76);
    } else {
        reader.skip(16);
        reader.readByteString(22);
        reader.skip(67);
    }
}

void skipMixTableChange(Reader& reader)
{
    reader.readByte(); // instrument
    if (reader.isVersion5()) {
        skipRSEInstrument(reader);
        if (!reader.isVersion5_1()) {
            reader.skip(1);
        }
    }
    std::array<std::int64_t, 6> values{};
    for (std::int64_t& value : values) {
        value = reader.readByte();
    }
    if (reader.isVersion5()) {
        reader.readIntByteString(); // tempo name
    }
    const std::int64_t tempo = reader.readInt();
    // The extra bytes come after the tempo, one for each value that is not negative, which is why
    // the six values are held until now. Values -1, 5, -1, 7, -1, -1 skip two bytes here.
    for (const std::int64_t value : values) {
        if (value >= 0) {
            reader.skip(1);
        }
    }
    if (tempo >= 0) {
        reader.skip(reader.isVersion5_1() ? 2 : 1);
    }
    if (reader.major >= 4) {
        reader.skip(1); // which changes apply to all tracks
    }
    if (reader.isVersion5()) {
        // The wah byte is present in 5.0 files as well: 5.0 files with a mix table
        // change read out of step without it.
        reader.skip(1);
    }
    if (reader.isVersion5_1()) {
        reader.readIntByteString();
        reader.readIntByteString();
    }
}

// The harmonic a version 3 beat gives all its notes.
std::optional<std::string> readBeatEffects(Reader& reader, Beat& beat)
{
    // Version 3 has one flag byte, and the harmonic belongs to the beat: it is returned so that
    // readBeat can give it to the notes, which are read later. If both harmonic bits are set, 0x08
    // wins.
    if (reader.major == 3) {
        const std::int64_t flags = reader.readUnsignedByte();
        beat.vibrato = has(flags, 0x01) || has(flags, 0x02);
        if (has(flags, 0x20)) {
            const std::int64_t type = reader.readUnsignedByte();
            reader.readInt();
            if (type != 0) {
                beat.slap = type;
            }
        }
        if (has(flags, 0x40)) {
            reader.skip(2); // stroke
        }
        if (has(flags, 0x08)) {
            return "Artificial";
        }
        return has(flags, 0x04) ? std::optional<std::string>("Natural") : std::nullopt;
    }
    // Both flag bytes come before any data, and the fields they announce alternate between the
    // two. The tests below follow the stream order, so they can't be grouped by byte.
    const std::int64_t f1 = reader.readUnsignedByte();
    const std::int64_t f2 = reader.readUnsignedByte();
    beat.vibrato = has(f1, 0x01) || has(f1, 0x02);
    if (has(f1, 0x20)) {
        const std::int64_t slap = reader.readByte();
        if (slap > 0) {
            beat.slap = slap;
        }
    }
    if (has(f2, 0x04)) {
        readBend(reader); // tremolo bar
    }
    if (has(f1, 0x40)) {
        reader.skip(2); // stroke
    }
    if (has(f2, 0x02)) {
        reader.readByte(); // pick stroke
    }
    return std::nullopt;
}

// The type codes depend on the version. In version 4, 17 is artificial and 5 gives nothing; in
// version 5, types 2 and 3 carry further bytes that are consumed even where no harmonic results.
std::optional<std::string> readHarmonic(Reader& reader)
{
    const std::int64_t type = reader.readByte();
    if (reader.major == 4) {
        if (type == 1) {
            return "Natural";
        }
        return type >= 15 ? std::optional<std::string>("Artificial") : std::nullopt;
    }
    switch (type) {
    case 1:
        return "Natural";
    case 2:
        reader.skip(3);
        return "Artificial";
    case 3:
        reader.skip(1);
        return std::nullopt;
    case 4:
        return "Artificial";
    default:
        return std::nullopt;
    }
}

// Version 5 stores a set of bits in which 0x02 wins over 0x01, so 3 gives 2. Before that the byte
// is a plain number, and 3 gives no slide.
std::optional<std::int64_t> slideFrom(const Reader& reader, std::int64_t b)
{
    if (reader.isVersion5()) {
        if (has(b, 0x02)) {
            return 2;
        }
        return has(b, 0x01) ? std::optional<std::int64_t>(1) : std::nullopt;
    }
    return b == 1 || b == 2 ? std::optional(b) : std::nullopt;
}

void readNoteEffects(Reader& reader, Note& note)
{
    if (reader.major == 3) {
        const std::int64_t flags = reader.readUnsignedByte();
        note.hammer = has(flags, 0x02);
        if (has(flags, 0x01)) {
            note.bend = readBend(reader);
        }
        if (has(flags, 0x10)) {
            note.grace = readGrace(reader);
        }
        // Version 3 has no slide byte: the flag alone means slide 1.
        if (has(flags, 0x04)) {
            note.slide = 1;
        }
        return;
    }
    const std::int64_t f1 = reader.readUnsignedByte();
    const std::int64_t f2 = reader.readUnsignedByte();
    note.hammer = has(f1, 0x02);
    note.staccato = has(f2, 0x01);
    note.palmMute = has(f2, 0x02);
    note.vibrato = has(f2, 0x40);
    if (has(f1, 0x01)) {
        note.bend = readBend(reader);
    }
    if (has(f1, 0x10)) {
        note.grace = readGrace(reader);
    }
    if (has(f2, 0x04)) {
        reader.readByte(); // tremolo picking
    }
    if (has(f2, 0x08)) {
        note.slide = slideFrom(reader, reader.readByte());
    }
    if (has(f2, 0x10)) {
        note.harmonic = readHarmonic(reader);
    }
    if (has(f2, 0x20)) {
        reader.skip(2); // trill
    }
}

Note readNote(Reader& reader, std::int64_t string)
{
    Note note;
    note.string = string;
    const std::int64_t flags = reader.readUnsignedByte();
    const bool v5 = reader.isVersion5();
    note.ghost = has(flags, 0x04);
    note.accent = has(flags, 0x40);
    note.heavyAccent = v5 && has(flags, 0x02);
    if (has(flags, 0x20)) {
        const std::int64_t type = reader.readUnsignedByte();
        note.isTie = type == 2;
        note.isDead = type == 3;
    }
    // Before version 5 this flag announces two bytes here; in version 5 it announces eight bytes
    // after the fingering.
    if (!v5 && has(flags, 0x01)) {
        reader.skip(2); // duration and tuplet
    }
    if (has(flags, 0x10)) {
        note.dynamic = reader.readByte();
    }
    // The same flag as for the note type guards the fret, but the dynamic and other fields can lie
    // between them, so the two tests can't be merged.
    if (has(flags, 0x20)) {
        note.fret = reader.readByte();
    }
    if (has(flags, 0x80)) {
        reader.skip(2); // fingering
    }
    if (v5) {
        if (has(flags, 0x01)) {
            reader.skip(8); // duration percentage
        }
        reader.skip(1); // second flag byte
    }
    if (has(flags, 0x08)) {
        readNoteEffects(reader, note);
    }
    return note;
}

Beat readBeat(Reader& reader)
{
    Beat beat;
    const std::int64_t flags = reader.readUnsignedByte();
    if (has(flags, 0x40)) {
        beat.isRest = reader.readUnsignedByte() != 1;
    }
    beat.value = reader.readByte();
    beat.dotted = has(flags, 0x01);
    if (has(flags, 0x20)) {
        beat.tuplet = reader.readInt();
    }
    if (has(flags, 0x02)) {
        skipChord(reader);
    }
    if (has(flags, 0x04)) {
        reader.readIntByteString(); // beat text
    }
    std::optional<std::string> beatHarmonic;
    if (has(flags, 0x08)) {
        beatHarmonic = readBeatEffects(reader, beat);
    }
    if (has(flags, 0x10)) {
        skipMixTableChange(reader);
    }
    const std::int64_t strings = reader.readUnsignedByte();
    // String 1 is bit 0x40 and string 7 is bit 0x01, so a mask of 0x60 means strings 1 and 2. The
    // notes follow in that string order.
    for (std::int64_t s = 1; s <= 7; ++s) {
        if (has(strings, std::int64_t{1} << (7 - s))) {
            beat.notes.push_back(readNote(reader, s));
        }
    }
    // The short is read only in version 5, as the version test comes first.
    if (reader.isVersion5() && has(reader.readShort(), 0x0800)) {
        reader.skip(1);
    }
    // A beat with a status byte keeps what that byte said; only without one does a lack of notes
    // make it a rest.
    if (!has(flags, 0x40) && beat.notes.empty()) {
        beat.isRest = true;
    }
    if (reader.major == 3 && beatHarmonic) {
        for (Note& note : beat.notes) {
            if (!note.harmonic) {
                note.harmonic = beatHarmonic;
            }
        }
    }
    return beat;
}

} // namespace

void skipRSEInstrument(Reader& reader)
{
    reader.skip(12);
    if (reader.isVersion5_1()) {
        reader.readInt();
    } else {
        reader.readShort();
        reader.skip(1);
    }
}

// Appends to firstVoice without clearing it. Version 5 stores two voices, and the second is parsed
// in full and dropped, as its length is known only by reading it.
void readMeasure(Reader& reader, std::vector<Beat>& firstVoice)
{
    const int voices = reader.isVersion5() ? 2 : 1;
    for (int voice = 0; voice < voices; ++voice) {
        const std::int64_t count = reader.readInt();
        if (count < 0 || count > largestBeatCount) {
            reader.fail(Failure::unsupported);
        }
        for (std::int64_t i = 0; i < count; ++i) {
            Beat beat = readBeat(reader);
            if (voice == 0) {
                firstVoice.push_back(std::move(beat));
            }
        }
    }
    // The stream may end without this closing byte, so the end is tested first.
    if (reader.isVersion5() && !reader.atEnd()) {
        reader.skip(1);
    }
}

} // namespace qv::GuitarProLegacy
