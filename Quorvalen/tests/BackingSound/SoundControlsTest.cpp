/*
 * Drives the sound knob with mouse gestures and the drum draw button with clicks, and checks
 * values, signals, accessibility and light. In a knob gesture the first move only sets the
 * reference point and later moves shift the shown value; a knob that is not live passes that value
 * on at the release. The button either emits its signal and lights up or opens an explanation, and
 * timed waits follow the light until it has faded.
 */
#include "BackingSound/DrumDrawButton.h"
#include "BackingSound/SoundKnob.h"

#include "MouseDriver.h"
#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFrame>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace sound_controls_test {

SoundKnob::Setup knobSetup(bool live)
{
    // The text function prints the position in hundredths, so 0.5 reads as "50" and the tests can
    // compare whole numbers.
    SoundKnob::Setup setup;
    setup.label = QStringLiteral("Level");
    setup.reset = 0.5F;
    setup.text = [](float v) { return QString::number(static_cast<int>(std::round(v * 100))); };
    setup.live = live;
    return setup;
}

TEST(SoundKnobTest, DragsMoveThePositionByTravelAndFineMode)
{
    // Plain travel counts 0.004 per pixel, upwards positive: 100 pixels up from 0.5 gives 0.9, and
    // 300 would give 1.7 but stops at 1. Shift or Control divides the rate by four, so the same
    // 100 pixels add only 0.1.
    const struct {
        double dy;
        Qt::KeyboardModifiers modifiers;
        float expected;
    } drags[] = {{-100, {}, 0.9F},
                 {-300, {}, 1},
                 {-100, Qt::ShiftModifier, 0.6F},
                 {100, {}, 0.1F},
                 {-100, Qt::ControlModifier, 0.6F}};
    for (const auto& d : drags) {
        QWidget host;
        auto* knob = new SoundKnob(knobSetup(false), 0.5F, &host);
        QSignalSpy writes(knob, &SoundKnob::valueChanged);
        test::MouseDriver mouse(*knob);
        const QPointF start = knob->dialRect().center();
        // The first move only records where the pointer is.
        mouse.press(start, d.modifiers);
        mouse.move(start + QPointF(0, 2), d.modifiers);
        mouse.move(start + QPointF(0, 2 + d.dy), d.modifiers);
        EXPECT_EQ(knob->value(), 0.5F) << "not live: the binding waits for the release";
        EXPECT_NEAR(knob->shownValue(), d.expected, 1e-5) << d.dy;
        EXPECT_EQ(knob->valueLine(), QString::number(static_cast<int>(std::round(d.expected * 100))));
        // Assistive tools read the committed value, so they still get 50 while the dial and its
        // value line already show the dragged position.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(knob)->text(QAccessible::Value),
                  QStringLiteral("50"));
        mouse.release(start + QPointF(0, 2 + d.dy), d.modifiers);
        ASSERT_EQ(writes.count(), 1) << "one write per gesture";
        EXPECT_NEAR(knob->value(), d.expected, 1e-5);
    }
}

TEST(SoundKnobTest, LiveKnobsWriteEveryStepAndADragWithoutMovesWritesNothing)
{
    QWidget host;
    auto* knob = new SoundKnob(knobSetup(true), 0.5F, &host);
    QSignalSpy writes(knob, &SoundKnob::valueChanged);
    test::MouseDriver mouse(*knob);
    const QPointF start = knob->dialRect().center();
    mouse.press(start);
    mouse.move(start + QPointF(0, -3));
    mouse.release(start + QPointF(0, -3));
    EXPECT_EQ(writes.count(), 0) << "a single change only records the position";
    // The expected value fits five moves of 10 pixels with the first one spent on the reference
    // point: 40 pixels remain, 40 * 0.004 = 0.16, so the knob ends at 0.66. Four counted moves
    // also explain the minimum of four writes.
    mouse.drag(start, -50, 5);
    EXPECT_GE(writes.count(), 4);
    EXPECT_NEAR(knob->value(), 0.5F + 0.004F * 40, 1e-4);
}

TEST(SoundKnobTest, ResetsAccessibilityStepsAndLabels)
{
    QWidget host;
    SoundKnob::Setup setup = knobSetup(false);
    setup.label = QStringLiteral("Pitch");
    setup.context = QStringLiteral("Snare");
    auto* knob = new SoundKnob(setup, 0.98F, &host);
    EXPECT_EQ(knob->caption(), QStringLiteral("PITCH"));
    EXPECT_EQ(knob->accessibleName(), QStringLiteral("Snare, Pitch"));
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(knob)->valueInterface();
    // An accessibility step is 0.05 and stops at the ends: 0.98 goes up to 1 rather than 1.03, and
    // 0.03 goes down to 0.
    const struct {
        float from;
        bool up;
        float to;
    } steps[] = {{0.98F, true, 1}, {1, true, 1}, {0.03F, false, 0}, {0.5F, false, 0.45F}};
    for (const auto& s : steps) {
        knob->setValue(s.from);
        if (s.up)
            knob->accessibleIncrement();
        else
            knob->accessibleDecrement();
        EXPECT_NEAR(knob->value(), s.to, 1e-6) << s.from;
    }
    (void)value;
    test::MouseDriver mouse(*knob);
    mouse.doubleClick(knob->dialRect().center());
    EXPECT_EQ(knob->value(), 0.5F);

    int resets = 0;
    // With a reset callback the double click is handed over entirely: the knob neither returns to
    // its own reset position nor reports a change, so the callback has to bring about any new
    // value.
    setup.onReset = [&resets] { ++resets; };
    auto* custom = new SoundKnob(setup, 0.2F, &host);
    QSignalSpy writes(custom, &SoundKnob::valueChanged);
    test::MouseDriver(*custom).doubleClick(custom->dialRect().center());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(custom->value(), 0.2F);
}

TEST(DrumDrawButtonTest, AvailableButtonsActAndFlashUnavailableOnesExplain)
{
    QWidget host;
    auto* working = new DrumDrawButton(std::nullopt, QStringLiteral("Another take"), &host);
    QSignalSpy drawn(working, &DrumDrawButton::drawn);
    for (int press = 0; press < 3; ++press)
        working->click();
    EXPECT_EQ(drawn.count(), 3);
    EXPECT_GT(working->light(), 0);
    EXPECT_EQ(working->toolTip(), QStringLiteral("Another take"));

    // Holding a reason at all makes the button refuse, whatever the reason says. Further clicks
    // must not draw either, and the light stays at 0.
    for (const QString& reason : {QStringLiteral("No other take"), QString()}) {
        auto* refused = new DrumDrawButton(reason, QStringLiteral("Another take"), &host);
        QSignalSpy never(refused, &DrumDrawButton::drawn);
        refused->click();
        EXPECT_TRUE(refused->isExplaining());
        refused->click();
        refused->click();
        EXPECT_EQ(never.count(), 0);
        EXPECT_EQ(refused->light(), 0);
        EXPECT_EQ(refused->toolTip(), reason);
        EXPECT_EQ(refused->accessibleName(), QStringLiteral("Another take"));
        EXPECT_EQ(refused->accessibleValue(), reason);
    }

    // At the foot of the screen the explanation opens over the button, within the screen.
    DrumDrawButton low(QStringLiteral("No other take"), QStringLiteral("Another take"));
    low.show();
    const QRect free = low.screen()->availableGeometry();
    low.move(free.right() - low.width(), free.bottom() - low.height());
    low.click();
    // The explanation is a child object of the button but its geometry is compared in screen
    // coordinates, as for a window of its own.
    const auto* explanation = low.findChild<QFrame*>();
    ASSERT_NE(explanation, nullptr);
    EXPECT_LT(explanation->geometry().bottom(), low.mapToGlobal(QPoint()).y());
    EXPECT_GE(explanation->y(), free.top());
}

// The light stays full for 0.15 s after every press, also after a press that comes while an
// earlier press's light is still waiting to fade.
TEST(DrumDrawButtonTest, EveryPressHoldsTheLightBeforeItFades)
{
    // The second press comes about 100 ms after the first and the check about 80 ms later. By then
    // the first press's 150 ms are over, so a delay that was not restarted would already be
    // dimming the light.
    DrumDrawButton button(std::nullopt, QStringLiteral("Another take"));
    button.show();
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    button.click();
    QTest::qWait(100);
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    button.click();
    const bool secondInFirstDelay = sinceFirst.elapsed() < 150;
    QTest::qWait(80);
    // A loaded machine may wait longer than asked: only a check within the delays shows it.
    if (secondInFirstDelay && sinceSecond.elapsed() < 140 && sinceFirst.elapsed() > 160) {
        EXPECT_EQ(button.light(), 1);
    }
    // The fade ends 0.75 s after the second press; a loaded machine may take longer to get there.
    for (int turn = 0; turn < 100 && button.light() != 0; ++turn)
        QTest::qWait(50);
    // The loop gives up after 100 waits of 50 ms, about 5 s, so a light that never goes out fails
    // here instead of hanging the test.
    EXPECT_EQ(button.light(), 0);
}

} // namespace sound_controls_test
} // namespace qv
