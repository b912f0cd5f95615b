/*
 * Checks a song as a value: how it is written to JSON and read back, when two songs count as the
 * same, and how old style names are translated. The JSON tests mostly start from the text of a
 * good sample song, change one field and read it again, so a result can be traced to that field.
 * Reading is lenient with optional fields and strict with required ones. Equality comes in two
 * strengths, the full comparison and sameContent, which looks past bookkeeping and different
 * spellings of a default.
 */
#include "SongFixtures.h"

#include "QuorvalenBacking/Library/BackingSong.h"

#include <QuorvalenModels/Storage/DocumentJson.h>

#include <cmath>
#include <functional>
#include <limits>

namespace qv {
namespace {

// Fields not given stay absent, which is different from holding a standard value by name.
BackingSound soundWith(std::optional<std::string> drumPlay,
                       std::optional<std::string> guitarTone = std::nullopt)
{
    BackingSound sound;
    sound.drumPlay = std::move(drumPlay);
    sound.guitarTone = std::move(guitarTone);
    return sound;
}

using test::sampleSong;

// An absent field is left out altogether and not written as null, so the keys of a plain song stay
// few and its file reads back equal.
TEST(BackingSongJson, OptionalFieldsAreLeftOutAndReadBackAbsent)
{
    const BackingSong song = sampleSong();
    const auto json = toJson(song);
    for (const char* key : {"bass", "bassVersion", "bassLineID", "transposition", "sound", "linkedScoreID"}) {
        EXPECT_FALSE(json.contains(key)) << key;
    }
    EXPECT_EQ(json.at("id"), song.id.toString());
    EXPECT_EQ(json.at("created"), formatIsoDate(song.created));
    EXPECT_EQ(backingSongFromJson(json), song);
}

// Each optional field gets a value here, so one forgotten in writing or reading breaks the
// equality.
TEST(BackingSongJson, EveryFieldRoundTripsAndUnknownKeysAreDropped)
{
    BackingSong song = sampleSong();
    song.bass = "roots";
    song.bassVersion = 3;
    song.bassLineID = Uuid::random();
    song.transposition = 5;
    song.sound = soundWith("even8");
    song.linkedScoreID = Uuid::random();
    auto json = toJson(song);
    // A key this version does not know is accepted but not kept: it is gone once the song is
    // written again.
    json["comment"] = "from a later build";
    // An id in small letters must read as the same id, as other programs may write it so.
    auto lowerCase = json.at("linkedScoreID").get<std::string>();
    std::ranges::transform(lowerCase, lowerCase.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    json["linkedScoreID"] = lowerCase;
    const BackingSong read = backingSongFromJson(json);
    EXPECT_EQ(read, song);
    EXPECT_FALSE(toJson(read).contains("comment"));
}

// The transposition is read into the range the session keeps, the key as it stands.
TEST(BackingSongJson, TranspositionIsReadIntoTheSessionsRangeAndTheKeyAsStored)
{
    auto json = toJson(sampleSong());
    // 2^62 leaves 4 when divided by 12, so the expected result is 5. A double cannot hold 2^62 + 1
    // and would drop the 1, giving 4, so the number has to be read as an integer.
    json["transposition"] = (std::int64_t{1} << 62) + 1;
    json["key"]["fifths"] = std::int64_t{1} << 62;
    const BackingSong read = backingSongFromJson(json);
    EXPECT_EQ(read.transposition, ((std::int64_t{1} << 62) + 1) % 12);
    EXPECT_EQ(read.key.fifths(), std::int64_t{1} << 62);
    // The remainder must not be negative: -1 becomes 11, where the plain % of C++ would give -1.
    json["transposition"] = -1;
    EXPECT_EQ(backingSongFromJson(json).transposition, 11);
}

// An optional field set to null is the same as one left out. For a required field such as the
// title, null is an error.
TEST(BackingSongJson, NullOptionalsReadAsAbsent)
{
    auto json = toJson(sampleSong());
    json["bass"] = nullptr;
    json["sound"] = nullptr;
    const BackingSong read = backingSongFromJson(json);
    EXPECT_FALSE(read.bass);
    EXPECT_FALSE(read.sound);
}

// A required field that is absent or of the wrong kind makes the whole song fail with
// JsonReadError; no default is put in its place. Dates must be whole seconds and name their zone.
TEST(BackingSongJson, BrokenRequiredFieldsFailTheWholeSong)
{
    const std::vector<std::pair<const char*, std::function<void(nlohmann::json&)>>> cases{
        {"no format version", [](auto& j) { j.erase("formatVersion"); }},
        {"no id", [](auto& j) { j.erase("id"); }},
        {"null title", [](auto& j) { j["title"] = nullptr; }},
        {"tempo as text", [](auto& j) { j["tempo"] = "120"; }},
        {"no chart", [](auto& j) { j.erase("chart"); }},
        {"no keys", [](auto& j) { j.erase("keys"); }},
        {"fractional date", [](auto& j) { j["modified"] = "2026-06-01T10:00:00.500Z"; }},
        {"date without zone", [](auto& j) { j["created"] = "2026-06-01T10:00:00"; }},
        {"bad uuid", [](auto& j) { j["id"] = "not-a-uuid"; }},
        // A meter no bar can count: a file written by hand, never by the app.
        {"meter 2^62/4", [](auto& j) { j["chart"]["meter"]["numerator"] = std::int64_t{1} << 62; }},
    };
    for (const auto& [name, breakIt] : cases) {
        // The JSON is made anew for each case, so one breakage cannot hide behind another.
        auto json = toJson(sampleSong());
        breakIt(json);
        EXPECT_THROW(backingSongFromJson(json), JsonReadError) << name;
    }
}

// A song keeps the tempo its file holds, even one no session plays: the session limits it.
TEST(BackingSongJson, AnyNumberTempoReadsAndWritesBack)
{
    // The values include a negative tempo, zero and one near the largest double, so limiting on
    // either side of the round trip would show.
    for (const double tempo : {-1.0, 0.0, 39.5, 500.0, 1e308}) {
        auto json = toJson(sampleSong());
        json["tempo"] = tempo;
        const BackingSong read = backingSongFromJson(json);
        EXPECT_EQ(read.tempo, tempo);
        EXPECT_EQ(toJson(read)["tempo"], tempo);
    }
}

// The offset is taken off while reading: 12:00 at +02:00 is 10:00 in UTC, and dates are written in
// UTC with a Z.
TEST(BackingSongJson, DateWithOffsetReads)
{
    auto json = toJson(sampleSong());
    json["created"] = "2026-06-01T12:00:00+02:00";
    EXPECT_EQ(formatIsoDate(backingSongFromJson(json).created), "2026-06-01T10:00:00Z");
}

TEST(BackingSongJson, NonFiniteTempoCannotBeWritten)
{
    BackingSong song = sampleSong();
    song.tempo = std::numeric_limits<double>::infinity();
    EXPECT_THROW(toJson(song), JsonWriteError);
}

// The two comparisons must disagree here: full equality sees each of these changes, sameContent
// sees none of them. It is asked both ways round, as it must be symmetric.
TEST(BackingSongEquality, BookkeepingDiffersButContentIsTheSame)
{
    const BackingSong base = sampleSong();
    const std::vector<std::pair<const char*, std::function<void(BackingSong&)>>> cases{
        {"id", [](auto& s) { s.id = Uuid::random(); }},
        {"created", [](auto& s) { s.created = test::fixedDate(-5); }},
        {"modified", [](auto& s) { s.modified = test::fixedDate(999); }},
        {"formatVersion", [](auto& s) { s.formatVersion = 0; }},
        {"linkedScoreID", [](auto& s) { s.linkedScoreID = Uuid::random(); }},
    };
    for (const auto& [name, change] : cases) {
        BackingSong other = base;
        change(other);
        EXPECT_NE(other, base) << name;
        EXPECT_TRUE(other.sameContent(base)) << name;
        EXPECT_TRUE(base.sameContent(other)) << name;
    }
}

// sameContent compares what is meant and not what is stored. Transpositions are equal when they
// differ by whole octaves of 12, and an absent field equals its default written out.
TEST(BackingSongEquality, DefaultsAndTranspositionClasses)
{
    using Change = std::function<void(BackingSong&)>;
    const auto transposition = [](std::optional<std::int64_t> v) -> Change {
        return [v](auto& s) { s.transposition = v; };
    };
    const auto bass = [](std::optional<std::string> v) -> Change { return [v](auto& s) { s.bass = v; }; };
    // Both changes start from the same sample song, so an empty first change compares the plain
    // sample with a changed one.
    struct Case {
        const char* name;
        Change first;
        Change second;
        bool same;
    };
    // An unknown bass name such as walking means the same as style, just as bassMode reads it. Two
    // tempos that are not a number never match, since NaN is unequal even to itself.
    const std::vector<Case> cases{
        {"transposition absent and 0", transposition(std::nullopt), transposition(0), true},
        {"transposition 0 and 12", transposition(0), transposition(12), true},
        {"transposition -1 and 11", transposition(-1), transposition(11), true},
        {"transposition 1 and 13", transposition(1), transposition(13), true},
        {"transposition 1 and 2", transposition(1), transposition(2), false},
        {"bass absent and style", bass(std::nullopt), bass("style"), true},
        {"bass absent and unknown", bass(std::nullopt), bass("walking"), true},
        {"bass roots and style", bass("roots"), bass("style"), false},
        {"bass version absent and 0", [](auto& s) { s.bassVersion.reset(); },
         [](auto& s) { s.bassVersion = 0; }, true},
        {"sound absent and standard", [](auto& s) { s.sound.reset(); },
         [](auto& s) { s.sound = BackingSound{}; }, true},
        {"sound drum play", [](auto&) {}, [](auto& s) { s.sound = soundWith("even8"); }, false},
        {"keys", [](auto&) {}, [](auto& s) { s.keys = "organ"; }, false},
        {"key mode", [](auto&) {}, [](auto& s) { s.key = KeySignature(-1, true); }, false},
        {"nan tempo", [](auto& s) { s.tempo = std::nan(""); }, [](auto& s) { s.tempo = std::nan(""); },
         false},
    };
    for (const auto& c : cases) {
        BackingSong a = sampleSong();
        BackingSong b = a;
        c.first(a);
        c.second(b);
        EXPECT_EQ(a.sameContent(b), c.same) << c.name;
        EXPECT_EQ(b.sameContent(a), c.same) << c.name;
    }
}

// Translating old names splits even8 into the style rock and the drum play even8. For a guitar
// tone even8 simply becomes rock, as the drum play has a field of its own.
TEST(BackingSongNormalized, LegacyStylesAndGuitarTones)
{
    BackingSong legacy = sampleSong();
    legacy.style = "even8";
    const BackingSong fromLegacy = legacy.normalized();
    EXPECT_EQ(fromLegacy.style, "rock");
    ASSERT_TRUE(fromLegacy.sound);
    EXPECT_EQ(fromLegacy.sound->drumPlay, "even8");
    // A second pass must change nothing, so code may normalise a song without knowing whether that
    // was already done.
    EXPECT_EQ(fromLegacy.normalized(), fromLegacy);

    BackingSong tone = sampleSong();
    tone.style = "rock";
    tone.sound = soundWith("rock", "even8");
    const BackingSong fromTone = tone.normalized();
    EXPECT_EQ(fromTone.style, "rock");
    EXPECT_EQ(fromTone.sound->guitarTone, "rock");
    // A drum play that is already set is kept; the translated guitar tone does not touch it.
    EXPECT_EQ(fromTone.sound->drumPlay, "rock");

    BackingSong capital = sampleSong();
    // Names are compared with their case, so Even8 is not the old style and the song comes back
    // unchanged.
    capital.style = "Even8";
    EXPECT_EQ(capital.normalized(), capital);
}

// The song stores the mode as text, so an unknown name survives in the field and is only read as
// style. Setting a mode replaces that text with the mode's own name.
TEST(BackingSongBassMode, ReadsAndStoresRawValues)
{
    BackingSong song = sampleSong();
    EXPECT_EQ(song.bassMode(), BassMode::style);
    song.bass = "nonsense";
    EXPECT_EQ(song.bassMode(), BassMode::style);
    song.setBassMode(BassMode::arpeggio);
    EXPECT_EQ(song.bass, "arpeggio");
    EXPECT_EQ(song.bassMode(), BassMode::arpeggio);
}

// The order is part of what is promised, since the menu shows the meters as they come, so the
// lists are compared in sequence and not as sets.
TEST(BackingSongMeters, OfferedInMenuOrder)
{
    const std::vector<std::string> expected{"4/4", "3/4", "12/8", "6/8", "5/4", "7/8"};
    std::vector<std::string> offered;
    for (const auto& meter : backingSongMeters()) {
        offered.push_back(meter.description());
    }
    EXPECT_EQ(offered, expected);
}

} // namespace
} // namespace qv
