#include "RenderFixtures.h"

#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Render/MixOperations.h"
#include "QuorvalenBacking/Render/RenderJobs.h"
#include "QuorvalenBacking/Render/StemCache.h"
#include "QuorvalenBacking/Samples/BrassSampleSet.h"
#include "QuorvalenBacking/Samples/DrumKitSource.h"
#include "QuorvalenBacking/Samples/PercussionSampleSet.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace qv {
namespace {

using namespace BackingRenderer;
using test::ClickKit;
using test::SineKeys;

constexpr double renderRate = 8000;

double peakOf(const Stem& stem)
{
    double peak = 0;
    for (std::size_t i = 0; i < stem.left.size(); ++i)
        peak = std::max({peak, static_cast<double>(std::fabs(stem.left[i])),
                         static_cast<double>(std::fabs(stem.right[i]))});
    return peak;
}

double energy(const Stem& stem, std::int64_t from, std::int64_t to)
{
    double sum = 0;
    for (std::int64_t i = std::max<std::int64_t>(from, 0); i < std::min(to, stem.frames()); ++i)
        sum += std::fabs(stem.left[static_cast<std::size_t>(i)]);
    return sum;
}

TEST(BackingRenderTest, CutsCountInFirstPassAndLoop)
{
    ClickKit kit;
    SineKeys keys;
    const ArrangedParts parts = test::twoBarSong();
    const PreparedBacking backing = render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), nullptr);

    EXPECT_EQ(stemFrames(parts, renderRate), 72000); // three bars of 2 s and the 3 s tail
    for (const Stems* stems : {&backing.countIn, &backing.loop, &backing.firstLoop}) {
        ASSERT_EQ(stems->groups.size(), 7u);
        EXPECT_EQ(stems->drumsBoost, 1.0);
        EXPECT_FALSE(stems->drumsReference);
        for (const StemView& stem : stems->groups)
            EXPECT_EQ(stem.frames(), stems->frames());
    }
    EXPECT_EQ(backing.countIn.frames(), 16000);
    EXPECT_EQ(backing.loop.frames(), 32000);
    EXPECT_EQ(backing.firstLoop.frames(), 32000);
    // The last chord's release and the last clicks ring into the tail, laid onto the loop's
    // start; the first pass starts clean of it.
    const Stem loopKeys = backing.loop.groups[index(Group::keys)].copy();
    const Stem firstKeys = backing.firstLoop.groups[index(Group::keys)].copy();
    EXPECT_NE(loopKeys.slice(0, 100), firstKeys.slice(0, 100));
    EXPECT_EQ(loopKeys.slice(4000, 32000), firstKeys.slice(4000, 32000));
    // Without guitar, bass callback or percussion those groups are silent, full-length stems.
    for (const Group silent : {Group::bass, Group::guitar, Group::brass, Group::strings, Group::percussion})
        EXPECT_EQ(peakOf(backing.loop.groups[index(silent)].copy()), 0.0) << groupName(silent);
}

TEST(BackingRenderTest, CountInRingsOutOnceNotAtEveryLoop)
{
    ClickKit kit;
    kit.length = 6000;
    kit.decay = 0.9995f;
    SineKeys keys;
    ArrangedParts parts = test::twoBarSong();
    parts.comping.clear();
    // Only count-in clicks and notes: the song itself is silent, so whatever sounds at the loop
    // start can only be the count-in's ring.
    std::erase_if(parts.drums, [](const DrumHit& hit) { return hit.tick >= 1920; });
    parts.drums.push_back(DrumHit::struck(1920 * 3 - 480, 36, DrumVoice::kick, 100));
    const PreparedBacking backing = render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), nullptr);

    const Stem firstDrums = backing.firstLoop.groups[index(Group::drums)].copy();
    const Stem loopDrums = backing.loop.groups[index(Group::drums)].copy();
    // The last count-in click (0.5 s before the song) still rings at the first pass's start.
    EXPECT_GT(energy(firstDrums, 0, 100), 0.0);
    // The loop's start holds only the song's own tail (the kick half a beat before its end).
    EXPECT_LT(energy(loopDrums, 0, 100), energy(firstDrums, 0, 100));
    EXPECT_GT(energy(loopDrums, 0, 100), 0.0);
    const Stem firstKeys = backing.firstLoop.groups[index(Group::keys)].copy();
    const Stem loopKeys = backing.loop.groups[index(Group::keys)].copy();
    EXPECT_EQ(energy(loopKeys, 0, 32000), 0.0);
    EXPECT_EQ(energy(firstKeys, 400, 32000),
              0.0); // the last count-in note ends 0.25 s + 20 ms after its beat
    EXPECT_GT(energy(backing.countIn.groups[index(Group::keys)].copy(), 0, 16000), 0.0);
}

TEST(BackingRenderTest, MixPeaksAtMinusOneDecibel)
{
    ClickKit kit;
    SineKeys keys;
    const PreparedBacking backing =
        render(test::twoBarSong(), {&kit, &keys}, renderRate, BackingMix::standard(), nullptr);
    EXPECT_NEAR(mixPeak(backing.loop.groups, backing.gains), 0.8912509381337456, 1e-6);
}

TEST(BackingRenderTest, SongStartZeroHasNoCountIn)
{
    ClickKit kit;
    ArrangedParts parts = test::twoBarSong();
    parts.songStart = 0;
    parts.countInNotes.clear();
    const PreparedBacking backing = render(parts, {&kit}, renderRate, BackingMix::standard(), nullptr);
    EXPECT_EQ(backing.countIn.frames(), 0);
    EXPECT_EQ(backing.loop.frames(), 48000);
}

TEST(BackingRenderTest, SectionLevelsSilenceAndFade)
{
    ClickKit kit;
    SineKeys keys;
    ArrangedParts parts = test::twoBarSong();
    const PreparedBacking plain = render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), nullptr);
    parts.sectionLevels.push_back({1920, 3840, Group::keys, -60});
    const PreparedBacking levelled =
        render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), nullptr);
    const Stem before = plain.firstLoop.groups[index(Group::keys)].copy();
    const Stem after = levelled.firstLoop.groups[index(Group::keys)].copy();
    const std::int64_t e = 16000; // the level ends with the song's first bar; the ramp is 80 frames
    EXPECT_EQ(energy(after, 0, e), 0.0);
    EXPECT_NEAR(after.left[e + 40] / before.left[e + 40], 0.5f, 1e-6);
    EXPECT_EQ(after.slice(e + 80, 32000), before.slice(e + 80, 32000));
    EXPECT_EQ(levelled.countIn, plain.countIn);
    // The loop is levelled as the first pass is, its tail laid onto its start included.
    const Stem loopBefore = plain.loop.groups[index(Group::keys)].copy();
    const Stem loopAfter = levelled.loop.groups[index(Group::keys)].copy();
    EXPECT_EQ(loopAfter.slice(4000, 32000), after.slice(4000, 32000));
    EXPECT_EQ(loopAfter.slice(e + 80, 32000), loopBefore.slice(e + 80, 32000));
    EXPECT_GT(energy(loopBefore, 0, 100), 0.0);
    EXPECT_EQ(energy(loopAfter, 0, e), 0.0);
}

// A plucked note, the same on both sides but for MIDI 30, which is quieter on the right.
std::optional<Stem> pluckedBass(int midi, std::uint8_t velocity, double seconds, double sampleRate)
{
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    Stem note = Stem::silence(static_cast<std::int64_t>(frames));
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        note.left[i] = static_cast<float>(velocity / 127.0 * std::exp(-3 * t)
                                          * std::sin(2 * M_PI * 440 * std::pow(2, (midi - 69) / 12.0) * t));
        note.right[i] = midi == 30 ? 0.9f * note.left[i] : note.left[i];
    }
    return note;
}

TEST(BackingRenderTest, ABassOfOneChannelIsHeldOnceAndPlaysTheSongsFrames)
{
    ClickKit kit;
    SineKeys keys;
    const struct {
        const char* name;
        float drive;
        bool levelled;
    } cases[] = {{"plain", 0, false}, {"driven", 0.6f, false}, {"levelled", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArrangedParts parts = test::twoBarSong();
        parts.style.bassDrive = c.drive;
        for (std::int64_t beat = 0; beat < 8; ++beat)
            parts.bass.push_back({1920 + beat * 480, 400, 40 + beat, 100});
        if (c.levelled)
            parts.sectionLevels.push_back({1920, 3840, Group::bass, -6});
        // A wide note past the stems' end adds no sample but makes the bass render on two channels.
        ArrangedParts wide = parts;
        wide.bass.push_back({parts.endTick * 4, 400, 30, 100});
        RenderSources sources{&kit, &keys};
        sources.bassNote = pluckedBass;
        const PreparedBacking mono = render(parts, sources, renderRate, BackingMix::standard(), nullptr);
        const PreparedBacking stereo = render(wide, sources, renderRate, BackingMix::standard(), nullptr);
        for (const auto member :
             {&PreparedBacking::countIn, &PreparedBacking::firstLoop, &PreparedBacking::loop}) {
            const StemView& one = (mono.*member).groups[index(Group::bass)];
            const StemView& two = (stereo.*member).groups[index(Group::bass)];
            EXPECT_EQ(one, two);
            EXPECT_EQ(one.mono(), member != &PreparedBacking::countIn);
            EXPECT_FALSE(two.mono());
        }
        EXPECT_GT(peakOf(mono.loop.groups[index(Group::bass)].copy()), 0.0);
        EXPECT_EQ(mono.gains, stereo.gains);
        EXPECT_EQ(mono.loop.groups, stereo.loop.groups);
    }
}

TEST(BackingRenderTest, TwoThreadsGiveTheSameBackingAsOne)
{
    ClickKit kit;
    SineKeys keys;
    ArrangedParts parts = test::twoBarSong();
    parts.sound.kick.level = 3; // a drums reference and its boost
    const PreparedBacking one = render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), nullptr, 1);
    const PreparedBacking two = render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), nullptr, 2);
    EXPECT_EQ(one, two);
    // With a reference the drums are held under the ceiling together with the band.
    const Stem mixed = mixDown(one.loop.groups, one.gains);
    EXPECT_LE(peakOf(mixed), 0.9772372 + 1e-6);
}

TEST(RenderJobsTest, AJobThatThrowsOnAHelperThreadIsThrownOnTheCallingThread)
{
    // Every job throws, so whichever thread takes one throws; jobs not yet started are skipped.
    for (const int threads : {1, 2, 4}) {
        std::atomic<int> ran{0};
        std::vector<std::function<void()>> jobs(8, [&] {
            ++ran;
            throw std::bad_alloc();
        });
        EXPECT_THROW(runJobs(jobs, threads), std::bad_alloc) << threads;
        EXPECT_LE(ran.load(), threads) << threads;
    }
}

#if defined(__GLIBC__) && !defined(QV_SANITIZER_RUNTIME)
// The resident memory of the process, in bytes.
long residentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
#endif

TEST(RenderJobsTest, WhatAJobFreesGoesBackToTheSystemAsItEnds)
{
#if !defined(__GLIBC__) || defined(QV_SANITIZER_RUNTIME)
    GTEST_SKIP() << "the allocator in use is not the C library's";
#else
    // The app's heap policy: blocks up to 32 MiB come from the heap, whose freed top is kept up
    // to 64 MiB, so that without handing it back a job's freed buffers would stay resident.
    ASSERT_EQ(mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024), 1);
    ASSERT_EQ(mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024), 1);
    static constexpr std::size_t block = 8 * 1024 * 1024;
    std::vector<std::vector<char>> kept(4);
    std::vector<std::function<void()>> jobs;
    for (std::vector<char>& result : kept) {
        jobs.emplace_back([&result] {
            // Six working buffers, written and freed, and a small result kept.
            std::vector<std::vector<char>> work;
            for (int i = 0; i < 6; ++i)
                work.emplace_back(block, static_cast<char>(i + 1));
            result.assign(4096, work.back().back());
        });
    }
    malloc_trim(0);
    const long before = residentBytes();
    runJobs(jobs, 2);
    EXPECT_LT(residentBytes() - before, static_cast<long>(block));
    for (const std::vector<char>& result : kept)
        EXPECT_EQ(result.front(), 6);
#endif
}

// Instruments that play nothing and note which group's render reached them first.
struct RenderOrder {
    std::vector<std::string> groups;
    void started(const std::string& group)
    {
        if (std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
};

class SilentKit final : public DrumKitSource {
public:
    explicit SilentKit(RenderOrder& order) : order_(order) {}
    void beginRender(bool) override { order_.started("drums"); }
    void endRender() override {}
    std::shared_ptr<const Stem> processedSample(const DrumHit&, const DrumTone&, double) override
    {
        return nullptr;
    }

private:
    RenderOrder& order_;
};

class SilentKeys final : public KeysSource {
public:
    explicit SilentKeys(RenderOrder& order) : order_(order) {}
    std::shared_ptr<const Stem> sharedNote(int, int, double, double) override { return nullptr; }
    void resetCounters() override { order_.started("keys"); }

private:
    RenderOrder& order_;
};

class SilentBrass final : public BrassSampleSet {
public:
    explicit SilentBrass(RenderOrder& order) : order_(order) {}
    Voice voiceFor(const BrassNote&) override { return {}; }
    void resetCounters() override { order_.started("brass"); }

private:
    RenderOrder& order_;
};

class SilentPercussion final : public PercussionSampleSet {
public:
    explicit SilentPercussion(RenderOrder& order) : order_(order) {}
    KeysSource* instrument(PercussionInstrument) override { return nullptr; }
    void resetCounters() override { order_.started("percussion"); }

private:
    RenderOrder& order_;
};

TEST(RenderJobsTest, TheGroupsThatBuildBusesRenderBeforeTheOthers)
{
    // Their buses are gone before most finished stems exist, so a render never holds both.
    RenderOrder order;
    SilentKit kit(order);
    SilentKeys keys(order);
    SilentBrass brass(order);
    SilentPercussion percussion(order);
    ArrangedParts parts;
    parts.brass = {BrassNote{}};
    parts.percussion = {{0, PercussionInstrument::shaker, 60, 90, 0}};
    const RenderSources sources{&kit, &keys, nullptr, &percussion, {}, nullptr, nullptr, &brass};
    // One thread takes the jobs in their order.
    renderGroupJobs(parts, sources, 4000, renderRate, 22, nullptr, 1);
    EXPECT_EQ(order.groups, (std::vector<std::string>{"brass", "percussion", "drums", "keys"}));
}

TEST(StemCacheTest, SecondRenderComesFromTheCache)
{
    ClickKit kit;
    SineKeys keys;
    StemCache cache;
    ArrangedParts parts = test::twoBarSong();
    const PreparedBacking first = render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), &cache);
    EXPECT_EQ(cache.reused(), 0);
    const int asked = keys.asked;
    const PreparedBacking second = render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), &cache);
    EXPECT_EQ(first, second);
    EXPECT_EQ(cache.reused(), 2); // drums and keys
    // The count-in renders apart, never through the cache.
    EXPECT_EQ(keys.asked - asked, 4);

    // A keys brightness change touches only the keys; a tempo change misses everything.
    parts.sound.keysBright = 0.5;
    render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), &cache);
    EXPECT_EQ(cache.reused(), 1);
    parts.tempo = 121;
    render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), &cache);
    EXPECT_EQ(cache.reused(), 0);
    // A piece level: the reference is rendered and cached as well, and a second level hits it.
    parts.sound.kick.level = 2;
    render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), &cache);
    parts.sound.kick.level = 4;
    render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), &cache);
    EXPECT_EQ(cache.reused(), 2); // keys and the reference
    EXPECT_EQ(cache.entryCount(), 3U);

    // A song without keys or piece levels keeps only its drums: the stems of groups it does not
    // play are let go, not held beside the song's.
    parts.sound.kick.level = 0;
    render(parts, {&kit}, renderRate, BackingMix::standard(), &cache);
    EXPECT_EQ(cache.entryCount(), 1U);
    EXPECT_EQ(cache.heldBytes(),
              2 * static_cast<std::int64_t>(sizeof(float)) * stemFrames(parts, renderRate));
}

TEST(StemCacheTest, DryRoomKeepsEntriesWhenTheAmountChanges)
{
    ClickKit kit;
    SineKeys keys;
    StemCache cache;
    ArrangedParts parts = test::twoBarSong();
    render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), &cache);
    parts.sound.roomAmount = 2;
    render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), &cache);
    EXPECT_EQ(cache.reused(), 2);
    parts.sound.room = RoomKind::plate;
    render(parts, {&kit, &keys}, renderRate, BackingMix::standard(), &cache);
    EXPECT_EQ(cache.reused(), 0);
}

TEST(StemCacheTest, StaysUnderItsMemoryCap)
{
    StemCache cache(64 * 1024);
    const auto key = [](std::int64_t frames) {
        StemCache::KeysKey k;
        k.common.frames = frames;
        return StemCache::Key{k};
    };
    // A quarter of the cap per stem (two channels of floats).
    const std::int64_t quarter = cache.byteCap() / 4 / 8;
    for (const char* name : {"drums", "keys", "guitar", "brass"})
        cache.store(name, key(quarter), std::make_shared<const Stem>(Stem::silence(quarter)));
    EXPECT_EQ(cache.heldBytes(), cache.byteCap());
    cache.store("strings", key(quarter), std::make_shared<const Stem>(Stem::silence(quarter)));
    EXPECT_EQ(cache.entryCount(), 4u);
    EXPECT_FALSE(cache.lookup("drums", key(quarter))); // the oldest went first
    EXPECT_TRUE(cache.lookup("strings", key(quarter)));
    // Replacing an entry frees its old stem; a stem over the cap is not kept at all.
    cache.store("keys", key(quarter * 5), std::make_shared<const Stem>(Stem::silence(quarter * 5)));
    EXPECT_FALSE(cache.lookup("keys", key(quarter * 5)));
    EXPECT_EQ(cache.entryCount(), 3u);
    EXPECT_LE(cache.heldBytes(), cache.byteCap());
    // A key of another kind never matches.
    EXPECT_FALSE(cache.lookup("strings", StemCache::Key{StemCache::DrumsKey{}}));
}

TEST(StemCacheTest, EveryGroupOfALongSongIsReusedAfterAnEdit)
{
    // The cap holds every group of the longest song; a low rate keeps the stems small.
    constexpr double rate = 100;
    StemCache cache(StemCache::byteCapFor(BackingRenderer::maximumSongSeconds, rate));
    const auto key = [](std::int64_t frames) {
        StemCache::KeysKey k;
        k.common.frames = frames;
        return StemCache::Key{k};
    };
    const std::int64_t fiveMinutes = static_cast<std::int64_t>((300 + BackingRenderer::tailSeconds) * rate);
    const std::int64_t tenMinutes = static_cast<std::int64_t>((600 + BackingRenderer::tailSeconds) * rate);
    const std::vector<std::string> groups{"drums",      "drumsReference", "keys", "guitar",
                                          "percussion", "strings",        "brass"};
    for (const std::int64_t frames : {fiveMinutes, tenMinutes}) {
        for (const std::string& name : groups)
            cache.store(name, key(frames), std::make_shared<const Stem>(Stem::silence(frames)));
        cache.resetReused();
        // An edit of the keys: every other group comes back from the cache.
        for (const std::string& name : groups) {
            if (name == "keys" || !cache.lookup(name, key(frames)))
                cache.store(name, key(frames), std::make_shared<const Stem>(Stem::silence(frames)));
        }
        EXPECT_EQ(cache.reused(), 6) << frames;
    }
    // The app's cache holds seven stereo stems of the longest song and its tail at 48 kHz.
    EXPECT_GE(StemCache::defaultByteCap, std::int64_t{7} * 603 * 48000 * 8);
}

TEST(RenderArrangementTest, RefusesEmptyAndOverlongSongsAndNamesMissingResources)
{
    SineKeys keys;
    ArrangedParts parts = test::twoBarSong();
    const auto missingKit =
        renderArrangement(parts, {nullptr, &keys}, renderRate, BackingMix::standard(), nullptr);
    ASSERT_TRUE(missingKit.backing);
    EXPECT_EQ(missingKit.missing, std::vector<Group>{Group::drums});
    EXPECT_GT(peakOf(missingKit.backing->loop.groups[index(Group::keys)].copy()), 0.0);
    // Brass notes without the brass: the band plays, the brass is named.
    ClickKit kit;
    ArrangedParts withBrass = test::twoBarSong();
    withBrass.brass.push_back({});
    const auto missingBrass =
        renderArrangement(withBrass, {&kit, &keys}, renderRate, BackingMix::standard(), nullptr);
    ASSERT_TRUE(missingBrass.backing);
    EXPECT_EQ(missingBrass.missing, std::vector<Group>{Group::brass});
    EXPECT_GT(peakOf(missingBrass.backing->loop.groups[index(Group::drums)].copy()), 0.0);

    const struct {
        std::int64_t songStart;
        std::int64_t endTick;
        double tempo;
        RenderRefusal refusal;
    } cases[] = {
        {0, 0, 120, RenderRefusal::empty},
        {1920, 1920, 120, RenderRefusal::empty},
        {0, 1920, 0, RenderRefusal::empty},
        {0, 1920, std::nan(""), RenderRefusal::empty},
        {0, 480 * 2 * 601, 120, RenderRefusal::length},
    };
    for (const auto& c : cases) {
        parts.songStart = c.songStart;
        parts.endTick = c.endTick;
        parts.tempo = c.tempo;
        const auto outcome =
            renderArrangement(parts, {nullptr, &keys}, renderRate, BackingMix::standard(), nullptr);
        EXPECT_FALSE(outcome.backing);
        EXPECT_EQ(outcome.refusal, c.refusal);
    }
}

} // namespace
} // namespace qv
