/*
 * The key menu lists twelve keys in rising semitones, each with its offset from the written key
 * and a mark on the written one. Major menus start at C.
 */
#include "QuorvalenBacking/Editing/KeyMenuChoices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qv {
namespace {

TEST(KeyMenuChoices, RunFromCAndKeepTheWrittenSpelling)
{
    const auto major = keyMenuChoices(KeySignature(0, false));
    ASSERT_EQ(major.size(), 12u);
    for (std::size_t i = 0; i < major.size(); ++i) {
        EXPECT_EQ(major[i].offset, static_cast<std::int64_t>(i));
        EXPECT_EQ(major[i].isWritten, i == 0);
    }
    EXPECT_EQ(major[1].key, KeySignature(-5, false));

    const auto eMinor = keyMenuChoices(KeySignature(1, true));
    std::vector<std::int64_t> offsets;
    for (const auto& choice : eMinor)
        offsets.push_back(choice.offset);
    // A minor menu starts at A minor, the key without signs: five semitones above E, so offsets
    // run 5 to 11 and wrap to 0 at E, index 7.
    EXPECT_EQ(offsets, (std::vector<std::int64_t>{5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4}));
    EXPECT_EQ(eMinor.front().key, KeySignature(0, true));
    EXPECT_TRUE(eMinor[7].isWritten);

    const auto sevenSharps = keyMenuChoices(KeySignature(7, false));
    EXPECT_EQ(sevenSharps[1].key, KeySignature(7, false)) << "C♯ major stays as written, not D♭";
}

} // namespace
} // namespace qv
