/*
 * Feeds made-up pointer travel to a StompKnobDrag and checks the values it hands back. A call
 * takes the knob, its present value, the travel since the drag began and the fine flag, and gives
 * a value to write or nothing. The drag keeps state between calls, so the tests that make several
 * pass back the value the knob would hold by then.
 */
#include "Pedals/StompKnobDrag.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

PedalKnob knob(float lower, float upper, std::optional<float> step = std::nullopt)
{
    PedalKnob result;
    result.lower = lower;
    result.upper = upper;
    result.step = step;
    result.defaultValue = lower;
    return result;
}

TEST(StompKnobDrag, SteppedKnobWritesOnlyWholeSteps)
{
    const PedalKnob stepped = knob(0, 10, 1.0f);
    StompKnobDrag drag;
    // Upward travel is negative and 150 points cover the whole range. So 5 points give 5 / 150 ·
    // 10 = 0.33, which rounds to the present 0, while 10 points give 0.67, which rounds to 1.
    EXPECT_FALSE(drag.changed(stepped, 0, -5, false)) << "5 points up is a third of a step";
    EXPECT_EQ(drag.changed(stepped, 0, -10, false), std::optional<float>(1.0f));
}

TEST(StompKnobDrag, FineModeMovesAQuarterAsFar)
{
    const PedalKnob continuous = knob(0, 1);
    StompKnobDrag coarse;
    StompKnobDrag fine;
    const float coarseValue = *coarse.changed(continuous, 0, -30, false);
    const float fineValue = *fine.changed(continuous, 0, -30, true);
    EXPECT_FLOAT_EQ(coarseValue, 0.2f);
    EXPECT_FLOAT_EQ(fineValue, 0.05f);
}

TEST(StompKnobDrag, ClampsAtTheBoundsWithoutDeadZone)
{
    const PedalKnob continuous = knob(0, 1);
    StompKnobDrag drag;
    EXPECT_EQ(drag.changed(continuous, 0.9f, -300, false), std::optional<float>(1.0f));
    // The 15 points back count from the bound, 1.0 - 15 / 150 = 0.9; the overshoot of the first
    // move is dropped.
    const std::optional<float> back = drag.changed(continuous, 1.0f, -285, false);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(*back, 0.9f) << "reversing moves away from the bound at once";
    drag.ended();
    EXPECT_FALSE(drag.isDragging());
}

TEST(StompKnobDrag, NeverWritesANonFiniteValue)
{
    const PedalKnob continuous = knob(0, 1);
    StompKnobDrag drag;
    const std::optional<float> value =
        drag.changed(continuous, std::numeric_limits<float>::quiet_NaN(), -15, false);
    ASSERT_TRUE(value);
    EXPECT_TRUE(std::isfinite(*value));
    EXPECT_GE(*value, 0.0f);
    EXPECT_LE(*value, 1.0f);
}

TEST(StompKnobDrag, ADragThatReturnsWritesNothingMore)
{
    const PedalKnob continuous = knob(0, 1);
    StompKnobDrag drag;
    const float up = *drag.changed(continuous, 0.5f, -15, false);
    const std::optional<float> down = drag.changed(continuous, up, 0, false);
    ASSERT_TRUE(down);
    EXPECT_FLOAT_EQ(*down, 0.5f);
    EXPECT_FALSE(drag.changed(continuous, 0.5f, 0, false));
}

} // namespace
} // namespace qv
