#include "Notation/MusicTermNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Score/KeySignature.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace MusicTermNames;

// The shipped tables have no entries for these keys, so every name falls back on the
// model's French text, which is what a missing translation shows.
TEST(MusicTermNamesTest, FallBackOnTheFrenchNames)
{
    ASSERT_FALSE(Localizer::shared().translation("figure.16th"));
    EXPECT_EQ(keyName(3, true), KeySignature(3, true).name());
    EXPECT_EQ(keyName(9, false), KeySignature(7, false).name());
    EXPECT_EQ(noteValueName(RhythmicValue::sixteenth), "double croche");
    EXPECT_EQ(restName(RhythmicValue::quarter), "soupir");
    EXPECT_EQ(durationName(NotatedDuration(RhythmicValue::quarter, 1, Tuplet(3, 2)), false),
              "noire (3 pour 2)");
    EXPECT_EQ(durationName(NotatedDuration(RhythmicValue::half, 3), true), "demi-pause");
    EXPECT_EQ(tupletExplanation(5, 4), "5 notes dans le temps de 4");
    EXPECT_EQ(familyName(TimeSignature::Family::compound), "mesure composée");
}

} // namespace
} // namespace qv
