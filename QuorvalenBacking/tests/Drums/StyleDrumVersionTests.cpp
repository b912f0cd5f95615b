/*
 * Choosing a drum version copies that version's take and playing options into a style by value,
 * and these tests read the copied fields back. The variants offered afterwards follow the take the
 * style then holds, not its id. Styles start with just a kind, an id and a take, so other values
 * checked here come from the chosen version.
 */
#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Drums/StyleDrumVersion.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

BackingStyle styleWithID(std::string id, std::string take)
{
    BackingStyle style;
    // Read the id before it is moved from on the next line; in the other order the kind would come
    // from a moved-from string.
    style.kind = styleKindNamed(id);
    style.id = std::move(id);
    style.take = std::move(take);
    return style;
}

TEST(StyleDrumVersionTest, AVersionPutsItsWholeTakeIntoTheStyle)
{
    const BackingStyle rock = styleWithID("rock", "ROCK110 2");
    const BackingStyle even8 = withDrumVersion(rock, "even8");
    EXPECT_EQ(even8.take, "even 8 100");
    EXPECT_EQ(even8.takeBars, 8);
    EXPECT_TRUE(even8.takeEnding);
    EXPECT_EQ(even8.drumToneID, "even8");
    EXPECT_EQ(DrumTone::forStyle(even8), DrumTone::forStyle("rock", "even8"));
    // This starts from even8 rather than rock, so a tone left over from the earlier choice would
    // show up.
    EXPECT_EQ(DrumTone::forStyle(withDrumVersion(even8, "rock")), DrumTone::forStyle("rock", std::nullopt));

    const BackingStyle crossStick = withDrumVersion(styleWithID("popBallad", "x"), "crossStick");
    EXPECT_EQ(crossStick.takeDerivation, DrumDerivation::crossStick);
    const BackingStyle ride = withDrumVersion(styleWithID("popBallad", "x"), "ride");
    EXPECT_EQ(ride.takeFirstBar, 8);
    EXPECT_FALSE(ride.takeDerivation.has_value());
    EXPECT_TRUE(withDrumVersion(styleWithID("metal", "x"), "halfTime").takeHalfTime);
    EXPECT_TRUE(withDrumVersion(styleWithID("jazz", "x"), "brushes").brushes);
    // An unknown version plays the style's first; a style without versions keeps its take.
    EXPECT_EQ(withDrumVersion(styleWithID("jazz", "x"), "polka").take, "Jazz160");
    // Comparing whole styles shows that no other field changes either.
    EXPECT_EQ(withDrumVersion(styleWithID("blues", "Blues120"), "even8"), styleWithID("blues", "Blues120"));
    EXPECT_EQ(chosenDrumVersion(styleWithID("blues", "Blues120"), std::nullopt), nullptr);
}

TEST(StyleDrumVersionTest, VariantsFollowTheTakeTheStylePlays)
{
    const BackingStyle rock = styleWithID("rock", "ROCK110 2");
    EXPECT_EQ(takeVariants(rock).size(), 8u);
    EXPECT_TRUE(takeVariants(withDrumVersion(rock, "even8")).empty());
    const BackingStyle soul = styleWithID("soul", "soul motown110");
    EXPECT_TRUE(takeVariants(soul).empty());
    // Soul goes the opposite way to rock: none for its own take, three once backbeat replaces it.
    EXPECT_EQ(takeVariants(withDrumVersion(soul, "backbeat")).size(), 3u);
}

} // namespace
} // namespace qv
