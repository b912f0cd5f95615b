/*
 * Pins the pedal catalogue as a whole: its order, its knobs, how each entry ties in with its
 * design, exact lookup by id, and default values. Defaults are compared with fixed numbers after
 * the live rack has been changed, then with a fresh rack read through the knobs' getters. Those
 * reads go to the FakePedalRack installed at the start of the test.
 */
#include "FakePedalRack.h"

#include "Pedals/PedalRackAccess.h"
#include "Pedals/PedalSpec.h"

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

using test::knob;

TEST(PedalCatalogue, HoldsTheTwentyTwoPedalsInOrderWithTheirKnobs)
{
    const std::vector<QString> order{"Noise Gate",      "Compressor", "Octaver",   "Synth",      "Wah",
                                     "Envelope Filter", "Boost",      "Overdrive", "Distortion", "Fuzz",
                                     "Plasma",          "Fracture",   "Swarm",     "Warp",       "Chorus",
                                     "Flanger",         "Phaser",     "Tremolo",   "Tape",       "Delay",
                                     "Reverb",          "EQ"};
    // Entry i belongs to the pedal at the same place in the list above; the counts add up to the
    // 95 checked at the end.
    const std::vector<std::size_t> knobCounts{2, 5, 4, 7, 3, 5, 3, 3, 3, 3, 5,
                                              6, 6, 6, 3, 4, 4, 3, 7, 5, 4, 4};
    const auto& catalogue = PedalSpec::catalogue();
    ASSERT_EQ(catalogue.size(), order.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const PedalSpec& spec = catalogue[i];
        SCOPED_TRACE(spec.id().toStdString());
        EXPECT_EQ(spec.id(), order[i]);
        EXPECT_EQ(spec.design, PedalDesign::all()[i]);
        EXPECT_EQ(spec.design.title, spec.id().toUpper());
        EXPECT_NE(spec.design.category, PedalCategory::all);
        EXPECT_EQ(spec.knobs.size(), knobCounts[i]);
        std::set<QString> labels;
        for (const PedalKnob& candidate : spec.knobs) {
            EXPECT_LT(candidate.lower, candidate.upper);
            labels.insert(candidate.label);
        }
        // A set drops repeated labels, so equal sizes mean no label occurs twice. The knob()
        // helper relies on this, as it returns the first match.
        EXPECT_EQ(labels.size(), spec.knobs.size()) << "labels are unique within a pedal";
        const bool creative = spec.design.family == PedalFamily::creative;
        EXPECT_EQ(spec.design.look.body.empty(), creative);
        if (creative) {
            EXPECT_TRUE(spec.design.look.extra.empty());
        }
        // Where present, the index must name an existing knob. Tremolo has 3 knobs, so its 2 is
        // the last one allowed.
        if (spec.design.display.shapeIndex) {
            EXPECT_LT(std::size_t(*spec.design.display.shapeIndex), spec.knobs.size());
        }
        total += spec.knobs.size();
    }
    EXPECT_EQ(total, 95u);
    EXPECT_EQ(PedalSpec::find("Tremolo")->design.display.shapeIndex, std::optional<int>(2));
    EXPECT_FALSE(PedalSpec::find("Chorus")->design.display.shapeIndex);
}

TEST(PedalCatalogue, IdentifiersCompareExactly)
{
    EXPECT_NE(PedalSpec::find("Noise Gate"), nullptr);
    for (const char* near : {"noise gate", "NoiseGate", "NOISE GATE", "eq", ""}) {
        EXPECT_EQ(PedalSpec::find(QString::fromUtf8(near)), nullptr) << near;
        EXPECT_EQ(PedalKnob::knobs(QString::fromUtf8(near)), nullptr) << near;
    }
}

TEST(PedalCatalogue, DefaultsComeFromThePristineProcessors)
{
    test::FakePedalRack live;
    // The live values are moved away from the defaults first, directly and then through a knob; a
    // default read from the live rack would then show 2 for RATIO, or 800 for TIME, and fail.
    live.rack.compressor.ratio = 12.0f;
    live.rack.delay.time = 0.8f;
    knob("Compressor", "RATIO").set(2);
    const struct {
        const char* pedal;
        const char* label;
        float expected;
    } defaults[] = {
        {"Compressor", "RATIO", 4},
        {"Delay", "TIME", 300},
        {"Noise Gate", "RELEASE", 100},
        {"Synth", "FILTER", 2550},
        {"Plasma", "FREQUENCY", 255},
        {"Swarm", "VOICES", 4},
        {"Reverb", "DECAY", 1},
        {"Reverb", "PRE-DELAY", 20},
        {"Phaser", "STAGES", 4},
        // The knobs show what the processors do: 0.5 detunes by 10 cents, 0.3 runs the LFO at 1.6 Hz.
        {"Swarm", "DETUNE", 10},
        {"Warp", "SPEED", 1.6f},
    };
    for (const auto& row : defaults)
        EXPECT_NEAR(knob(row.pedal, row.label).defaultValue, row.expected, 1e-4)
            << row.pedal << " " << row.label;
    EXPECT_FLOAT_EQ(pristineRack().compressor.ratio, 4.0f);
}

TEST(PedalCatalogue, AFreshEngineReadsEveryDefault)
{
    // Nothing is written before the reads, so a knob whose getter and default use different
    // conversions shows up here.
    test::FakePedalRack live;
    for (const PedalSpec& spec : PedalSpec::catalogue())
        for (const PedalKnob& candidate : spec.knobs)
            EXPECT_NEAR(candidate.get(), candidate.defaultValue, 1e-4)
                << spec.id().toStdString() << " " << candidate.label.toStdString();
}

} // namespace
} // namespace qv
