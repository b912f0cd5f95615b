#include "Audio/AudioFixtures.h"

#include "Audio/BassSampleLibrary.h"
#include "Backing/BassSnapshotTaking.h"

#include "QuorvalenBacking/Session/BassSnapshot.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The backing plays the library's own decoded notes: a snapshot holds no second copy of them.
TEST(BassSnapshotTakingTest, TheSnapshotSharesTheLibrarysRecordings)
{
    BassSampleLibrary library{test::syntheticSampleFolder()};
    EXPECT_EQ(takeBassSnapshot(library), nullptr);
    library.loadAll();
    const auto snapshot = takeBassSnapshot(library);
    ASSERT_NE(snapshot, nullptr);
    ASSERT_FALSE(snapshot->notes.empty());
    for (const auto& [key, note] : snapshot->notes) {
        const auto [buffer, ratio] = library.sampleBuffer(key);
        ASSERT_TRUE(buffer) << key;
        ASSERT_TRUE(note.samples) << key;
        EXPECT_EQ(note.samples->data(), buffer->channels.front().data()) << key;
        EXPECT_EQ(note.pitchRatio, ratio) << key;
    }
}

} // namespace
} // namespace qv
