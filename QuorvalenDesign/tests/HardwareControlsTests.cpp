/*
 * Checks hardware-style lights, buttons, dividers, panels and icon controls. Plain rules are
 * called directly, drawn parts are rendered and sampled by pixel, and interactive parts are driven
 * by mouse events or accessibility actions while spies count their signals. Animation is one
 * shared switch: the NoAnimations fixture turns it off around its tests, while the toggle's motion
 * test steps a manual clock. The pulse, the bubble and the double-click delay still run in real
 * time, so their tests wait for a condition.
 */
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BackingIconKnob.h"
#include "QuorvalenDesign/InsetPanel.h"
#include "QuorvalenDesign/JewelLED.h"
#include "QuorvalenDesign/LEDStrip.h"
#include "QuorvalenDesign/NameBubble.h"
#include "QuorvalenDesign/PowerPushButton.h"

#include "FakeDesignSettings.h"
#include "ManualAnimationClock.h"
#include "MouseDriver.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandRendering.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qv {
namespace {

// The switch is static and would leak into later tests. GoogleTest runs TearDown even after a
// failed assertion, so animations come back on; they are turned on outright, not restored to an
// earlier value.
class NoAnimations : public ::testing::Test {
protected:
    void SetUp() override { BrandMotion::setAnimationsEnabled(false); }
    void TearDown() override { BrandMotion::setAnimationsEnabled(true); }
};

std::vector<QColor> colours(const LEDColorScheme& scheme, int segments)
{
    std::vector<QColor> result;
    for (int i = 0; i < segments; ++i) {
        result.push_back(LEDRules::color(scheme, i, segments));
    }
    return result;
}

TEST(LEDRulesTest, ThresholdsAreStrictInSinglePrecision)
{
    const auto gold = HardwareColor::gold();
    const auto amber = HardwareColor::amber();
    const auto orange = HardwareColor::orange();
    const auto red = HardwareColor::red();
    const auto green = HardwareColor::green();
    // A segment stands at its index divided by the count. Of 12, segment 5 at 0.417 is gold and 6
    // at 0.5 amber, 8 at 0.667 still amber and 9 at 0.75 orange, 10 at 0.833 still orange and 11
    // at 0.917 red.
    EXPECT_EQ(
        colours(LEDColorScheme::goldToRed(), 12),
        (std::vector<QColor>{gold, gold, gold, gold, gold, gold, amber, amber, amber, orange, orange, red}));
    EXPECT_EQ(colours(LEDColorScheme::gradient(), 12),
              (std::vector<QColor>{green, green, green, green, green, green, green, green, green, orange,
                                   orange, red}));
    EXPECT_EQ(LEDRules::color(LEDColorScheme::goldToRed(), 7, 10), amber) << "exactly 0.7 is not orange";
    EXPECT_EQ(LEDRules::color(LEDColorScheme::goldToRed(), 8, 10), orange);
    EXPECT_EQ(LEDRules::color(LEDColorScheme::goldToRed(), 9, 20), gold) << "0.45";
    // Precision matters here. As a float, 17 / 20 is about 0.85000002, which is above 0.85 held as
    // a double and would come out red. Against 0.85 as a float it is equal, so the strict test
    // leaves it orange.
    EXPECT_EQ(LEDRules::color(LEDColorScheme::goldToRed(), 17, 20), orange) << "0.85";
    // A custom list shorter than the strip repeats its last colour, and an empty list falls back
    // to grey.
    const std::vector<QColor> custom = colours(LEDColorScheme::custom({Qt::red, Qt::blue}), 5);
    EXPECT_EQ(custom, (std::vector<QColor>{Qt::red, Qt::blue, Qt::blue, Qt::blue, Qt::blue}));
    EXPECT_EQ(LEDRules::color(LEDColorScheme::custom({}), 0, 3), HardwareColor::gray());
}

TEST(LEDRulesTest, SegmentsLightStrictlyAboveTheirPosition)
{
    auto litCount = [](float level, int segments) {
        int count = 0;
        for (int i = 0; i < segments; ++i) {
            count += LEDRules::isLit(level, i, segments) ? 1 : 0;
        }
        return count;
    };
    // Segment i is lit when level > i / count. At 0.5, segments 0 to 5 light and 6, standing at
    // exactly 0.5, does not. A level just above 0 lights the first, 0 lights none, and 1 lights
    // all since the last stands at 11/12.
    EXPECT_EQ(litCount(0.5f, 12), 6);
    EXPECT_EQ(litCount(0.0001f, 12), 1);
    EXPECT_EQ(litCount(0, 12), 0);
    EXPECT_EQ(litCount(1, 12), 12);
}

TEST_F(NoAnimations, LitSegmentShowsItsColourAndVerticalStripsLightFromTheBottom)
{
    // Level 0.25 lights segment 0 alone, because segment 1 stands at exactly 0.25. Segment 0 has
    // to have the greater y, which in Qt is the lower place.
    LEDStrip strip(0.25f, 4, LEDStrip::Orientation::vertical, LEDColorScheme::solid(QColor(255, 0, 0)));
    const QImage image = test::renderWidget(strip, strip.sizeHint());
    const QPointF bottom = strip.segmentRect(0).center();
    const QPointF top = strip.segmentRect(3).center();
    EXPECT_GT(bottom.y(), top.y());
    EXPECT_TRUE(test::colorsClose(image.pixelColor(bottom.toPoint()), QColor(255, 0, 0), 3));
    EXPECT_FALSE(test::colorsClose(image.pixelColor(top.toPoint()), QColor(255, 0, 0), 60))
        << "a dark segment is drawn at 0.2";
    EXPECT_EQ(
        LEDStrip(0, 0, LEDStrip::Orientation::horizontal, LEDColorScheme::gradient()).sizeHint().width(), 0);
}

TEST_F(NoAnimations, JewelHaloFollowsStateAndBreathing)
{
    JewelLED lit(true, HardwareColor::green(), 10, false);
    EXPECT_DOUBLE_EQ(lit.haloOpacity(), 0.6);
    lit.setOn(false);
    EXPECT_DOUBLE_EQ(lit.haloOpacity(), 0);
    EXPECT_EQ(lit.sizeHint(), QSize(41, 41));

    JewelLED pulsing(false, HardwareColor::green(), 10, true);
    pulsing.show();
    EXPECT_DOUBLE_EQ(pulsing.haloOpacity(), 0) << "no halo while off, whatever the phase";
    pulsing.setOn(true);
    // The pulse keeps running with animations off, so the test waits for the phase to leave 0. The
    // halo's exact strength at that moment is not known, which leaves the steady 0.6 as an upper
    // bound.
    EXPECT_TRUE(QTest::qWaitFor([&pulsing] { return pulsing.pulsePhase() > 0; }, test::patientMilliseconds));
    EXPECT_LE(pulsing.haloOpacity(), 0.6);
}

TEST_F(NoAnimations, PowerButtonActsOnReleaseAnywhereButOnlyFromItsCircle)
{
    PowerPushButton button(false, 48, "Power", "Off", std::nullopt, grey(0.78), grey(0.32));
    QSignalSpy triggered(&button, &PowerPushButton::triggered);
    test::MouseDriver mouse(button);
    mouse.press(QPointF(24, 24));
    EXPECT_TRUE(button.isPressed());
    // Where the press lands decides whether the button reacts; afterwards the pointer may leave.
    // The release at (200, 200), far outside the 48-wide button, still triggers once.
    mouse.move(QPointF(200, 200));
    EXPECT_TRUE(button.isPressed());
    mouse.release(QPointF(200, 200));
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(triggered.count(), 1);
    // (1, 1) is about 32.5 from the centre at (24, 24), farther than the 24 that a circle inside
    // the square can reach.
    mouse.press(QPointF(1, 1));
    mouse.release(QPointF(1, 1));
    EXPECT_EQ(triggered.count(), 1) << "the corners of the square are outside the button";
    QAccessible::queryAccessibleInterface(&button)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(triggered.count(), 2);
    EXPECT_FALSE(button.isPressed());
}

TEST_F(NoAnimations, PowerRingGlowsAmberWhenOn)
{
    PowerPushButton on(true, 48, "Power", "On", std::nullopt, grey(0.78), grey(0.32));
    PowerPushButton off(false, 48, "Power", "Off", std::nullopt, grey(0.78), grey(0.32));
    const QImage lit = test::renderWidget(on);
    const QImage dark = test::renderWidget(off);
    // The ring's stroke, centred on a circle 43.5 pt across, crosses the vertical
    // centre line from 1.1 to 3.5 pt below the top.
    const QColor ringOn = lit.pixelColor(24, 2);
    const QColor ringOff = dark.pixelColor(24, 2);
    // Amber has far more red than blue, while a grey has about the same of each. Row 2, from 2 to
    // 3 pt, lies wholly within the stroke, so no background is mixed in.
    EXPECT_GT(ringOn.red(), 200);
    EXPECT_GT(ringOn.red() - ringOn.blue(), 100);
    EXPECT_LT(std::abs(ringOff.red() - ringOff.blue()), 10);
    // Unlit, nothing glows: the ring's outer half reaches the second row, the first
    // stays empty.
    const QColor page = dark.pixelColor(0, 0);
    EXPECT_FALSE(test::colorsClose(dark.pixelColor(24, 1), page, 20));
    EXPECT_TRUE(test::colorsClose(dark.pixelColor(24, 0), page, 4));
}

// The lit symbol glows along its own strokes: beside a stroke the cap turns amber, while the
// open middle of the ring, farther from every stroke than the glow reaches, stays as unlit.
TEST_F(NoAnimations, PowerSymbolGlowsAlongItsStrokes)
{
    PowerPushButton on(true, 200, "Power", "On", std::nullopt, grey(0.78), grey(0.32));
    PowerPushButton off(false, 200, "Power", "Off", std::nullopt, grey(0.78), grey(0.32));
    const QImage lit = test::renderWidget(on);
    const QImage dark = test::renderWidget(off);
    const QPoint centre(100, 100);
    // The symbol is 54 pt: its ring, 41 pt across and drawn 7.6 pt wide, stands 2 pt below the
    // centre; its bar ends 1 pt above it.
    const QColor beside = lit.pixelColor(centre + QPoint(-26, 2));
    // The spot is 26 pt left of the ring's centre, beyond 20.5 for the radius plus 3.8 for half
    // the stroke. Red minus blue is compared with the same spot unlit, so a tint of the cap itself
    // does not pass for a glow.
    EXPECT_GT(beside.red() - beside.blue(), dark.pixelColor(centre + QPoint(-26, 2)).red()
                                                - dark.pixelColor(centre + QPoint(-26, 2)).blue() + 20);
    EXPECT_TRUE(test::colorsClose(lit.pixelColor(centre + QPoint(0, 12)),
                                  dark.pixelColor(centre + QPoint(0, 12)), 6));
}

TEST(Dividers, SpanTheirSpaceOrKeepTheirLength)
{
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    auto* spanning = new ProDivider(ProDivider::Orientation::horizontal, HardwareColor::gold(), 0.3, 1);
    auto* short40 = new ProDivider(ProDivider::Orientation::horizontal, HardwareColor::gold(), 0.3, 1, 40.0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(spanning);
    layout->addWidget(short40);
    column.resize(200, 40);
    test::renderWidget(column);
    EXPECT_DOUBLE_EQ(spanning->ruleRect().width(), 200);
    EXPECT_DOUBLE_EQ(spanning->ruleRect().height(), 1);
    EXPECT_DOUBLE_EQ(short40->ruleRect().width(), 40);
    EXPECT_DOUBLE_EQ(short40->ruleRect().center().x(), short40->width() / 2.0);
}

TEST(InsetPanels, ForceTheDarkSchemeOnTheirContent)
{
    // Light surroundings give the check its force: dark on the content can then come from the
    // panel alone. Declared first, the scope is also destroyed last, after the panel.
    test::AppearanceScope scope(true, ColorScheme::light);
    auto* content = new QWidget;
    content->setFixedSize(40, 20);
    InsetPanel panel(content, 8, 10, 4, HardwareColor::darkGray());
    EXPECT_EQ(effectiveScheme(content), ColorScheme::dark);
    const QImage image = test::renderWidget(panel, QSize(100, 60));
    // Darkest along the top-left edge, fading towards the bottom right.
    EXPECT_LT(image.pixelColor(1, 10).lightness() + 8, image.pixelColor(98, 50).lightness());
    EXPECT_LT(image.pixelColor(12, 1).lightness() + 8, image.pixelColor(88, 58).lightness());
}

TEST_F(NoAnimations, IconKnobDragsWithDraftAndCommitsOnRelease)
{
    QWidget host;
    float committed = 0.5f;
    int resets = 0;
    BackingIconKnob::Setup setup{
        "icone-reverb", "Reverb", 0.3f,    [](float v) { return QString::number(static_cast<int>(v * 100)); },
        true,           nullptr,  nullptr, 32,
        nullptr};
    auto* knob = new BackingIconKnob(setup, committed, &host);
    QSignalSpy writes(knob, &BackingIconKnob::valueChanged);
    test::MouseDriver mouse(*knob);
    const QPointF center = knob->faceRect().center();
    mouse.press(center);
    mouse.move(center + QPointF(0, -5));
    EXPECT_TRUE(knob->isDragging());
    EXPECT_TRUE(knob->nameBubble().isPresented());
    // The move to −5 starts the drag without changing the value. From there a point upwards is
    // worth 0.004: going on to −105 is 100 pt, so 0.5 + 0.4 = 0.9.
    mouse.move(center + QPointF(0, -105));
    EXPECT_NEAR(knob->shownValue(), 0.9f, 1e-5f);
    EXPECT_EQ(knob->value(), 0.5f) << "the binding keeps its value during the drag";
    EXPECT_EQ(writes.count(), 0);
    mouse.move(center + QPointF(0, -205));
    EXPECT_EQ(knob->shownValue(), 1.0f);
    // Going to −205 asked for 1.3 and was held at 1. Ten points back give 1 − 0.04 = 0.96 at once,
    // because a move adds to the clamped value; measured from the start of the drag it would be
    // 1.26 and still stick at 1.
    mouse.move(center + QPointF(0, -195));
    EXPECT_NEAR(knob->shownValue(), 0.96f, 1e-5f) << "no dead travel past the end";
    mouse.release(center + QPointF(0, -195));
    ASSERT_EQ(writes.count(), 1);
    EXPECT_NEAR(knob->value(), 0.96f, 1e-5f);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(knob)->text(QAccessible::Value), "96");

    setup.commitsOnRelease = false;
    setup.onReset = [&] { ++resets; };
    auto* direct = new BackingIconKnob(setup, 0.5f, &host);
    QSignalSpy directWrites(direct, &BackingIconKnob::valueChanged);
    test::MouseDriver directMouse(*direct);
    directMouse.drag(direct->faceRect().center(), -100, 20, Qt::ShiftModifier);
    // Shift slows the drag to a quarter: 95 pt at 0.001 make 0.095, the first 5 of the 100 having
    // gone into starting it.
    EXPECT_NEAR(direct->value(), 0.5f + 0.095f, 1e-5f);
    // Without commitsOnRelease the knob writes while it is dragged, hence more than one signal
    // from a single drag.
    EXPECT_GT(directWrites.count(), 1);
    directMouse.doubleClick(direct->faceRect().center());
    EXPECT_EQ(resets, 1);
    EXPECT_NEAR(direct->value(), 0.595f, 1e-5f) << "onReset replaces writing the reset value";
    direct->setValue(0.98f);
    QAccessible::queryAccessibleInterface(direct)->actionInterface()->doAction(
        QAccessibleActionInterface::increaseAction());
    EXPECT_FLOAT_EQ(direct->value(), 1.0f);
}

TEST_F(NoAnimations, IconKnobSingleClickPinsTheBubbleAfterTheDoubleClickDelay)
{
    QWidget host;
    auto* knob = new BackingIconKnob(
        {"icone-reverb", "Reverb", 0, nullptr, false, nullptr, nullptr, 32, nullptr}, 0, &host);
    test::MouseDriver mouse(*knob);
    mouse.press(knob->faceRect().center());
    mouse.release(knob->faceRect().center());
    // A first click could still become a double click, so right after the release nothing is
    // pinned. The wait therefore covers the system's double-click interval as well as the usual
    // patience.
    EXPECT_FALSE(knob->isBubblePinned());
    EXPECT_TRUE(QTest::qWaitFor([knob] { return knob->isBubblePinned(); },
                                QApplication::doubleClickInterval() + test::patientMilliseconds));
}

// The first row holds what the toggle is built with, the second what it should report. The spoken
// strings are text keys, compared as they stand.
struct ToggleCase {
    bool isOn, partial, lit;
    bool active, half;
    const char* spoken;
};

TEST(IconToggle, StatesAndSpokenValues)
{
    // Active means lit, or on without partial; half means partial without lit, so the two exclude
    // each other. When on, the spoken value is enabled, with the section note added if partial.
    // When off, lit outranks partial, so off, partial and lit is spoken as playing now, and with
    // neither it is disabled.
    const std::vector<ToggleCase> cases{
        {true, true, false, false, true, "a11y.enabled, backing.bySection"},
        {false, true, false, false, true, "backing.bySection"},
        {false, true, true, true, false, "a11y.playingNow"},
        {true, true, true, true, false, "a11y.enabled, backing.bySection"},
        {false, false, true, true, false, "a11y.playingNow"},
        {false, false, false, false, false, "a11y.disabled"},
        {true, false, false, true, false, "a11y.enabled"},
    };
    for (const ToggleCase& c : cases) {
        BackingIconToggle toggle("icone-crash", "Crash", c.isOn, c.partial, c.lit);
        EXPECT_EQ(toggle.isActive(), c.active) << c.spoken;
        EXPECT_EQ(toggle.isHalf(), c.half) << c.spoken;
        EXPECT_EQ(toggle.accessibleValue(), c.spoken);
        // A switch is read as checked exactly while on, besides its value.
        const QAccessible::State state = QAccessible::queryAccessibleInterface(&toggle)->state();
        EXPECT_TRUE(state.checkable) << c.spoken;
        EXPECT_EQ(state.checked, c.isOn) << c.spoken;
    }
    // A tooltip that repeats the name is not heard again as the description; another is.
    BackingIconToggle toggle("icone-crash", "Crash", false, false, false);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&toggle);
    toggle.setToolTip(QStringLiteral("Crash"));
    EXPECT_EQ(face->text(QAccessible::Description), "");
    toggle.setToolTip(QStringLiteral("Cymbal at the first beat"));
    EXPECT_EQ(face->text(QAccessible::Description), "Cymbal at the first beat");
}

TEST_F(NoAnimations, IconToggleClickFlipsAndShowsTheNameForAMoment)
{
    QWidget host;
    auto* toggle = new BackingIconToggle("icone-crash", "Crash", false, false, false, &host);
    QSignalSpy flips(toggle, &BackingIconToggle::isOnChanged);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(15, 15));
    ASSERT_EQ(flips.count(), 1);
    EXPECT_TRUE(flips.last().at(0).toBool());
    EXPECT_TRUE(toggle->nameBubble().isPresented());
    EXPECT_EQ(toggle->nameBubble().text(), "Crash");
    EXPECT_TRUE(
        QTest::qWaitFor([toggle] { return !toggle->nameBubble().isPresented(); }, test::patientMilliseconds));
}

TEST(IconToggleMotion, ActiveLookEasesInAndOutWhileTheSettingFlipsAtOnce)
{
    // The clock has to be in place before the toggle animates, and being declared first it also
    // outlives it. The look moves when advanceBy is called, which makes the values in between
    // repeatable.
    test::ManualAnimationClock clock;
    BackingIconToggle toggle("icone-crash", "Crash", false, false, false);
    toggle.show();
    toggle.click();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_DOUBLE_EQ(toggle.activeLook(), 0);
    // 75 is half of 150. A quadratic ease-out gives 1 − 0.5² = 0.75 there; the next 100 pass the
    // end, where the look rests at exactly 1.
    clock.advanceBy(75);
    EXPECT_NEAR(toggle.activeLook(), 0.75, 0.02) << "ease-out: three quarters of the way at half time";
    clock.advanceBy(100);
    EXPECT_DOUBLE_EQ(toggle.activeLook(), 1);

    toggle.setState(true, true, false); // half: the active look fades out
    clock.advanceBy(75);
    EXPECT_NEAR(toggle.activeLook(), 0.25, 0.02);
    clock.advanceBy(100);
    EXPECT_DOUBLE_EQ(toggle.activeLook(), 0);
    toggle.setState(false, true, false); // half either way: nothing to animate
    EXPECT_DOUBLE_EQ(toggle.activeLook(), 0);
}

TEST(IconMenu, ChoosesFromItsPopoverOrExplains)
{
    BackingIconMenu menu(
        "Mute", {1, 2, 3}, 2, [](const QVariant&) { return std::string("plus"); },
        [](const QVariant& v) { return QString("Option %1").arg(v.toInt()); });
    menu.show();
    EXPECT_EQ(menu.toolTip(), "Mute : Option 2");
    QSignalSpy picks(&menu, &BackingIconMenu::selected);
    menu.click();
    ASSERT_TRUE(menu.isOpen());
    const auto rows = menu.popover()->findChildren<QAbstractButton*>();
    ASSERT_EQ(rows.size(), 3);
    // Only the current choice's row is spoken as selected.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(rows[i])->state().selected, i == 1) << i;
    rows[2]->click();
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks.last().at(0).toInt(), 3);
    // Closing the popover may need the event loop, so pending events are handled before isOpen is
    // read.
    QApplication::processEvents();
    EXPECT_FALSE(menu.isOpen());
    // Nothing here called setSelection, so the menu itself has taken over the picked value.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&menu)->text(QAccessible::Value), "Option 3");

    // The tooltip is the language's pattern with the name and the choice.
    DesignText::setLookup(
        [](std::string_view key) { return key == "%@ : %@" ? std::string("%@ — %@") : std::string(); });
    menu.setSelection(1);
    EXPECT_EQ(menu.toolTip(), "Mute — Option 1");
    // The lookup is static, so it is removed here; left in place, later tests would get the dash
    // in their tooltips.
    DesignText::setLookup({});

    // While unavailable, the popover still opens but offers no rows, and the reason takes the
    // place of the choice in the spoken value.
    menu.setUnavailable(QString("Not in this style"));
    menu.click();
    ASSERT_TRUE(menu.isOpen());
    EXPECT_TRUE(menu.popover()->findChildren<QAbstractButton*>().isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&menu)->text(QAccessible::Value), "Not in this style");
    menu.popover()->close();
}

TEST(IconMenu, ListIsAsWideAsItsLongestLabel)
{
    const QString longLabel = QString("As the song (a style with a long name)").repeated(2);
    BackingIconMenu menu(
        "Drum play", {1, 2}, 1, [](const QVariant&) { return std::string("plus"); },
        [&](const QVariant& v) { return v.toInt() == 1 ? longLabel : QString("Double time"); });
    menu.show();
    menu.click();
    ASSERT_TRUE(menu.isOpen());
    const QFontMetricsF metrics(BrandType::textFont(BrandType::control()));
    // The label stands 37 from the row's left and keeps 32 clear for the checkmark.
    const double needed = 37 + metrics.horizontalAdvance(longLabel) + 32;
    // The row with the short label is held to the same width, so the longest entry sets the width
    // of the whole list.
    for (QAbstractButton* row : menu.popover()->findChildren<QAbstractButton*>())
        EXPECT_GE(row->width(), needed) << row->text().toStdString();
    EXPECT_GE(menu.popover()->width(), needed);
    menu.popover()->close();
}

TEST(Rendering, ImagesAreTheSameInEitherAppearance)
{
    QImage images[2];
    int i = 0;
    for (ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        test::AppearanceScope scope(true, scheme);
        QWidget sheet;
        sheet.resize(40, 20);
        sheet.setAutoFillBackground(false);
        auto* label = new NameBubble(&sheet);
        label->setText("Bass");
        label->present(true, sheet, 0);
        // A scale of 2 turns 40 by 20 into 80 by 40. With everything but the scheme alike in both
        // passes, equal images mean that the surrounding appearance does not reach the result.
        images[i++] = brandImageRenderer(sheet, 2);
    }
    EXPECT_EQ(images[0].size(), QSize(80, 40));
    EXPECT_EQ(images[0], images[1]);
}

} // namespace
} // namespace qv
