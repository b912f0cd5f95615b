/*
 * Writes Guitar Pro 3, 4 and 5 files field by field with LegacyFile and checks what
 * Legacy::parse() reads from them, or which failure it and diagnose() report. The writer calls
 * must follow the order of the file: song(), a header() for each measure, track() and endTracks(),
 * then voiceStart(), the beats and measureEnd() for each measure. The version given to LegacyFile
 * sets the layout written, while the reader goes by the version text, so a complete song needs the
 * two to match. One test carries the song on through GuitarProImport to a finished score.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProLegacy.h"

#include "LegacyFileFixture.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

namespace Legacy = GuitarProLegacy;
using test::LegacyFile;

// Pads the minor version to two digits, so (5, 0) gives v5.00 and (4, 6) gives v4.06.
std::string versionText(int major, int minor)
{
    return "FICHIER GUITAR PRO v" + std::to_string(major) + "." + (minor < 10 ? "0" : "")
           + std::to_string(minor);
}

TEST(GuitarProLegacyReaderTest, VersionHeaderAndDiagnosticText)
{
    const struct {
        std::string version;
        std::string diagnostic;
    } cases[] = {
        {"FICHIER GUITAR PRO v5.10", "truncated à l'octet 31/31, étape « informations », v5.10"},
        {"FICHIER GUITAR PRO v5.00", "truncated à l'octet 31/31, étape « informations », v5.0"},
        {"FICHIER GUITAR PRO v4.06", "truncated à l'octet 31/31, étape « informations », v4.6"},
        {"FICHIER GUITAR PRO v3.00", "truncated à l'octet 31/31, étape « informations », v3.0"},
        {"FICHIER GUITAR PRO v2.21", "unsupported à l'octet 31/31, étape « version », v2.21"},
        {"FICHIER GUITAR PRO", "unsupported à l'octet 31/31, étape « version », v5.0"},
    };
    for (const auto& c : cases) {
        LegacyFile file(5, 0);
        file.byteString(30, c.version);
        EXPECT_EQ(Legacy::diagnose(file.out), c.diagnostic);
    }
    // The length byte can be read but the 30 bytes after it are not there, so the reader stops at
    // offset 1 of 2.
    EXPECT_EQ(Legacy::diagnose(std::vector<std::uint8_t>{3, 'F'}),
              "truncated à l'octet 1/2, étape « version », v5.0");
}

// Two measures of one four-string bass track: a note on the highest string and a rest in
// 3/4, then a dotted half on the lowest string under a repeat.
LegacyFile twoMeasureSong(int major, int minor)
{
    // After the title come the tempo, the key, two measures and one track. The two counts must
    // match the header() and track() calls that follow.
    LegacyFile f(major, minor);
    f.song(versionText(major, minor), "Title & \"more\"", 100, -2, 2, 1);
    f.header(true, 0x03, {3, 4});
    f.header(false, 0x0C, {2});
    // Strings are listed highest first, the reverse of the GPIF tunings, and the reader numbers
    // them from 1.
    f.track(true, "Bass", {43, 38, 33, 28}).endTracks();
    // The fourth argument of beat() picks strings by bit, from 0x40 for string 1 down to 0x01 for
    // string 7, so the 0x08 in the next measure is string 4, open at 28. Duration 0 is a quarter
    // and -1 a half, which the flag 0x01 dots.
    f.voiceStart(2).beat(0, 0, {}, 0x40, {f.note(5)}).beat(0x40, -1, {2}, 0, {}).measureEnd();
    f.voiceStart(1).beat(0x01, -1, {}, 0x08, {f.note(3)}).measureEnd();
    return f;
}

TEST(GuitarProLegacyReaderTest, ReadsTheSameSongInEveryLayout)
{
    for (const auto& [major, minor] : {std::pair{3, 0}, {4, 6}, {5, 0}, {5, 10}}) {
        SCOPED_TRACE(versionText(major, minor));
        const LegacyFile file = twoMeasureSong(major, minor);
        const auto song = Legacy::parse(file.out);
        ASSERT_TRUE(song) << Legacy::diagnose(file.out).value_or("");
        const Legacy::Song& s = song.value();
        EXPECT_EQ(s.title, "Title & \"more\"");
        EXPECT_EQ(s.tempo, 100);
        EXPECT_EQ(s.key, -2);
        // Version 5 keeps the words in a field of their own, while the older layouts have one
        // author field that is read as words and music together.
        EXPECT_EQ(major == 5 ? s.words : s.wordsAndMusic, major == 5 ? "Words" : "Author");
        ASSERT_EQ(s.headers.size(), 2U);
        EXPECT_EQ(s.headers[1].numerator, 3) << "inherited";
        EXPECT_TRUE(s.headers[1].repeatStart);
        // The same stored 2 is the number of plays in version 5, but the number of returns after
        // the first pass in versions 3 and 4, which makes three plays.
        EXPECT_EQ(s.headers[1].repeatPlays, major == 5 ? 2 : 3);
        ASSERT_EQ(s.tracks.size(), 1U);
        EXPECT_EQ(s.tracks[0].tuning, (std::vector<std::int64_t>{43, 38, 33, 28}));
        // Measures are indexed by measure, then track, then beat.
        ASSERT_EQ(s.measures[0][0].size(), 2U);
        EXPECT_EQ(s.measures[0][0][0].notes.at(0).fret, 5);
        EXPECT_TRUE(s.measures[0][0][1].isRest);
        EXPECT_TRUE(s.measures[1][0][0].dotted);
        EXPECT_EQ(s.measures[1][0][0].notes.at(0).string, 4);

        // The same song through its GPIF text and the import.
        const auto document = GuitarProImport::open(file.out);
        ASSERT_TRUE(document);
        const auto score = GuitarProImport::importTrack(document.value(), 0, std::nullopt, "", Timestamp{});
        ASSERT_TRUE(score);
        // At tempo 100 a quarter lasts 0.6 seconds and a 3/4 bar 1.8. The notes are 43 + 5 = 48
        // and, one bar later, 28 + 3 = 31 held for the whole bar. A size of exactly 3 also shows
        // that no filling rest was added.
        const auto& notes = score.value().notes;
        ASSERT_EQ(notes.size(), 3U);
        EXPECT_EQ(notes[0].midiNote(), 48);
        EXPECT_TRUE(notes[1].isRest());
        EXPECT_EQ(notes[2].midiNote(), 31);
        EXPECT_DOUBLE_EQ(notes[2].onset(), 3 * 0.6);
        EXPECT_DOUBLE_EQ(notes[2].duration(), 3 * 0.6);
        EXPECT_EQ(score.value().title, "Title & \"more\"");
        EXPECT_EQ(score.value().marks.mark(2).repeatEnd, major == 5 ? 2 : 3);
    }
}

TEST(GuitarProLegacyReaderTest, RefusesCountsBeyondItsLimits)
{
    // The file ends right after the counts, yet the expected failure is unsupported and not
    // truncated: the counts must be checked before anything they announce is read.
    const auto start = [](int measures, int tracks) {
        LegacyFile f(5, 0);
        f.song(versionText(5, 0), "", 120, 0, measures, tracks);
        return f;
    };
    for (const auto& [measures, tracks] : {std::pair{0, 1}, {4097, 1}, {1, 0}, {1, 65}, {-1, 1}}) {
        EXPECT_EQ(Legacy::parse(start(measures, tracks).out).failure(), Legacy::Failure::unsupported)
            << measures << " " << tracks;
    }
    // A count of -1 writes no beats at all, so the count itself has to cause the refusal. 512 is
    // still accepted and 513 is not.
    const auto oneMeasure = [&](int beats) {
        LegacyFile f = start(1, 1);
        f.header(true, 0).track(true, "", {40}).endTracks().voiceStart(beats);
        for (int i = 0; i < std::min(beats, 513); ++i) {
            f.beat(0x40, 0, {2}, 0, {});
        }
        return f.measureEnd();
    };
    EXPECT_TRUE(Legacy::parse(oneMeasure(512).out));
    EXPECT_EQ(Legacy::parse(oneMeasure(513).out).failure(), Legacy::Failure::unsupported);
    EXPECT_EQ(Legacy::parse(oneMeasure(-1).out).failure(), Legacy::Failure::unsupported);

    const auto bend = [&](int points) {
        LegacyFile f = start(1, 1);
        f.header(true, 0).track(true, "", {40}).endTracks().voiceStart(1);
        // A second writer that only assembles the effect bytes of one note: two flag bytes, then
        // the bend with its points. Point p has value 100 for p = 1 and 0 otherwise, so three
        // points read back as origin 0, middle 100 and destination 0.
        LegacyFile effects(5, 0);
        effects.byte(0x01).byte(0).byte(1).intValue(0).intValue(points);
        for (int p = 0; p < points; ++p) {
            effects.intValue(p).intValue(p == 1 ? 100 : 0).byte(0);
        }
        f.beat(0, 0, {}, 0x40, {f.note(0, 1, 0x08, effects.out)});
        return f.measureEnd();
    };
    const auto read = Legacy::parse(bend(3).out);
    ASSERT_TRUE(read);
    const auto values = read.value().measures[0][0][0].notes[0].bend;
    ASSERT_TRUE(values);
    EXPECT_EQ(std::tuple(values->origin, values->middle, values->destination), std::tuple(0, 100, 0));
    EXPECT_TRUE(Legacy::parse(bend(64).out));
    EXPECT_EQ(Legacy::parse(bend(65).out).failure(), Legacy::Failure::unsupported);
}

TEST(GuitarProLegacyReaderTest, FileThatEndsEarlyIsTruncated)
{
    const LegacyFile file = twoMeasureSong(5, 10);
    // The first cut falls just past the 31 bytes of the version field, the last one near the end
    // of the final measure.
    for (const std::size_t cut : {std::size_t{40}, file.out.size() / 2, file.out.size() - 3}) {
        const std::vector<std::uint8_t> head(file.out.begin(),
                                             file.out.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(Legacy::parse(head).failure(), Legacy::Failure::truncated) << cut;
    }
    // Only one byte may be missing at the end: the file parses without it, but is truncated once
    // three are gone.
    std::vector<std::uint8_t> noTrailingByte = file.out;
    noTrailingByte.pop_back();
    EXPECT_TRUE(Legacy::parse(noTrailingByte)) << "the last measure's trailing byte may be missing";
    EXPECT_NE(Legacy::diagnose(std::vector<std::uint8_t>(file.out.begin(), file.out.end() - 3))
                  ->find("mesure 2/2, piste 1/1"),
              std::string::npos);
}

TEST(GuitarProLegacyReaderTest, BeatsNotesAndHeaderDetails)
{
    LegacyFile f(5, 0);
    // An entry in this list stands for one direction and holds the number of its measure, or 0 for
    // none. The first, third and fifth entries put Coda, Segno and Fine on measure 1, and the
    // sixth puts DaCapo on measure 2.
    f.song(versionText(5, 0), "", 120, 0, 2, 1, {1, 0, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The endings are a set of bits: 0x05 is 1 + 4, which means endings 1 and 3.
    f.header(true, 0x10, {0x05}).header(false, 0);
    f.track(true, "", {43, 38, 33, 28, 23, 18, 13}).endTracks();
    // Seven strings use the whole mask, and 0x41 picks the first and the last. The second argument
    // of note() is its type: 2 for a tie, 3 for a dead note.
    f.voiceStart(2)
        .beat(0, 0, {}, 0x41, {f.note(2), f.note(9, 2)})
        .beat(0, 0, {}, 0x20, {f.note(0, 3, 0x08, {0x00, 0x08, 0x03})})
        .measureEnd();
    f.voiceStart(1).beat(0x40, 0, {1}, 0, {}).measureEnd();
    const auto song = Legacy::parse(f.out);
    ASSERT_TRUE(song) << Legacy::diagnose(f.out).value_or("");
    const auto& s = song.value();
    EXPECT_EQ(s.headers[0].endings, (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(s.headers[0].targets, (std::vector<std::string>{"Coda", "Segno", "Fine"}));
    EXPECT_EQ(s.headers[0].jump, std::nullopt);
    EXPECT_EQ(s.headers[1].jump, "DaCapo");
    const auto& beats = s.measures[0][0];
    ASSERT_EQ(beats[0].notes.size(), 2U);
    EXPECT_EQ(beats[0].notes[0].string, 1);
    EXPECT_EQ(beats[0].notes[1].string, 7);
    EXPECT_TRUE(beats[0].notes[1].isTie);
    EXPECT_TRUE(beats[1].notes[0].isDead);
    EXPECT_EQ(beats[1].notes[0].slide, 2);
    EXPECT_FALSE(s.measures[1][0][0].isRest) << "status 1 without notes is not a rest";
}

TEST(GuitarProLegacyReaderTest, VersionDifferencesInEffects)
{
    // Writes one beat with notes on strings 1 and 2 and gives note effects to the first only. If
    // an effect were read with the wrong length, the bytes of the second note would be read from
    // the wrong place.
    const auto oneNote = [](int major, int minor, std::vector<std::uint8_t> beatEffects,
                            std::vector<std::uint8_t> noteEffects) {
        LegacyFile f(major, minor);
        f.song(versionText(major, minor), "", 120, 0, 1, 1);
        f.header(true, 0).track(true, "", {43, 38, 33, 28}).endTracks().voiceStart(1);
        // Without effects the flag must stay clear too, or the reader would take the bytes that
        // follow for effects.
        const int flags = beatEffects.empty() ? 0 : 0x08;
        f.beat(flags, 0, beatEffects, 0x60,
               {f.note(1, 1, noteEffects.empty() ? 0 : 0x08, noteEffects), f.note(2)});
        return Legacy::parse(f.measureEnd().out).value().measures[0][0][0];
    };
    const Legacy::Beat harmonic = oneNote(3, 0, {0x04}, {});
    EXPECT_EQ(harmonic.notes[0].harmonic, "Natural");
    EXPECT_EQ(harmonic.notes[1].harmonic, "Natural") << "a version 3 beat harmonic reaches every note";
    // 0xFF is -1 as a signed byte and gives no slide, whereas 0x02 gives slide 2.
    EXPECT_EQ(oneNote(4, 6, {}, {0x00, 0x08, 0xFF}).notes[0].slide, std::nullopt);
    EXPECT_EQ(oneNote(4, 6, {}, {0x00, 0x08, 0x02}).notes[0].slide, 2);
    // Version 4 puts two flag bytes before the effects and version 3 only one, so the slap number
    // is the third byte here and the second in the next case, where four more bytes follow it.
    EXPECT_EQ(oneNote(4, 6, {0x20, 0x00, 0x02}, {}).slap, 2);
    EXPECT_EQ(oneNote(3, 0, {0x20, 0x03, 0, 0, 0, 0}, {}).slap, 3);
    EXPECT_EQ(oneNote(5, 10, {}, {0x00, 0x10, 0x02, 0, 0, 0}).notes[0].harmonic, "Artificial");
    EXPECT_TRUE(oneNote(3, 0, {}, {0x02}).notes[0].hammer);
}

TEST(GuitarProLegacyReaderTest, TextsAreWindows1252)
{
    const auto title = [](std::string_view bytes) {
        LegacyFile f(3, 0);
        f.song(versionText(3, 0), bytes, 120, 0, 1, 1);
        f.header(true, 0).track(true, "", {40}).endTracks().voiceStart(1).beat(0, 0, {}, 0x40, {f.note(1)});
        return Legacy::parse(f.out).value().title;
    };
    // In Windows-1252 0xE9 is é and 0x80 is €, but 0x81 is undefined. One such byte changes how
    // the whole title is read: in the second case 0xE9 is replaced as well, since it is not valid
    // UTF-8 on its own.
    EXPECT_EQ(title("Caf\xE9 \x80"), "Café €");
    EXPECT_EQ(title("a\x81\xE9"), "a\xEF\xBF\xBD\xEF\xBF\xBD")
        << "an undefined byte: UTF-8 with replacements";
}

} // namespace
} // namespace qv
