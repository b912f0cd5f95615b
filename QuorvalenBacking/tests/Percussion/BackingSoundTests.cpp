/*
 * Covers the stored sound settings of the backing: how they alter a drum shell's tone, how much
 * signal goes to the room, and how they are written to and read from JSON. Reading is strict about
 * types and names but lenient about numbers, which are pulled into range, and about absent
 * settings, which take their defaults. Some limits apply on reading and others on use, so a stored
 * value can lie beyond what is heard.
 */
#include "QuorvalenBacking/Percussion/BackingSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace qv {
namespace {

// Pitch and level add to the shell's own, and tone stops at 1 (0.5 + 0.8). Damping sets a ceiling
// on the decay, 0.18 at a half and 0.04 at full, so a shell that is already shorter keeps its 0.3.
// Level −12 is no longer a cut but silence: −11.9 gives −12.9, −12 gives minus infinity.
TEST(BackingSoundTest, PiecesTuneTheShells)
{
    const DrumTone::Shell shell{2, 0.3, 0.5, -1};
    const struct {
        BackingSound::Piece piece;
        DrumTone::Shell expected;
    } cases[] = {
        {{0, 0, 0, 0}, shell},
        {{0, 1, 0, 0}, {2, 0.04, 0.5, -1}},
        {{0, 0.5, 0, 0}, {2, 0.18, 0.5, -1}},
        {{0, 0.2, 0, 0}, {2, 0.3, 0.5, -1}}, // the shell's own decay is shorter
        {{-1, 0, 0.8, 0}, {1, 0.3, 1, -1}},
        {{0, 0, 0, -11.9}, {2, 0.3, 0.5, -12.9}},
        {{0, 0, 0, -12}, {2, 0.3, 0.5, -std::numeric_limits<double>::infinity()}},
    };
    for (const auto& c : cases) {
        const DrumTone::Shell tuned = applying(shell, c.piece);
        EXPECT_EQ(tuned.pitch, c.expected.pitch);
        // The decay is optional and is dereferenced next, so a missing one must end the test here.
        ASSERT_TRUE(tuned.decay);
        EXPECT_NEAR(*tuned.decay, *c.expected.decay, 1e-12);
        EXPECT_EQ(tuned.tone, c.expected.tone);
        EXPECT_EQ(tuned.gain, c.expected.gain);
    }
    // A neutral piece keeps even a missing decay.
    EXPECT_EQ(applying(DrumTone::Shell{}, BackingSound::Piece{}), DrumTone::Shell{});
    EXPECT_NEAR(applying(DrumTone::Shell{}, BackingSound::Piece{0, 0.5, 0, 0}).decay.value_or(0), 0.18,
                1e-12);
}

TEST(BackingSoundTest, RoomSendsAndTrims)
{
    BackingSound sound;
    // The setting may hold 150; the send is where it is held to 60.
    sound.keysRoom = 150;
    EXPECT_EQ(sound.roomSend(sound.keysRoom), 60.0);
    EXPECT_EQ(sound.roomSend(12), 12.0);
    sound.roomAmount = std::nan("");
    EXPECT_EQ(sound.roomSend(12), 0.0);
    // A valid amount again, so the zero that follows comes from the dry room and not from the NaN.
    sound.roomAmount = 2;
    sound.room = RoomKind::dry;
    EXPECT_EQ(sound.roomSend(12), 0.0);

    DrumTone tone;
    tone.room = 10;
    // With a real room the amount of 2 counts again: the tone's 10 becomes 20.
    sound.room = RoomKind::plate;
    EXPECT_EQ(applying(tone, sound).room, 20.0f);
    EXPECT_EQ(applying(tone, sound).roomKind, RoomKind::plate);
    sound.drumsRoom = 40;
    EXPECT_EQ(applying(tone, sound).room, 60.0f);

    const struct {
        std::optional<std::string> formation;
        double trim;
    } trims[] = {{"section", 0},  {"trumpet", -1}, {"duo", -0.5},
                 {"horns", -0.3}, {"choir", 0},    {std::nullopt, 0}};
    for (const auto& t : trims) {
        sound.brassFormation = t.formation;
        EXPECT_EQ(sound.brassFormationTrim(), t.trim);
    }
    EXPECT_FALSE(sound.hasPieceLevels());
    // NaN counts as a set level, and withoutPieceLevels() must clear it as well.
    sound.toms.level = std::nan("");
    EXPECT_TRUE(sound.hasPieceLevels());
    EXPECT_FALSE(sound.withoutPieceLevels().hasPieceLevels());
}

TEST(BackingSoundTest, StoredFormRoundTripsAndKeepsItsDefaults)
{
    const auto empty = BackingSound::fromJson("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, BackingSound::standard);
    const std::string standard = BackingSound::standard.toJson();
    EXPECT_EQ(BackingSound::fromJson(standard), BackingSound::standard);
    // Six pieces and the fourteen plain keys, nothing optional.
    EXPECT_EQ(std::count(standard.begin(), standard.end(), ':'), 6 * 5 + 14);
    EXPECT_EQ(standard.find("rightHand"), std::string::npos);

    // The levels here lie within the limits applied on reading; one outside would come back
    // changed and fail the comparison.
    BackingSound full;
    full.snare = {1, 0.5, -0.2, -3};
    full.hand = DrumHand::tom;
    full.room = RoomKind::cathedral;
    full.drumsRoom = 12;
    full.guitarTone = "funk";
    full.brass = false;
    full.percussionOn = std::map<std::string, bool>{{"congas", false}};
    full.percussionLevels = std::map<std::string, double>{{"shaker", -4}};
    full.keysTake = 3;
    EXPECT_EQ(BackingSound::fromJson(full.toJson()), full);
}

TEST(BackingSoundTest, DecodingRules)
{
    const struct {
        const char* json;
        std::optional<DrumHand> hand;
    } hands[] = {
        {R"({"hand":"hiHat"})", std::nullopt},
        {R"({"hand":"tom","rideHand":true})", DrumHand::tom},
        {R"({"rideHand":true})", DrumHand::ride},
        {R"({"rightHand":"hiHat","rideHand":true})", DrumHand::hiHat},
    };
    for (const auto& h : hands) {
        const auto sound = BackingSound::fromJson(h.json);
        ASSERT_TRUE(sound) << h.json;
        EXPECT_EQ(sound->hand, h.hand) << h.json;
    }
    // Values beyond a limit move to that limit, but keysRoom keeps its 150 because roomSend()
    // limits it later.
    const struct {
        const char* json;
        double BackingSound::*field;
        double value;
    } clamps[] = {
        {R"({"guitarSpread":5})", &BackingSound::guitarSpread, 2},
        {R"({"guitarSpread":0.1})", &BackingSound::guitarSpread, 0.5},
        {R"({"roomAmount":-1})", &BackingSound::roomAmount, 0},
        {R"({"brassActivity":1.5})", &BackingSound::brassActivity, 1},
        {R"({"keysRoom":150})", &BackingSound::keysRoom, 150},
        {R"({"keysBright":-3})", &BackingSound::keysBright, -1},
    };
    for (const auto& c : clamps) {
        const auto sound = BackingSound::fromJson(c.json);
        ASSERT_TRUE(sound) << c.json;
        EXPECT_EQ((*sound).*c.field, c.value) << c.json;
    }
    EXPECT_EQ(BackingSound::fromJson(R"({"drumPlay":"anything"})")->drumPlay, "anything");
    // Levels from a file stay within their knobs' reach; a silent percussion level stays silent.
    const auto loud = BackingSound::fromJson(
        R"({"kick":{"pitch":0,"damp":0,"bright":0,"level":400},"snare":{"pitch":0,"damp":0,"bright":0,"level":-400},)"
        R"("percussionLevels":{"shaker":400,"congas":-30,"bongos":-80,"claves":-5}})");
    ASSERT_TRUE(loud);
    EXPECT_EQ(loud->kick.level, 12);
    EXPECT_EQ(loud->snare.level, BackingSound::muteLevel);
    // Two rules meet here: −30 is raised to −12, the lowest audible setting, but −80 is kept
    // because it means silence.
    EXPECT_EQ(
        *loud->percussionLevels,
        (std::map<std::string, double>{{"shaker", 12}, {"congas", -12}, {"bongos", -80}, {"claves", -5}}));
    // One bad value rejects the whole text: an unknown name, a piece with fields missing, a wrong
    // type, a fraction for a whole number, a root that is no object, or cut-off text.
    for (const char* bad : {R"({"room":"garage"})", R"({"kick":{"pitch":1}})", R"({"keysBright":"1"})",
                            R"({"rightHand":"foot"})", R"({"brass":1})", R"({"drumSeed":1.5})", "[]", "{"}) {
        EXPECT_FALSE(BackingSound::fromJson(bad)) << bad;
    }
}

} // namespace
} // namespace qv
