// Every window, tab, panel, sheet, alert and popover of the application, with a score, a song and
// a preset in it, walked as a screen reader walks it: what each element says is checked on the
// screens themselves, in English and in French.
//
// How the windows are found: the single windows and the window groups are those the window
// manager has registered (a group with no step here fails the sweep); the tabs, their modes and
// panels are shown one by one; every menu button, combo box, popover button and list row of a
// swept window is opened through its accessible action and what opens is swept too; the sheets,
// alerts and popovers that only a particular state opens have a step each below. Last, every
// place in the sources that makes a window (a dialog or menu class, a popup, tool or window flag,
// a menu or message box made on the spot) must have been among what was swept, met as the window
// or one of its parents, or named by the step that opened it: a new window class that no step
// reaches fails the sweep with its file and line.
#include "AppSpokenTexts.h"
#include "SpokenSweep.h"
#include "WindowSites.h"

#include "App/ScreensAppFixture.h"

#include "Amp/AmpButton.h"
#include "Amp/AmpHeadView.h"
#include "Amp/AmpTabView.h"
#include "App/AppDelegate.h"
#include "App/AudioSystemAlert.h"
#include "App/ForwardingAlert.h"
#include "App/InstanceGuardAlert.h"
#include "App/MainWindow/ContentView.h"
#include "App/MainWindow/NavigationRow.h"
#include "App/Notices/SettingsFileNotice.h"
#include "App/SampleLoadAlert.h"
#include "Audio/BassSampleLibrary.h"
#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "Backing/CarnetEntries.h"
#include "BackingEditor/GridEditorView.h"
#include "BackingEditor/SectionInstruments.h"
#include "BackingEditor/SectionSidebar.h"
#include "BackingEditor/SidebarRow.h"
#include "BackingEditor/SongEditorController.h"
#include "BackingEditor/SongEditorWindow.h"
#include "BackingLibrary/BackingCarnetView.h"
#include "BackingLibrary/BackingExportChoice.h"
#include "BackingLibrary/BridgeButtons.h"
#include "BackingLibrary/CarnetItem.h"
#include "BackingLibrary/DiscardQuestion.h"
#include "BackingLibrary/QtBackingFileDialogs.h"
#include "BackingScreen/BackingChartGridView.h"
#include "BackingScreen/BackingTab.h"
#include "BackingScreen/BackingTrackScreen.h"
#include "BackingScreen/FloatingSoundWindow.h"
#include "BackingSound/BackingSoundPanel.h"
#include "BackingSound/BackingSoundRestoreBanner.h"
#include "BackingSound/SoundPanelOptions.h"
#include "BassLines/BackingBassLineEditorWindow.h"
#include "Help/HelpView.h"
#include "Metronome/FloatingMetronomeView.h"
#include "Metronome/MetronomeEngine.h"
#include "PedalWindow/PedalAddTile.h"
#include "PedalWindow/PedalBoardView.h"
#include "PedalWindow/PedalWindowContent.h"
#include "PedalWindow/PedalWindowController.h"
#include "PedalWindow/RunLayout.h"
#include "PedalWindow/RunStrip.h"
#include "PedalWindow/SignalRun.h"
#include "Pedalboard/LoadedPlugin.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Pedals/PedalStompbox.h"
#include "Plugins/PluginHelpLink.h"
#include "Plugins/PluginLoadController.h"
#include "Plugins/PluginWindowController.h"
#include "Presets/PresetManager.h"
#include "Presets/PresetSelectorController.h"
#include "Presets/PresetSelectorView.h"
#include "Presets/PresetServices.h"
#include "Presets/QtPresetDialogs.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Library/BackingSong.h"
#include "QuorvalenBacking/Library/BackingTemplate.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenModels/Notation/TimeSignature.h"
#include "QuorvalenPlatform/Devices/MicrophoneAccess.h"
#include "Scales/ScalesView.h"
#include "ScoreEditor/EditorSheets.h"
#include "ScoreEditor/FretboardAccessory.h"
#include "ScoreEditor/GridCountButton.h"
#include "ScoreEditor/GridPanelHost.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorWindow.h"
#include "ScoreEditor/ScoreTitleButton.h"
#include "ScoreEditor/ToolPanelHost.h"
#include "ScoreEditor/ToolbarIconButton.h"
#include "ScoreEditor/ToolsHeader.h"
#include "ScoreExport/ExportFixtures.h"
#include "ScoreExport/QtScoreExportDialogs.h"
#include "ScoreExport/ScoreExportButton.h"
#include "ScorePanels/RootChip.h"
#include "ScorePanels/ScalePalettePicker.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "ScoreSections/SectionBarGrid.h"
#include "ScoreSections/SectionsWidgets.h"
#include "ScoreWidgets/FloatingToolPanel.h"
#include "ScoreWidgets/ToolMenuButton.h"
#include "Scores/LibraryBrowserView.h"
#include "Scores/QtScoreDialogs.h"
#include "Scores/ScoreImporters.h"
#include "Scores/ScoreItem.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreTooLargeAlert.h"
#include "Scores/ScoreWindows.h"
#include "ScoresTab/ScoresTab.h"
#include "Settings/SettingsView.h"
#include "Shell/Guards/ScoreQuitGuard.h"
#include "Shell/Help/ExternalLink.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Navigation/AppTab.h"
#include "Shell/Windows/WindowManager.h"
#include "TestSupport/QtTestSupport.h"
#include "Tuner/TunerPedal.h"
#include "Tuner/TunerPedalParts.h"
#include "Tuner/TunerServices.h"
#include "Tuner/TunerView.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace qv {
namespace {

// Widgets that open a popover or a list on a press without saying so by their role.
const QStringList alsoOpening = {QStringLiteral("qv::PopoverButton"), QStringLiteral("qv::PaletteMenuRow"),
                                 QStringLiteral("qv::ToolMenuButton"), QStringLiteral("qv::DrumDrawButton")};

// Whether a chooser of the app's own kinds shows itself as the chosen one, as its class knows.
template <class Widget, bool (Widget::*shows)() const> std::optional<bool> shownBy(const QObject& object)
{
    // No value means that the object is not of this class; false means that it is, and does not
    // show itself as chosen. The two must stay apart, since paintsChosen() goes on to the next
    // class in the first case and stops in the second.
    if (const auto* widget = dynamic_cast<const Widget*>(&object))
        return (widget->*shows)();
    return std::nullopt;
}

// Asks the known chooser classes in turn and returns the first answer there is. The entries are
// instances of shownBy with the same signature, which lets functions for unrelated classes stand
// in one list. An object of a class not listed here gets no answer, so a new kind of chooser has
// to be added for the sweep to learn how it shows itself.
std::optional<bool> paintsChosen(const QObject& object)
{
    for (const auto look :
         {&shownBy<BrandSegmentCell, &BrandSegmentCell::isChosen>,
          &shownBy<BrandChoice, &BrandChoice::isChosen>, &shownBy<BrandChip, &BrandChip::isChosen>,
          &shownBy<BrandToggle, &BrandToggle::isOn>, &shownBy<RootChip, &RootChip::isChosen>,
          &shownBy<GridCountButton, &GridCountButton::isChosen>,
          &shownBy<ToolbarIconButton, &ToolbarIconButton::isChosen>,
          &shownBy<SectionsOptionButton, &SectionsOptionButton::isChosen>,
          &shownBy<ScoreItem, &ScoreItem::isSelected>, &shownBy<CarnetItem, &CarnetItem::isSelected>,
          &shownBy<AmpButton, &AmpButton::isSelected>, &shownBy<HelpSectionRow, &HelpSectionRow::isSelected>,
          &shownBy<SidebarRow, &SidebarRow::isSelected>, &shownBy<PedalStompbox, &PedalStompbox::isSelected>,
          &shownBy<NavigationRow, &NavigationRow::isSelected>})
        if (const std::optional<bool> chosen = look(object))
            return chosen;
    return std::nullopt;
}

// Refuses the microphone, as a user who said no.
class RefusedMicrophone : public MicrophoneAccess {
public:
    MicrophoneStatus status() const override { return MicrophoneStatus::denied; }
    // The refusal comes before this call returns, with no prompt and no later event to wait for.
    void requestAccess(std::function<void(bool)> answer) override { answer(false); }
};

// Sweeps the running application screen by screen. A step brings a screen up and hands it to
// walk(), which reads it, presses its openers and sends what they open through walkOpened() back
// to walk(). What is wrong gathers in faults, and the names of the classes and places seen in met;
// these last for the whole test, so one step's effect reaches the next. The content has to be
// loaded before the steps run, and the check of met against the sources has to come after the last
// of them.
class EveryScreenSpoken : public test::ScreensAppTest {
protected:
    // The screens are read at rest, as a screen reader's user meets them: a highlight still
    // fading in or out when a window's image is taken would paint a second chosen one, or none.
    void SetUp() override
    {
        BrandMotion::setAnimationsEnabled(false);
        test::ScreensAppTest::SetUp();
    }

    void TearDown() override
    {
        // Put back before the early return, so that a skipped test leaves animations on as well.
        // The application is absent when SetUp() skipped before launching it, and googletest calls
        // TearDown() all the same.
        BrandMotion::setAnimationsEnabled(true);
        if (!app)
            return;
        app->audio().pedalboard->stop();
        // The other windows hold on to this application's services: they go with it.
        QList<QPointer<QWidget>> windows;
        // Gathered first and deleted after: one window's deletion may take others with it, which
        // turns their QPointers null, and deleting null does nothing. Windows with a parent are
        // left to that parent, and the main window to the base tear-down.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != app->mainWindow() && window->parentWidget() == nullptr)
                windows << window;
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        test::LaunchedAppTest::TearDown();
    }

    // Walks `window` and what its menu buttons, fields and popover buttons open.
    void walk(const QString& view, QWidget& window, int depth = 0)
    {
        // Running events can close and delete the window, so it is looked at again through the
        // QPointer before anything is read from it.
        const QPointer<QWidget> kept(&window);
        QApplication::processEvents();
        if (!kept || !window.isVisible())
            return;
        meet(window);
        // A fault is told once, in the first view it shows in.
        for (const QString& fault : test::sweepSpoken(window, texts, paintsChosen))
            if (told.insert(fault).second)
                faults << view + QStringLiteral(": ") + fault;
        // A menu's submenus are walked with the menu: its elements hold theirs.
        if (depth > 1 || qobject_cast<QMenu*>(&window) != nullptr)
            return;
        // Each opener once: the same popover over and over says nothing new.
        for (const QAccessible::Id opener : test::popupOpeners(window, alsoOpening)) {
            // A window that a step walks is depth 0, what it opens is 1, and what that opens is 2:
            // there the texts are read but nothing more is pressed, which ends the recursion. An
            // opener that has brought something up once is passed over for the rest of the test,
            // even when it is met again in another view.
            if (pressed.count(opener) > 0)
                continue;
            // Name and widget are taken before the press, which may rebuild the screen and take
            // the opener away with it.
            QAccessibleInterface* element = QAccessible::accessibleInterface(opener);
            const QString name = element != nullptr ? element->text(QAccessible::Name) : QString();
            QPointer<QWidget> widget =
                element != nullptr ? qobject_cast<QWidget*>(element->object()) : nullptr;
            if (walkOpened(
                    view + QStringLiteral(" > ") + name, [opener] { test::pressOpener(opener); }, {},
                    depth + 1, false)) {
                // Marked as pressed only when something opened: an opener that gave nothing in
                // this state is tried again the next time a walk comes by. Opening nothing is no
                // fault here, as the call passes required as false.
                pressed.insert(opener);
                // The opener and its parents are met as well: a popup need not have a parent that
                // leads back to the class that made it.
                if (widget)
                    meet(*widget);
            }
        }
    }

    // Walks the windows that `open` brings up, and closes them; a window with a loop of its
    // own (a menu's, an alert's) is walked from inside it. `sites` are the places in the
    // sources that made what opened, when no window's parent tells them.
    bool walkOpened(const QString& view, const std::function<void()>& open, const QStringList& sites = {},
                    int depth = 1, bool required = true)
    {
        // Only visible windows count as there before. One that exists hidden and is shown by the
        // step is thus new, as is one made on the spot.
        std::set<QWidget*> before;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                before.insert(window);
        bool opened = false;
        int ticks = 0;
        QList<QPointer<QWidget>> left;
        // Runs on each tick of the timer below and once by hand after it. A menu or alert that
        // runs its own event loop keeps open() from returning, but timers still fire inside that
        // loop, and this is how such a window gets walked and closed.
        const auto inspect = [&] {
            // Walking lets events run: a window may go meanwhile.
            QList<QPointer<QWidget>> windows;
            for (QWidget* window : QApplication::topLevelWidgets())
                windows << window;
            for (const QPointer<QWidget>& window : windows) {
                if (!window || !window->isVisible() || before.count(window) > 0)
                    continue;
                // Noted before the walk and not after: walk() runs events, so the timer can call
                // this again meanwhile, and the inner call must not take up the same window a
                // second time.
                before.insert(window);
                opened = true;
                walk(view, *window, depth);
                // What may hold a loop of its own (a popup, a modal window) goes now, to let
                // it end; a plain window once all that opens has opened (it may open a sheet).
                if (window && (window->windowType() == Qt::Popup || window->isModal()))
                    dismiss(*window);
                else
                    left.prepend(window);
            }
            // A loop that no window of its own holds would never end: it is ended.
            if (++ticks > 500) {
                // With a tick each 10 ms, 500 ticks are five seconds at the least; from then on
                // each further tick closes one window. A popup goes first, because it lies over
                // the modal window and holds the input.
                if (QWidget* stuck = QApplication::activePopupWidget())
                    dismiss(*stuck);
                else if (QWidget* modal = QApplication::activeModalWidget())
                    dismiss(*modal);
            }
        };
        // Declared after what the inspection refers to, so it is destroyed before them and cannot
        // tick on dead locals.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, inspect);
        poll.start();
        // May return at once, for a window that is only shown, or not until the inspection has
        // closed what it opened, for one with its own loop.
        open();
        QApplication::processEvents();
        // What opens a little later (an editor made off the main thread) is waited for.
        if (required && !opened)
            opened = QTest::qWaitFor([&opened] { return opened; }, test::patientMilliseconds);
        // For a step that need not open anything there was no wait above, and the timer may not
        // have fired yet: this call finds a window that was merely shown.
        inspect();
        poll.stop();
        // The list is newest first, as each window was prepended: a sheet closes before the window
        // it lies on.
        for (const QPointer<QWidget>& window : left)
            if (window && window->isVisible())
                dismiss(*window);
        QApplication::processEvents();
        // Places are credited only when something came up. A step that names its place but opens
        // nothing does not vouch for it, so the last check can still report it.
        if (opened)
            met.insert(sites.begin(), sites.end());
        else if (required)
            faults << view + QStringLiteral(": nothing opened");
        return opened;
    }

    static void dismiss(QWidget& window)
    {
        // A dialog ends with the Rejected result, so the code that waits on it goes on as after a
        // cancel. Other windows go through close(), where their own close handling still has a
        // say.
        if (auto* dialog = qobject_cast<QDialog*>(&window))
            dialog->done(QDialog::Rejected);
        else
            window.close();
    }

    // The window and what it was opened from.
    void meet(const QWidget& window)
    {
        // Climbs from the window to its owners and keeps the names found at each step. A sheet
        // that belongs to a score window thus credits that window's class as well, and the qv::
        // prefix is dropped since the places to check are named without it.
        for (const QWidget* w = &window; w != nullptr; w = w->parentWidget()) {
            met.insert(test::typeName(*w));
            // Its classes too: a window's owner may be a class that the parent derives from.
            for (const QMetaObject* type = w->metaObject(); type != nullptr; type = type->superClass())
                met.insert(QString::fromLatin1(type->className()).remove(QStringLiteral("qv::")));
        }
    }

    // The position is the widget's own, and the global one is worked out from it. The event goes
    // straight to the widget, so a menu that blocks keeps this call from returning.
    static void contextMenu(QWidget& widget, QPoint at)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
        QApplication::sendEvent(&widget, &event);
    }

    // Finds the view by its class and does not ask whether it is visible, so the step has to bring
    // the tab up first. Null when the main window holds no such view.
    template <class View> View* shown() const { return app->mainWindow()->findChild<View*>(); }
    template <class View> View* windowOf(const QString& id) const
    {
        // A group may have several windows: the last in the manager's list is taken. Null stands
        // for no window at all as well as for one of another class, and the steps assert on it.
        const std::vector<QWidget*> open = app->windows().groupWindows(id);
        return open.empty() ? nullptr : qobject_cast<View*>(open.back());
    }

    // Each choice of a segment, walked in turn.
    void walkSegments(const QString& view, QWidget& window, BrandSegment& segment)
    {
        for (QWidget* cell : segment.cells()) {
            // A click on a disabled cell would change nothing, and the choice before it would be
            // walked again under the same name.
            if (!cell->isEnabled())
                continue;
            QTest::mouseClick(cell, Qt::LeftButton);
            walk(view + QStringLiteral(" ") + segment.selection().toString(), window);
        }
    }

    // Runs before the sweeps: the library, the notebook, the preset menu, the plug-in editors and
    // the song editor each need something to show. A failed ASSERT in here leaves only this
    // function, not the whole sweep.
    void fillContent()
    {
        ASSERT_TRUE(ScoreLibrary::shared().save(score));
        song.id = Uuid::random();
        song.title = "Sweep";
        // Two sections of two bars each. The parser returns a variant, and std::get throws if it
        // holds something other than a chart, so a text that no longer parses ends the test here.
        song.chart =
            std::get<ChordChart>(parseChartText("[A] | C7 | F7 | [B] | C7 | G7 |", {}, Meter::fourFour));
        song.style = "blues";
        ASSERT_TRUE(BackingSongLibrary::shared().save(song).has_value());
        BackingSession::shared().loadSong(song);
        // Two plug-ins in the rack: one with controls of its own, one with none.
        PedalboardEngine& engine = *app->audio().pedalboard;
        ASSERT_TRUE(QTest::qWaitFor([&engine] { return !engine.availablePlugins().empty(); },
                                    test::patientMilliseconds));
        // Each load answers through a callback. No value means no answer yet, false a refusal: the
        // first assert catches a load that does not end in time, the second one that failed, and
        // names the plug-in.
        for (const char* uri : {equaliser, noControls}) {
            std::optional<bool> loaded;
            engine.loadPlugin(uri, [&loaded](bool done) { loaded = done; });
            ASSERT_TRUE(QTest::qWaitFor([&loaded] { return loaded.has_value(); }, test::patientMilliseconds));
            ASSERT_TRUE(*loaded) << uri;
        }
        // Saved last, when the rack is filled. sweepAmp() needs at least one user preset for its
        // menu and rename steps.
        PresetManager& presets = app->delegate().presets().manager;
        ASSERT_TRUE(presets.save(presets.capturePreset("Sweep")));
    }

    // Both plug-ins have to be installed where the test runs, or loading them fails. sweepAmp()
    // compares a loaded plug-in with the second of them to know which one brings up an alert
    // instead of an editor.
    static constexpr const char* equaliser = "http://plugin.org.uk/swh-plugins/dj_eq";
    static constexpr const char* noControls = "http://plugin.org.uk/swh-plugins/dcRemove";

    void clearContent()
    {
        PedalboardEngine& engine = *app->audio().pedalboard;
        // Takes the first plug-in until none is left, so the loop counts on unloadPlugin() to have
        // shortened the list when it returns. The libraries are shared objects, hence the score
        // and the song are taken out by hand as well.
        while (!engine.loadedPlugins().empty())
            engine.unloadPlugin(engine.loadedPlugins().front().id);
        ScoreLibrary::shared().remove(score);
        BackingSongLibrary::shared().remove({song});
    }

    void sweepScales()
    {
        MainWindow& main = *app->mainWindow();
        showTab(AppTab::scales);
        walk(QStringLiteral("scales"), main);
        auto* scales = shown<ScalesView>();
        ASSERT_NE(scales, nullptr);
        walkSegments(QStringLiteral("scales"), main, *scales->modeSwitch());
    }

    void sweepTuner()
    {
        MainWindow& main = *app->mainWindow();
        showTab(AppTab::tuner);
        walk(QStringLiteral("tuner"), main);
        // Refused the microphone, the tuner shows its banner and its alert.
        RefusedMicrophone refused;
        // The services hold a bare pointer to a local object, so the real one has to be back
        // before this function ends. The ASSERT in the step below only leaves its lambda, and the
        // last line is still reached.
        MicrophoneAccess* granted = std::exchange(TunerServices::shared().microphone, &refused);
        showTab(AppTab::scales);
        walkOpened(QStringLiteral("tuner refused"), [&] {
            // The tab was left just before, so that it comes up anew with the refusal in force
            // before its footswitch is pressed.
            showTab(AppTab::tuner);
            auto* tuner = shown<TunerView>();
            ASSERT_NE(tuner, nullptr);
            QTest::mouseClick(tuner->pedal()->footswitch(), Qt::LeftButton);
        });
        walk(QStringLiteral("tuner refused"), main);
        showTab(AppTab::scales);
        TunerServices::shared().microphone = granted;
    }

    void sweepAmp()
    {
        MainWindow& main = *app->mainWindow();
        showTab(AppTab::amp);
        auto* amp = shown<AmpTabView>();
        ASSERT_NE(amp, nullptr);
        // The engine starts on its own thread: on a busy machine the page may still be off.
        ASSERT_TRUE(QTest::qWaitFor([amp] { return amp->head() != nullptr; }, test::patientMilliseconds));
        walk(QStringLiteral("amp"), main);
        // The engine may restart meanwhile (a device that appears late): its head is made anew.
        walkOpened(QStringLiteral("amp model"), [amp] {
            if (QTest::qWaitFor([amp] { return amp->head() != nullptr; }, test::patientMilliseconds))
                amp->head()->togglePicker();
        });
        // The preset selector goes with the page's running sections when the engine restarts:
        // it is looked for again at each step.
        const auto presets = [&main] {
            // Waits for a selector to exist and hands back null, with a failure noted, when none
            // comes. ADD_FAILURE is used because an ASSERT cannot return a value; the steps test
            // for null, so the sweep goes on.
            PresetSelectorView* view = nullptr;
            if (!QTest::qWaitFor([&] { return (view = main.findChild<PresetSelectorView*>()) != nullptr; },
                                 test::patientMilliseconds))
                ADD_FAILURE() << "no preset selector on the Amp page";
            return view;
        };
        walkOpened(QStringLiteral("amp save preset"), [&presets] {
            if (PresetSelectorView* view = presets())
                view->saveButton()->click();
        });
        const auto userPresets = app->delegate().presets().manager.userPresets();
        ASSERT_FALSE(userPresets.empty());
        const Preset preset = userPresets.front();
        // popup() returns at once, unlike exec(), so this menu is found by the wait after the step
        // and not from inside a loop.
        walkOpened(QStringLiteral("amp preset menu"), [&presets, &preset] {
            if (PresetSelectorView* view = presets())
                view->makeContextMenu(preset)->popup(QPoint());
        });
        // The menu's own commands: the sheets of managing and renaming.
        walkOpened(QStringLiteral("manage presets"), [&presets] {
            if (PresetSelectorView* view = presets())
                view->controller().requestManage();
        });
        walkOpened(QStringLiteral("rename preset"), [&presets, &preset] {
            if (PresetSelectorView* view = presets())
                view->controller().requestRename(preset);
        });
        // Each plug-in's editor: its window, or the alert that it has none.
        for (const LoadedPlugin& plugin : app->audio().pedalboard->loadedPlugins()) {
            const QUuid id = plugin.id;
            walkOpened(QStringLiteral("plug-in editor ") + QString::fromStdString(plugin.name),
                       [id] { PluginWindowController::shared()->show(id); },
                       {plugin.uri == noControls ? QStringLiteral("PluginWindowsShared::tellNoEditor()")
                                                 : QString()});
        }
        // The page of a stopped amplifier differs from the running one and is read on its own. The
        // engine is started again afterwards, so that later steps find it as this one did.
        app->audio().pedalboard->stop();
        walk(QStringLiteral("amp off"), main);
        startAmplifier();
    }

    void sweepPedalWindow()
    {
        auto* window = app->windows().openWindow(QStringLiteral("pedalboard-window"));
        ASSERT_NE(window, nullptr);
        auto* content = window->findChild<PedalWindowContent*>();
        ASSERT_NE(content, nullptr);
        // The pedalboard has to come last: the add tile, the slots and the signal run used below
        // are then those of the board on show.
        for (const auto board :
             {PedalWindowController::BoardMode::category, PedalWindowController::BoardMode::pedalboard}) {
            content->controller().setMode(board);
            walk(QStringLiteral("pedalboard-window %1").arg(static_cast<int>(board)), *window);
        }
        PedalBoardView& board = *content->board();
        if (PedalAddTile* add = board.addTile())
            walkOpened(QStringLiteral("pedal add list"), [add] { QTest::mouseClick(add, Qt::LeftButton); },
                       {QStringLiteral("PedalAddTile::open")});
        for (const std::string& id : board.slotOrder())
            if (QWidget* slot = board.slot(id)) {
                walkOpened(
                    QStringLiteral("pedal menu"), [slot] { contextMenu(*slot, slot->rect().center()); }, {},
                    1, false);
            }
        SignalRun& run = *content->run();
        for (const RunItem& item : run.items())
            if (item.kind == RunItem::Kind::pedal) {
                // One pedal of the run is enough, so the loop stops at the first. Its frame is in
                // the strip's coordinates, and the event therefore goes to the strip.
                QWidget* strip = run.strip();
                walkOpened(QStringLiteral("signal run menu"),
                           [strip, &item] { contextMenu(*strip, item.frame.center().toPoint()); });
                break;
            }
        window->close();
    }

    void sweepScores()
    {
        MainWindow& main = *app->mainWindow();
        showTab(AppTab::transcription);
        walk(QStringLiteral("scores"), main);
        auto* tab = shown<ScoresTab>();
        ASSERT_NE(tab, nullptr);
        LibraryBrowserView& library = *tab->browserView();
        ASSERT_FALSE(library.items().empty());
        ScoreItem* item = library.items().front();
        walkOpened(QStringLiteral("score menu"), [item] { contextMenu(*item, item->rect().center()); });
        walkOpened(QStringLiteral("score rename"), [&] { library.beginRename(score); });
        walkOpened(QStringLiteral("score delete"), [&] { library.requestDelete(score); });
        // An error text alone brings the alert up. It is borrowed from the app's own strings,
        // because a made-up sentence would not be among the texts of the language that the sweep
        // knows.
        walkOpened(QStringLiteral("scores alert"),
                   [] { ScoreLibrary::shared().setErrorText(localized("partitions.title")); });
        // A new score asks for its strings first.
        walkOpened(QStringLiteral("new score"), [tab] { tab->newScore(); });
    }

    void sweepBackingTab()
    {
        MainWindow& main = *app->mainWindow();
        showTab(AppTab::backing);
        auto* backing = shown<BackingTab>();
        ASSERT_NE(backing, nullptr);
        backing->showNotebook(true);
        BackingCarnetView& notebook = *backing->notebook();
        for (const auto layout : {carnet::Layout::grid, carnet::Layout::list}) {
            notebook.setLayout(layout);
            walk(QStringLiteral("backing notebook %1").arg(static_cast<int>(layout)), main);
        }
        ASSERT_FALSE(notebook.items().empty());
        CarnetItem* entry = notebook.items().front();
        walkOpened(QStringLiteral("notebook menu"),
                   [&] { notebook.contextMenu(entry->entry(), entry)->popup(QPoint()); });
        walkOpened(
            QStringLiteral("notebook rename"), [&] { notebook.beginRename(song); }, {}, 1, false);
        walkOpened(QStringLiteral("notebook delete"), [&] { notebook.requestDelete(entry->entry()); });
        walkOpened(QStringLiteral("notebook import"), [&] { notebook.presentImportChoice(); });

        backing->showNotebook(false);
        BackingSoundPanel& sound = *backing->soundPanel();
        sound.options().setCollapsed(false);
        sound.options().setAdvanced(true);
        for (const SoundTab soundTab : allSoundTabs) {
            sound.selectTab(soundTab);
            walk(QStringLiteral("backing player %1").arg(QString::fromLatin1(rawValue(soundTab).data())),
                 main);
        }
        BackingChartGridView& grid = *backing->screen()->grid();
        walkOpened(QStringLiteral("chart menu"), [&grid] { grid.popUpMenu(0, grid.mapToGlobal(QPoint())); });
        sound.toggleFloating();
        if (backing->soundWindow()->window() != nullptr)
            walk(QStringLiteral("floating sound"), *backing->soundWindow()->window());
        sound.toggleFloating();
        // A template loaded over a sound of the user's own offers it back for a while.
        BackingSession& session = BackingSession::shared();
        BackingSound own = session.sound();
        // Turned round from what it was, with no value taken as false: unset and false become
        // true, true becomes false. The sound thus differs from the session's, and there is
        // something of the user's own for the template to replace.
        own.percussion = !session.sound().percussion.value_or(false);
        session.setSound(own);
        session.loadTemplate(BackingTemplate::initial());
        auto* banner = main.findChild<BackingSoundRestoreBanner*>();
        ASSERT_TRUE(banner != nullptr && banner->isVisible());
        walk(QStringLiteral("sound restore banner"), main);
    }

    void sweepMetronome()
    {
        MainWindow& main = *app->mainWindow();
        // The scales tab is under it because the metronome does not show on the backing tab, where
        // the sweep comes from.
        showTab(AppTab::scales);
        FloatingMetronomeView* metronome = main.content()->metronomePanel();
        ASSERT_NE(metronome, nullptr);
        metronome->show();
        metronome->setExpanded(true);
        walk(QStringLiteral("metronome"), main);
        // An odd metre offers its groupings too.
        app->audio().metronome->setSignature(TimeSignature(7, RhythmicValue::eighth));
        walk(QStringLiteral("metronome 7/8"), main);
        app->audio().metronome->setSignature(TimeSignature());
        metronome->setExpanded(false);
        walk(QStringLiteral("metronome folded"), main);
        metronome->hide();
    }

    void sweepScoreEditor()
    {
        WindowManager& windows = app->windows();
        ScoreWindows::openEditor(windows, score);
        auto* editor = windowOf<ScoreEditorWindow>(QStringLiteral("score-editor"));
        ASSERT_NE(editor, nullptr);
        walk(QStringLiteral("score-editor"), *editor);
        ToolsHeader& tools = *editor->toolsHeader();
        // Every panel out, and the lyrics lane.
        editor->palettes()->setShown(true);
        editor->fretboards()->setShown(true);
        editor->gridPanel()->setShown(true);
        // The toggle is clicked only when off: a click on one that is on would hide the lane
        // again.
        if (!tools.lyricsToggle()->isOn())
            tools.lyricsToggle()->click();
        walk(QStringLiteral("score-editor with its panels"), *editor);
        // A panel's menu, waited for: among the openers the walk presses, none is waited for.
        if (auto* panelMenu = editor->findChild<ToolMenuButton*>(QStringLiteral("toolPanelMenu")))
            walkOpened(QStringLiteral("panel menu"), [panelMenu] { panelMenu->click(); });
        for (ToolPanelHost* panel : {editor->palettes(), editor->fretboards()}) {
            panel->setDocked(false);
            ASSERT_TRUE(QTest::qWaitFor(
                [panel] { return panel->floatingPanel() != nullptr && panel->floatingPanel()->isVisible(); },
                test::patientMilliseconds));
            walk(QStringLiteral("floating panel"), *panel->floatingPanel());
            panel->setDocked(true);
        }
        if (auto* accessory = editor->findChild<FretboardAccessory*>())
            walkOpened(QStringLiteral("scale palette"), [accessory] { accessory->scalePicker()->open(); });
        ScoreEditorController& controller = editor->editor();
        // A selected note lights the note pickers.
        controller.setSelection({controller.score().notes.front().id()});
        walk(QStringLiteral("score-editor with a note"), *editor);
        walkOpened(QStringLiteral("score title"), [&] { tools.title()->accessiblePress(); });
        walkOpened(QStringLiteral("lyrics sheet"), [&] { EditorSheets::openLyrics(controller, editor); });
        walkOpened(QStringLiteral("grid sheet"), [&] { EditorSheets::openGrid(controller, editor); });
        ScoreEditorCanvas& canvas = *editor->canvas();
        // The measure strip's menu, wherever the strip lies.
        bool measureMenu = false;
        // Tries a right press every 4 pixels down the canvas, at 120 from the left: y = 2, 6, 10
        // and so on, until one brings a menu up. The misses are expected, so required is false and
        // they add no fault.
        for (int y = 2; y < canvas.height() && !measureMenu; y += 4)
            measureMenu = walkOpened(
                QStringLiteral("measure menu"),
                [&canvas, y] {
                    const QPoint at(120, y);
                    // The event is built by hand because it is the press itself that opens this
                    // menu, not a context menu event, and contextMenu() would send the other kind.
                    QMouseEvent press(QEvent::MouseButtonPress, at, canvas.mapToGlobal(at), Qt::RightButton,
                                      Qt::RightButton, Qt::NoModifier);
                    QApplication::sendEvent(&canvas, &press);
                },
                {QStringLiteral("CanvasExtras::mousePress")}, 1, false);
        for (ScoreExportButton* exporter : editor->findChildren<ScoreExportButton*>())
            walkOpened(QStringLiteral("export sheet"), [exporter] { exporter->click(); });
        // Removing a note gives the editor an unsaved change; an untouched score would close
        // without a question. This needs at least one note in the score, and comes last because it
        // alters it.
        controller.setSelection({controller.score().notes.front().id()});
        controller.deleteSelection();
        walkOpened(QStringLiteral("close question"), [&] { editor->close(); },
                   {QStringLiteral("EditorWindowWiring::askWithMessageBox")});
    }

    void sweepReader()
    {
        ScoreWindows::openReader(app->windows(), score);
        auto* reader = windowOf<ScoreReaderWindow>(QStringLiteral("score-reader"));
        ASSERT_NE(reader, nullptr);
        walk(QStringLiteral("score-reader"), *reader);
        walkOpened(QStringLiteral("reader export"), [reader] { reader->exportButton()->click(); });
    }

    void sweepSections()
    {
        WindowManager& windows = app->windows();
        ScoreWindows::openSections(windows, score);
        QWidget* sections = windows.groupWindows(QStringLiteral("score-sections")).back();
        walk(QStringLiteral("score-sections"), *sections);
        if (auto* cell = sections->findChild<SectionBarCell*>())
            walkOpened(QStringLiteral("section bar menu"),
                       [cell] { contextMenu(*cell, cell->rect().center()); });
    }

    void sweepSongEditor()
    {
        WindowManager& windows = app->windows();
        // This value stands for the song that the player holds, not for one in the library;
        // further down the group is opened on the song's own id and on no id at all, for a new
        // song.
        windows.openWindow(QStringLiteral("grid-editor"), SongEditorWindow::currentSongID);
        auto* editor = windowOf<SongEditorWindow>(QStringLiteral("grid-editor"));
        ASSERT_NE(editor, nullptr);
        for (const auto pane : {SongEditorWindow::Pane::grid, SongEditorWindow::Pane::sound}) {
            editor->showPane(pane);
            walk(QStringLiteral("grid-editor %1").arg(static_cast<int>(pane)), *editor);
        }
        editor->showPane(SongEditorWindow::Pane::grid);
        // The section's advanced cards: menus, outlines and percussion chips.
        auto* instruments = editor->findChild<SectionInstruments*>();
        ASSERT_NE(instruments, nullptr);
        if (!instruments->advanced())
            instruments->toggleAdvanced();
        walk(QStringLiteral("grid-editor advanced"), *editor);
        auto* sidebar = editor->findChild<SectionSidebar*>();
        ASSERT_NE(sidebar, nullptr);
        // Turned once to read the other state and once more to go back; the view's name bears 1
        // for collapsed and 0 for open.
        sidebar->toggle();
        walk(QStringLiteral("grid-editor sidebar %1").arg(sidebar->isCollapsed()), *editor);
        sidebar->toggle();
        walkOpened(QStringLiteral("chart text"), [editor] { editor->openChartText(); });
        GridEditorView& grid = *editor->grid();
        walkOpened(QStringLiteral("chord chooser"), [&grid, editor] {
            // With the grid's size taken off, the rectangle runs from (4, 4) to (59, 39) at
            // whatever size: 56 wide and 36 high. The chooser gets a place near the grid's top
            // left corner without a chord cell being looked up.
            editor->chooseChord(grid.rect().adjusted(4, 4, -grid.width() + 60, -grid.height() + 40));
        });
        walkOpened(QStringLiteral("bar menu"), [&grid] { grid.barMenu(0)->popup(QPoint()); });
        // On a song of the library, the editor shows the song's settings too.
        windows.openWindow(QStringLiteral("grid-editor"),
                           QUuid::fromString(QString::fromStdString(song.id.toString())));
        auto* library = windowOf<SongEditorWindow>(QStringLiteral("grid-editor"));
        ASSERT_NE(library, nullptr);
        walk(QStringLiteral("grid-editor library"), *library);
        // A new song saved over the player's own edits asks before it replaces them.
        BackingSession& session = BackingSession::shared();
        // This gives the player a chart changed by hand. Without it the save below would have
        // nothing to replace, and the question would not come.
        session.setWritten(std::get<ChordChart>(parseChartText("| D7 |", {}, Meter::fourFour)),
                           session.writtenKey(), 0);
        windows.openWindow(QStringLiteral("grid-editor"), std::nullopt);
        auto* fresh = windowOf<SongEditorWindow>(QStringLiteral("grid-editor"));
        ASSERT_NE(fresh, nullptr);
        // The new song's first bar is written, so the draft has a change to save; the chart has to
        // have at least one bar for this.
        fresh->controller().editChart([](ChordChart& chart) { chart.bars[0].chords = {{0, "C"}}; });
        walkOpened(QStringLiteral("replace the player's edits"), [fresh] { fresh->controller().save(); },
                   {QStringLiteral("MessageBoxQuestions")});
        // There is something to take out of the library only if the draft was in fact saved in
        // spite of the dismissed question.
        if (const auto& made = fresh->controller().draft().saved())
            BackingSongLibrary::shared().remove({*made});
    }

    // The alerts and file panels of the app's dialog services, each asked as the app asks it.
    void sweepDialogServices()
    {
        QWidget* main = app->mainWindow();
        QtPresetDialogs presets;
        // Serves as the text wherever a dialog takes its wording from the caller. It comes from
        // the localizer, so that the sweep judges what the dialog adds and does not stumble over
        // an invented word.
        const QString title = localized("presets.menu.import");
        // These boxes are made on the spot, so their classes and parents do not tell which
        // function made them. Each step therefore names its place, in the form that
        // expectEveryWindowMet() looks up.
        walkOpened(QStringLiteral("preset notice"), [&] { presets.showNotice(title, title); },
                   {QStringLiteral("QtPresetDialogs::showNotice")});
        walkOpened(QStringLiteral("preset conflict"), [&] { presets.askConflict(QStringLiteral("Sweep")); },
                   {QStringLiteral("QtPresetDialogs::askConflict")});
        walkOpened(QStringLiteral("preset name"),
                   [&] { presets.promptForName(title, QStringLiteral("Sweep")); },
                   {QStringLiteral("QtPresetDialogs::promptForName")});
        walkOpened(QStringLiteral("preset delete"),
                   [&] { presets.confirmDestructive(title, localized("presets.delete")); },
                   {QStringLiteral("QtPresetDialogs::confirmDestructive")});
        walkOpened(QStringLiteral("preset open"), [&] { presets.chooseFilesToOpen(title); },
                   {QStringLiteral("QtPresetDialogs::chooseFilesToOpen")});
        walkOpened(QStringLiteral("preset save"),
                   [&] { presets.chooseSaveLocation(QStringLiteral("Sweep")); },
                   {QStringLiteral("KeepingSaveDialog")});

        QtScoreDialogs scores(main);
        walkOpened(QStringLiteral("score open"), [&] { scores.chooseDocuments(); },
                   {QStringLiteral("QtScoreDialogs::chooseDocuments")});
        walkOpened(QStringLiteral("score conflict"), [&] { scores.askConflict(score, true); },
                   {QStringLiteral("QtScoreDialogs::askConflict")});
        walkOpened(QStringLiteral("score open failure"), [&] { scores.showOpenFailure(title); },
                   {QStringLiteral("QtScoreDialogs::showOpenFailure")});
        walkOpened(QStringLiteral("score import"), [&] { scores.chooseImportFile(); },
                   {QStringLiteral("QtScoreDialogs::chooseImportFile")});
        walkOpened(QStringLiteral("score import track"),
                   [&] {
                       // Two tracks that differ in kind and string count, so the chooser has a
                       // real choice to offer. The second has index 1, while the first keeps the
                       // default.
                       GuitarProTrack bass;
                       bass.name = "Bass";
                       bass.stringCount = 4;
                       bass.isBass = true;
                       GuitarProTrack guitar;
                       guitar.index = 1;
                       guitar.name = "Guitar";
                       guitar.stringCount = 6;
                       scores.askTrack({bass, guitar}, true);
                   },
                   {QStringLiteral("QtScoreDialogs::askTrack")});

        QtScoreExportDialogs exports(main);
        walkOpened(QStringLiteral("export conversion"), [&] { exports.confirmConversion(); },
                   {QStringLiteral("QtScoreExportDialogs::confirmConversion")});
        walkOpened(QStringLiteral("export failure"), [&] { exports.showFailure(title); },
                   {QStringLiteral("QtScoreExportDialogs::showFailure")});

        QtBackingFileDialogs backing(main);
        walkOpened(QStringLiteral("backing alert"), [&] { backing.alert(title); },
                   {QStringLiteral("QtBackingFileDialogs::alert")});
        walkOpened(QStringLiteral("backing conflict"), [&] { backing.askConflict(QStringLiteral("Sweep")); },
                   {QStringLiteral("QtBackingFileDialogs::askConflict")});
        walkOpened(QStringLiteral("backing import"), [&] { backing.chooseImportFiles({}); },
                   {QStringLiteral("QtBackingFileDialogs::chooseImportFiles")});
        walkOpened(QStringLiteral("backing export folder"), [&] { backing.chooseExportFolder(2); },
                   {QStringLiteral("QtBackingFileDialogs::chooseExportFolder")});
        walkOpened(QStringLiteral("backing delete"),
                   [&] { backing.confirmDelete({QStringLiteral("Sweep")}); },
                   {QStringLiteral("QtBackingFileDialogs::confirmDelete")});
        BackingExportChoice exportChoice(main, {song});
        walkOpened(QStringLiteral("backing export choice"), [&] { exportChoice.ask(); },
                   {QStringLiteral("BackingExportChoice")});
        walkOpened(QStringLiteral("backing import choice"), [&] { backing.chooseImport(true); },
                   {QStringLiteral("QtBackingFileDialogs::chooseImport")});
        walkOpened(QStringLiteral("backing title"), [&] { backing.askTitle(QStringLiteral("Sweep")); },
                   {QStringLiteral("QtBackingFileDialogs::askTitle")});
        walkOpened(QStringLiteral("import progress"),
                   [&] {
                       backing.showImportProgress(3, [] {});
                       // Shown at once rather than after its delay.
                       backing.importProgress()->show();
                   },
                   {QStringLiteral("QtBackingFileDialogs::showImportProgress")});
        backing.hideImportProgress();
        const std::unique_ptr<BridgeDialogs> bridge = makeQtBridgeDialogs(main);
        walkOpened(QStringLiteral("bridge linked"),
                   [&] { bridge->askLinked(QStringLiteral("Sweep"), localized("bridge.linked.toScores")); },
                   {QStringLiteral("QtBridgeDialogs")});
        walkOpened(QStringLiteral("bridge editing"), [&] { bridge->refuseEditing(); },
                   {QStringLiteral("QtBridgeDialogs")});
        walkOpened(QStringLiteral("discard question"),
                   [&] { confirmDiscard(main, title, title, localized("backing.editor.close.discard")); },
                   {QStringLiteral("DiscardQuestion::confirmDiscard()")});
    }

    // The alerts of the application itself.
    void sweepAppAlerts()
    {
        QWidget* main = app->mainWindow();
        walkOpened(QStringLiteral("audio system"), [&] { app->audioAlert().show(main); },
                   {QStringLiteral("AudioSystemAlert::show")});
        app->audioAlert().dismiss();
        walkOpened(QStringLiteral("score too large"), [] { ScoreTooLargeAlert::show(); },
                   {QStringLiteral("ScoreTooLargeAlert::show")});
        walkOpened(QStringLiteral("instance guard"),
                   [] {
                       // make() only builds the alert, and open() shows it, so the text can be
                       // read without a second instance being run.
                       InstanceGuardAlert::make(InstanceGuardAlert::Reason::folderOpenToOthers,
                                                QStringLiteral("/tmp"))
                           ->open();
                   },
                   {QStringLiteral("InstanceGuardAlert::make()")});
        walkOpened(QStringLiteral("forwarding"),
                   [] { ForwardingAlert::make({QStringLiteral("/tmp/Sweep.quorvalen")})->open(); },
                   {QStringLiteral("ForwardingAlert::make()")});
        walkOpened(QStringLiteral("settings file"),
                   [&] {
                       SettingsFileNotice::presentMessageBox(
                           main, SettingsFileNotice::alert(SettingsFileNotice::Problem::damaged, defaults));
                   },
                   {QStringLiteral("SettingsFileNotice::presentMessageBox")});
        walkOpened(QStringLiteral("quit question"),
                   [] {
                       QuitAlert alert;
                       alert.message = localizedFormat("scores.quit.title.one", {std::string("Sweep")});
                       alert.informativeText = localized("scores.close.why");
                       alert.saveButton = localized("scores.save");
                       alert.discardButton = localized("scores.close.discard");
                       alert.cancelButton = localized("scores.cancel");
                       ScoreQuitGuard::presentMessageBox(alert);
                   },
                   {QStringLiteral("ScoreQuitGuard::presentMessageBox")});
        std::filesystem::create_directories(folder / "no-samples");
        BassSampleLibrary missing(folder / "no-samples");
        // The alert has to exist before loadAll() runs, since it is the library's failure that
        // brings it up. The folder was made just above and has been given no samples.
        SampleLoadAlert samples(missing, [main] { return main; });
        walkOpened(QStringLiteral("samples missing"), [&missing] { missing.loadAll(); },
                   {QStringLiteral("SampleLoadAlert::present")});
        PluginLoadController refused([](const std::string&, std::function<void(bool)> done) { done(false); },
                                     [] { return false; });
        // The loader given above answers false to each request, so this load fails at once and
        // leaves a failure for showLoadFailure() to tell.
        refused.load("urn:sweep", QStringLiteral("Sweep"));
        walkOpened(QStringLiteral("plug-in failure"), [&] { showLoadFailure(*main, refused); },
                   {QStringLiteral("PluginHelpLink::showLoadFailure()")});
        walkOpened(QStringLiteral("external link"),
                   [&] {
                       // The opener handed in here refuses, which brings the alert up and keeps a
                       // browser from being started.
                       ExternalLink::open(QUrl(QStringLiteral("https://example.org")), main,
                                          [](const QUrl&) { return false; });
                   },
                   {QStringLiteral("ExternalLink::open()")});
    }

    void sweepWindows()
    {
        WindowManager& windows = app->windows();
        // The list comes from the manager, so a single window registered later is swept without a
        // change here. The main window has been read tab by tab already.
        for (const QString& id : windows.windowIDs()) {
            if (id == QStringLiteral("main"))
                continue;
            QWidget* window = windows.openWindow(id);
            ASSERT_NE(window, nullptr) << id.toStdString();
            walk(id, *window);
            // The settings show one tab at a time.
            if (auto* settings = qobject_cast<SettingsView*>(window))
                for (const auto section : {SettingsView::Section::audio, SettingsView::Section::appearance}) {
                    settings->showSection(section);
                    walk(id + QStringLiteral(" %1").arg(static_cast<int>(section)), *window);
                }
        }
        // The groups open on a value: each on the content loaded.
        const std::map<QString, std::function<void()>> groups = {
            {QStringLiteral("score-editor"), [&] { sweepScoreEditor(); }},
            {QStringLiteral("score-reader"), [&] { sweepReader(); }},
            {QStringLiteral("score-sections"), [&] { sweepSections(); }},
            {QStringLiteral("grid-editor"), [&] { sweepSongEditor(); }},
            {BackingBassLineEditorWindow::windowGroup(),
             [&] {
                 BackingBassLineEditorWindow::showLine(windows, Uuid::random());
                 walk(BackingBassLineEditorWindow::windowGroup(),
                      *windows.groupWindows(BackingBassLineEditorWindow::windowGroup()).back());
             }},
        };
        for (const QString& id : windows.groupIDs()) {
            // The manager's list decides the order of the groups, so the editor may be swept
            // before or after the reader: each step must open its own window and lean on no other.
            const auto open = groups.find(id);
            if (open == groups.end())
                faults << id + QStringLiteral(": a window group that no step of the sweep opens");
            else
                open->second();
        }
    }

    void sweepEveryScreen()
    {
        // The content comes first, and the check of the sources last, once each step has had its
        // chance to add to the met names. An ASSERT that fails leaves only the sweep it stands in:
        // the others still run, so one broken screen does not hide the faults of the rest.
        fillContent();
        app->mainWindow()->resize(1440, 1600);
        sweepScales();
        sweepTuner();
        sweepAmp();
        sweepScores();
        sweepBackingTab();
        sweepMetronome();
        sweepPedalWindow();
        sweepWindows();
        sweepDialogServices();
        sweepAppAlerts();
        clearContent();
        expectEveryWindowMet();
    }

    // Every window the sources make was among those swept: met as itself or among a swept
    // window's parents, or named by the step that opened it.
    void expectEveryWindowMet()
    {
        for (const test::WindowSite& site :
             test::windowSites(QV_SOURCE_DIR, {"Quorvalen/src", "QuorvalenDesign/src"})) {
            // For a place such as QtScoreDialogs::askTrack the class part is QtScoreDialogs. The
            // place passes if its full name, that class or any class of the same file has been
            // met, so a window made by a helper counts through the classes beside it.
            const QString owner = site.owner.section(QStringLiteral("::"), 0, 0);
            const bool byFile = std::any_of(site.fileClasses.begin(), site.fileClasses.end(),
                                            [this](const QString& name) { return met.count(name) > 0; });
            if (met.count(site.owner) == 0 && met.count(owner) == 0 && !byFile)
                faults << QStringLiteral("%1:%2: %3 makes a window that the sweep never opened")
                              .arg(site.file)
                              .arg(site.line)
                              .arg(site.owner);
        }
    }

    void expectNoFault()
    {
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }

    // Built with the fixture, before SetUp() launches the application, and so in the language the
    // localizer already has at that point.
    test::SpokenTexts texts = test::appSpokenTexts();
    Score score = test::writtenScore("Sweep", 2);
    BackingSong song;
    QStringList faults;
    std::set<QString> told;
    std::set<QString> met;
    std::set<QAccessible::Id> pressed;
};

class EveryScreenSpokenInEnglish : public EveryScreenSpoken {
protected:
    void SetUp() override
    {
        // The language belongs to the process, so one run covers at most one of the two fixtures
        // and skips the other. Skipping before the base SetUp() saves the launch and leaves the
        // application absent, which TearDown() checks for.
        if (Localizer::shared().languageCode() != "en")
            GTEST_SKIP() << "runs in a process started in English";
        EveryScreenSpoken::SetUp();
    }
};

class EveryScreenSpokenInFrench : public EveryScreenSpoken {
protected:
    void SetUp() override
    {
        // As in the English fixture, the check comes before the launch: a process in a third
        // language skips both.
        if (Localizer::shared().languageCode() != "fr")
            GTEST_SKIP() << "runs in a process started in French";
        EveryScreenSpoken::SetUp();
    }
};

TEST_F(EveryScreenSpokenInEnglish, EveryElementIsNamedValuedAndChosenAsAScreenReaderNeeds)
{
    sweepEveryScreen();
    expectNoFault();
}

TEST_F(EveryScreenSpokenInFrench, EveryElementIsNamedValuedAndChosenAsAScreenReaderNeeds)
{
    sweepEveryScreen();
    expectNoFault();
}

} // namespace
} // namespace qv
