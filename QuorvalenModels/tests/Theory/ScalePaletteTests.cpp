/*
 * Tests the palette, an ordered list of scale choices of which at most one is active. The active
 * choice is remembered by its ID, and that ID must belong to a choice in the list. Changing
 * methods return whether they altered anything, so a false result goes with an unchanged palette.
 * The JSON tests carry the same rules over to stored data: choices are read strictly, while an
 * unusable active ID is simply dropped.
 */
#include <QuorvalenModels/Storage/DocumentJson.h>
#include <QuorvalenModels/Theory/Scale.h>
#include <QuorvalenModels/Theory/ScalePalette.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

// Two choices share a scale and differ in tonic, so the tests fail if identity rests on the scale
// alone. The third has a space in its scale ID.
const ScaleChoice a{"dorian", 2};
const ScaleChoice b{"dorian", 7};
const ScaleChoice c{"pentatonicMan Gong", 11};

class ScalePaletteTest : public ::testing::Test {
protected:
    // Builds a fresh palette in the order a, b, c with the given choice active; the removal tests
    // depend on that order.
    ScalePalette threeWithActive(const ScaleChoice& active)
    {
        return ScalePalette::activating({a, b, c}, active.id());
    }
};

TEST(ScaleChoice, Identity)
{
    // The ID joins scale ID and tonic with an at sign, and the stored activeID uses the same text.
    EXPECT_EQ(a.id(), "dorian@2");
    EXPECT_EQ(c.id(), "pentatonicMan Gong@11");
    EXPECT_NE(a, b);
}

TEST_F(ScalePaletteTest, EmptyPalette)
{
    ScalePalette palette;
    EXPECT_TRUE(palette.choices().empty());
    EXPECT_FALSE(palette.activeID());
    EXPECT_FALSE(palette.choiceWithID());
    // Clearing an active choice that is not there changes nothing, so the result is false.
    EXPECT_FALSE(palette.activate(std::nullopt));
    EXPECT_EQ(palette, ScalePalette::activating());
}

TEST_F(ScalePaletteTest, AddAppendsAndActivates)
{
    ScalePalette palette;
    EXPECT_TRUE(palette.add(a));
    EXPECT_EQ(palette.activeID(), "dorian@2");
    // The choice is already held and active, so the second add has nothing to do.
    EXPECT_FALSE(palette.add(a));
    EXPECT_TRUE(palette.add(b));
    EXPECT_EQ(palette.choices(), (std::vector<ScaleChoice>{a, b}));
    EXPECT_EQ(palette.choiceWithID(), b);
    EXPECT_TRUE(palette.add(a)); // held but not active: becomes active, list unchanged
    EXPECT_EQ(palette.choices().size(), 2u);
    EXPECT_EQ(palette.choiceWithID(), a);
}

struct RemoveCase {
    std::string label;
    ScaleChoice active;
    ScaleChoice removed;
    std::vector<ScaleChoice> remaining;
    ScaleChoice activeAfter;
};

TEST_F(ScalePaletteTest, RemoveKeepsAChoiceActive)
{
    // When the active choice goes, the one that moves into its place takes over: removing b from
    // a, b, c activates c. If the last one goes, the new last one, b, takes over. Removing another
    // choice leaves the active one alone.
    const std::vector<RemoveCase> cases{
        {"middle active", b, b, {a, c}, c},
        {"last active", c, c, {a, b}, b},
        {"other removed", c, a, {b, c}, c},
    };
    for (const auto& test : cases) {
        ScalePalette palette = threeWithActive(test.active);
        EXPECT_TRUE(palette.remove(test.removed)) << test.label;
        EXPECT_EQ(palette.choices(), test.remaining) << test.label;
        EXPECT_EQ(palette.choiceWithID(), test.activeAfter) << test.label;
    }
}

TEST_F(ScalePaletteTest, RemoveEdgeCases)
{
    ScalePalette only = ScalePalette::activating({a}, a.id());
    EXPECT_TRUE(only.remove(a));
    // With nothing left to take over, no active ID may remain, and the palette equals a new one.
    EXPECT_EQ(only, ScalePalette());

    // No choice was active before the removal, so none is promoted after it.
    ScalePalette inactive = ScalePalette::activating({a, b});
    EXPECT_TRUE(inactive.remove(a));
    EXPECT_FALSE(inactive.activeID());

    // Neither removing nor activating a choice that is not held may disturb the list or the active
    // choice.
    ScalePalette palette = threeWithActive(a);
    const ScalePalette before = palette;
    EXPECT_FALSE(palette.remove(ScaleChoice{"major", 0}));
    EXPECT_FALSE(palette.activate(ScaleChoice{"major", 0}));
    EXPECT_EQ(palette, before);
}

TEST_F(ScalePaletteTest, Activate)
{
    ScalePalette palette = threeWithActive(a);
    // Activating the choice that is already active reports no change.
    EXPECT_FALSE(palette.activate(a));
    EXPECT_TRUE(palette.activate(c));
    EXPECT_EQ(palette.choiceWithID(), c);
    EXPECT_TRUE(palette.activate(std::nullopt));
    EXPECT_FALSE(palette.activeID());
    EXPECT_FALSE(palette.activate(std::nullopt));
}

TEST_F(ScalePaletteTest, ActivatingKeepsOnlyAHeldId)
{
    // The ID is well formed and names the same scale, but its tonic is not in the list, so nothing
    // becomes active.
    EXPECT_FALSE(ScalePalette::activating({a}, "dorian@5").activeID());
    EXPECT_EQ(ScalePalette::activating({a}, "dorian@2").activeID(), "dorian@2");
}

TEST_F(ScalePaletteTest, UnknownScaleStaysInThePalette)
{
    // The palette does not consult the library, so a choice with an unknown scale can be held and
    // active. It yields no pitches.
    const ScaleChoice unknown{"piano", 3};
    ScalePalette palette;
    EXPECT_TRUE(palette.add(unknown));
    EXPECT_EQ(palette.choiceWithID(), unknown);
    EXPECT_EQ(Scale::withID(unknown.scaleID), nullptr);
    EXPECT_TRUE(Scale::pitchClassesForID(unknown.scaleID, unknown.tonic).empty());
}

TEST(ScalePaletteJson, Reading)
{
    // A missing choices key reads as an empty list, unlike a key of the wrong type, which is
    // refused below.
    EXPECT_EQ(nlohmann::json::object().get<ScalePalette>(), ScalePalette());
    const auto one =
        nlohmann::json::parse(R"({"choices":[{"scaleID":"major","tonic":0}]})").get<ScalePalette>();
    EXPECT_EQ(one.choices(), (std::vector<ScaleChoice>{{"major", 0}}));
    EXPECT_FALSE(one.activeID());
    // The active ID names no held choice and is dropped without an error; the choices themselves
    // are kept.
    const auto dropped =
        nlohmann::json::parse(R"({"choices":[{"scaleID":"major","tonic":0}],"activeID":"major@5"})")
            .get<ScalePalette>();
    EXPECT_FALSE(dropped.activeID());
    // A number in place of the ID text is treated as no active choice.
    const auto mistypedActive =
        nlohmann::json::parse(R"({"choices":[{"scaleID":"major","tonic":0}],"activeID":7})")
            .get<ScalePalette>();
    EXPECT_FALSE(mistypedActive.activeID());
}

TEST(ScalePaletteJson, TonicsOutsideTheOctaveReadAsTheirPitchClass)
{
    // The tonics are spliced in as text because the last one does not fit an int. Reduction modulo
    // 12 keeps results positive: 14 gives 2, -1 gives 11, and 9223372036854775807 gives 7.
    const std::vector<std::pair<const char*, int>> cases = {
        {"14", 2}, {"-1", 11}, {"2147483647", 7}, {"-2147483648", 4}, {"9223372036854775807", 7}};
    for (const auto& [tonic, pitchClass] : cases) {
        const std::string text = std::string(R"({"choices":[{"scaleID":"major","tonic":)") + tonic
                                 + R"(}],"activeID":"major@)" + tonic + R"("})";
        const auto palette = nlohmann::json::parse(text).get<ScalePalette>();
        const ScaleChoice expected{"major", pitchClass};
        EXPECT_EQ(palette.choices(), std::vector<ScaleChoice>{expected}) << tonic;
        // The stored ID has to follow the reduced tonic: major@14 must become major@2, or it would
        // match no choice and the active scale would be lost.
        EXPECT_EQ(palette.activeID(), expected.id()) << tonic;
        EXPECT_EQ(Scale::pitchClassesForID("major", palette.choices().front().tonic).front(), pitchClass)
            << tonic;
    }
}

TEST(ScalePaletteJson, RefusesBadChoices)
{
    // One bad choice refuses the whole palette. A tonic of 1.5 is not rounded, and 0 written as
    // text is not converted.
    for (const auto* text :
         {R"({"choices":[{"scaleID":"major"}]})", R"({"choices":[{"tonic":0}]})",
          R"({"choices":[{"scaleID":1,"tonic":0}]})", R"({"choices":[{"scaleID":"x","tonic":"0"}]})",
          R"({"choices":[{"scaleID":"x","tonic":1.5}]})", R"({"choices":{}})", R"([])"}) {
        EXPECT_THROW(nlohmann::json::parse(text).get<ScalePalette>(), JsonReadError) << text;
    }
}

TEST(ScalePaletteJson, WritingAndRoundTrip)
{
    const nlohmann::json noActive = ScalePalette::activating({a});
    // Without an active choice the key is left out altogether, not written as null.
    EXPECT_FALSE(noActive.contains("activeID"));
    const nlohmann::json active = ScalePalette::activating({a}, a.id());
    EXPECT_EQ(active,
              nlohmann::json::parse(R"({"choices":[{"scaleID":"dorian","tonic":2}],"activeID":"dorian@2"})"));
    for (const auto& palette :
         {ScalePalette(), ScalePalette::activating({a, b, c}, b.id()), ScalePalette::activating({c, a})}) {
        const nlohmann::json json = palette;
        EXPECT_EQ(json.get<ScalePalette>(), palette);
        // Equal palettes must hash alike, even when one was read back from JSON.
        EXPECT_EQ(std::hash<ScalePalette>{}(json.get<ScalePalette>()), std::hash<ScalePalette>{}(palette));
    }
}

} // namespace
} // namespace qv
