/*
 * Pins down the names under which amp models and cabinets are stored, and how text is turned back
 * into them. The strict lookup takes the current name alone, while the lookup for stored text also
 * accepts older names. Both give an empty result for unknown text, leaving the fallback to the
 * caller.
 */
#include "QuorvalenModels/Effects/AmpModel.h"
#include "QuorvalenModels/Effects/CabType.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AmpModelTest, StoredNamesResolveThroughRawValuesThenOlderNames)
{
    EXPECT_EQ(ampModelFromStored("Thunder"), AmpModel::svt);
    EXPECT_EQ(ampModelFromStored("SVT Classic"), AmpModel::svt);
    EXPECT_EQ(ampModelFromStored("darkglass"), AmpModel::darkglass);
    EXPECT_EQ(ampModelFromStored("Microtubes"), AmpModel::darkglass);
    // Matching is case-sensitive, so a current name in lower case is not found.
    EXPECT_EQ(ampModelFromStored("thunder"), std::nullopt);
    EXPECT_EQ(ampModelFromStored(""), std::nullopt);
    EXPECT_EQ(ampModelFromRawValue("svt"), std::nullopt);
}

TEST(AmpModelTest, EveryModelHasFiveBandsANameAndADescription)
{
    // The order and length must match the list of models, since one index walks both.
    const char* names[] = {"Thunder", "Velvet", "Granite", "Crystal",
                           "Tempest", "Mirage", "Eclipse", "Obsidian"};
    for (std::size_t i = 0; i < allAmpModels.size(); ++i) {
        const AmpModel model = allAmpModels[i];
        EXPECT_EQ(rawValue(model), names[i]);
        EXPECT_EQ(displayName(model), names[i]);
        EXPECT_EQ(ampModelFromRawValue(names[i]), model);
        EXPECT_FALSE(defaultDescription(model).empty());
        EXPECT_EQ(ampPreset(model).eqBands.size(), 5u);
    }
    EXPECT_EQ(descriptionKey(AmpModel::orange), "amp.model.tempest.description");
    EXPECT_EQ(ampPreset(AmpModel::darkglass).saturation, SaturationType::diode);
    EXPECT_EQ(ampPreset(AmpModel::trace).eqBands[2], (EQBand{600, -4, 1.0f}));
}

TEST(CabTypeTest, StoredNamesNeedTheMultiplicationSignOrAnOlderName)
{
    EXPECT_EQ(cabTypeFromStored("8×10 Stadium"), CabType::bass8x10);
    EXPECT_EQ(cabTypeFromStored("8x10 Ampeg"), CabType::bass8x10);
    // A plain letter x is accepted only where an older name was spelled that way, not as a
    // substitute in a current name.
    EXPECT_EQ(cabTypeFromStored("8x10 Stadium"), std::nullopt);
    EXPECT_EQ(cabTypeFromStored(""), std::nullopt);
    EXPECT_EQ(cabTypeFromStored("DI (No Cab)"), CabType::di);
    // The escape takes exactly four hex digits, so the 12 after it remains ordinary text.
    EXPECT_EQ(rawValue(CabType::combo1x12), "1\u00D712 Bright");
    EXPECT_EQ(cabTypeFromRawValue("DI Direct"), CabType::di);
}

} // namespace
} // namespace qv
