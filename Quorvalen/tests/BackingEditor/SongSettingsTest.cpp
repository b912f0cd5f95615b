#include "BackingEditor/SongSettingsModel.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

namespace settings = songsettings;

TEST(SongSettingsTest, KeyChoicesRunFromCAndKeepTheWrittenSpelling)
{
    const auto major = settings::keyChoices(KeySignature(0, false));
    ASSERT_EQ(major.size(), 12u);
    for (std::size_t i = 0; i < major.size(); ++i) {
        EXPECT_EQ(major[i].offset, static_cast<std::int64_t>(i));
        EXPECT_EQ(major[i].isWritten, i == 0);
    }
    EXPECT_EQ(major[1].key, KeySignature(-5, false));

    const auto eMinor = settings::keyChoices(KeySignature(1, true));
    std::vector<std::int64_t> offsets;
    for (const auto& choice : eMinor)
        offsets.push_back(choice.offset);
    EXPECT_EQ(offsets, (std::vector<std::int64_t>{5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4}));
    EXPECT_EQ(eMinor.front().key, KeySignature(0, true));
    EXPECT_TRUE(eMinor[7].isWritten);

    const auto sevenSharps = settings::keyChoices(KeySignature(7, false));
    EXPECT_EQ(sevenSharps[1].key, KeySignature(7, false)) << "C♯ major stays as written, not D♭";
}

TEST(SongSettingsTest, TranspositionStepsWrapAround)
{
    const std::tuple<std::int64_t, int, std::int64_t> cases[] = {
        {11, 1, 0}, {0, -1, 11}, {5, 1, 6}, {5, -1, 4}};
    for (const auto& [from, step, to] : cases)
        EXPECT_EQ(settings::steppedTransposition(from, step), to);
    EXPECT_EQ(settings::meterChoices().front(), Meter::fourFour);
}

} // namespace
} // namespace qv
