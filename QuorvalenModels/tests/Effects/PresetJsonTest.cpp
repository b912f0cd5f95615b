#include "QuorvalenModels/Effects/PresetJson.h"
#include "QuorvalenModels/Effects/FactoryPresets.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {

// Found by argument lookup, so it lives beside the enum rather than in this file's own namespace.
void PrintTo(PresetDateForm form, std::ostream* out)
{
    *out << (form == PresetDateForm::iso8601 ? "iso8601" : "secondsSince2001");
}

namespace {

Preset samplePreset()
{
    Preset p;
    p.name = "Slap night";
    p.ampModel = "SVT Classic";
    p.ampBass = 0.8f;
    p.ampBlend = 1.3f;
    p.effects = {{"Octaver", true, {{"octDown1", 0.4f}, {"unknownKey", 7.0f}}}, {"EQ", false, {}}};
    p.plugins = std::vector<PluginState>{{1635083896u, 0x64656c79u, 0x41706c65u, "Echo", true,
                                          std::vector<std::uint8_t>{0, 1, 2, 250, 251},
                                          "http://example.org/plugins/echo"},
                                         {1635083896u, 1u, 2u, "Plain", false, std::nullopt, ""}};
    p.chain = std::vector<std::string>{"@plugin:0", "Octaver", "@amp", "@cab", "@plugin:1"};
    return p;
}

class PresetJsonRoundTrip : public testing::TestWithParam<PresetDateForm> {};

TEST_P(PresetJsonRoundTrip, EveryFieldComesBack)
{
    Preset p = samplePreset();
    if (GetParam() == PresetDateForm::iso8601) {
        // The file form keeps whole seconds.
        p.createdAt = std::chrono::floor<std::chrono::seconds>(p.createdAt);
    }
    const std::string text = writeDocumentJson(toJson(p, GetParam()));
    EXPECT_EQ(presetFromJson(parseDocumentJson(text), GetParam()), p);
}

TEST_P(PresetJsonRoundTrip, EveryFactoryPresetRoundTrips)
{
    for (Preset p : factoryPresets()) {
        p.createdAt = std::chrono::floor<std::chrono::seconds>(p.createdAt);
        EXPECT_EQ(presetFromJson(parseDocumentJson(writeDocumentJson(toJson(p, GetParam()))), GetParam()), p)
            << p.name;
    }
}

INSTANTIATE_TEST_SUITE_P(DateForms, PresetJsonRoundTrip,
                         testing::Values(PresetDateForm::secondsSince2001, PresetDateForm::iso8601));

TEST(PresetJsonTest, WritesShortFloatsCodesAndLeavesAbsentOptionalsOut)
{
    Preset p;
    p.name = "Plain";
    p.ampGain = 0.55f;
    const nlohmann::json json = toJson(p, PresetDateForm::iso8601);
    EXPECT_FALSE(json.contains("plugins"));
    EXPECT_FALSE(json.contains("pluginsBeforeBuiltIn"));
    EXPECT_FALSE(json.contains("chain"));
    EXPECT_EQ(json["ampGain"].dump(), "0.55");
    EXPECT_EQ(json["id"].get<std::string>(), p.id.toString());
    const nlohmann::json plugin = toJson(PluginState{1635083896u, 1, 2, "X", false, std::nullopt, ""});
    EXPECT_EQ(plugin["type"].dump(), "1635083896");
    EXPECT_FALSE(plugin.contains("state"));
    EXPECT_FALSE(plugin.contains("uri")) << "a plug-in without a URI writes the older form";
}

TEST(PresetJsonTest, OlderPresetsWithoutPluginsOrChainStillRead)
{
    nlohmann::json json = toJson(samplePreset(), PresetDateForm::secondsSince2001);
    json.erase("plugins");
    json.erase("chain");
    json["pluginsBeforeBuiltIn"] = nullptr;
    const Preset p = presetFromJson(json, PresetDateForm::secondsSince2001);
    EXPECT_FALSE(p.plugins);
    EXPECT_FALSE(p.chain);
    EXPECT_FALSE(p.pluginsBeforeBuiltIn);
    EXPECT_EQ(p.ampModel, "SVT Classic");
    json["chain"] = nlohmann::json::array();
    const Preset withEmptyChain = presetFromJson(json, PresetDateForm::secondsSince2001);
    ASSERT_TRUE(withEmptyChain.chain);
    EXPECT_TRUE(withEmptyChain.chain->empty());
    EXPECT_NE(withEmptyChain, p);
}

TEST(PresetJsonTest, EveryRequiredKeyIsRequired)
{
    const nlohmann::json good = toJson(samplePreset(), PresetDateForm::secondsSince2001);
    for (const char* key :
         {"id", "name", "isFactory", "createdAt", "ampModel", "ampGain", "ampBass", "ampMid", "ampTreble",
          "ampDrive", "ampMaster", "ampBlend", "cabEnabled", "cabType", "effects"}) {
        nlohmann::json broken = good;
        broken.erase(key);
        EXPECT_THROW(presetFromJson(broken, PresetDateForm::secondsSince2001), JsonReadError) << key;
    }
    nlohmann::json noParameters = good;
    noParameters["effects"][0].erase("parameters");
    EXPECT_THROW(presetFromJson(noParameters, PresetDateForm::secondsSince2001), JsonReadError);
    nlohmann::json badId = good;
    badId["id"] = "not-a-uuid";
    EXPECT_THROW(presetFromJson(badId, PresetDateForm::secondsSince2001), JsonReadError);
    nlohmann::json badState = good;
    badState["plugins"][0]["state"] = "%%%";
    EXPECT_THROW(presetFromJson(badState, PresetDateForm::secondsSince2001), JsonReadError);
}

// Numbers beyond the float range would make the narrowing undefined; they read as the
// largest float of their sign, which the processors then clamp to the knob's range.
TEST(PresetJsonTest, NumbersBeyondTheFloatRangeReadAsTheLargestFloat)
{
    nlohmann::json huge = toJson(samplePreset(), PresetDateForm::secondsSince2001);
    huge["ampGain"] = 1e300;
    huge["effects"][0]["parameters"].begin().value() = -1e300;
    const Preset read = presetFromJson(huge, PresetDateForm::secondsSince2001);
    EXPECT_EQ(read.ampGain, std::numeric_limits<float>::max());
    ASSERT_FALSE(read.effects.empty());
    EXPECT_EQ(read.effects[0].parameters.begin()->second, -std::numeric_limits<float>::max());
}

TEST(PresetJsonTest, EachContainerReadsOnlyItsOwnDateForm)
{
    const nlohmann::json stored = toJson(samplePreset(), PresetDateForm::secondsSince2001);
    EXPECT_TRUE(stored["createdAt"].is_number());
    EXPECT_THROW(presetFromJson(stored, PresetDateForm::iso8601), JsonReadError);
    const nlohmann::json file = toJson(samplePreset(), PresetDateForm::iso8601);
    EXPECT_THROW(presetFromJson(file, PresetDateForm::secondsSince2001), JsonReadError);
    nlohmann::json epoch = stored;
    epoch["createdAt"] = 0;
    EXPECT_EQ(formatIsoDate(presetFromJson(epoch, PresetDateForm::secondsSince2001).createdAt),
              "2001-01-01T00:00:00Z");
}

// The clock counts nanoseconds in 64 bits (1678 to 2262): dates outside that span are
// refused rather than wrapped around into another century.
TEST(PresetJsonTest, SecondsSince2001OutsideTheClockAreRefused)
{
    nlohmann::json stored = toJson(samplePreset(), PresetDateForm::secondsSince2001);
    for (const double seconds : {1e10, -1.1e10, 8.3e9, 1e300}) {
        stored["createdAt"] = seconds;
        EXPECT_THROW(presetFromJson(stored, PresetDateForm::secondsSince2001), JsonReadError) << seconds;
    }
    // 2262-01-01 and 1700-01-01 still fit.
    const std::vector<std::pair<double, std::string>> inside = {{8'236'339'200.0, "2262-01-01T00:00:00Z"},
                                                                {-9'498'643'200.0, "1700-01-01T00:00:00Z"}};
    for (const auto& [seconds, date] : inside) {
        stored["createdAt"] = seconds;
        EXPECT_EQ(formatIsoDate(presetFromJson(stored, PresetDateForm::secondsSince2001).createdAt), date);
    }
}

// Preset text goes through the document parser, which answers every number it cannot
// hold with its own read error rather than the JSON library's exception.
TEST(PresetJsonTest, NumbersBeyondDoubleInPresetTextAreReadErrors)
{
    std::string text = writeDocumentJson(toJson(samplePreset(), PresetDateForm::secondsSince2001));
    const auto gain = text.find("\"ampGain\": ");
    ASSERT_NE(gain, std::string::npos);
    text.insert(gain + std::string_view("\"ampGain\": ").size(), "1e999, \"was\": ");
    EXPECT_THROW(presetFromJson(parseDocumentJson(text), PresetDateForm::secondsSince2001), JsonReadError);
}

TEST(PresetEqualityTest, DatesCountAndParameterOrderDoesNot)
{
    Preset a = samplePreset();
    Preset b = a;
    b.createdAt += std::chrono::seconds(1);
    EXPECT_NE(a, b);
    const EffectState x{"Fuzz", true, {{"tone", 0.2f}, {"fuzz", 0.9f}}};
    EffectState y{"Fuzz", true, {}};
    y.parameters["fuzz"] = 0.9f;
    y.parameters["tone"] = 0.2f;
    EXPECT_EQ(x, y);
}

} // namespace
} // namespace qv
