#include "Render/RenderFixtures.h"
#include "SampleReference.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Catalogue/StyleCatalogue.h"
#include "QuorvalenBacking/Guitar/GuitarDrive.h"
#include "QuorvalenBacking/Guitar/GuitarTone.h"
#include "QuorvalenBacking/Render/GuitarStemRenderer.h"
#include "QuorvalenBacking/Render/RenderJobs.h"
#include "QuorvalenBacking/Samples/LoadedGuitar.h"
#include "QuorvalenBacking/Samples/Room.h"

#include <TestSupport/AllocationCounter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

using namespace BackingRenderer;
using Kind = GuitarInstrument::Kind;

constexpr double guitarRate = 8000;
// A rate at which every tone's filters lie below half the rate.
constexpr double toneRate = 16000;

// Every string and fret in every kind and layer; each file a decaying tone whose pitch
// follows its name, so that notes are told apart.
LoadedGuitar toneGuitar(double rate = guitarRate)
{
    GuitarInstrument instrument;
    instrument.sampleRate = rate;
    for (int string = 1; string <= 6; ++string) {
        for (int fret = 0; fret <= 5; ++fret) {
            for (const char* kind : {"tenue", "etouffee", "morte"}) {
                for (const char* layer : {"doux", "moyen", "fort"}) {
                    GuitarInstrument::Sample sample;
                    sample.string = string;
                    sample.fret = fret;
                    sample.kind = kind;
                    sample.layer = layer;
                    sample.file = std::to_string(string * 10 + fret) + ".wav";
                    instrument.samples.push_back(sample);
                }
            }
        }
    }
    const auto reader = [rate](const std::filesystem::path& path)
        -> std::optional<std::pair<std::vector<float>, std::vector<float>>> {
        const double pitch = 100.0 + 10.0 * std::stod(path.stem().string());
        std::vector<float> audio(8000);
        for (std::size_t i = 0; i < audio.size(); ++i)
            audio[i] = static_cast<float>(0.5 * std::exp(-static_cast<double>(i) / 2000.0)
                                          * std::sin(2 * M_PI * pitch * static_cast<double>(i) / rate));
        audio[0] = 0.0f;
        return std::pair{audio, audio};
    };
    return LoadedGuitar(instrument, "/guitar", reader);
}

GuitarStrum guitarStrum(std::int64_t tick, std::vector<GuitarNote> notes)
{
    GuitarStrum s;
    s.tick = tick;
    s.duration = 480;
    s.notes = std::move(notes);
    return s;
}

ArrangedParts guitarSong()
{
    ArrangedParts parts;
    parts.style.id = "no-such-style"; // a neutral tone
    parts.sound.room = RoomKind::dry;
    parts.guitar = {guitarStrum(0, {{6, 0}, {5, 2}, {4, 2}, {3, 1}, {2, 0}, {1, 0}}),
                    guitarStrum(480, {{1, 3}}), guitarStrum(960, {{4, 2}, {3, 2}})};
    parts.guitar[2].direction = GuitarHit::Direction::up;
    parts.guitar[2].kind = Kind::etouffee;
    parts.guitar[2].chop = 0.1;
    parts.guitar[2].fingers = std::vector<double>{0.5};
    return parts;
}

std::int64_t firstGuitarSound(const Stem& stem, std::int64_t from)
{
    for (std::int64_t i = from; i < stem.frames(); ++i)
        if (stem.left[static_cast<std::size_t>(i)] != 0.0f)
            return i;
    return -1;
}

TEST(GuitarStemRendererTest, StrumsSpreadAroundTheirBeat)
{
    const LoadedGuitar guitar = toneGuitar();
    ArrangedParts parts = guitarSong();
    const Stem stem = renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr);
    ASSERT_EQ(stem.frames(), 24000);
    // Six strings start a third of their span before the beat (clamped to frame 0); a
    // single note starts on its tick (frame 4000), its recording's first sample being 0.
    EXPECT_EQ(firstGuitarSound(stem, 0), 1);
    parts.guitar = {guitarStrum(480, {{1, 3}})};
    EXPECT_EQ(firstGuitarSound(renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr), 0), 4001);
    // At velocity 100 the strings lie 5.6 ms apart: five gaps make 28.2 ms, a third of it early.
    parts.guitar = {guitarStrum(480, {{6, 0}, {5, 2}, {4, 2}, {3, 1}, {2, 0}, {1, 0}})};
    EXPECT_EQ(firstGuitarSound(renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr), 0), 4000 - 75 + 1);
    parts = guitarSong();
    // Equal inputs give equal stems: the round robin and the jitter restart every render.
    EXPECT_EQ(renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr), stem);
    parts.guitar.clear();
    EXPECT_EQ(renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr), Stem::silence(24000));
}

std::int64_t lastGuitarSound(const Stem& stem)
{
    for (std::int64_t i = stem.frames() - 1; i >= 0; --i)
        if (stem.left[static_cast<std::size_t>(i)] != 0.0f)
            return i;
    return -1;
}

TEST(GuitarStemRendererTest, AStringRingsUntilItIsStruckAgain)
{
    const LoadedGuitar guitar = toneGuitar();
    const auto render = [&](std::vector<GuitarStrum> strums) {
        ArrangedParts parts = guitarSong();
        parts.guitar = std::move(strums);
        return renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr);
    };
    const auto expectSum = [](const Stem& both, const Stem& a, const Stem& b, const char* name) {
        float apart = 0;
        for (std::size_t i = 0; i < both.left.size(); ++i)
            apart = std::max(apart, std::fabs(both.left[i] - (a.left[i] + b.left[i])));
        EXPECT_LT(apart, 1e-6f) << name;
    };
    GuitarStrum held = guitarStrum(0, {{1, 3}});
    held.duration = 960;
    // A second strike on the string at tick 480 ends the held note there.
    GuitarStrum shortened = held;
    shortened.duration = 480;
    ASSERT_NE(render({held}), render({shortened}));
    expectSum(render({held, guitarStrum(480, {{1, 2}})}), render({shortened}),
              render({guitarStrum(480, {{1, 2}})}), "struck again");
    // A strike on another string, or on the same string at the same tick, cuts nothing.
    expectSum(render({held, guitarStrum(480, {{2, 2}})}), render({held}),
              render({guitarStrum(480, {{2, 2}})}), "another string");
    GuitarStrum alongside = guitarStrum(0, {{1, 1}});
    alongside.duration = 960;
    expectSum(render({held, alongside}), render({held}), render({alongside}), "same tick");
    // Dry strums stop after 50 ms, dead notes after 20 ms, each with a 5 ms release.
    for (const auto& [kind, frames] : {std::pair{Kind::etouffee, 440}, std::pair{Kind::morte, 200}}) {
        GuitarStrum dry = guitarStrum(0, {{1, 3}});
        dry.dry = true;
        dry.kind = kind;
        const std::int64_t last = lastGuitarSound(render({dry}));
        EXPECT_LT(last, frames);
        EXPECT_GT(last, frames - 10);
    }
}

TEST(GuitarStemRendererTest, ASongsGuitarLetsItsFilesGoOnceItsStemIsMade)
{
    // A playing song holds its stems, not the guitar's decoded files; the next render reads them
    // again and plays the same.
    const LoadedGuitar guitar = toneGuitar();
    test::ClickKit kit;
    const ArrangedParts parts = guitarSong();
    const RenderSources sources{&kit, nullptr, &guitar};
    const GroupStems first = renderGroupJobs(parts, sources, 24000, guitarRate, 22, nullptr, 1);
    EXPECT_EQ(guitar.cachedBytes(), 0U);
    const GroupStems second = renderGroupJobs(parts, sources, 24000, guitarRate, 22, nullptr, 1);
    const auto slot = static_cast<std::size_t>(index(Group::guitar));
    const Stem played = first.groups[slot].copy();
    EXPECT_EQ(second.groups[slot].copy(), played);
    EXPECT_EQ(played, renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr));
}

TEST(GuitarStemRendererTest, DriveSwitchesCrossfadeIntoTheToggledDrive)
{
    const LoadedGuitar guitar = toneGuitar();
    ArrangedParts parts = guitarSong();
    const Stem clean = renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr);
    parts.guitarDrive = true;
    const Stem driven = renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr);
    parts.guitarDrive = false;
    parts.driveSwitches = {{480, std::numeric_limits<std::int64_t>::max()}};
    const Stem switched = renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr);
    const std::int64_t w = 40; // 5 ms
    EXPECT_EQ(switched.slice(0, 4000 - w), clean.slice(0, 4000 - w));
    float apart = 0;
    for (std::size_t i = 4000 + w; i < 24000; ++i)
        apart = std::max({apart, std::fabs(switched.left[i] - driven.left[i]),
                          std::fabs(switched.right[i] - driven.right[i])});
    EXPECT_LT(apart, 1e-6f);
    EXPECT_NE(clean.slice(4000 + w, 24000), driven.slice(4000 + w, 24000));
}

// The renderer runs no effect on a bus that no note reached: that is only right while every
// tone and the drive turn silence into silence.
TEST(GuitarStemRendererTest, TonesAndDriveKeepSilenceSilent)
{
    const std::vector<float> silence(4000, 0.0f);
    for (const StyleEntry& style : builtInStyles()) {
        const auto [left, right] = GuitarTone::forStyle(style.id).process(silence, silence, guitarRate);
        EXPECT_EQ(left, silence) << style.id;
        EXPECT_EQ(right, silence) << style.id;
    }
    for (const bool heavy : {false, true}) {
        const auto [left, right] = GuitarDrive::process(silence, silence, heavy, guitarRate);
        EXPECT_EQ(left, silence);
        EXPECT_EQ(right, silence);
    }
}

// The song with a dry strum too, so that all three buses sound, in a room.
ArrangedParts threeBusSong(const char* style)
{
    ArrangedParts parts = guitarSong();
    parts.style.id = style;
    parts.sound.room = RoomKind::mediumRoom;
    parts.sound.guitarBright = 0.4;
    GuitarStrum dry = guitarStrum(1440, {{5, 3}, {4, 2}});
    dry.dry = true;
    dry.kind = Kind::morte;
    parts.guitar.push_back(dry);
    return parts;
}

// The effects after the notes run block by block with their state carried over; blocks of any
// length give the samples of the whole song at once, for each kind of tone (the phaser into the
// drive, the chorus, the heavy drive, the filters alone), in the reverb and in a room that keeps
// the whole bus. The song's length is odd, so the reverb's last pair is a lone frame.
TEST(GuitarStemRendererTest, BlocksOfAnyLengthGiveTheWholeSongsSamples)
{
    const LoadedGuitar guitar = toneGuitar(toneRate);
    const Room::Reverb reverb;
    const test::EchoRoom echo;
    constexpr std::int64_t frames = 24001;
    struct Case {
        const char* style;
        bool drive;
        const RoomSource* room;
    };
    for (const Case& c : {Case{"disco", true, &reverb}, Case{"neoSoul", false, &reverb},
                          Case{"metal", false, &reverb}, Case{"funk", true, &echo}}) {
        ArrangedParts parts = threeBusSong(c.style);
        parts.guitarDrive = c.drive;
        const Stem whole = renderGuitar(parts, guitar, frames, toneRate, 30, c.room, frames);
        for (const std::int64_t block : {1, 37, 4096})
            EXPECT_EQ(renderGuitar(parts, guitar, frames, toneRate, 30, c.room, block), whole)
                << c.style << ", blocks of " << block;
    }
}

// The buses become stereo block by block and meet the room in the stem's own storage: the only
// blocks as long as the song are the mono buses the notes are placed on, and for a single bus
// the stem's second channel.
TEST(GuitarStemRendererTest, TheStemIsMadeInItsBusesOwnStorage)
{
    const LoadedGuitar guitar = toneGuitar(toneRate);
    const Room::Reverb reverb;
    constexpr std::int64_t frames = 24000;
    ArrangedParts two = guitarSong();
    ArrangedParts one = guitarSong();
    one.guitar.pop_back();
    const std::array<std::pair<ArrangedParts, long>, 3> songs{std::pair{one, 2L}, std::pair{two, 2L},
                                                              std::pair{threeBusSong("disco"), 3L}};
    for (auto [parts, buses] : songs) {
        parts.style.id = "disco";
        parts.guitarDrive = true;
        parts.sound.room = RoomKind::mediumRoom;
        const test::AllocationGuard guard(static_cast<std::size_t>(frames) * sizeof(float));
        const Stem stem = renderGuitar(parts, guitar, frames, toneRate, 30, &reverb);
        EXPECT_EQ(guard.largeAllocations(), buses) << parts.guitar.size() << " strums";
        EXPECT_EQ(stem.frames(), frames);
    }
}

TEST(GuitarStemRendererTest, MatchesItsReference)
{
    const LoadedGuitar guitar = toneGuitar();
    ArrangedParts parts = guitarSong();
    parts.style.id = "funk";
    parts.style.kind = StyleKind::funk;
    parts.style.guitarWah = 0.6f;
    parts.sound.guitarBright = 0.4;
    parts.sound.guitarSpread = 1.5;
    const Stem stem = renderGuitar(parts, guitar, 24000, guitarRate, 0, nullptr);
    expectSamplesMatchReference("render-guitar-left", stem.left, 97);
    expectSamplesMatchReference("render-guitar-right", stem.right, 97);
}

} // namespace
} // namespace qv
