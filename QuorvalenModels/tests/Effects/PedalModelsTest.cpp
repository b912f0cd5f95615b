/*
 * Covers pedals from their kinds and parameters to the presets that save them. The factory builds
 * a pedal of a given kind with its parameters at their defaults; code then changes them by id, and
 * subscribers are told which sort of thing changed. Nothing in this path limits values to their
 * range. Presets store values by parameter id and pass through JSON, where reading is strict and
 * throws on malformed input.
 */
#include "QuorvalenModels/Effects/PedalFactory.h"
#include "QuorvalenModels/Effects/PedalPreset.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

TEST(PedalCategoryTest, ReadsOnlyTheStoredFrenchNames)
{
    // The stored text is French, accents included, while the displayed name is English.
    // Translating the stored form would make saved categories unreadable.
    EXPECT_EQ(pedalCategoryFromRawValue("Dynamique"), PedalCategory::dynamics);
    EXPECT_EQ(pedalCategoryFromRawValue("Dynamics"), std::nullopt);
    EXPECT_EQ(pedalCategoryFromRawValue("Créatif"), PedalCategory::creative);
    EXPECT_EQ(displayName(PedalCategory::time), "Time");
    EXPECT_EQ(allPedalCategories.front(), PedalCategory::all);
}

TEST(PedalTypeTest, CategoriesAndColours)
{
    EXPECT_EQ(category(PedalType::synth), PedalCategory::pitch);
    EXPECT_EQ(colorName(PedalType::synth), "pink");
    EXPECT_EQ(colorName(PedalType::octaver), "pink");
    EXPECT_EQ(displayName(PedalType::envelopeFilter), "Envelope Filter");
    for (PedalType type : allPedalTypes) {
        EXPECT_EQ(pedalTypeFromRawValue(rawValue(type)), type);
    }
    EXPECT_EQ(pedalTypeFromRawValue("Noise Gate"), std::nullopt);
}

TEST(PedalParameterTest, NormalisedValueIsUnclampedBothWays)
{
    // Without a short name the full name is used, and the starting value doubles as the default.
    // The range spans 1980, so 300 sits at 280/1980, about 0.14.
    PedalParameter p("time", "Time", std::nullopt, 300, 20, 2000, "ms");
    EXPECT_EQ(p.shortName, "Time");
    EXPECT_EQ(p.defaultValue, 300.0f);
    EXPECT_NEAR(p.normalizedValue(), 280.0f / 1980.0f, 1e-6f);
    // Past the end of the range the value simply continues: 20 + 1.5 × 1980 = 2990, above the
    // maximum of 2000.
    p.setNormalizedValue(1.5f);
    EXPECT_FLOAT_EQ(p.value, 2990.0f);
    // Minimum and maximum are equal, so the position is 0 divided by 0, which is not a finite
    // number. Callers must expect that for an empty range.
    PedalParameter empty("x", "X", "x", 1, 1, 1);
    EXPECT_FALSE(std::isfinite(empty.normalizedValue()));
}

TEST(PedalFactoryTest, MakesEveryKindWithItsParametersAtTheirDefaults)
{
    for (PedalType type : allPedalTypes) {
        const auto pedal = PedalFactory::create(type);
        EXPECT_EQ(pedal->type(), type);
        EXPECT_EQ(pedal->name(), displayName(type));
        EXPECT_TRUE(pedal->isEnabled());
        EXPECT_FALSE(pedal->parameters().empty()) << rawValue(type);
        for (const PedalParameter& p : pedal->parameters()) {
            EXPECT_EQ(p.value, p.defaultValue);
            EXPECT_FALSE(p.name.empty());
            EXPECT_FALSE(p.shortName.empty());
        }
    }
    const auto tape = PedalFactory::create(PedalType::tape);
    std::vector<std::string> ids;
    for (const PedalParameter& p : tape->parameters()) {
        ids.push_back(p.id);
    }
    // The order of the parameters is part of the check, not just their presence.
    EXPECT_EQ(ids, (std::vector<std::string>{"mix", "wowFlutter", "saturation", "hiss", "age", "compression",
                                             "speed"}));
    // Two pedals of the same kind still get different ids.
    EXPECT_NE(PedalFactory::create(PedalType::tape)->id(), tape->id());
}

TEST(PedalFactoryTest, ShortNamesAreTheNamesUnlessTheKindShortensThem)
{
    struct Case {
        PedalType type;
        const char* id;
        const char* name;
        const char* shortName;
    };
    // Short forms are given per parameter: the high cut has one, while the low cut beside it falls
    // back to its full name.
    const Case cases[] = {
        {PedalType::delay, "lowcut", "Low Cut", "Low Cut"},
        {PedalType::delay, "highcut", "High Cut", "HiCut"},
        {PedalType::eq, "lowMid", "Low Mid", "Low Mid"},
        {PedalType::eq, "highMid", "High Mid", "HiMid"},
        {PedalType::octaver, "octDown1", "Oct -1", "Oct -1"},
        {PedalType::reverb, "predelay", "Pre-Delay", "PreD"},
    };
    for (const Case& c : cases) {
        const auto pedal = PedalFactory::create(c.type);
        // The iterators come from separate calls, so parameters() has to hand out the same
        // container each time and not a copy.
        const auto found = std::find_if(pedal->parameters().begin(), pedal->parameters().end(),
                                        [&](const PedalParameter& p) { return p.id == c.id; });
        ASSERT_NE(found, pedal->parameters().end()) << c.id;
        EXPECT_EQ(found->name, c.name) << c.id;
        EXPECT_EQ(found->shortName, c.shortName) << c.id;
    }
}

TEST(BasePedalTest, SettingParametersPublishesOnlyRealChangesAndNeverClamps)
{
    const auto compressor = PedalFactory::create(PedalType::compressor);
    std::vector<PedalChange> changes;
    const int token = compressor->subscribe([&](PedalChange c) { changes.push_back(c); });
    // The value is kept and read back as given.
    compressor->setParameter("ratio", 50.0f);
    EXPECT_EQ(compressor->getParameter("ratio"), 50.0f);
    // An unknown id is ignored: no notice goes out, and reading it gives 0 instead of an error.
    compressor->setParameter("nothing", 3.0f);
    EXPECT_EQ(compressor->getParameter("nothing"), 0.0f);
    compressor->setEnabled(false);
    EXPECT_EQ(changes, (std::vector<PedalChange>{PedalChange::parameters, PedalChange::isEnabled}));
    compressor->unsubscribe(token);
    // The pedal does change here, but the token was handed back, so the count stays at 2.
    compressor->setEnabled(true);
    EXPECT_EQ(changes.size(), 2u);
}

TEST(PedalPresetTest, JsonRoundTripsWithItsKeysInOrder)
{
    PedalPreset preset;
    preset.name = "Slap";
    preset.pedalType = PedalType::envelopeFilter;
    preset.parameterValues = {{"q", 0.8f}, {"range", 0.3f}};
    // The ordered JSON type keeps keys as they were inserted; the plain one would sort them by
    // name.
    const nlohmann::ordered_json json = toJson(preset);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "pedalType", "parameterValues"}));
    // Widening the float 0.8 to a double would print as 0.800000011920929, so this checks that the
    // short decimal form is written.
    EXPECT_EQ(json["parameterValues"]["q"].dump(), "0.8");
    EXPECT_EQ(pedalPresetFromJson(nlohmann::json::parse(json.dump())), preset);
}

TEST(PedalPresetTest, RefusesMissingKeysUnknownKindsAndNonNumbers)
{
    const nlohmann::json good = nlohmann::json::parse(toJson(PedalPreset{}).dump());
    for (const char* key : {"id", "name", "pedalType", "parameterValues"}) {
        // A fresh copy for each key makes sure that just one is missing at a time.
        nlohmann::json broken = good;
        broken.erase(key);
        EXPECT_THROW(pedalPresetFromJson(broken), JsonReadError) << key;
    }
    nlohmann::json unknown = good;
    // The kind must match a stored name exactly, and this text is not one.
    unknown["pedalType"] = "Compressor";
    EXPECT_THROW(pedalPresetFromJson(unknown), JsonReadError);
    nlohmann::json text = good;
    text["parameterValues"]["mix"] = "half";
    EXPECT_THROW(pedalPresetFromJson(text), JsonReadError);
}

} // namespace
} // namespace qv
