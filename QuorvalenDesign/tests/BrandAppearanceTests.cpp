/*
 * Checks how an appearance mode is stored, read back and applied, and how the motion curves run.
 * The appearance is shared by the whole process, so each test that applies a mode first sets a
 * known start through AppearanceScope. The motion tests compare valueAt(), which takes seconds,
 * with easing(), which takes progress from 0 to 1.
 */
#include "QuorvalenDesign/BrandAppearance.h"

#include "FakeDesignSettings.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandSurfaces.h"

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qv {
namespace {

using Mode = BrandAppearance::Mode;

// Case and spaces count: "Light" and " dark" are not recognised and give dark, as a missing value
// does.
TEST(StoredAppearance, OnlyExactRawValuesSelectLightOrSystem)
{
    const std::vector<std::pair<std::optional<std::string>, Mode>> cases{
        {std::nullopt, Mode::dark}, {"dark", Mode::dark},   {"light", Mode::light}, {"system", Mode::system},
        {"Light", Mode::dark},      {"SYSTEM", Mode::dark}, {" dark", Mode::dark},  {"", Mode::dark},
    };
    for (const auto& [stored, expected] : cases) {
        test::FakeDesignSettings settings;
        // A missing entry and a stored empty string are separate cases, so nothing is written for
        // the first.
        if (stored) {
            settings.values["Quorvalen.appearance"] = *stored;
        }
        EXPECT_EQ(BrandAppearance::storedMode(settings), expected) << stored.value_or("<none>");
        // Reading never rewrites what is stored.
        EXPECT_EQ(settings.text("Quorvalen.appearance"), stored);
    }
}

TEST(StoredAppearance, StoresTheRawValue)
{
    test::FakeDesignSettings settings;
    BrandAppearance::storeMode(settings, Mode::system);
    EXPECT_EQ(settings.values.at("Quorvalen.appearance"), "system");
    EXPECT_EQ(BrandAppearance::storedMode(settings), Mode::system);
}

TEST(AppearanceModes, RawValuesAndSchemes)
{
    EXPECT_EQ(BrandAppearance::modeFromRaw("light"), Mode::light);
    // modeFromRaw() reports an unknown text as no value; the fallback to dark belongs to
    // storedMode().
    EXPECT_FALSE(BrandAppearance::modeFromRaw("Dark").has_value());
    EXPECT_EQ(BrandAppearance::colorScheme(Mode::dark), ColorScheme::dark);
    EXPECT_EQ(BrandAppearance::colorScheme(Mode::light), ColorScheme::light);
    // The system mode has no scheme of its own and has to be resolved through systemScheme().
    EXPECT_FALSE(BrandAppearance::colorScheme(Mode::system).has_value());
}

TEST(AppearanceModes, ApplyingSwitchesSchemeAndPaletteAtRunTime)
{
    // Starting from dark makes the first apply() a real change.
    test::AppearanceScope scope(true, ColorScheme::dark);
    QSignalSpy spy(&BrandAppearance::instance(), &BrandAppearance::schemeChanged);
    BrandAppearance::apply(Mode::light);
    EXPECT_EQ(BrandAppearance::currentScheme(), ColorScheme::light);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              BrandColor::pageTop().color(ColorScheme::light));
    BrandAppearance::apply(Mode::dark);
    EXPECT_EQ(BrandAppearance::currentScheme(), ColorScheme::dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              BrandColor::pageTop().color(ColorScheme::dark));
    // One signal for each of the two switches. The count is taken before the system mode is
    // applied, because whether that changes the scheme depends on the desktop.
    EXPECT_EQ(spy.count(), 2);
    // Without a desktop portal the system mode still resolves to a scheme.
    BrandAppearance::apply(Mode::system);
    EXPECT_EQ(BrandAppearance::currentScheme(), BrandAppearance::systemScheme());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // Returning false lets the event go on to the widget, which still has to paint.
        return false;
    }
};

TEST(AppearanceModes, SwitchingRepaintsShownControlsInTheNewScheme)
{
    test::AppearanceScope scope(true, ColorScheme::dark);
    BrandPage page;
    page.resize(40, 40);
    PaintCounter counter;
    page.installEventFilter(&counter);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // Works off the paints that come from showing the page, so that later ones can be put down to
    // the switch.
    QApplication::processEvents();
    const int before = counter.paints;
    BrandAppearance::apply(Mode::light);
    // Repaints are queued, so the event loop has to run before they can be counted.
    QApplication::processEvents();
    EXPECT_GT(counter.paints, before);
    // The top row of the page carries the pageTop colour.
    EXPECT_EQ(page.grab().toImage().pixelColor(20, 0).rgb(),
              BrandColor::pageTop().color(ColorScheme::light).rgb());
}

TEST(Motion, SpringsSettleOnTargetAndTimedCurvesEnd)
{
    for (const Motion& motion : {BrandMotion::springFast, BrandMotion::springMedium, BrandMotion::springSlow,
                                 BrandMotion::springBouncy}) {
        EXPECT_NEAR(motion.valueAt(0), 0, 1e-12);
        // A spring only approaches its target, so its value at the end may be off by 0.002; the
        // easing curve has to end at exactly 1.
        EXPECT_NEAR(motion.valueAt(motion.duration()), 1, 0.002);
        EXPECT_DOUBLE_EQ(motion.easing().valueForProgress(1), 1);
    }
    // The bouncy spring overshoots, the slow one barely.
    double peak = 0;
    // Samples the curve every millisecond; a peak above 1.1 means it passes the target by more
    // than a tenth.
    for (double t = 0; t < BrandMotion::springBouncy.duration(); t += 0.001) {
        peak = std::max(peak, BrandMotion::springBouncy.valueAt(t));
    }
    EXPECT_GT(peak, 1.1);
    EXPECT_EQ(BrandMotion::easeOutFast.durationMs(), 150);
    EXPECT_EQ(BrandMotion::linear.durationMs(), 100);
    // Half of the 100 ms has passed at 0.05 s, so a linear motion is halfway.
    EXPECT_DOUBLE_EQ(BrandMotion::linear.valueAt(0.05), 0.5);
    const Motion easeInOut{Motion::Kind::easeInOut, 0.35};
    // This curve is symmetric, so half of its 0.35 s gives half the way.
    EXPECT_DOUBLE_EQ(easeInOut.valueAt(0.175), 0.5);
    EXPECT_NEAR(easeInOut.easing().valueForProgress(0.25), easeInOut.valueAt(0.25 * 0.35), 1e-9);
}

// The springs the views use follow their own curve, not a stand-in ease.
TEST(Motion, EverySpringInUseEasesAlongItsOwnCurve)
{
    // Adds three springs built directly from seconds and damping to the named ones. Progress is
    // scaled by the motion's own duration, so both sides of the comparison look at the same
    // moment.
    for (const Motion& motion :
         {BrandMotion::springFast, BrandMotion::springMedium, BrandMotion::springSlow,
          BrandMotion::springBouncy, Motion{Motion::Kind::spring, 0.25, 0.6},
          Motion{Motion::Kind::spring, 0.18, 0.86}, Motion{Motion::Kind::spring, 0.18, 0.9}})
        for (const double progress : {0.1, 0.3, 0.6})
            EXPECT_NEAR(motion.easing().valueForProgress(progress),
                        motion.valueAt(progress * motion.duration()), 1e-9)
                << motion.seconds << " " << motion.damping << " " << progress;
}

} // namespace
} // namespace qv
