/*
 * Exports scores to MIDI bytes and checks them in three ways: against literal bytes, through a
 * small parser and through an external Python reader. exportedMidi turns a refused export into a
 * test failure, readBack splits the bytes into events at absolute ticks, and bassNotes keeps the
 * note events of the second track. Scores are timed in seconds and files in ticks. At 120 bpm and
 * 480 ticks per quarter, 0.5 s is 480 ticks.
 */
#include "Interchange/InterchangeTestSupport.h"
#include "Interchange/Midi/MidiFileBytes.h"
#include "QuorvalenModels/Interchange/Midi/MidiExport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace qv {
namespace {

using test::noteAt;
using test::withFields;
using Bytes = std::vector<std::uint8_t>;
using MidiKind = MIDIExport::Failure::Kind;

/// One channel or meta event of a track, at its absolute tick.
struct TrackEvent {
    std::int64_t tick;
    // The whole event without its delta time: status byte first and, for a meta event, also its
    // type and length bytes.
    Bytes bytes;
    friend bool operator==(const TrackEvent&, const TrackEvent&) = default;
};

struct ReadFile {
    int tracks = 0;
    int resolution = 0;
    std::vector<std::vector<TrackEvent>> events;
};

/// Reads back what the writer makes: every event carries its status byte.
ReadFile readBack(const Bytes& file)
{
    ReadFile read;
    read.tracks = file[10] << 8 | file[11];
    read.resolution = file[12] << 8 | file[13];
    // The header chunk takes 14 bytes: a four-byte name, a four-byte length and three two-byte
    // numbers. Each track chunk then starts with its own name and length, eight bytes in all.
    std::size_t at = 14;
    while (at + 8 <= file.size()) {
        const std::size_t length = static_cast<std::size_t>(file[at + 4]) << 24 | file[at + 5] << 16
                                   | file[at + 6] << 8 | file[at + 7];
        std::size_t p = at + 8;
        const std::size_t end = p + length;
        std::int64_t tick = 0;
        read.events.emplace_back();
        while (p < end) {
            std::int64_t delta = 0;
            // Delta times hold seven bits per byte, with the high bit set on all but the last.
            // 0x83 0x60 gives 3, then 3 * 128 + 96 = 480.
            while (file[p] & 0x80) {
                delta = delta << 7 | (file[p++] & 0x7F);
            }
            delta = delta << 7 | file[p++];
            tick += delta;
            // Three bytes fit note-on and note-off. A meta event has three bytes plus its data,
            // its length being read as a single byte, and a program change has two. Another kind
            // of event needs its own case here, or the events after it are read from the wrong
            // place.
            std::size_t size = 3;
            if (file[p] == 0xFF) {
                size = 3 + file[p + 2];
            } else if ((file[p] & 0xF0) == 0xC0) {
                size = 2;
            }
            read.events.back().push_back({tick, Bytes(file.begin() + static_cast<std::ptrdiff_t>(p),
                                                      file.begin() + static_cast<std::ptrdiff_t>(p + size))});
            p += size;
        }
        at = end;
    }
    return read;
}

Bytes exportedMidi(const Score& score, const std::optional<std::string>& drums = std::nullopt)
{
    auto result = MIDIExport::exportScore(score, std::nullopt, drums);
    if (const auto* failure = std::get_if<MIDIExport::Failure>(&result)) {
        // ADD_FAILURE records the failure without returning, which lets it be used in a function
        // that returns a value.
        ADD_FAILURE() << failure->message();
        return {};
    }
    return std::get<Bytes>(result);
}

/// The note events of the bass track: (tick, status, pitch, velocity).
std::vector<std::array<int, 4>> bassNotes(const Score& score)
{
    const ReadFile file = readBack(exportedMidi(score));
    std::vector<std::array<int, 4>> notes;
    for (const TrackEvent& event : file.events.at(1)) {
        // The mask ignores the channel and the one bit that separates 0x80 from 0x90, so note-offs
        // and note-ons both pass. A program change (0xC0) and meta events (0xFF) do not.
        if ((event.bytes[0] & 0xE0) == 0x80) {
            notes.push_back({static_cast<int>(event.tick), event.bytes[0], event.bytes[1], event.bytes[2]});
        }
    }
    return notes;
}

TEST(MidiExportTest, WritesHeaderTempoTrackAndBassTrack)
{
    Score score = test::scoreWithNotes({noteAt(0, 0.5, 40)});
    score.title = "T";
    score.keySignature = KeySignature(-2, true);
    score.signatureChanges = {SignatureChange(2, TimeSignature(6, RhythmicValue::eighth))};
    const Bytes file = exportedMidi(Score(Uuid::random(), score));
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 14),
              (Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0}));
    const ReadFile read = readBack(file);
    // The tempo 0x07A120 is 500000 microseconds per quarter, or 120 bpm. Time signatures store the
    // denominator as a power of two, so 4/4 has 2 and 6/8 has 3, and the click is 24 clocks for a
    // quarter and 36 for a dotted one. 0xFE is -2 in two's complement, followed by 1 for minor.
    // The second measure starts at 4 * 480 = 1920.
    EXPECT_EQ(read.events[0], (std::vector<TrackEvent>{{0, {0xFF, 0x03, 1, 'T'}},
                                                       {0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}},
                                                       {0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}},
                                                       {0, {0xFF, 0x59, 0x02, 0xFE, 1}},
                                                       {1920, {0xFF, 0x58, 0x04, 6, 3, 36, 8}},
                                                       {1920, {0xFF, 0x2F, 0x00}}}));
    EXPECT_EQ(read.events[1], (std::vector<TrackEvent>{{0, {0xFF, 0x03, 5, 'B', 'a', 's', 's', 'e'}},
                                                       {0, {0xC0, 32}},
                                                       {0, {0x90, 40, 102}},
                                                       {480, {0x80, 40, 0}},
                                                       {480, {0xFF, 0x2F, 0x00}}}));
}

TEST(MidiExportTest, ResolutionFollowsTheWrittenValues)
{
    // Builds one tuplet group; quarterFraction is the written value as a part of a quarter. For 7
    // in the time of 4 sixteenths, each note lasts 0.5 * 0.25 * 4 / 7 s.
    const auto tuplets = [](std::int64_t count, std::int64_t inTimeOf, double quarterFraction) {
        std::vector<TranscribedNote> notes;
        const double length =
            0.5 * quarterFraction * static_cast<double>(inTimeOf) / static_cast<double>(count);
        for (int i = 0; i < count; ++i) {
            notes.push_back(
                withFields(noteAt(i * length, length), [&](auto& f) { f.tuplet = Tuplet(count, inTimeOf); }));
        }
        return test::scoreWithNotes(std::move(notes));
    };
    Score played = test::scoreWithNotes({noteAt(0, 0.123)});
    // A played score has no written values to hit exactly, so its uneven 0.123 s length leaves the
    // resolution at 480.
    played.origin = ScoreContent::Origin::played;
    EXPECT_EQ(readBack(exportedMidi(played)).resolution, 480);
    // A sixteenth is 120 ticks, so a quintuplet note is 120 * 4 / 5 = 96 and 480 is enough. A
    // septuplet note would be 480 / 7, which is not whole, so the resolution becomes 480 * 7 =
    // 3360.
    EXPECT_EQ(readBack(exportedMidi(tuplets(5, 4, 0.25))).resolution, 480);
    EXPECT_EQ(readBack(exportedMidi(tuplets(7, 4, 0.25))).resolution, 3360);
    // Septuplets, 11:8 and 13:8 together need 480 × 7 × 11 × 13 ticks.
    Score tooFine = tuplets(7, 4, 0.25);
    for (const auto& [count, inTimeOf] : {std::pair{11, 8}, std::pair{13, 8}}) {
        for (TranscribedNote note : tuplets(count, inTimeOf, 0.5).notes) {
            // The shift by 22 s and 26 s keeps the groups, each 2 s long, from overlapping.
            tooFine.notes.push_back(note.updating({.onset = note.onset() + 2.0 * count}));
        }
    }
    const auto refused = MIDIExport::exportScore(tooFine, std::nullopt, std::nullopt);
    const auto failure = std::get<MIDIExport::Failure>(refused);
    // The header has 15 bits for ticks per quarter, at most 32767, so 480480 cannot be declared
    // and the export is refused. The failure still reports the number needed.
    EXPECT_EQ(failure.kind, MidiKind::resolutionTooFine);
    EXPECT_EQ(failure.ticks, 480480);
    EXPECT_EQ(
        MIDIExport::Failure({MidiKind::resolutionTooFine, 36960}).message(),
        "les divisions de cette partition demandent 36960 ticks par noire, au-delà de ce qu'un fichier MIDI "
        "peut déclarer");
}

TEST(MidiExportTest, RestsAloneAreEmptyUnlessDrumsAreWritten)
{
    const Score rests = test::scoreWithNotes({test::restAt(0, 1.0)});
    EXPECT_EQ(std::get<MIDIExport::Failure>(MIDIExport::exportScore(rests, std::nullopt, std::nullopt)).kind,
              MidiKind::empty);
    Score withDrums = rests;
    // Listed out of time order on purpose: the kick at 0 must still be written before the snare at
    // 0.5 / 3 s, which is tick 160.
    withDrums.drums = {{0.5 / 3, GroovePiece::snare, true}, {0.0, GroovePiece::kick, false}};
    const ReadFile read = readBack(exportedMidi(withDrums, "Batterie"));
    EXPECT_EQ(read.tracks, 3);
    EXPECT_EQ(read.resolution, 480);
    // The bass track is still written without notes: it has the five events of the header test
    // less the note-on and note-off.
    EXPECT_EQ(read.events[1].size(), 3u);
    // Status 0x99 is a note-on on channel 10, the percussion channel of General MIDI. Each hit is
    // released after 60 ticks, whatever comes next.
    EXPECT_EQ(read.events[2],
              (std::vector<TrackEvent>{{0, {0xFF, 0x03, 8, 'B', 'a', 't', 't', 'e', 'r', 'i', 'e'}},
                                       {0, {0x99, 36, 92}},
                                       {60, {0x89, 36, 0}},
                                       {160, {0x99, 38, 118}},
                                       {220, {0x89, 38, 0}},
                                       {220, {0xFF, 0x2F, 0x00}}}));
}

TEST(MidiExportTest, LengthsVelocitiesAndOrder)
{
    const Score score = test::scoreWithNotes({
        withFields(noteAt(0, 0.5, 40),
                   [](auto& f) { f.articulation.length = Articulation::Length::staccato; }),
        withFields(noteAt(0.5, 0.125, 45),
                   [](auto& f) {
                       f.articulation.length = Articulation::Length::staccatissimo;
                       f.dynamic = Dynamic::f;
                   }),
        withFields(noteAt(0.5, 0.5, 43),
                   [](auto& f) { f.articulation.attack = Articulation::Attack::accent; }),
        noteAt(1.0, 0.5, 40),
    });
    // Staccato halves the length, 480 to 240 ticks, and staccatissimo quarters it, 120 to 30. The
    // f set on pitch 45 also covers pitch 43 on the same tick and lasts until the end, as the 96
    // of the last note shows. The accent adds 15, giving 111.
    const std::vector<std::array<int, 4>> expected{
        {0, 0x90, 40, 80},                        // before the first mark: mf
        {240, 0x80, 40, 0},                       // staccato quarter
        {480, 0x90, 43, 111},                     // two note-ons at one tick: lowest first; f accented
        {480, 0x90, 45, 96},  {510, 0x80, 45, 0}, // staccatissimo sixteenth
        {960, 0x80, 43, 0},                       // the off before the on at the same tick
        {960, 0x90, 40, 96},  {1440, 0x80, 40, 0},
    };
    EXPECT_EQ(bassNotes(score), expected);
}

TEST(MidiExportTest, GraceNotesStartBeforeTheirNote)
{
    const auto graceScore = [](double bpm, double onset) {
        return test::scoreWithNotes(
            {withFields(noteAt(onset, 60.0 / bpm, 45), [](auto& f) { f.grace = GraceNote(43); })},
            Tempo(bpm));
    };
    // There is no room before tick 0, so the grace note starts there instead of at a negative
    // time.
    EXPECT_EQ(bassNotes(graceScore(120, 0))[0], (std::array<int, 4>{0, 0x90, 43, 102}));
    // The main note falls on tick 480 in both cases. At 120 bpm the grace note starts 60 ticks
    // earlier, a thirty-second. At 60 bpm it starts only 48 ticks earlier, which is 0.1 s, where a
    // thirty-second would take 0.125 s.
    EXPECT_EQ(bassNotes(graceScore(120, 0.5))[0], (std::array<int, 4>{420, 0x90, 43, 102}));
    EXPECT_EQ(bassNotes(graceScore(60, 1.0))[0], (std::array<int, 4>{432, 0x90, 43, 102}));
}

TEST(MidiExportTest, BuildingBlocks)
{
    EXPECT_EQ(midi::variableLengthQuantity(0), Bytes{0});
    EXPECT_EQ(midi::variableLengthQuantity(0x80), (Bytes{0x81, 0x00}));
    // The largest value that four bytes of seven bits can hold. A negative value is written as 0.
    EXPECT_EQ(midi::variableLengthQuantity(0x0FFFFFFF), (Bytes{0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(midi::variableLengthQuantity(-5), Bytes{0});
    EXPECT_EQ(midi::timeSignatureEvent(TimeSignature(3, RhythmicValue::quarter)),
              (Bytes{0xFF, 0x58, 0x04, 3, 2, 24, 8}));
    // 126 ASCII bytes then a two-byte character: the character does not fit whole.
    const Bytes name = midi::trackNameEvent(std::string(126, 'a') + "\u00E9" + "b");
    // The cut falls before the two-byte character, so no half of it is left behind, and the "b"
    // after it is dropped as well. Staying below 128 keeps the length in one byte, as readBack
    // expects. The total is 3 + 126 = 129.
    EXPECT_EQ(name[2], 126);
    EXPECT_EQ(name.size(), 129u);
}

/// A Python with mido, the independent reader the files are checked against.
std::string pythonWithMido()
{
    // The fixed path is tried before whatever python3 the PATH finds. The probe exits with 0 only
    // if mido can be imported, and an empty result makes the caller skip its test.
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const std::string probe = std::string(python) + " -c 'import mido' 2>/dev/null";
        if (std::system(probe.c_str()) == 0) {
            return python;
        }
    }
    return {};
}

TEST(MidiExportTest, AnIndependentReaderReadsTheFileBack)
{
    const std::string python = pythonWithMido();
    if (python.empty()) {
        GTEST_SKIP() << "no Python with mido to read the file back";
    }
    Score score = test::richScore();
    score.drums = {{0.0, GroovePiece::kick, false}, {1.0, GroovePiece::snare, true}};
    const Bytes file = exportedMidi(score, "Drums");
    const auto path = test::writeTestOutput("rich.mid", std::string(file.begin(), file.end()));
    const std::string script =
        "import mido,sys\n"
        "f=mido.MidiFile(sys.argv[1])\n"
        "print(f.type, f.ticks_per_beat, len(f.tracks))\n"
        "for t in f.tracks:\n"
        "  print(t.name, sum(1 for m in t if m.type=='note_on'), sum(1 for m in t if m.type=='note_off'))\n";
    // The script goes through a file because it contains single quotes, which would clash with the
    // shell quoting of the command below.
    const auto scriptPath = test::writeTestOutput("read-midi.py", script);
    const std::string command = python + " '" + scriptPath.string() + "' '" + path.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // The output is read to its end before pclose, so the script can finish writing and its exit
    // status is meaningful.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    ASSERT_EQ(pclose(pipe), 0) << output;
    // Nine sounding notes and one grace note; two drum hits.
    EXPECT_EQ(output, "1 480 3\n"
                      "Groove & <Friends> 0 0\n"
                      "Basse 10 10\n"
                      "Drums 2 2\n");
}

} // namespace
} // namespace qv
