/*
 * Checks the stored names of the keys instruments, which must read back as the instrument that
 * wrote them.
 */
#include "QuorvalenBacking/Keys/KeysInstrument.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using BackingResources::Keys;

TEST(KeysInstrumentTest, StoredTextsRoundTripAndBothSequencerSpellingsRead)
{
    for (const Keys keys : BackingResources::allKeys) {
        EXPECT_EQ(keysFromRawValue(rawValue(keys)), keys) << rawValue(keys);
    }
    // Stored names can differ from the enumerators, so "electricPiano" is refused below; the
    // sequencer is written one way but read in two.
    EXPECT_EQ(rawValue(Keys::electricPiano), "rhodes");
    EXPECT_EQ(rawValue(Keys::sequencer), "sequence");
    EXPECT_EQ(keysFromRawValue("sequencer"), Keys::sequencer);
    for (const char* text : {"electricPiano", "Piano", "", "clavinet"}) {
        EXPECT_FALSE(keysFromRawValue(text).has_value()) << text;
    }
    EXPECT_FALSE(isSynthesized(Keys::vibes));
    EXPECT_TRUE(isSynthesized(Keys::clav));
}

} // namespace
} // namespace qv
