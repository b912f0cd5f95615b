/*
 * Runs the amplifier page against the fixture's engine and checks both directions: key presses and
 * the power button act on the engine or the controller, and the engine's changes show on the page.
 * Space is the main subject: with the amplifier off it raises a hint counter, with it running it
 * starts or stops the demo. A second fixture scripts a refused microphone and follows the banner
 * and the alert. Most tests show the page first, because the monitor that catches Space is
 * installed only while the page is on screen.
 */
#include "AmpPageFixture.h"

#include "../Shell/Spoken/ReadingOrderCheck.h"

#include "Amp/AmpErrorChip.h"
#include "Amp/AmpHeadView.h"
#include "Amp/AmpPageController.h"
#include "Amp/AmpTabView.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/KeyMonitor.h"
#include "Tuner/TunerBanner.h"

#include "QuorvalenDesign/PowerPushButton.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

class AmpTabViewTest : public test::AmpPageFixture {
protected:
    AmpTabViewTest()
    {
        // Puts a plain label in the place of the chain strip, before any test builds its page. The
        // label belongs to the parent it is given.
        services.parts.chainStrip = [](QWidget* parent) { return new QLabel("strip", parent); };
    }

    // Sends one key press to `receiver` as the window system would; true when it was swallowed.
    static bool press(QWidget* receiver, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false)
    {
        // The event carries a space as its text because a line edit inserts the text of the event,
        // which the text field test reads back. sendEvent delivers at once, so callers can check
        // the result on the next line.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Space, modifiers, QStringLiteral(" "), autoRepeat);
        QApplication::sendEvent(receiver, &event);
        return event.isAccepted();
    }

    void showPage(AmpTabView& page)
    {
        page.resize(1200, 900);
        page.show();
        // The page has to be the active window before keys are sent, and processEvents lets the
        // pending show and activation events arrive first.
        QApplication::setActiveWindow(&page);
        QCoreApplication::processEvents();
    }
};

TEST_F(AmpTabViewTest, SpaceWithTheAmpOffAsksForPowerOncePerPress)
{
    AmpTabView page(services);
    showPage(page);
    press(page.powerButton());
    // The counter rises by one for each accepted press, so it tells a single action from a
    // repeated one: 1 after the first press, still 1 after two repeats, 2 after the next real
    // press.
    EXPECT_EQ(page.controller().demoHintRequest(), 1);
    // Held down: the repeats are swallowed without a second action.
    press(page.powerButton(), {}, true);
    press(page.powerButton(), {}, true);
    EXPECT_EQ(page.controller().demoHintRequest(), 1);
    // Caps Lock is no modifier in Qt; the keypad flag does not count either.
    press(page.powerButton(), Qt::KeypadModifier);
    EXPECT_EQ(page.controller().demoHintRequest(), 2);
    EXPECT_FALSE(engine.isDemoPlaying());
}

TEST_F(AmpTabViewTest, SpaceLetsThroughModifiersTextFieldsSheetsAndOtherWindows)
{
    AmpTabView page(services);
    showPage(page);
    for (const Qt::KeyboardModifier modifier :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        press(page.powerButton(), modifier);
    EXPECT_EQ(page.controller().demoHintRequest(), 0);

    // A second top-level window of the same application: its keys reach the application too, but
    // they must not count for the page.
    QWidget other;
    other.show();
    press(&other);
    EXPECT_EQ(page.controller().demoHintRequest(), 0);

    auto* field = new QLineEdit(page.widget());
    field->show();
    field->setFocus();
    press(field);
    // The space must end up in the field as typed text. An unchanged counter alone would also pass
    // if the key were swallowed and lost.
    EXPECT_EQ(field->text(), " ");
    EXPECT_EQ(page.controller().demoHintRequest(), 0);
    // Deleting the field takes it out of its parent, so the page does not delete it again, and the
    // next presses no longer meet a focused text field.
    delete field;

    QDialog sheet(&page);
    // Window modality ties the dialog to the page it was opened on. The key is still sent straight
    // to the power button, so the counter shows whether the page ignores Space while a sheet is
    // open.
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    press(page.powerButton());
    EXPECT_EQ(page.controller().demoHintRequest(), 0);
    sheet.close();
    // With the sheet closed, the same press counts again. This proves that the zeros above came
    // from the exceptions and not from a page that had stopped listening.
    press(page.powerButton());
    EXPECT_EQ(page.controller().demoHintRequest(), 1);
}

TEST_F(AmpTabViewTest, SpacePlaysAndStopsTheDemoWhileTheAmpRuns)
{
    AmpTabView page(services);
    showPage(page);
    // Calls the button's signal directly in place of a mouse click. The engine must really run
    // here, since Space with the amplifier off would only raise the hint.
    page.powerButton()->triggered();
    ASSERT_TRUE(engine.isRunning()) << engine.error().toStdString();
    settle();
    press(page.powerButton());
    settle();
    EXPECT_EQ(engine.currentDemoName(), std::optional<std::string>("lourd"));
    press(page.powerButton());
    settle();
    EXPECT_FALSE(engine.isDemoPlaying());
}

TEST_F(AmpTabViewTest, OneSpaceMonitorWhileThePageIsOnScreen)
{
    AmpTabView page(services);
    EXPECT_FALSE(page.spaceMonitor()->isInstalled());
    showPage(page);
    EXPECT_TRUE(page.spaceMonitor()->isInstalled());
    page.hide();
    EXPECT_FALSE(page.spaceMonitor()->isInstalled());
    // The button still receives the key although the page is hidden; without the monitor nothing
    // turns it into a hint.
    press(page.powerButton());
    EXPECT_EQ(page.controller().demoHintRequest(), 0);
    page.show();
    EXPECT_TRUE(page.spaceMonitor()->isInstalled());
}

TEST_F(AmpTabViewTest, ThePageFollowsTheEngineBetweenRunningAndOff)
{
    AmpTabView page(services);
    showPage(page);
    EXPECT_TRUE(page.offPage());
    EXPECT_FALSE(page.head());
    EXPECT_FALSE(page.levelStrip());
    EXPECT_EQ(page.powerCaption()->text(), localized("amp.power.off"));

    // Started on the engine and not through the button, so the page has to learn of it from the
    // engine. Parts that belong to the other state are null, which is why the head is asserted
    // before its height is read.
    engine.start();
    EXPECT_FALSE(page.offPage());
    ASSERT_TRUE(page.head());
    EXPECT_TRUE(page.cabinet());
    EXPECT_TRUE(page.docks());
    EXPECT_TRUE(page.levelStrip());
    EXPECT_TRUE(page.powerButton()->isOn());
    EXPECT_EQ(page.powerCaption()->text(), localized("amp.power.on"));
    EXPECT_EQ(page.head()->height(), 312);

    page.powerButton()->triggered();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_TRUE(page.offPage());
    EXPECT_FALSE(page.docks());
}

TEST_F(AmpTabViewTest, AScreenReaderWalksTheRunningPageAsItStands)
{
    AmpTabView page(services);
    showPage(page);
    engine.start();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.cabinet());
    // Compared with an empty list instead of testing for emptiness, so that a failure prints the
    // entries found.
    EXPECT_EQ(test::readAgainstTheLayout(QAccessible::queryAccessibleInterface(page.widget())),
              std::vector<std::string>{});
}

TEST_F(AmpTabViewTest, TheEngineErrorShowsInTheChip)
{
    AmpTabView page(services);
    showPage(page);
    EXPECT_FALSE(page.errorChip()->isVisible());
    engine.failRecovery("amp.error.watchdog");
    EXPECT_TRUE(page.errorChip()->isVisible());
    EXPECT_EQ(page.errorChip()->text(), engine.error());
    // One element, named as an error, whose value is the text; the caption beside the power
    // button is silent.
    QAccessibleInterface* chip = QAccessible::queryAccessibleInterface(page.errorChip());
    EXPECT_EQ(chip->text(QAccessible::Name), localized("a11y.tuner.error"));
    EXPECT_EQ(chip->text(QAccessible::Value), engine.error());
    EXPECT_EQ(chip->childCount(), 0);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(page.powerCaption())->state().invisible);
}

// Scripts the microphone as denied, so starting the engine ends in a refusal. The microphone has
// to go to the base constructor, whereas the device is added afterwards and becomes known through
// refreshDevices().
class RefusedInputTest : public test::AmpPageFixture {
protected:
    RefusedInputTest()
        : AmpPageFixture(std::make_unique<test::ScriptedMicrophone>(MicrophoneStatus::denied, false))
    {
        devices.push_back({"Interface", 2, 2, true, true, 48000, {48000}});
        deviceManager.refreshDevices();
    }
};

TEST_F(RefusedInputTest, TheBannerAndAlertOfferTheAudioSettings)
{
    AmpTabView page(services);
    page.resize(1200, 900);
    page.show();
    EXPECT_FALSE(page.micBanner()->isVisible());
    engine.start();
    EXPECT_FALSE(engine.isRunning());
    ASSERT_TRUE(engine.micAccessDenied());
    EXPECT_TRUE(page.micBanner()->isVisible());
    ASSERT_TRUE(page.micAlert());
    // value(0) yields null for an alert without buttons, which the assertion catches. The settings
    // button has to be the first in the list.
    auto* open = static_cast<QPushButton*>(page.micAlert()->buttons().value(0));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text(), localized("amp.mic.denied.openSettings"));
    open->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(audioSettingsOpened, 1);
    EXPECT_TRUE(page.micBanner()->isVisible()); // the banner stays
    EXPECT_FALSE(engine.isRunning());
}

TEST_F(RefusedInputTest, AnInputAlreadyRefusedOpensTheAlertWhenThePageAppears)
{
    // The refusal happens before the page exists, so no later change announces it: the page must
    // read the engine's state when it appears.
    engine.start();
    ASSERT_TRUE(engine.micAccessDenied());
    AmpTabView page(services);
    page.show();
    EXPECT_TRUE(page.micAlert());
    EXPECT_TRUE(page.micBanner()->isVisible());
}

} // namespace
} // namespace qv
