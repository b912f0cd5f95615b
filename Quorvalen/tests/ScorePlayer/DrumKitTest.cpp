/*
 * Checks how a drum kit pulls its takes from a source, turns them into stereo and hands them out
 * hit by hit. A scripted source with known samples covers the conversion and counts its calls; a
 * second test loads the rendered kit from disk and is skipped when that is absent.
 */
#include "ScorePlayer/DrumKit.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

// Takes as the test gives them: a mono one, a stereo one with a shorter right channel,
// and a proper stereo one; the snare has none.
class ShapedSource final : public DrumSampleSource {
public:
    std::optional<SampleBuffer> sample(GroovePiece piece, bool, int take) override
    {
        // Counted before the snare returns empty, so refused takes are included: 9 pieces, 2
        // accents and 3 takes make 54 calls.
        ++asked;
        if (piece == GroovePiece::snare)
            return std::nullopt;
        SampleBuffer buffer = SampleBuffer::silent(44100, take == 0 ? 1 : 2, 4);
        buffer.channels[0] = {1, 2, 3, 4};
        if (take == 1)
            buffer.channels[1] = {9, 9};
        if (take == 2)
            buffer.channels[1] = {5, 6, 7, 8};
        return buffer;
    }
    int asked = 0;
};

TEST(DrumKitTest, LoadsEveryTakeAsStereoOnce)
{
    ShapedSource source;
    DrumKit kit;
    // Loading succeeds although the snare has no takes; that piece just yields no hit.
    ASSERT_TRUE(kit.load(source));
    EXPECT_EQ(source.asked, 9 * 2 * DrumKit::takes);
    EXPECT_EQ(kit.takeCount(GroovePiece::kick, true), 3u);
    EXPECT_EQ(kit.takeCount(GroovePiece::snare, false), 0u);
    EXPECT_FALSE(kit.nextHit(GroovePiece::snare, false));

    // Successive hits step through the takes in order, so these three calls must stay in sequence
    // to receive takes 0, 1 and 2.
    const auto mono = kit.nextHit(GroovePiece::kick, false);
    const auto shortRight = kit.nextHit(GroovePiece::kick, false);
    const auto stereo = kit.nextHit(GroovePiece::kick, false);
    EXPECT_EQ(mono->channels[1], mono->channels[0]);
    // The two-frame right channel {9, 9} is replaced by the whole left one, not padded.
    EXPECT_EQ(shortRight->channels[1], shortRight->channels[0]);
    EXPECT_EQ(stereo->channels[1], (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ(stereo->sampleRate, 44100);

    // A second load reads nothing.
    EXPECT_TRUE(kit.load(source));
    EXPECT_EQ(source.asked, 9 * 2 * DrumKit::takes);
    EXPECT_EQ(DrumKit::key(GroovePiece::snare, true), "snare|true");
}

TEST(DrumKitTest, TheBackingKitHasEveryPieceInThreeVariants)
{
    const std::filesystem::path backing = QV_RENDERED_BACKING_DIR;
    if (!std::filesystem::exists(backing / "tamkit" / "kit.json"))
        GTEST_SKIP() << "the backing kit is not rendered";
    BackingDrumKit source{backing};
    DrumKit kit;
    ASSERT_TRUE(kit.load(source));
    for (const GroovePiece piece : allGroovePieces) {
        for (const bool accented : {false, true}) {
            // Asserted so that an empty hit is not dereferenced below.
            ASSERT_EQ(kit.takeCount(piece, accented), 3u) << DrumKit::key(piece, accented);
            const auto hit = kit.nextHit(piece, accented);
            EXPECT_EQ(hit->channelCount(), 2);
            EXPECT_EQ(hit->sampleRate, 44100);
        }
    }
    // Covers both no folder at all and a folder that does not exist. Each load uses a fresh
    // DrumKit, since one already loaded returns true without reading.
    for (const auto& missing : {std::optional<std::filesystem::path>{}, std::optional{backing / "nothing"}}) {
        BackingDrumKit none{missing};
        EXPECT_FALSE(DrumKit().load(none));
    }
}

} // namespace
} // namespace qv
