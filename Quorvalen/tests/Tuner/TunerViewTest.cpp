#include "RecordingAnnouncer.h"
#include "TestSupport/QtTestSupport.h"
#include "TunerEngineFixture.h"

#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/EffectKnob.h"
#include "QuorvalenDesign/KeyboardReach.h"
#include "QuorvalenPlatform/Audio/InputTap.h"
#include "Shell/Localization/Localizer.h"
#include "Tuner/TunerAnnouncer.h"
#include "Tuner/TunerBanner.h"
#include "Tuner/TunerInstruments.h"
#include "Tuner/TunerPalette.h"
#include "Tuner/TunerPedal.h"
#include "Tuner/TunerPedalControls.h"
#include "Tuner/TunerPedalParts.h"
#include "Tuner/TunerView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <set>
#include <vector>

namespace qv {
namespace {

class TunerViewTest : public test::TunerEngineFixture {
protected:
    std::unique_ptr<TunerView> makeView()
    {
        auto view = std::make_unique<TunerView>(services(), speech);
        view->resize(1200, 1000);
        view->show();
        return view;
    }

    static QStringList stringNames(const TunerPedal& pedal)
    {
        QStringList names;
        for (const auto* button : pedal.stringButtons())
            names << button->string().name;
        return names;
    }

    test::RecordingAnnouncer speech;
};

TEST_F(TunerViewTest, TheFootswitchStartsAndStopsListeningAndTheScreenFollows)
{
    auto view = makeView();
    TunerPedal& pedal = *view->pedal();
    EXPECT_FALSE(view->engine().isListening());
    EXPECT_DOUBLE_EQ(pedal.artworkOpacity(), 0.07);
    EXPECT_EQ(pedal.footswitch()->accessibleName(), localized("a11y.tuner.start.label"));
    EXPECT_LE(pedal.width(), TunerPedal::maximumWidth);

    QTest::mouseClick(pedal.footswitch(), Qt::LeftButton);
    ASSERT_TRUE(view->engine().isListening());
    EXPECT_DOUBLE_EQ(pedal.artworkOpacity(), 0.42);
    EXPECT_EQ(pedal.footswitch()->accessibleName(), localized("a11y.tuner.stop.label"));
    EXPECT_EQ(pedal.screen()->shownNote(), QStringLiteral("\u2013"));

    // E1 on the standard tuning lights the E string and says so.
    ASSERT_TRUE(feedUntil(sine(41.2034),
                          [&] { return view->engine().noteOctave() == 1 && view->engine().cents() == 0; }));
    EXPECT_EQ(pedal.screen()->shownNote(), QStringLiteral("E"));
    EXPECT_EQ(pedal.stringButtons()[0]->led(), TunerPalette::green());
    EXPECT_FALSE(pedal.stringButtons()[1]->led());
    EXPECT_EQ(pedal.screen()->instrument()->cents(), 0.0);
    EXPECT_EQ(speech.lastAnnouncement(),
              localizedFormat("a11y.tuner.announce.tuned",
                              {(localized("a11y.note.4") + QStringLiteral(" 1")).toStdString()}));

    QTest::mouseClick(pedal.footswitch(), Qt::LeftButton);
    EXPECT_FALSE(view->engine().isListening());
    EXPECT_FALSE(pedal.screen()->instrument()->cents());
}

// A keyboard user reaches every control of the pedal with Tab, the footswitch and the display
// lever too, and presses them with Space or Return; each is spoken with its role, label, value
// and hint.
TEST_F(TunerViewTest, EveryControlOfThePedalIsAKeyboardStop)
{
    KeyboardReach::install();
    auto view = makeView();
    TunerPedal& pedal = *view->pedal();
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    std::set<QWidget*> reached;
    const auto tab = [&] {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view.get(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    };
    // Tab presses until the keyboard reaches `control` (a whole round at most).
    const auto tabTo = [&](QWidget* control) {
        for (int press = 0; press < 40 && QApplication::focusWidget() != control; ++press)
            tab();
        return QApplication::focusWidget() == control;
    };
    for (int press = 0; press < 40; ++press)
        tab();
    std::vector<QWidget*> controls{pedal.tuningKnob(), pedal.referenceKnob(), pedal.displayLever(),
                                   pedal.footswitch()};
    for (auto* button : pedal.stringButtons())
        controls.push_back(button);
    for (QWidget* control : controls)
        EXPECT_TRUE(reached.contains(control)) << control->metaObject()->className() << " is not reached";

    const auto spoken = [](QWidget* control) { return QAccessible::queryAccessibleInterface(control); };
    QAccessibleInterface* lever = spoken(pedal.displayLever());
    EXPECT_EQ(lever->role(), QAccessible::Button);
    EXPECT_EQ(lever->text(QAccessible::Name), localized("a11y.tuner.display.label"));
    EXPECT_EQ(lever->text(QAccessible::Value), localized("tuner.display.needle"));
    ASSERT_TRUE(tabTo(pedal.displayLever()));
    QTest::keyClick(pedal.displayLever(), Qt::Key_Space);
    EXPECT_TRUE(pedal.screen()->instrument()->isStrobe());
    EXPECT_EQ(lever->text(QAccessible::Value), localized("tuner.display.strobe"));
    EXPECT_EQ(lever->text(QAccessible::Description), lever->text(QAccessible::Value));

    QAccessibleInterface* tuning = spoken(pedal.tuningKnob());
    EXPECT_EQ(tuning->text(QAccessible::Name), localized("scales.tuning.label"));
    EXPECT_EQ(tuning->text(QAccessible::Description), localized("a11y.tuning.hint"));
    const QString first = tuning->text(QAccessible::Value);
    tuning->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(pedal.tuningKnob()->index(), 1);
    EXPECT_NE(tuning->text(QAccessible::Value), first);

    QWidget* footswitch = pedal.footswitch();
    ASSERT_TRUE(tabTo(footswitch));
    QTest::keyClick(footswitch, Qt::Key_Space);
    ASSERT_TRUE(view->engine().isListening());
    QAccessibleInterface* button = spoken(footswitch);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), localized("a11y.tuner.stop.label"));
    EXPECT_EQ(button->text(QAccessible::Description), localized("a11y.tuner.stop.hint"));
    QTest::keyClick(footswitch, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->engine().isListening(); }, test::patientMilliseconds));
    EXPECT_EQ(button->text(QAccessible::Name), localized("a11y.tuner.start.label"));
}

// The screen is one element whose value is the reading (the needle or strobe and the header
// are not spoken), and each string button speaks its string, its reference frequency and what
// it does.
TEST_F(TunerViewTest, ThePedalSpeaksItsScreenAndItsStrings)
{
    auto view = makeView();
    TunerPedal& pedal = *view->pedal();
    QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(pedal.screen());
    EXPECT_EQ(screen->text(QAccessible::Name), localized("a11y.tuner.detected.note"));
    EXPECT_EQ(screen->text(QAccessible::Value), localized("a11y.tuner.no.signal"));
    // The desktop's screen readers hear descriptions only.
    EXPECT_EQ(screen->text(QAccessible::Description), screen->text(QAccessible::Value));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(pedal.screen()->instrument())->state().invisible);
    for (QWidget* child : pedal.findChildren<QWidget*>()) {
        if (QString(child->metaObject()->className()).contains(QStringLiteral("Header"))) {
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(child)->state().invisible);
        }
    }

    const TunerStringButton* aString = pedal.stringButtons()[1];
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(pedal.stringButtons()[1]);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    EXPECT_EQ(spoken->text(QAccessible::Name), TunerReadings::stringLabel(aString->string()));
    EXPECT_EQ(spoken->text(QAccessible::Value), TunerReadings::stringValue(aString->string(), 440));
    EXPECT_EQ(spoken->text(QAccessible::Description), localized("a11y.tuner.string.hint"));
    emit pedal.referenceKnob()->valueChanged(442.0f);
    EXPECT_EQ(spoken->text(QAccessible::Value), TunerReadings::stringValue(aString->string(), 442));
}

TEST_F(TunerViewTest, TheKnobsAndTheLeverChangeAndKeepTheirChoices)
{
    auto view = makeView();
    TunerPedal& pedal = *view->pedal();
    const auto clickFace = [&] { QTest::mouseClick(pedal.tuningKnob(), Qt::LeftButton, {}, QPoint(48, 38)); };
    clickFace();
    clickFace();
    EXPECT_EQ(stringNames(pedal), (QStringList{QStringLiteral("E\u266D"), QStringLiteral("A\u266D"),
                                               QStringLiteral("D\u266D"), QStringLiteral("G\u266D")}));
    clickFace();
    EXPECT_EQ(stringNames(pedal), (QStringList{QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("A"),
                                               QStringLiteral("D"), QStringLiteral("G")}));
    EXPECT_EQ(defaults.text(TunerPedal::tuningKey), "fiveString");
    clickFace(); // wraps to the first position
    EXPECT_EQ(defaults.text(TunerPedal::tuningKey), "standard");
    EXPECT_DOUBLE_EQ(pedal.tuningKnob()->tickAngle(0), -120);
    EXPECT_DOUBLE_EQ(pedal.tuningKnob()->tickAngle(1), -40);
    pedal.tuningKnob()->adjust(false); // stops at the first position
    EXPECT_EQ(pedal.tuningKnob()->index(), 0);

    QTest::mouseClick(pedal.displayLever(), Qt::LeftButton, {}, QPoint(60, 38));
    EXPECT_TRUE(pedal.screen()->instrument()->isStrobe());
    EXPECT_EQ(defaults.boolean(TunerPedal::strobeKey), true);

    // The knob writes whole hertz.
    emit pedal.referenceKnob()->valueChanged(441.6f);
    EXPECT_EQ(view->engine().referenceA4(), 442.0);

    // A new visit shows the last choices.
    auto again = makeView();
    EXPECT_TRUE(again->pedal()->screen()->instrument()->isStrobe());
    EXPECT_EQ(again->pedal()->tuningKnob()->index(), 0);
    EXPECT_EQ(again->engine().referenceA4(), 442.0);
}

TEST_F(TunerViewTest, ADenialShowsTheBannerAndTheAlertAndAFailureTheErrorBanner)
{
    auto view = makeView();
    EXPECT_TRUE(view->micBanner()->isHidden());
    EXPECT_TRUE(view->errorBanner()->isHidden());
    microphone.answer = MicrophoneStatus::denied;
    QTest::mouseClick(view->pedal()->footswitch(), Qt::LeftButton);
    EXPECT_FALSE(view->micBanner()->isHidden());
    ASSERT_TRUE(view->micAlert());
    view->micAlert()->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->micAlert(); }, test::patientMilliseconds));
    EXPECT_FALSE(view->micBanner()->isHidden()); // until the next start
    QTest::mouseClick(view->pedal()->footswitch(), Qt::LeftButton);
    EXPECT_TRUE(view->micAlert()); // shown again

    // Granted, but the host has no tap left: the start fails with the error banner alone.
    view->micAlert()->reject();
    microphone.answer = MicrophoneStatus::authorised;
    std::vector<std::shared_ptr<InputTap>> taps;
    for (int i = 0; i < AudioHost::maximumTaps; ++i) {
        taps.push_back(std::make_shared<InputTap>(64));
        hostService.host().addInputTap(taps.back());
    }
    QTest::mouseClick(view->pedal()->footswitch(), Qt::LeftButton);
    EXPECT_FALSE(view->errorBanner()->isHidden());
    EXPECT_TRUE(view->micBanner()->isHidden());
    EXPECT_EQ(view->errorBanner()->text(), localized("tuner.error.noMic"));
    // The error banner is one element named as an error whose value is the text; the
    // microphone banner a container whose texts speak for themselves.
    QAccessibleInterface* error = QAccessible::queryAccessibleInterface(view->errorBanner());
    EXPECT_EQ(error->text(QAccessible::Name), localized("a11y.tuner.error"));
    EXPECT_EQ(error->text(QAccessible::Value), localized("tuner.error.noMic"));
    EXPECT_EQ(error->childCount(), 0);
    QAccessibleInterface* denied = QAccessible::queryAccessibleInterface(view->micBanner());
    EXPECT_EQ(denied->role(), QAccessible::Grouping);
    EXPECT_GE(denied->childCount(), 3);
}

TEST_F(TunerViewTest, TheAnnouncerSwitchShowsOnlyWhileAScreenReaderRuns)
{
    speech.running = false;
    auto quiet = makeView();
    EXPECT_TRUE(quiet->announcerToggle()->isHidden());
    speech.running = true;
    auto view = makeView();
    ASSERT_FALSE(view->announcerToggle()->isHidden());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(view->announcerToggle());
    EXPECT_EQ(spoken->text(QAccessible::Name), localized("a11y.tuner.announcer.label"));
    EXPECT_EQ(spoken->text(QAccessible::Value), localized("a11y.enabled"));
    EXPECT_EQ(spoken->text(QAccessible::Description), localized("a11y.tuner.announcer.hint"));
    QTest::mouseClick(view->announcerToggle(), Qt::LeftButton);
    EXPECT_FALSE(view->announcer().isEnabled());
    EXPECT_EQ(view->announcerToggle()->text(), localized("a11y.tuner.announcer.off"));
    EXPECT_EQ(spoken->text(QAccessible::Value), localized("a11y.disabled"));
}

// The enclosure and the footswitch cast soft shadows that spread on every side; an unblurred
// copy shifted down would leave the ground beside them untouched.
TEST_F(TunerViewTest, ThePedalAndItsFootswitchCastSoftShadows)
{
    auto view = makeView();
    TunerPedal& pedal = *view->pedal();
    const QColor ground = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    const auto rendered = [&](QWidget& widget) {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(ground);
        widget.render(&image, {}, {}, QWidget::RenderFlags());
        return image;
    };
    const QImage wholePedal = rendered(pedal);
    const QRectF body = pedal.enclosure();
    EXPECT_LE(body.width(), TunerPedal::maximumWidth);
    const int middle = static_cast<int>(body.center().y());
    const QColor beside = wholePedal.pixelColor(static_cast<int>(body.left()) - 4, middle);
    EXPECT_LT(beside.value(), ground.value() - 10);
    const int x = static_cast<int>(body.center().x());
    const QColor near = wholePedal.pixelColor(x, static_cast<int>(body.bottom()) + 4);
    const QColor far = wholePedal.pixelColor(x, static_cast<int>(body.bottom()) + 18);
    EXPECT_LT(near.value(), far.value());
    EXPECT_LT(far.value(), ground.value());

    const QImage footswitch = rendered(*pedal.footswitch());
    const QRectF face = pedal.footswitch()->face();
    EXPECT_LT(
        footswitch.pixelColor(static_cast<int>(face.left()) - 2, static_cast<int>(face.center().y())).value(),
        ground.value() - 10);
}

// The stepped knob's value is lettered in the monospaced face, so every name of one length takes
// one width; its cap casts a soft shadow (radius 3, 2 points down) that fades past the cap's edge.
TEST(TunerPedalControlsTest, TheKnobsValueIsMonospacedAndItsCapShadowIsSoft)
{
    const QString narrow(24, QLatin1Char('i'));
    const QString wide(24, QLatin1Char('M'));
    EXPECT_EQ(TunerSteppedKnob(QStringLiteral("TUNING"), {narrow}, 0).sizeHint().width(),
              TunerSteppedKnob(QStringLiteral("TUNING"), {wide}, 0).sizeHint().width());

    TunerSteppedKnob knob(QStringLiteral("TUNING"), {QStringLiteral("A"), QStringLiteral("B")}, 0);
    knob.resize(knob.sizeHint());
    const QColor ground = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    QImage image(knob.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    knob.render(&image, {}, {}, QWidget::RenderFlags());
    // The cap has a radius of 24 about (width / 2, 38); its shadow's edge lies at y = 64.
    const int x = knob.width() / 2;
    EXPECT_LT(image.pixelColor(x, 65).value(), ground.value() - 4);
    EXPECT_EQ(image.pixelColor(x, 73).value(), ground.value());
}

// The screen's glass lies over a ground of its own: drawn alone, it hides what is behind it, and
// its top is lighter than its bottom (black at 0.85 over white 0.2 above and 0.09 below).
TEST_F(TunerViewTest, TheScreenDarkensItsOwnGradient)
{
    auto view = makeView();
    TunerPedalScreen& screen = *view->pedal()->screen();
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    screen.render(&image, {}, {}, QWidget::RenderFlags());
    const int x = screen.width() - 8;
    const QColor top = image.pixelColor(x, 12);
    const QColor bottom = image.pixelColor(x, screen.height() - 12);
    EXPECT_LT(top.value(), 20) << "nothing of the white behind shows through";
    EXPECT_LT(bottom.value(), top.value());
}

// The deviation and the frequency keep their places as their digits change: their last
// characters end where they did, although the interface font's own one is narrower than its
// other digits.
TEST_F(TunerViewTest, TheReadingsDigitsKeepTheirPlaces)
{
    auto view = makeView();
    TunerPedalScreen& screen = *view->pedal()->screen();
    const auto rightmostInk = [&](int cents, double frequency, int top, int bottom) {
        TunerReading reading;
        reading.isListening = true;
        reading.detectedNote = 4;
        reading.noteName = QStringLiteral("E");
        reading.noteOctave = 1;
        reading.cents = cents;
        reading.frequency = frequency;
        screen.show(reading, Tuning::standard());
        QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        screen.render(&image);
        const QColor dark = image.pixelColor(20, 150);
        int last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 135; ++x) {
                const QColor ink = image.pixelColor(x, y);
                if (std::abs(ink.red() - dark.red()) + std::abs(ink.green() - dark.green())
                        + std::abs(ink.blue() - dark.blue())
                    > 60)
                    last = std::max(last, x);
            }
        return last;
    };
    // The deviation's line, then the frequency's, under the 84-point note.
    EXPECT_GE(rightmostInk(40, 40.0, 102, 124), 0);
    EXPECT_EQ(rightmostInk(11, 40.0, 102, 124), rightmostInk(40, 40.0, 102, 124));
    EXPECT_GE(rightmostInk(40, 40.0, 126, 141), 0);
    EXPECT_EQ(rightmostInk(40, 11.1, 126, 141), rightmostInk(40, 40.0, 126, 141));
}

} // namespace
} // namespace qv
