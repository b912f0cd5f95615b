#include "QuorvalenBacking/Keys/KeysNoteCache.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

/// A note of `frames` mono frames, each sample `value`.
Stem noteOf(std::size_t frames, float value)
{
    return Stem{std::vector<float>(frames, value), std::vector<float>(frames, value)};
}

TEST(KeysNoteCacheTest, StaysWithinItsBoundAndSynthesisesDroppedNotesAgain)
{
    // Every note 100 frames on two channels (800 bytes): a bound of 2,000 bytes holds two.
    constexpr std::size_t bound = 2'000;
    KeysNoteCache cache(bound);
    int synthesised = 0;
    const auto noteFor = [&](int key) {
        return cache.noteFor(std::to_string(key), [&] {
            ++synthesised;
            return std::optional<Stem>(noteOf(100, static_cast<float>(key)));
        });
    };
    for (int key = 0; key < 50; ++key) {
        const auto note = noteFor(key);
        ASSERT_TRUE(note);
        EXPECT_EQ(note->left.front(), static_cast<float>(key));
        ASSERT_LE(cache.bytes(), bound) << key;
        ASSERT_LE(cache.size(), 2U) << key;
    }
    EXPECT_EQ(synthesised, 50);
    // The last note is still kept; the first one was dropped long ago and is made again alike.
    EXPECT_EQ(*noteFor(49), noteOf(100, 49));
    EXPECT_EQ(synthesised, 50);
    EXPECT_EQ(*noteFor(0), noteOf(100, 0));
    EXPECT_EQ(synthesised, 51);
}

TEST(KeysNoteCacheTest, ANoteLargerThanTheBoundPlaysWithoutBeingKeptAndSilenceIsNeverKept)
{
    KeysNoteCache cache(100);
    EXPECT_EQ(*cache.noteFor("long", [] { return std::optional<Stem>(noteOf(1'000, 0.5F)); }),
              noteOf(1'000, 0.5F));
    EXPECT_EQ(cache.size(), 0U);
    EXPECT_EQ(cache.bytes(), 0U);
    EXPECT_FALSE(cache.noteFor("silent", [] { return std::optional<Stem>(); }));
    EXPECT_EQ(cache.size(), 0U);
}

} // namespace
} // namespace qv
