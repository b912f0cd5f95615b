/*
 * Tests the rotary knobs from the drag arithmetic up to what is painted. Plain functions and
 * KnobDrag are called directly, while whole knobs get synthetic mouse events or accessibility
 * actions. RotaryKnobTest switches animations off so that each state can be read at once;
 * ProKnobMotion leaves them on and steps them with a manual clock. The painted reading of
 * BackingKnob is checked by rendering it and searching the image for ink. Dragging moves a value
 * by 0.003 per point, a quarter of that in fine mode, and many expected numbers follow from this.
 */
#include "QuorvalenDesign/BackingKnob.h"
#include "QuorvalenDesign/ProKnob.h"

#include "ManualAnimationClock.h"
#include "MouseDriver.h"
#include "QuorvalenDesign/AmpSkinEnvironment.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/KnobDrag.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

// The switch is shared by all knobs, so it goes back on after each test; the motion tests depend
// on it.
class RotaryKnobTest : public ::testing::Test {
protected:
    void SetUp() override { BrandMotion::setAnimationsEnabled(false); }
    void TearDown() override { BrandMotion::setAnimationsEnabled(true); }

    static ProKnob& laidOut(ProKnob& knob)
    {
        // These knobs are never shown or laid out, so they get their size by hand before the knob
        // area is used.
        knob.resize(knob.sizeHint());
        return knob;
    }
};

TEST(KnobDragArithmetic, FullRangeIn333PointsAndFourTimesThatInFineMode)
{
    KnobDrag drag;
    // The first call starts the drag at this position and returns the value unchanged.
    float value = drag.changed(0, 500, false);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(drag.isDragging());
    // y grows downwards, so moving up means a smaller y: 333.3 points at 0.003 each cover the
    // whole range.
    value = drag.changed(value, 500 - 1000.0 / 3, false);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    drag.ended();

    value = drag.changed(0, 0, true);
    // The same travel in fine mode gives 333.3 × 0.00075 = 0.25.
    value = drag.changed(value, -1000.0 / 3, true);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    EXPECT_TRUE(drag.isFineMode());
    drag.ended();
    EXPECT_FALSE(drag.isFineMode());
}

TEST(KnobDragArithmetic, NoDeadTravelBeyondTheEndsAndAccessibilitySteps)
{
    KnobDrag drag;
    float value = drag.changed(0.9f, 0, false);
    // 200 points would add 0.6 to 0.9; the value stops at 1.
    value = drag.changed(value, -200, false); // far past the top
    EXPECT_EQ(value, 1.0f);
    // The 10 points back count from the end of the range, not from where the pointer overshot: 1 -
    // 10 × 0.003 = 0.97. Otherwise the user would first have to undo the surplus travel.
    value = drag.changed(value, -190, false); // back down 10 pt
    EXPECT_NEAR(value, 0.97f, 1e-5f);
    EXPECT_EQ(drag.increment(0.98f), 1.0f);
    EXPECT_EQ(drag.decrement(0.02f), 0.0f);
    // The three angles fit -135 + 270 × value, with 0 pointing straight up.
    EXPECT_DOUBLE_EQ(knobAngle(0), -135);
    EXPECT_DOUBLE_EQ(knobAngle(0.5f), 0);
    EXPECT_DOUBLE_EQ(knobAngle(1), 135);
}

TEST(ArcShape, RunsClockwiseFromHalfPastSeven)
{
    const QRectF box(0, 0, 100, 100);
    // Element 0 is where the path starts. At -135 degrees on a circle of radius 50 that is about
    // (14.6, 85.4), the lower left; the arc ends at the top, (50, 0).
    const QPainterPath left = arcShapePath(box, -135, 0);
    EXPECT_NEAR(left.elementAt(0).x, 50 - 50 * std::sqrt(0.5), 0.01);
    EXPECT_NEAR(left.elementAt(0).y, 50 + 50 * std::sqrt(0.5), 0.01);
    EXPECT_NEAR(left.currentPosition().x(), 50, 0.01);
    EXPECT_NEAR(left.currentPosition().y(), 0, 0.01);
    // The full ring leaves its gap at six o'clock.
    const QPainterPath ring = arcShapePath(box, -135, 135);
    EXPECT_NEAR(ring.currentPosition().x(), 50 + 50 * std::sqrt(0.5), 0.01);
    // Both ends of the ring lie at y of about 85.4, and nothing is drawn below them.
    EXPECT_FALSE(ring.boundingRect().contains(QPointF(50, 99.9)));
}

struct ReadingCase {
    std::optional<QString> unit;
    float value;
    const char* reading;
    const char* spoken;
};

TEST(ProKnobReading, FollowsTheUnit)
{
    // Decibels run from -15 to +15, so 0.52 is 0.6 dB and reads "+1". With no unit, or one such as
    // Hz, the reading is ten times the value with one decimal. 0.125 and 0.625 are exact in binary
    // and so give true halves: 12.5 reads "13" and 62.5 reads "63", where rounding to even would
    // give 12 and 62.
    const std::vector<ReadingCase> cases{
        {"dB", 0.5f, "+0", "a11y.knob.value.db"},
        {"dB", 0.0f, "-15", nullptr},
        {"dB", 1.0f, "+15", nullptr},
        {"dB", 0.9f, "+12", nullptr},
        {"dB", 0.52f, "+1", nullptr},
        // Halves round away from zero.
        {"%", 0.125f, "13", nullptr},
        {"%", 0.625f, "63", nullptr},
        {std::nullopt, 0.125f, "1.3", nullptr},
        {"%", 0.333f, "33", nullptr},
        {std::nullopt, 0.7f, "7.0", nullptr},
        {QString("Hz"), 0.7f, "7.0", nullptr},
    };
    for (const ReadingCase& c : cases) {
        EXPECT_EQ(ProKnob::reading(c.value, c.unit), c.reading) << c.value;
    }
    // The expected texts are lookup keys, as no lookup is installed here. A knob without a unit is
    // spoken as a percentage although it reads 7.0.
    EXPECT_EQ(ProKnob::spokenValue(0.52f, QString("dB")), "a11y.knob.value.db");
    EXPECT_EQ(ProKnob::spokenValue(0.7f, std::nullopt), "a11y.knob.value.percent");
}

TEST_F(RotaryKnobTest, ProKnobDragsFromThePressAndResetsOnDoubleClick)
{
    ProKnob knob("MASTER", 0.2f, 0.7f, std::nullopt, Qt::red, 40);
    laidOut(knob);
    QSignalSpy writes(&knob, &RotaryKnob::valueChanged);
    test::MouseDriver mouse(knob);
    const QPointF center = knob.knobArea().center();
    mouse.press(center);
    EXPECT_TRUE(knob.isDragging());
    // A press starts the drag but must not write a value, or merely touching a knob would count as
    // a change.
    EXPECT_EQ(writes.count(), 0);
    mouse.move(center + QPointF(0, -100));
    // 100 points up at 0.003 each take 0.2 to 0.5.
    EXPECT_NEAR(knob.value(), 0.5f, 1e-5f);
    // Shift arrives without any travel first, so the 100 points that follow are all fine: 0.5 +
    // 100 × 0.00075 = 0.575.
    mouse.move(center + QPointF(0, -100), Qt::ShiftModifier);
    mouse.move(center + QPointF(0, -200), Qt::ShiftModifier);
    EXPECT_NEAR(knob.value(), 0.575f, 1e-5f);
    EXPECT_TRUE(knob.isFineMode());
    EXPECT_NEAR(knob.fineBadgeOpacity(), 0.85, 1e-9);
    // This move also drops Shift; leaving fine mode must not make the value jump either.
    mouse.move(center + QPointF(60, -200));
    EXPECT_NEAR(knob.value(), 0.575f, 1e-5f) << "horizontal travel does nothing";
    mouse.release(center + QPointF(60, -200));
    EXPECT_FALSE(knob.isDragging());
    EXPECT_FALSE(knob.isFineMode());
    EXPECT_DOUBLE_EQ(knob.fineBadgeOpacity(), 0);

    mouse.doubleClick(center);
    EXPECT_FLOAT_EQ(knob.value(), 0.7f);
    EXPECT_FLOAT_EQ(writes.last().at(0).toFloat(), 0.7f);
}

TEST_F(RotaryKnobTest, ProKnobHoversAndTakesDragsOnlyInItsSquare)
{
    ProKnob knob("GAIN", 0.5f, 0.5f, std::nullopt, Qt::red, 40);
    laidOut(knob);
    test::MouseDriver mouse(knob);
    const QRectF area = knob.knobArea();
    // A corner of the square counts as the knob, though it lies outside the round cap.
    mouse.hover(area.topLeft() + QPointF(1, 1));
    EXPECT_TRUE(knob.isHovering());
    mouse.hover(QPointF(area.center().x(), area.bottom() + 20));
    EXPECT_FALSE(knob.isHovering());
    // 50 points up would bring the value to 0.65 if a drag could start below the square.
    mouse.drag(QPointF(area.center().x(), area.bottom() + 20), -50);
    EXPECT_FLOAT_EQ(knob.value(), 0.5f);
}

TEST_F(RotaryKnobTest, ProKnobHaloFollowsValueHoverAndPress)
{
    ProKnob knob("GAIN", 0, 0.5f, std::nullopt, Qt::red, 40);
    laidOut(knob);
    EXPECT_DOUBLE_EQ(knob.glowOpacity(), 0);
    knob.setValue(1);
    // At full value the halo is 0.2; hovering adds 0.1 and a press another 0.5. The press makes no
    // move, so the value itself stays at 1.
    EXPECT_NEAR(knob.glowOpacity(), 0.2, 1e-6);
    test::MouseDriver mouse(knob);
    mouse.hover(knob.knobArea().center());
    EXPECT_NEAR(knob.glowOpacity(), 0.3, 1e-6);
    mouse.press(knob.knobArea().center());
    EXPECT_NEAR(knob.glowOpacity(), 0.8, 1e-6);
    mouse.release(knob.knobArea().center());
    EXPECT_NEAR(knob.glowOpacity(), 0.3, 1e-6);
}

// Knobs on screen, their animations driven by a clock the test moves.
class ProKnobMotion : public ::testing::Test {
protected:
    // Shows the knob at its size and gives the centre of its knob area.
    static QPointF shown(ProKnob& knob)
    {
        knob.resize(knob.sizeHint());
        knob.show();
        return knob.knobArea().center();
    }

    // A fixture member outlives the test body's locals, so the knobs are gone before the clock
    // lets the remaining animations run out and uninstalls itself.
    test::ManualAnimationClock clock;
};

TEST_F(ProKnobMotion, PointerFollowsTheValueLinearlyAndSwingsBackOnReset)
{
    ProKnob knob("MASTER", 0, 0.7f, std::nullopt, Qt::red, 40);
    const QPointF center = shown(knob);
    test::MouseDriver mouse(knob);
    mouse.press(center);
    mouse.move(center + QPointF(0, -100));
    EXPECT_NEAR(knob.value(), 0.3f, 1e-5f) << "the value follows the pointer at once";
    // The clock has not moved yet, so the drawn pointer is still at its start while the value has
    // already changed.
    EXPECT_DOUBLE_EQ(knob.pointerAngle(), -135);
    clock.advanceBy(50);
    // The target for 0.3 is -54 degrees, so half-way is -94.5.
    EXPECT_NEAR(knob.pointerAngle(), (-135 + knobAngle(0.3f)) / 2, 0.5) << "half-way through 0.1 s";
    // Brings the total to 110 ms, just past the end of the 0.1 s run.
    clock.advanceBy(60);
    EXPECT_DOUBLE_EQ(knob.pointerAngle(), knobAngle(0.3f));
    mouse.release(center + QPointF(0, -100));

    mouse.doubleClick(center);
    EXPECT_FLOAT_EQ(knob.value(), 0.7f);
    // The pointer climbs from -54 towards 54 degrees, so the largest angle seen shows how far the
    // spring overshoots. It is sampled every 10 ms because the overshoot is gone again by the end.
    double furthest = knob.pointerAngle();
    for (int step = 0; step < 60; ++step) {
        clock.advanceBy(10);
        furthest = std::max(furthest, knob.pointerAngle());
    }
    EXPECT_GT(furthest, knobAngle(0.7f) + 1) << "the spring carries the pointer past its rest";
    // Exact equality is meant: a finished spring must land on its target, not just near it.
    EXPECT_DOUBLE_EQ(knob.pointerAngle(), knobAngle(0.7f));
}

// The cap's scale, as drawn.
class ScaledProKnob : public ProKnob {
public:
    using ProKnob::ProKnob;
    using RotaryKnob::capScale;
};

// `dragged` and `hovered` are the scales at which the cap settles in each state; 1 is its size at
// rest.
struct CapCase {
    bool skinned;
    double dragged, hovered;
    // Whether a press and a release move the cap on the bouncy spring.
    bool bounces;
};

// The own look's cap bounces on a press and a release alike; a skinned cap grows less and
// moves on the medium spring; hovering alone moves either gently.
TEST_F(ProKnobMotion, CapScalesAndSpringsFollowTheLook)
{
    for (const CapCase c : {CapCase{false, 1.08, 1.03, true}, CapCase{true, 1.04, 1.02, false}}) {
        SCOPED_TRACE(c.skinned ? "skinned" : "own look");
        QWidget head;
        if (c.skinned)
            setAmpSkinEnvironment(head, AmpSkin::granite());
        // The knob belongs to `head` and is deleted with it at the end of each pass.
        auto* knob = new ScaledProKnob("GAIN", 0.5f, 0.5f, std::nullopt, Qt::red, 40, &head);
        head.resize(knob->sizeHint());
        head.show();
        const QPointF center = shown(*knob);
        test::MouseDriver mouse(*knob);
        // The least scale on the way from `from` to `rest`, as a share of the distance.
        const auto undershoot = [&](double from, double rest) {
            // Follows the scale for 800 ms. Going from 1.08 to 1.03 with a least scale of 1.02
            // gives 0.01 / 0.05 = 0.2; a cap that never drops below its rest gives about 0.
            double least = knob->capScale();
            for (int step = 0; step < 80; ++step) {
                clock.advanceBy(10);
                least = std::min(least, knob->capScale());
            }
            EXPECT_NEAR(knob->capScale(), rest, 1e-3);
            return (rest - least) / (from - rest);
        };
        mouse.hover(center);
        // A full second lets the cap settle, so that the next movement starts from a known scale.
        clock.advanceBy(1000);
        EXPECT_NEAR(knob->capScale(), c.hovered, 1e-3);
        mouse.press(center);
        clock.advanceBy(1000);
        EXPECT_NEAR(knob->capScale(), c.dragged, 1e-3);
        mouse.release(center);
        // A spring of damping 0.5 passes its rest by about a sixth of the way, one of
        // 0.7 by a twentieth.
        const double afterRelease = undershoot(c.dragged, c.hovered);
        // The limits lie between the two springs' overshoots, about 0.16 and 0.05, with room for
        // the 10 ms sampling.
        if (c.bounces)
            EXPECT_GT(afterRelease, 0.1);
        else
            EXPECT_LT(afterRelease, 0.08);
        // Just below the square the cap is no longer hovered and shrinks to 1. Both looks have the
        // same limit here, as this movement is gentle in either.
        mouse.hover(QPointF(center.x(), knob->knobArea().bottom() + 4));
        ASSERT_FALSE(knob->isHovering());
        EXPECT_LT(undershoot(c.hovered, 1.0), 0.08);
    }
}

TEST_F(RotaryKnobTest, AccessibilityAdjustsByFivePercent)
{
    ProKnob knob("GAIN", 0.98f, 0.5f, QString("%"), Qt::red, 40);
    // Qt keeps and owns this interface, so the test doesn't delete it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&knob);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), "GAIN");
    EXPECT_EQ(face->text(QAccessible::Description), "a11y.knob.hint");
    // From 0.98 a step of 0.05 would reach 1.03, and from 0.02 below it would fall to -0.03; both
    // stop at the end of the range.
    face->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_FLOAT_EQ(knob.value(), 1.0f);
    knob.setValue(0.02f);
    face->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_FLOAT_EQ(knob.value(), 0.0f);
}

// `cuts` says whether the lowest position reads as minus infinity instead of the range's lower
// end.
struct LevelCase {
    DecibelRange range;
    bool cuts;
    float value;
    QString reading;
};

TEST(BackingKnobReading, DecibelsSignedAndMinusInfinityAtTheCut)
{
    // The sign is taken before rounding: on -12 to 12, 0.51 is 0.24 dB and reads "+0 dB", while
    // 0.4833333 is -0.4 dB and reads "-0 dB". Minus infinity is written with the true minus sign
    // U+2212, the other negative levels with a plain hyphen.
    const std::vector<LevelCase> cases{
        {{-30, 0}, true, 0, QString::fromUtf8("\u2212\u221E dB")},
        {{-30, 0}, true, 0.5f, "-15 dB"},
        {{-30, 0}, true, 1, "+0 dB"},
        {{-24, 12}, false, 0, "-24 dB"},
        {{-12, 12}, true, 0.51f, "+0 dB"},
        {{-12, 12}, true, 0.4833333f, "-0 dB"},
    };
    for (const LevelCase& c : cases) {
        BackingKnob knob("Level", c.value, 32, c.range, c.cuts, true);
        EXPECT_EQ(knob.reading(c.value), c.reading) << c.value;
    }
    // zero() is the position of 0 dB within the range: 24 / 36 = 0.6667 for -24 to 12.
    EXPECT_NEAR(BackingKnob("L", 0, 32, {-24, 12}, false, true).zero(), 0.6667f, 1e-4f);
    EXPECT_FLOAT_EQ(BackingKnob("L", 0, 32, {-12, 12}, false, true).zero(), 0.5f);
}

TEST_F(RotaryKnobTest, BackingKnobReportsReleaseOncePerCompletedChange)
{
    BackingKnob knob("Level", 0.2f, 32, {-30, 0}, true, true);
    knob.resize(knob.sizeHint());
    QSignalSpy released(&knob, &BackingKnob::released);
    test::MouseDriver mouse(knob);
    const QPointF center = knob.knobArea().center();
    mouse.press(center);
    EXPECT_FALSE(knob.isDragging()) << "a drag starts after 1 pt of travel";
    // The first move of 5 points only starts the drag and changes nothing, so 95 of the 100 points
    // count: 0.2 + 95 × 0.003 = 0.485.
    for (int i = 1; i <= 20; ++i) {
        mouse.move(center + QPointF(0, -i * 5));
    }
    mouse.release(center + QPointF(0, -100));
    EXPECT_EQ(released.count(), 1);
    EXPECT_NEAR(knob.value(), 0.2f + 95 * 0.003f, 1e-5f);

    // A double click contains two releases of the button but must report one completed change. The
    // reset goes to 0 dB, which is 1.0 on a range of -30 to 0.
    mouse.doubleClick(center);
    EXPECT_FLOAT_EQ(knob.value(), 1.0f);
    EXPECT_EQ(released.count(), 2);

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&knob);
    face->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(released.count(), 3);
    // Setting the value from code reports no release: the count goes from 3 to just 4 over this
    // call and the reset below.
    knob.setValue(0);
    EXPECT_EQ(face->text(QAccessible::Value), "a11y.disabled");
    face->actionInterface()->doAction("backing.sound.a11y.reset");
    EXPECT_FLOAT_EQ(knob.value(), 1.0f);
    EXPECT_EQ(released.count(), 4);
}

TEST_F(RotaryKnobTest, BackingKnobInASqueezedRowKeepsItsReadingWhole)
{
    // A card's header squeezes its knob beside a long title; the reading must still fit.
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Percussion instruments"), &row));
    auto* knob = new BackingKnob("Level", 0, 14, {-12, 12}, false, false);
    layout->addWidget(knob);
    // The smallest width the layout allows is the hardest case for the reading.
    row.resize(row.minimumSizeHint());
    // The row is never shown, so the layout has to be applied by hand before the knob's size is
    // used.
    layout->activate();

    QImage image(knob->rect().size(), QImage::Format_ARGB32_Premultiplied);
    knob->render(&image);
    // The reading is the last line; its ink is told from the ground under it.
    const QColor ground = image.pixelColor(image.width() / 2, image.height() - 1);
    // These starting values mean "no ink found": if nothing differs from the ground, `last` stays
    // at -1 and the assertion below stops the test.
    int first = image.width();
    int last = -1;
    for (int y = image.height() * 3 / 4; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The differences of the three channels are added up; a sum of up to 30 still counts
            // as ground, so slight shading isn't taken for ink.
            const QColor ink = image.pixelColor(x, y);
            if (std::abs(ink.red() - ground.red()) + std::abs(ink.green() - ground.green())
                    + std::abs(ink.blue() - ground.blue())
                > 30) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    ASSERT_GE(last, 0) << "the reading is drawn";
    // Ink in the very first or last column would mean that the text runs on beyond the knob's
    // edge.
    EXPECT_GT(first, 0) << "\"" << knob->reading(0).toStdString() << "\" cut on the left";
    EXPECT_LT(last, image.width() - 1) << "cut on the right";
}

// The level's digits keep their places: "-11 dB" ends where "-20 dB" does, although the
// interface font's own one is narrower than its other digits.
TEST_F(RotaryKnobTest, BackingKnobReadingKeepsItsPlaceAsTheDigitsChange)
{
    const auto rightmostInk = [](float value) {
        BackingKnob knob("Level", value, 32, {-24, 12}, false, false);
        knob.resize(knob.sizeHint());
        QImage image(knob.rect().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        knob.render(&image);
        // The reading is the last line; its ink is told from the ground beside it.
        const int top = static_cast<int>(knob.knobArea().bottom()) + 4;
        const QColor ground = image.pixelColor(0, image.height() - 1);
        int last = -1;
        for (int y = top; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor ink = image.pixelColor(x, y);
                if (std::abs(ink.red() - ground.red()) + std::abs(ink.green() - ground.green())
                        + std::abs(ink.blue() - ground.blue())
                    > 30)
                    last = std::max(last, x);
            }
        return last;
    };
    // Confirms the two texts first: 4/36 of the 36 dB range is -24 + 4 = -20 and 13/36 is -24 + 13
    // = -11.
    BackingKnob probe("Level", 0, 32, {-24, 12}, false, false);
    ASSERT_EQ(probe.reading(4.0f / 36), "-20 dB");
    ASSERT_EQ(probe.reading(13.0f / 36), "-11 dB");
    // Without this check two empty renderings would both give -1 and pass as equal.
    EXPECT_GE(rightmostInk(4.0f / 36), 0);
    EXPECT_EQ(rightmostInk(13.0f / 36), rightmostInk(4.0f / 36));
}

TEST(SkinEnvironment, IsInheritedBySubtreeOnly)
{
    QWidget head;
    QWidget row(&head);
    QWidget knob(&row);
    EXPECT_FALSE(ampSkinEnvironment(&knob).has_value());
    // The skin is set on the middle widget after the tree exists, and a knob asked again must find
    // it through its parent.
    setAmpSkinEnvironment(row, AmpSkin::granite());
    ASSERT_TRUE(ampSkinEnvironment(&knob).has_value());
    EXPECT_EQ(ampSkinEnvironment(&knob)->name, "GRANITE");
    // The skin passes down to children, never up to the parent.
    EXPECT_FALSE(ampSkinEnvironment(&head).has_value());
}

} // namespace
} // namespace qv
