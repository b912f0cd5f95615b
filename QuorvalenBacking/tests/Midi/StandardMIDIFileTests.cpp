/*
 * Feeds hand-built byte sequences to the MIDI file parser and compares the error, or the merged
 * event list, that comes back. The byte builders lay down a header, then chunks behind it, and the
 * two local helpers turn those bytes into events for the cases that should parse. Damage to the
 * header or an overlong number yields an error, whereas damage inside or after a chunk keeps the
 * events read so far. Event times are absolute ticks summed from the deltas.
 */
#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include "Midi/MidiBytes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::appendChunk;
using test::Bytes;
using test::midiHeader;
using Event = StandardMIDIFile::Event;
using ReadError = StandardMIDIFile::ReadError;

// Records a failure and hands back an empty file when parsing gave an error, so the caller's
// comparison still runs instead of std::get throwing.
StandardMIDIFile parsed(const Bytes& bytes)
{
    const auto result = StandardMIDIFile::parse(bytes);
    EXPECT_TRUE(std::holds_alternative<StandardMIDIFile>(result));
    return std::holds_alternative<StandardMIDIFile>(result) ? std::get<StandardMIDIFile>(result)
                                                            : StandardMIDIFile{};
}

/// The events of a format-0 file at division 480 holding one chunk of these bytes.
std::vector<Event> eventsOf(std::initializer_list<std::uint8_t> chunk)
{
    Bytes bytes = midiHeader(0, 1, 480);
    appendChunk(bytes, chunk);
    return parsed(bytes).events;
}

TEST(StandardMIDIFileTest, RefusesWhatIsNoStandardFile)
{
    // A header with no tracks is 14 bytes: tag 4, length 4, fields 6. Dropping one leaves it a
    // byte short.
    Bytes thirteen = midiHeader(0, 0, 480);
    thirteen.pop_back();
    Bytes wrongTag = midiHeader(0, 0, 480);
    wrongTag[3] = 'h';
    Bytes overlong = midiHeader(0, 1, 480);
    // Four continuation bytes in a row push the delta to a fifth byte, one more than a MIDI
    // variable-length number may have. The note behind it is well formed, so the delta alone
    // causes the error.
    appendChunk(overlong, {0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 36, 100});
    Bytes overlongMeta = midiHeader(0, 1, 480);
    appendChunk(overlongMeta, {0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    struct Case {
        const char* name;
        Bytes bytes;
        ReadError error;
    };
    // Bit 15 of the division separates the two errors: 0x8000 and 0xE728 have it set and report
    // smpteDivision, while a plain 0 is notMIDI.
    const Case cases[] = {
        {"empty", {}, ReadError::notMIDI},
        {"13 bytes", thirteen, ReadError::notMIDI},
        {"no MThd", wrongTag, ReadError::notMIDI},
        {"division 0", midiHeader(0, 0, 0), ReadError::notMIDI},
        {"division 0x8000", midiHeader(0, 0, 0x8000), ReadError::smpteDivision},
        {"time code", midiHeader(0, 0, 0xE728), ReadError::smpteDivision},
        {"five-byte delta", overlong, ReadError::notMIDI},
        {"five-byte length", overlongMeta, ReadError::notMIDI},
    };
    for (const auto& [name, bytes, error] : cases) {
        const auto result = StandardMIDIFile::parse(bytes);
        ASSERT_TRUE(std::holds_alternative<ReadError>(result)) << name;
        EXPECT_EQ(std::get<ReadError>(result), error) << name;
    }
}

TEST(StandardMIDIFileTest, ReadsHeaderFieldsWhateverTheHeaderLength)
{
    // A declared length of 10 gives 8 + 10 = 18 bytes. The parser must skip the four padding bytes
    // after the fields, or it would look for the track tag in the wrong place.
    Bytes bytes = midiHeader(1, 1, 96, 10);
    ASSERT_EQ(bytes.size(), 18U);
    appendChunk(bytes, {0x00, 0x99, 36, 100});
    const StandardMIDIFile file = parsed(bytes);
    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.division, 96);
    EXPECT_EQ(file.events, (std::vector<Event>{{0, 0x99, 36, 100}}));
    // An unknown format number is passed through, and 32767 is the largest division with bit 15
    // clear.
    EXPECT_EQ(parsed(midiHeader(7, 0, 32767)), (StandardMIDIFile{7, 32767, {}}));
}

TEST(StandardMIDIFileTest, ReadsMessagesWithRunningStatusAndSkipsTheRest)
{
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<Event> expected;
    };
    // Where a message has one data byte, the 0x10 after it must be read as the next delta; taken
    // as data, it would shift all that follows. The meta case sums 16 + 16 = 32, so skipped events
    // still advance time, and FF 2F does not end the chunk. In the sysex case 0x83 0x60 is 3 * 128
    // + 96 = 480.
    const Case cases[] = {
        {"running status",
         eventsOf({0x00, 0x90, 0x24, 0x64, 0x00, 0x26, 0x50}),
         {{0, 0x90, 36, 100}, {0, 0x90, 38, 80}}},
        {"one data byte",
         eventsOf({0x00, 0xC9, 0x05, 0x10, 0x99, 36, 90}),
         {{0, 0xC9, 5, 0}, {16, 0x99, 36, 90}}},
        {"channel pressure, one data byte",
         eventsOf({0x00, 0xD9, 0x40, 0x10, 0x99, 36, 90}),
         {{0, 0xD9, 0x40, 0}, {16, 0x99, 36, 90}}},
        {"meta keeps running status",
         eventsOf({0x00, 0x90, 36, 100, 0x10, 0xFF, 0x2F, 0x00, 0x10, 38, 0x00}),
         {{0, 0x90, 36, 100}, {32, 0x90, 38, 0}}},
        {"sysex skipped",
         eventsOf({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x83, 0x60, 0xB9, 4, 127}),
         {{480, 0xB9, 4, 127}}},
        {"system status ends the chunk",
         eventsOf({0x00, 0x99, 36, 90, 0x00, 0xF2, 0x00, 0x99, 38, 90}),
         {{0, 0x99, 36, 90}}},
        {"data byte without status", eventsOf({0x00, 0x24, 0x64}), {}},
        {"second data byte cut off", eventsOf({0x00, 0x99, 36}), {{0, 0x99, 36, 0}}},
        {"first data byte cut off", eventsOf({0x00, 0x99}), {}},
        {"meta length past the end", eventsOf({0x00, 0xFF, 0x01, 0x7F, 0x41}), {}},
        {"delta cut off", eventsOf({0x00, 0x99, 36, 90, 0x81}), {{0, 0x99, 36, 90}}},
    };
    for (const auto& [name, events, expected] : cases) {
        EXPECT_EQ(events, expected) << name;
    }
    // Velocity 0 turns a note-on status into a note-off.
    const Event silentNoteOn{0, 0x90, 36, 0};
    EXPECT_FALSE(silentNoteOn.isNoteOn());
    EXPECT_TRUE(silentNoteOn.isNoteOff());
    EXPECT_TRUE((Event{0, 0xB9, 4, 0}).isController(4));
    EXPECT_EQ((Event{0, 0xA9, 4, 0}).channel(), 9);
}

TEST(StandardMIDIFileTest, MergesTracksStablyAndStopsAtMissingOrForeignChunks)
{
    // The header promises three tracks but two follow, which is no error. The second track's
    // deltas 0x81 0x70 are 128 + 112 = 240 each, so both tracks have an event at 480, and the
    // earlier track's comes first.
    Bytes twoTracks = midiHeader(1, 3, 480);
    appendChunk(twoTracks, {0x00, 0x99, 36, 1, 0x83, 0x60, 0x99, 36, 2});
    appendChunk(twoTracks, {0x81, 0x70, 0x99, 38, 3, 0x81, 0x70, 0x99, 38, 4});
    EXPECT_EQ(
        parsed(twoTracks).events,
        (std::vector<Event>{{0, 0x99, 36, 1}, {240, 0x99, 38, 3}, {480, 0x99, 36, 2}, {480, 0x99, 38, 4}}));

    // Reading stops at the foreign chunk, so the proper track behind it adds no events.
    Bytes foreign = midiHeader(1, 3, 480);
    appendChunk(foreign, {0x00, 0x99, 36, 1});
    appendChunk(foreign, {0x00, 0x00}, "XFIH");
    appendChunk(foreign, {0x00, 0x99, 38, 1});
    EXPECT_EQ(parsed(foreign).events, (std::vector<Event>{{0, 0x99, 36, 1}}));

    // The chunk claims 1000 bytes but holds 8; it is read as far as the data goes.
    Bytes longChunk = midiHeader(0, 2, 480);
    appendChunk(longChunk, {0x00, 0x99, 36, 1, 0x00, 0x99, 38, 2}, "MTrk", 1000);
    EXPECT_EQ(parsed(longChunk).events, (std::vector<Event>{{0, 0x99, 36, 1}, {0, 0x99, 38, 2}}));

    // Setting the top length byte makes the header claim 0xFF000006 bytes, far past the end. That
    // still parses, with no events.
    Bytes hugeHeader = midiHeader(0, 1, 480);
    hugeHeader[4] = 0xFF;
    EXPECT_TRUE(parsed(hugeHeader).events.empty());
}

} // namespace
} // namespace qv
