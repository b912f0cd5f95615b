/*
 * Pins down the percussion tables: which texts name a kit, an instrument or a density, and which
 * instruments a style plays when sober or rich. The first test goes from text to value and back,
 * the second runs a table of styles through the set functions. The second compares whole sets, so
 * an instrument too many fails as well as one missing.
 */
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"

#include "Percussion/PercussionFixtures.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using I = PercussionInstrument;

TEST(PercussionKitTest, RawTextsMatchExactly)
{
    // The text of a kit need not be the name of its enumerator: `ballad` answers to "popBallad"
    // and not to "ballad".
    EXPECT_EQ(percussionKitFromRawValue("popBallad"), PercussionKit::ballad);
    EXPECT_EQ(percussionKitFromRawValue("ballad"), std::nullopt);
    EXPECT_EQ(percussionKitForStyle("popBallad"), PercussionKit::ballad);
    EXPECT_EQ(percussionKitForStyle("ballad"), std::nullopt);
    EXPECT_EQ(percussionKitForStyle("chaCha"), PercussionKit::chaCha);
    EXPECT_EQ(percussionKitForStyle("rock"), std::nullopt);
    EXPECT_EQ(percussionInstrumentFromRawValue("Congas"), std::nullopt);
    EXPECT_EQ(percussionInstrumentFromRawValue("tambourine"), I::tambourine);
    EXPECT_EQ(percussionDensityFromRawValue("Rich"), std::nullopt);
    // Every listed value must come back from its own text, so a new instrument or kit needs both
    // directions.
    for (const PercussionInstrument instrument : allPercussionInstruments) {
        EXPECT_EQ(percussionInstrumentFromRawValue(rawValue(instrument)), instrument);
    }
    for (const PercussionKit kit : allPercussionKits) {
        EXPECT_EQ(percussionKitFromRawValue(rawValue(kit)), kit);
    }
}

TEST(PercussionKitTest, KitsPlayTheirSetsAtEachDensity)
{
    struct Case {
        const char* style;
        PercussionInstrumentSet sober;
        PercussionInstrumentSet rich;
    };
    const std::vector<Case> cases{
        {"funk", {I::shaker, I::congas}, {I::shaker, I::congas, I::tambourine}},
        {"disco", {I::shaker, I::congas}, {I::shaker, I::congas, I::tambourine}},
        {"soul", {I::shaker, I::tambourine, I::congas}, {I::shaker, I::tambourine, I::congas}},
        {"popBallad", {I::shaker, I::tambourine}, {I::shaker, I::tambourine, I::congas}},
        {"bossa", {I::shaker, I::cabasa}, {I::shaker, I::cabasa, I::congas, I::claves}},
        {"samba", {I::shaker, I::agogo}, {I::shaker, I::agogo, I::tambourine, I::congas}},
        {"chaCha",
         {I::guiro, I::cowbell, I::claves, I::bongos, I::congas},
         {I::guiro, I::cowbell, I::claves, I::bongos, I::congas}},
        {"reggae", {I::shaker}, {I::shaker, I::congas}},
        {"rock", {I::shaker, I::tambourine}, {I::shaker, I::tambourine, I::congas}},
        {"jazz", {I::shaker, I::tambourine}, {I::shaker, I::tambourine, I::congas}},
        {"punk", {}, {}},
        {"metal", {}, {}},
    };
    for (const Case& c : cases) {
        const BackingStyle style = test::styleNamed(c.style);
        EXPECT_EQ(stylePercussionInstruments(style, false), c.sober) << c.style;
        EXPECT_EQ(stylePercussionInstruments(style, true), c.rich) << c.style;
        // Without a density the rich set is returned, and a style allows percussion exactly when
        // that set is not empty.
        EXPECT_EQ(stylePercussionInstruments(style), c.rich) << c.style;
        EXPECT_EQ(allowsPercussion(style), !c.rich.empty()) << c.style;
    }
    // Punk would get the basic kit by its id; it is barred from percussion instead.
    EXPECT_EQ(percussionKitInstruments(percussionKitForStyle("punk"), false),
              (PercussionInstrumentSet{I::shaker, I::tambourine}));
    // Having a kit means one of its own: rock plays the basic shaker and tambourine, yet counts as
    // having none.
    EXPECT_TRUE(hasPercussionKit(test::styleNamed("reggae")));
    EXPECT_FALSE(hasPercussionKit(test::styleNamed("rock")));
}

} // namespace
} // namespace qv
