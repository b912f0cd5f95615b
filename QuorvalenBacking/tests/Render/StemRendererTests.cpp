#include "RenderFixtures.h"

#include "SampleReference.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Keys/OrganSynth.h"
#include "QuorvalenBacking/Keys/RhodesSynth.h"
#include "QuorvalenBacking/Render/DrumStemRenderer.h"
#include "QuorvalenBacking/Render/KeysStemRenderer.h"
#include "QuorvalenBacking/Render/PercussionStemRenderer.h"
#include "QuorvalenBacking/Render/RenderJobs.h"
#include "QuorvalenBacking/Render/StringsStemRenderer.h"
#include "QuorvalenBacking/Samples/PercussionSampleSet.h"
#include "QuorvalenBacking/Samples/StringsSampleSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <thread>

namespace qv {
namespace {

using namespace BackingRenderer;

constexpr double stemRate = 8000;
constexpr double stemSpt = 60.0 / (480 * 120); // 1/960 s per tick

TEST(DrumStemRendererTest, PlacesChokesAndCutsHits)
{
    test::ClickKit kit;
    kit.length = 100;
    DrumTone tone;
    DrumHit choked = DrumHit::struck(96, 46, DrumVoice::hatOpen, 127); // frame 800
    choked.chokeTick = 96 + 3;                                         // cut 25 frames later
    choked.chokeFade = 10.0 / stemRate;
    DrumHit atOwnStart = DrumHit::struck(192, 46, DrumVoice::hatOpen, 127);
    atOwnStart.chokeTick = 100;
    atOwnStart.chokeFade = 0.00001; // shorter than a frame: still one frame
    const std::vector<DrumHit> hits{DrumHit::struck(-6, 36, DrumVoice::kick, 127), choked, atOwnStart,
                                    DrumHit::struck(1190, 38, DrumVoice::snare, 127)};
    const Stem stem = renderDrums(hits, {}, kit, 10000, tone, true, stemSpt, stemRate, nullptr);
    ASSERT_EQ(stem.frames(), 10000);
    EXPECT_FALSE(kit.brushes); // cleared after the render
    // The kick began 50 frames before 0: only its tail is placed.
    const float kickHead = 1.4f * 0.5f * std::pow(0.99f, 50.0f);
    EXPECT_FLOAT_EQ(stem.left[0], kickHead);
    EXPECT_EQ(stem.left[50], 0.0f);
    // The choked hat fades over 10 frames from frame 25 and is silent after.
    EXPECT_GT(stem.left[800 + 24], 0.0f);
    EXPECT_NEAR(stem.left[800 + 30] / stem.left[800 + 24], 0.5f * std::pow(0.99f, 6.0f), 1e-5);
    EXPECT_EQ(stem.left[800 + 35], 0.0f);
    // A choke at or before the hit's start fades from its first frame over one frame.
    EXPECT_GT(stem.left[1600], 0.0f);
    EXPECT_EQ(stem.left[1601], 0.0f);
    // The snare near the end is cut at the last frame.
    EXPECT_GT(stem.left[9999], 0.0f);
    EXPECT_EQ(stem.right[9999], -stem.left[9999]);
}

TEST(DrumStemRendererTest, SwitchedOffPiecesAndEmptyRenders)
{
    test::ClickKit kit;
    DrumTone tone;
    tone.snare.gain = -std::numeric_limits<double>::infinity();
    const std::vector<DrumHit> hits{DrumHit::struck(0, 38, DrumVoice::snare, 100),
                                    DrumHit::struck(0, 49, DrumVoice::crash, 100),
                                    DrumHit::struck(0, 36, DrumVoice::kick, 100)};
    const Stem none = renderDrums(hits, {}, kit, 0, tone, false, stemSpt, stemRate, nullptr);
    EXPECT_TRUE(none.left.empty() && none.right.empty());
    EXPECT_EQ(kit.asked, 2); // the switched-off snare never reaches the kit
    // With no room amount the room is not asked, whatever the kind.
    const test::EchoRoom room;
    tone.roomKind = RoomKind::cathedral;
    renderDrums(hits, {}, kit, 100, tone, false, stemSpt, stemRate, &room);
    EXPECT_EQ(room.calls, 0);
    tone.room = 20;
    renderDrums(hits, {}, kit, 100, tone, false, stemSpt, stemRate, &room);
    EXPECT_EQ(room.calls, 1);
}

TEST(KeysStemRendererTest, NotesOffsetsAndVelocities)
{
    test::SineKeys keys;
    ArrangedParts parts;
    parts.sound.room = RoomKind::plate;
    parts.sound.roomAmount = 0;
    // Two notes but one offset and one velocity; MIDI 0 cannot be played; an empty chord.
    parts.comping = {{0, 480, {69, 0, 81}, 64, "A", {96}, {127}}, {960, 480, {}, 100, "", {}, {}}};
    const test::EchoRoom room;
    const Stem stem = renderKeys(parts, keys, 16000, stemRate, 22, &room);
    ASSERT_EQ(stem.frames(), 16000);
    EXPECT_EQ(keys.asked, 3);
    // Reset as the render starts and once its notes are placed, so that none stays held.
    EXPECT_EQ(keys.askedAtReset, (std::vector<int>{0, 3}));
    EXPECT_EQ(room.calls, 0); // no room amount
    // The first note starts 96 ticks (800 frames) late at full velocity, the third at the
    // event's velocity on time.
    const auto a4 = *keys.render(69, 127, 0.5, stemRate);
    const auto a5 = *keys.render(81, 64, 0.5, stemRate);
    EXPECT_FLOAT_EQ(stem.left[801], 0.5f * (a4.left[1] + a5.left[801]));
    EXPECT_FLOAT_EQ(stem.left[5], 0.5f * a5.left[5]);
    EXPECT_EQ(stem.left[12000], 0.0f);
}

TEST(KeysStemRendererTest, RoomAndBrightness)
{
    test::SineKeys keys;
    ArrangedParts parts;
    parts.comping = {{0, 480, {69}, 100, "A", {}, {}}};
    parts.sound.keysRoom = 150;
    const test::EchoRoom room;
    parts.sound.room = RoomKind::dry;
    const Stem dry = renderKeys(parts, keys, 8000, stemRate, 22, &room);
    EXPECT_EQ(room.calls, 0);
    parts.sound.room = RoomKind::largeHall;
    const Stem wet = renderKeys(parts, keys, 8000, stemRate, 22, &room);
    EXPECT_EQ(room.calls, 1);
    // The send is capped at 60 %.
    EXPECT_FLOAT_EQ(wet.left[150], dry.left[150] + 0.6f * dry.left[50]);
    parts.sound.room = RoomKind::dry;
    parts.sound.keysBright = 1e-7;
    EXPECT_EQ(renderKeys(parts, keys, 8000, stemRate, 22, &room), dry);
    parts.sound.keysBright = 0.5;
    EXPECT_NE(renderKeys(parts, keys, 8000, stemRate, 22, &room), dry);
}

TEST(KeysStemRendererTest, VoiceChainsMatchTheirReferences)
{
    ArrangedParts parts = test::twoBarSong();
    parts.style.organDrive = 0.4f;
    parts.fastLeslie = {{3840, 5760}};
    OrganSynth organ;
    const Stem organStem = renderKeys(parts, organ, 44100 * 7, 44100, 22, nullptr);
    EXPECT_TRUE(organ.heavy);
    expectSamplesMatchReference("render-organ-left", organStem.left, 997);
    expectSamplesMatchReference("render-organ-right", organStem.right, 997);
    parts.style.keysPhaser = 0.5f;
    RhodesSynth rhodes;
    const Stem rhodesStem = renderKeys(parts, rhodes, 44100 * 7, 44100, 22, nullptr);
    expectSamplesMatchReference("render-rhodes-left", rhodesStem.left, 997);
    expectSamplesMatchReference("render-rhodes-right", rhodesStem.right, 997);
}

// A chord struck at bar 1 while the rotor is fast from the song's start: the excerpt from bar 1
// plays what the whole song does there, its rotor having turned through the ranges before it.
TEST(KeysStemRendererTest, AnExcerptsRotorStandsWhereTheSongsDoes)
{
    BackingArrangement song;
    song.sound.room = RoomKind::dry;
    song.endTick = 1920 * 2;
    song.bars = {{0, Meter::fourFour, {}, 0}, {1920, Meter::fourFour, {}, 1}};
    song.comping = {{1920, 960, {60, 64, 67}, 100, "C", {}, {}}};
    song.fastLeslie = {{0, 2400}};
    const ArrangedParts excerpt = ArrangedParts::ofExcerpt(song, 1, 2, 0);
    ASSERT_FALSE(excerpt.fastLesliePassed.empty());
    OrganSynth organ;
    const Stem whole = renderKeys(ArrangedParts::of(song), organ, 32000, stemRate, 22, nullptr);
    const Stem cut = renderKeys(excerpt, organ, 16000, stemRate, 22, nullptr);
    ArrangedParts unturned = excerpt;
    unturned.fastLesliePassed.clear();
    const Stem still = renderKeys(unturned, organ, 16000, stemRate, 22, nullptr);
    float apart = 0;
    float stillApart = 0;
    for (std::size_t j = 0; j < 16000; ++j) {
        apart = std::max(apart, std::fabs(cut.left[j] - whole.left[16000 + j]));
        stillApart = std::max(stillApart, std::fabs(still.left[j] - whole.left[16000 + j]));
    }
    EXPECT_LT(apart, 1e-4f);
    EXPECT_GT(stillApart, 1e-2f);
}

// Each instrument a click whose level tells it apart; a set with no congas.
class ClickPercussion final : public PercussionSampleSet {
public:
    KeysSource* instrument(PercussionInstrument instrument) override
    {
        return instrument == PercussionInstrument::congas ? nullptr : &keys;
    }
    void resetCounters() override { ++resets; }
    test::SineKeys keys;
    int resets = 0;
};

TEST(PercussionStemRendererTest, LevelsPansAndDryDrums)
{
    ClickPercussion set;
    ArrangedParts parts;
    parts.sound.room = RoomKind::smallRoom;
    parts.percussion = {{0, PercussionInstrument::shaker, 69, 90, 0},
                        {0, PercussionInstrument::congas, 69, 90, 0},
                        {960, PercussionInstrument::bongos, 69, 110, 0}};
    const Stem plain = renderPercussion(parts, set, 24000, stemRate, 0, nullptr);
    EXPECT_EQ(set.resets, 2); // as the render starts and once its notes are placed
    const auto note = *set.keys.render(69, 90, 2.0, stemRate);
    const float shaker = static_cast<float>(0.5 * std::pow(10.0, -5.0 / 20));
    EXPECT_FLOAT_EQ(plain.left[10], note.left[10] * shaker * 0.65f);
    EXPECT_FLOAT_EQ(plain.right[10], note.left[10] * shaker * 1.35f);
    // Through a room the shaker changes; bongos stay dry.
    const test::EchoRoom room;
    EXPECT_NE(renderPercussion(parts, set, 24000, stemRate, 30, &room), plain);
    parts.percussion = {{960, PercussionInstrument::bongos, 69, 110, 0}};
    EXPECT_EQ(renderPercussion(parts, set, 24000, stemRate, 30, &room),
              renderPercussion(parts, set, 24000, stemRate, 0, nullptr));
    // Velocity 110 is capped at +2 dB, and the bongos get +5 dB, panned left.
    const auto bongo = *set.keys.render(69, 110, 2.0, stemRate);
    const Stem bongos = renderPercussion(parts, set, 24000, stemRate, 0, nullptr);
    EXPECT_FLOAT_EQ(bongos.left[8010],
                    bongo.left[10] * static_cast<float>(0.5 * std::pow(10.0, 7.0 / 20)) * 1.2f);
}

TEST(PercussionStemRendererTest, ConcurrentRendersMatchSerialOnes)
{
    ClickPercussion set;
    ArrangedParts parts;
    parts.sound.room = RoomKind::dry;
    for (std::int64_t i = 0; i < 16; ++i)
        parts.percussion.push_back({i * 120, PercussionInstrument::shaker, 60 + i, 100, 0});
    const Stem serial = renderPercussion(parts, set, 20000, stemRate, 0, nullptr);
    Stem a, b;
    {
        std::jthread first([&] { a = renderPercussion(parts, set, 20000, stemRate, 0, nullptr); });
        std::jthread second([&] { b = renderPercussion(parts, set, 20000, stemRate, 0, nullptr); });
    }
    EXPECT_EQ(a, serial);
    EXPECT_EQ(b, serial);
}

// Held samples for every section, plucked ones for all but the violas.
class SineStrings final : public StringsSampleSet {
public:
    KeysSource* sustain(StringNote::Section) override { return &held; }
    KeysSource* pizzicato(StringNote::Section section) override
    {
        return section == StringNote::Section::violas ? nullptr : &plucked;
    }
    void resetCounters() override { ++resets; }
    test::SineKeys held;
    test::SineKeys plucked;
    int resets = 0;
};

TEST(StringsStemRendererTest, ShapesHeldNotesAndPlaysPluckedOnesAsSampled)
{
    // At 120 bpm and 480 ticks a beat, 480 ticks last 0.5 s: 4000 frames at the test rate.
    struct Case {
        const char* name;
        StringNote note;
        double pan;
        bool shaped;
    };
    const Case cases[] = {
        {"held violins", {0, 480, 69, 90, StringNote::Section::violins, false}, -0.3, true},
        {"plucked celli", {0, 480, 69, 90, StringNote::Section::celli, true}, 0.3, false},
        {"plucked violas on held samples", {0, 480, 69, 90, StringNote::Section::violas, true}, 0.05, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SineStrings set;
        ArrangedParts parts;
        parts.sound.room = RoomKind::dry;
        parts.strings = {c.note};
        const Stem stem = renderStrings(parts, set, 12000, stemRate, 0, nullptr);
        EXPECT_EQ(set.resets, 2); // as the render starts and once its notes are placed
        ASSERT_EQ(stem.frames(), 12000);
        const auto note = *set.held.render(69, 90, 1.0, stemRate);
        const float gain = 0.5f;
        // 25 ms of attack is 200 frames: frame 100 sounds at half level when held.
        const float attack = c.shaped ? 0.5f : 1.0f;
        EXPECT_FLOAT_EQ(stem.left[100], note.left[100] * gain * attack * static_cast<float>(1 - c.pan));
        EXPECT_FLOAT_EQ(stem.right[100], note.left[100] * gain * attack * static_cast<float>(1 + c.pan));
        // A held note is released from its written end over 0.35 s and cut after it.
        const float afterRelease = std::abs(stem.left[4000 + 2800 + 10]);
        if (c.shaped) {
            EXPECT_FLOAT_EQ(afterRelease, 0.0f);
            EXPECT_LT(std::abs(stem.left[4000 + 1400]),
                      std::abs(note.left[4000 + 1400]) * gain * 0.71f + 1e-6f);
        } else {
            EXPECT_FLOAT_EQ(stem.left[4000 + 1400],
                            note.left[4000 + 1400] * gain * static_cast<float>(1 - c.pan));
        }
    }
}

TEST(StringsStemRendererTest, TheRoomTakesTheStemAndEqualRendersRepeat)
{
    SineStrings set;
    ArrangedParts parts;
    parts.sound.room = RoomKind::largeHall;
    for (int i = 0; i < 8; ++i)
        parts.strings.push_back(
            {i * 240, 480, 60 + i, 100, allStringSections[static_cast<std::size_t>(i % 3)], false});
    const Stem dry = renderStrings(parts, set, 16000, stemRate, 0, nullptr);
    const test::EchoRoom room;
    EXPECT_NE(renderStrings(parts, set, 16000, stemRate, 30, &room), dry);
    EXPECT_EQ(room.calls, 1);
    Stem a, b;
    {
        std::jthread first([&] { a = renderStrings(parts, set, 16000, stemRate, 0, nullptr); });
        std::jthread second([&] { b = renderStrings(parts, set, 16000, stemRate, 0, nullptr); });
    }
    EXPECT_EQ(a, dry);
    EXPECT_EQ(b, dry);
}

TEST(StringsStemRendererTest, TheRenderRoomScaleSetsTheStringsSend)
{
    SineStrings set;
    test::ClickKit kit;
    const test::EchoRoom room;
    ArrangedParts parts;
    parts.sound.room = RoomKind::largeHall;
    parts.strings = {{0, 480, 60, 100, StringNote::Section::violins, false}};
    const RenderSources sources{&kit, nullptr, nullptr, nullptr, {}, &room, &set, nullptr};
    std::vector<Stem> sent;
    for (const float scale : {22.0f, 11.0f}) {
        sent.push_back(
            BackingRenderer::renderGroupJobs(parts, sources, 8000, stemRate, scale, nullptr, 1)
                .groups[static_cast<std::size_t>(BackingRenderer::index(BackingRenderer::Group::strings))]
                .copy());
        EXPECT_EQ(sent.back(), renderStrings(parts, set, 8000, stemRate, 28 * scale / 22, &room)) << scale;
    }
    EXPECT_NE(sent[0], sent[1]);
}

} // namespace
} // namespace qv
