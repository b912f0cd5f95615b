/*
 * Tests the effect knob in two layers. The model's value texts, spoken names, angles and steps,
 * and the arithmetic of a drag, are checked as plain values without a widget. The widget tests
 * then drive a real EffectKnob with a simulated mouse and accessibility actions, and read colours
 * from its rendered image. Expected drag values rest on one rule: 100 points upwards add 0.3 of
 * the range, or a quarter of that in fine mode.
 */
#include "QuorvalenDesign/EffectKnob.h"

#include "MouseDriver.h"
#include "QuorvalenDesign/BrandMotion.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// The reset value is the lower bound, so a test that needs another one builds the model itself.
EffectKnobModel knobModel(QString unit, ValueRange range, std::optional<float> step = std::nullopt,
                          QString label = "LEVEL")
{
    return EffectKnobModel{std::move(label), range, range.lower, std::move(unit), step};
}

// One row of the table below: the model's unit, range and step, the value to show, whether the
// precise form is asked for, and the exact text expected.
struct TextCase {
    QString unit;
    ValueRange range;
    std::optional<float> step;
    float value;
    bool precise;
    const char* text;
};

TEST(EffectKnobText, FormatsByUnit)
{
    // Precise adds a decimal: a ratio of 4 reads 4.0:1, then 4.00:1. Without a unit, a range of 0
    // to 1 reads as percent, while 0 to 10 stays a plain number. The halves -3.25 and 7.25 are
    // expected as -3.3 and 7.3, rounded away from zero.
    const std::vector<TextCase> cases{
        {":1", {1, 20}, {}, 4, false, "4.0:1"},          {":1", {1, 20}, {}, 4, true, "4.00:1"},
        {"dB", {-12, 12}, {}, -3.25f, false, "-3.3 dB"}, {"ms", {0, 500}, {}, 120.4f, false, "120 ms"},
        {"ms", {0, 500}, {}, 120.4f, true, "120.4 ms"},  {"Hz", {430, 450}, {1.0f}, 440, false, "440 Hz"},
        {"Hz", {20, 100}, {}, 55, false, "55.0 Hz"},     {"s", {0, 10}, {}, 2.5f, false, "2.5 s"},
        {"ct", {-50, 50}, {}, 12, false, "12 ct"},       {"", {0, 1}, {}, 0.5f, false, "50 %"},
        {"", {0, 1}, {}, 0.505f, true, "50.5 %"},        {"%", {0, 100}, {}, 50, false, "50"},
        {"", {0, 10}, {}, 7.25f, true, "7.3"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(knobModel(c.unit, c.range, c.step).valueText(c.value, c.precise), c.text)
            << c.unit.toStdString() << " " << c.value;
    }
}

TEST(EffectKnobText, SpokenNameAndValue)
{
    // Spaces and slashes in the label both become underscores in the key.
    EXPECT_EQ(knobModel("", {0, 1}, {}, "LOW CUT").accessibilityNameKey(), "a11y.knob.name.low_cut");
    EXPECT_EQ(knobModel("", {0, 1}, {}, "WOW/FLUTTER").accessibilityNameKey(), "a11y.knob.name.wow_flutter");
    // Without a text for the key, the spoken name falls back to the label with only the initials
    // in capitals.
    EXPECT_EQ(knobModel("", {0, 1}, {}, "LOW CUT").accessibilityName(), "Low Cut");
    // Zero counts as up; the direction reads down at -1.
    EXPECT_EQ(knobModel("", {-1, 1}, {}, "DIRECTION").accessibilityValue(-1), "a11y.knob.direction.down");
    EXPECT_EQ(knobModel("", {-1, 1}, {}, "DIRECTION").accessibilityValue(0), "a11y.knob.direction.up");
    // No lookup is installed here, so the results are the keys themselves, which shows which text
    // each unit picks.
    EXPECT_EQ(knobModel("dB", {-12, 12}).accessibilityValue(3), "a11y.knob.value.db");
    EXPECT_EQ(knobModel("", {0, 1}).accessibilityValue(0.5f), "a11y.knob.value.percent");
    EXPECT_EQ(knobModel("%", {0, 100}).accessibilityValue(50), "50");
}

TEST(EffectKnobGeometry, AngleClampsIntoTheSweep)
{
    // The sweep covers 270 degrees centred on zero: the value 5 is halfway through 0 to 10, so it
    // points straight up.
    const EffectKnobModel model = knobModel("", {0, 10});
    EXPECT_DOUBLE_EQ(model.angle(0), -135);
    EXPECT_DOUBLE_EQ(model.angle(5), 0);
    EXPECT_DOUBLE_EQ(model.angle(10), 135);
    EXPECT_DOUBLE_EQ(model.angle(20), 135);
    EXPECT_DOUBLE_EQ(model.angle(-3), -135);
    // A range of zero width has no fraction to compute: its own value sits at the start of the
    // sweep and anything above it at the end.
    const EffectKnobModel empty = knobModel("", {2, 2});
    EXPECT_DOUBLE_EQ(empty.angle(2), -135);
    EXPECT_DOUBLE_EQ(empty.angle(3), 135);
}

TEST(EffectKnobAdjust, StepsByTheLargerOfStepAndFivePercent)
{
    // Five percent of this range is 0.5, so a step of 1 wins and gives 6, while a step of 0.1
    // loses and gives 5.5.
    EXPECT_FLOAT_EQ(knobModel("", {0, 10}, 1.0f).adjusted(5, true), 6);
    EXPECT_FLOAT_EQ(knobModel("", {0, 10}, 0.1f).adjusted(5, true), 5.5f);
    // 9.8 + 0.5 and 0.2 - 0.5 both leave the range and stop at its bounds.
    EXPECT_FLOAT_EQ(knobModel("", {0, 10}).adjusted(9.8f, true), 10);
    EXPECT_FLOAT_EQ(knobModel("", {0, 10}).adjusted(0.2f, false), 0);
    // A step of zero would divide by zero: the knob stays continuous.
    EXPECT_FLOAT_EQ(knobModel("", {0, 10}, 0.0f).adjusted(5, true), 5.5f);
    EXPECT_FLOAT_EQ(knobModel("", {0, 10}, 0.0f).quantised(3.3f), 3.3f);
}

TEST(EffectKnobDragging, ContinuousAndFine)
{
    EffectKnobDrag drag;
    const EffectKnobModel model = knobModel("", {0, 10});
    // The first call only records where the drag starts, so there is no value to write yet.
    EXPECT_FALSE(drag.changed(model, 0, 100, false).has_value());
    // The position falls from 100 to 0, and upwards is positive: 100 points times 0.3 of a range
    // of 10 gives 3.
    EXPECT_NEAR(drag.changed(model, 0, 0, false).value(), 3.0f, 1e-5f);
    drag.ended();
    EffectKnobDrag fine;
    fine.changed(model, 0, 100, true);
    EXPECT_NEAR(fine.changed(model, 0, 0, true).value(), 0.75f, 1e-5f);
    EXPECT_TRUE(fine.isFineMode());
}

TEST(EffectKnobDragging, AccumulatesToTheNextStepAndClampsItsSum)
{
    EffectKnobDrag drag;
    const EffectKnobModel model = knobModel("", {0, 10}, 1.0f);
    // Carries each written value into the next call, as the owner of the value would.
    float bound = 5;
    drag.changed(model, bound, 0, false);
    // 10 pt is 0.3 of a step: nothing written.
    EXPECT_FALSE(drag.changed(model, bound, -10, false).has_value());
    // 20 pt in all is 0.6: rounds to the next step.
    bound = drag.changed(model, bound, -20, false).value();
    EXPECT_FLOAT_EQ(bound, 6);

    EffectKnobDrag down;
    const EffectKnobModel continuous = knobModel("", {0, 10});
    float value = 1;
    down.changed(continuous, value, 0, false);
    // 1000 points down would take 1 to -29. The running sum has to stop at 0 as well, or the 10
    // points back up would still leave the knob stuck at the bound.
    value = down.changed(continuous, value, 1000, false).value();
    EXPECT_FLOAT_EQ(value, 0);
    value = down.changed(continuous, value, 990, false).value();
    EXPECT_NEAR(value, 0.3f, 1e-5f) << "the accumulated value was clamped too";
}

TEST(EffectKnobWidget, DragShowsFineBadgeStateAndDoubleClickResets)
{
    // The switch is shared by the whole process, so the last line turns it on again.
    BrandMotion::setAnimationsEnabled(false);
    // The reset value 2 differs from both the lower bound and the starting value 0, so the
    // double-click below proves which one it restores.
    EffectKnob knob(EffectKnobModel{"MIX", {0, 10}, 2, "", std::nullopt}, 0, Qt::green, true, 44, false);
    knob.resize(76, knob.sizeHint().height());
    QSignalSpy writes(&knob, &EffectKnob::valueChanged);
    test::MouseDriver mouse(knob);
    const QPointF center = knob.knobArea().center();
    mouse.press(center, Qt::ShiftModifier);
    mouse.move(center + QPointF(0, -100), Qt::ShiftModifier);
    // A full drag of 100 points would add 3; fine mode makes it 0.75.
    EXPECT_NEAR(knob.value(), 0.75f, 1e-5f);
    EXPECT_TRUE(knob.isFineMode());
    EXPECT_EQ(knob.valueText(), "0.8") << "one more decimal while fine";
    mouse.release(center + QPointF(0, -100));
    // Only the text loses its decimal after the release; 0.75 now rounds to 1.
    EXPECT_EQ(knob.valueText(), "1");
    mouse.doubleClick(center);
    EXPECT_FLOAT_EQ(knob.value(), 2);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&knob);
    // The accessible action steps like the model: five percent of 10 on top of the reset value 2.
    face->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_FLOAT_EQ(knob.value(), 2.5f);
    EXPECT_EQ(face->text(QAccessible::Name), "Mix");
    BrandMotion::setAnimationsEnabled(true);
}

TEST(EffectKnobWidget, SteppedFineDragKeepsWholeSteps)
{
    EffectKnob knob(knobModel("", {0, 10}, 1.0f), 5, Qt::green, true, 44, false);
    knob.resize(76, knob.sizeHint().height());
    test::MouseDriver mouse(knob);
    const QPointF center = knob.knobArea().center();
    mouse.press(center, Qt::ShiftModifier);
    // 150 points in fine mode add 1.125, and 6.125 rounds to the whole step 6. The text stays
    // without a decimal too, since the step has none.
    mouse.move(center + QPointF(0, -150), Qt::ShiftModifier);
    EXPECT_TRUE(knob.isFineMode());
    EXPECT_FLOAT_EQ(knob.value(), 6);
    EXPECT_EQ(knob.valueText(), "6");
    mouse.release(center + QPointF(0, -150));
}

// The top of the ring, where a knob at its upper bound has its value arc.
QColor arcTop(EffectKnob& knob)
{
    const QImage image = knob.grab().toImage();
    const QPointF center = knob.knobArea().center();
    // The 44 is the knob size the test below passes in, so both must change together; the sample
    // lies 28 points above the centre. Widget coordinates serve as pixel positions, which needs a
    // device pixel ratio of 1.
    return image.pixelColor(QPoint(int(center.x()), int(std::round(center.y() - (44 + 12) / 2.0))));
}

TEST(EffectKnobWidget, InactiveKnobDrawsItsArcGrey)
{
    BrandMotion::setAnimationsEnabled(false);
    EffectKnob knob(knobModel("", {0, 10}), 10, QColor(0, 255, 0), true, 44, false);
    knob.resize(76, knob.sizeHint().height());
    const QColor lit = arcTop(knob);
    EXPECT_GT(lit.green(), 200);
    EXPECT_LT(lit.red(), 60);
    knob.setActive(false);
    const QColor off = arcTop(knob);
    // Nearly equal red and green mean the green tint is gone; the brightness must lie between 0.37
    // and 0.53.
    EXPECT_NEAR(off.red(), off.green(), 4);
    EXPECT_NEAR(off.greenF(), 0.45, 0.08);
    BrandMotion::setAnimationsEnabled(true);
}

} // namespace
} // namespace qv
