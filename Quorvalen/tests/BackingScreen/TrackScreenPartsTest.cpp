/*
 * Tests the backing screen's pieces by driving real widgets: a chart's thumbnail, the small
 * transport bar, the tab with its player, notebook and sound panels, and the scale rule menu. The
 * tab tests act on one session through menu actions, button clicks and bridge callbacks, then read
 * the outcome from that session, the libraries and the vectors the callbacks fill. Fixtures build
 * the session, defaults and song library afresh for each test around a temporary folder, so tests
 * can't lean on one another. Widgets replace and delete children through posted events, so the
 * tests run those events before looking a child up again.
 */
#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "Backing/BassLineStore.h"
#include "Backing/CarnetEntries.h"
#include "BackingLibrary/BackingCarnetView.h"
#include "BackingLibrary/BackingVignette.h"
#include "BackingLibrary/BridgeButtons.h"
#include "BackingScreen/BackingMiniTransport.h"
#include "BackingScreen/BackingTab.h"
#include "BackingScreen/FloatingSoundWindow.h"
#include "BackingScreen/ScaleRuleMenu.h"
#include "BackingSound/BackingSoundPanel.h"
#include "BassLines/BackingActionButton.h"
#include "BassLines/BackingBassLineControls.h"
#include "Scales/ScaleTexts.h"
#include "Scores/ScoreLibrary.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Session/BackingRender.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenDesign/BrandColor.h"

#include "QuorvalenModels/Theory/Scale.h"
#include "QuorvalenModels/Theory/Tuning.h"

#include "../Shell/Spoken/ReadingOrderCheck.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

ChordChart chartOf(std::string_view text)
{
    // The parse result is taken as a chart without a check, so callers must pass valid chart text.
    // If the parser returned its other alternative, std::get would throw and fail the test instead
    // of handing on an empty chart.
    return std::get<ChordChart>(parseChartText(text, "Song", Meter::fourFour));
}

// Builds a chart of identical one-chord bars. The opening line is written once and each bar adds
// its own closing line, so a count of 2 gives "| C | C |".
ChordChart barsOf(std::size_t count)
{
    // Zero skips the parser, because the text would otherwise be a lone bar line with no bar in
    // it.
    if (count == 0)
        return {};
    std::string text = "|";
    for (std::size_t i = 0; i < count; ++i)
        text += " C |";
    return chartOf(text);
}

// Measures the strongest ink in the area, from 0 for white to 255 for black. It keeps the darkest
// pixel, not an average, so a line one pixel wide counts in full: a darkest gray of 20 gives 235.
// The area must lie inside the image. QRect's bottom() and right() are inclusive, hence the <= in
// both loops.
int darkness(const QImage& image, const QRect& area)
{
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return 255 - darkest;
}

TEST(BackingVignetteTest, ShowsTheFirstTwentyFourBarsFourToARowAndSaysWhenItCuts)
{
    // The cases sit on both sides of the limit: 24 bars fit exactly and aren't cut, 25 show 24 and
    // are. Rows round up, so 6 bars at four to a row take 2 rows, and an empty chart has none.
    const struct {
        std::size_t bars;
        std::size_t shown;
        std::size_t rows;
        bool cut;
    } cases[] = {
        {0, 0, 0, false}, {6, 6, 2, false}, {24, 24, 6, false}, {25, 24, 6, true}, {80, 24, 6, true}};
    for (const auto& c : cases) {
        const auto vignette = BackingVignette::make(barsOf(c.bars), 180);
        EXPECT_EQ(vignette.bars.size(), c.shown) << c.bars;
        EXPECT_EQ(vignette.rowCount(), c.rows) << c.bars;
        EXPECT_EQ(vignette.cut, c.cut) << c.bars;
    }
    // The same chart at twice the width must double every measure compared below, so the thumbnail
    // keeps its proportions. The height is pinned once, 198 for a width of 180, and the loop
    // carries that ratio over to 360.
    const auto narrow = BackingVignette::make(barsOf(4), 180);
    const auto wide = BackingVignette::make(barsOf(4), 360);
    EXPECT_DOUBLE_EQ(narrow.height, 198);
    for (const auto& [small, large] : {std::pair{narrow.height, wide.height},
                                       {narrow.padding, wide.padding},
                                       {narrow.headerInset, wide.headerInset},
                                       {narrow.cellWidth, wide.cellWidth}})
        EXPECT_DOUBLE_EQ(large, 2 * small);
}

TEST(BackingVignetteTest, BarsCarryTheirSectionChordsAndRepeatSigns)
{
    ChordChart chart = chartOf("| C F G7 | % |");
    // The bar is emptied by hand so that the test doesn't depend on what the parser stores for a
    // repeat sign. A bar without chords is the one expected to show "%" below.
    chart.bars[1].chords.clear();
    chart.bars[0].section = "verse";
    chart.bars[1].repeatStart = true;
    chart.bars[1].repeatEnd = 2;
    const auto vignette = BackingVignette::make(chart, 180);
    ASSERT_EQ(vignette.bars.size(), 2u);
    EXPECT_EQ(vignette.bars[0].chords, "C F G7");
    // Comparing the section with its own upper case avoids fixing the translated word. An empty
    // text would pass that comparison too, so it is ruled out first.
    EXPECT_FALSE(vignette.bars[0].section.isEmpty());
    EXPECT_EQ(vignette.bars[0].section, vignette.bars[0].section.toUpper());
    EXPECT_EQ(vignette.bars[1], (BackingVignette::Bar{QString(), QStringLiteral("%"), true, true}));

    // The opening line of a repeat is drawn thick and dark; a plain one thin and light.
    QImage page(200, 220, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before painting. White also differs
    // from the paper colour, so the paper check below can pass only if the vignette painted there.
    page.fill(Qt::white);
    QPainter painter(&page);
    vignette.paint(painter, QPointF(0, 0), "rock", KeySignature(0, false));
    // Painting must be finished before the pixels are read back.
    painter.end();
    // Off-white paper, near-black ink (never the pure black and white of the pages that go
    // to paper), and the gold fold over the cut corner.
    EXPECT_EQ(page.pixel(40, 150), QColor::fromRgbF(0.96F, 0.96F, 0.96F).rgb()) << "the paper fills the page";
    // Sets a ceiling on ink: a channel value of 0.08 is a gray of 20, so no pixel on the page may
    // measure darker than 255 - 20 = 235.
    EXPECT_LE(darkness(page, page.rect()), 255 - qGray(QColor::fromRgbF(0.08F, 0.08F, 0.08F).rgb()));
    EXPECT_EQ(page.pixel(160, 20), BrandColor::music().color(nullptr).rgb()) << "the fold";
    const double left = vignette.padding;
    const double rowTop = vignette.padding + 9 + 4;
    // Both samples are 2 pixels wide and 5 high at the same height, one on the left edge of bar 0
    // and one a cell width further, on the left edge of bar 1. Two bars fit in the first row, so
    // only the horizontal position differs. Bar 1 carries the repeat start.
    const QRect plain(static_cast<int>(left), static_cast<int>(rowTop) + 11, 2, 5);
    const QRect thick(static_cast<int>(left + vignette.cellWidth), static_cast<int>(rowTop) + 11, 2, 5);
    // The fixed threshold is needed beside the comparison: two faint lines could still differ from
    // each other in the right direction.
    EXPECT_GT(darkness(page, thick), 150);
    EXPECT_LT(darkness(page, plain), darkness(page, thick));
}

// Declaration order matters here: the defaults take their path from the folder and the session is
// built on the defaults. Members are destroyed in reverse, so the folder outlives what uses it.
class TrackScreenPartsTest : public ::testing::Test {
protected:
    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    BackingSession session{defaults, nullptr, nullptr, BackingSession::Role::player};
};

TEST_F(TrackScreenPartsTest, MiniTransportNamesStyleAndTempoOpensAndStops)
{
    const QString style = carnet::styleName("rock");
    // 99.9 is the telling case: the tempo is cut down to 99, where rounding would show 100.
    for (const auto& [tempo, digits] : {std::pair{120.0, "120"}, {99.9, "99"}, {40.0, "40"}})
        EXPECT_EQ(BackingMiniTransport::subtitle("rock", tempo), style + QStringLiteral(" · ") + digits);

    BackingMiniTransport bar(session);
    bar.resize(200, 44);
    bar.show();
    QSignalSpy opened(&bar, &BackingMiniTransport::openRequested);
    QAbstractButton& open = *bar.openButton();
    // The tempo changes after the bar was built and shown, so a spoken name composed once at
    // construction would fail the next check.
    session.setTempo(99.9);
    EXPECT_EQ(open.accessibleName(), localized("backing.title") + QStringLiteral(", ")
                                         + BackingMiniTransport::subtitle(session.style().id, 99.9))
        << "a screen reader hears both lines, the tempo as it is now";
    QTest::mouseClick(&open, Qt::LeftButton, {}, QPoint(open.width() - 3, open.height() / 2));
    EXPECT_EQ(opened.size(), 1) << "the empty stretch before the stop button opens";
    QTest::mouseClick(bar.stopButton(), Qt::LeftButton);
    // The count stays at 1, so the click on the stop button didn't also ask to open the player.
    EXPECT_EQ(opened.size(), 1);

    const QImage image = test::renderWidget(bar);
    const QPoint stopCentre = bar.stopButton()->geometry().center();
    // The sample is taken 9 pixels below the button's centre. Only the red channel is compared,
    // within 30 steps, which leaves room for slight shading differences.
    const QColor disc = image.pixelColor(stopCentre + QPoint(0, 9));
    EXPECT_LT(std::abs(disc.red() - BrandColor::accent().color(&bar).red()), 30) << "the stop disc is accent";
}

// Answers at once that unsaved edits may be dropped. The tab tests open songs while the session
// has unsaved changes, and a real question would wait for a person.
class AgreeingQuestion : public UnsavedSongQuestion {
public:
    bool dropUnsavedEdits(const QString&, const QString&) override { return true; }
};

// Brings a panel up to date after its options or the session changed. The rebuild is forced now
// instead of waiting for the event loop. Children released with deleteLater stay findable until
// their DeferredDelete event runs, so those events are sent explicitly, or findChildren could
// still count old buttons. Look children up again after each call, since earlier pointers may be
// dead.
void settle(BackingSoundPanel& panel)
{
    panel.rebuildNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class BackingTabMenuTest : public TrackScreenPartsTest {
protected:
    // The tab starts out visible, which the alert test relies on: a failed save is told only while
    // the tab is shown.
    BackingTabMenuTest() { tab.show(); }

    // Makes a complete song with a fresh random id, so two songs stay distinct even under one
    // title. It isn't put in the library; a test that needs it there saves it itself.
    BackingSong song(std::string title) const
    {
        BackingSong made;
        made.id = Uuid::random();
        made.title = std::move(title);
        made.chart = chartOf("| C | G |");
        made.style = "rock";
        made.key = KeySignature(0, false);
        return made;
    }

    AppState appState{defaults};
    BackingSongLibrary library{folder / "songs"};
    // Declared last because it is built from the session, library, defaults and app state. It is
    // therefore destroyed first, while they still exist.
    BackingTab tab{session,
                   library,
                   defaults,
                   appState,
                   PaletteManager::of(defaults),
                   std::make_unique<AgreeingQuestion>()};
};

TEST_F(BackingTabMenuTest, MenuSavesWhileModifiedAndExportsTheSongsInView)
{
    // The menu values are asked for anew at each check, so each one reflects the step just before
    // it.
    EXPECT_TRUE(tab.menuValues().scoreEditingActions->hasUnsavedChanges) << "a song never saved";
    tab.menuValues().scoreEditingActions->save();
    ASSERT_EQ(library.songs().size(), 1u);
    EXPECT_FALSE(tab.menuValues().scoreEditingActions->hasUnsavedChanges);
    // The change is relative to the current tempo, so it is a real edit whatever tempo the session
    // started with.
    session.setTempo(session.tempo() + 7);
    EXPECT_TRUE(tab.menuValues().scoreEditingActions->hasUnsavedChanges);
    EXPECT_EQ(tab.menuValues().scoreEditingActions->origin, "BackTrack « " + session.title() + " »");

    std::vector<std::vector<BackingSong>> exported;
    tab.setExportFormatChoice([](std::size_t) { return songexport::Format::text; });
    tab.showNotebook(false);
    ASSERT_EQ(tab.songsToExport().size(), 1u);
    EXPECT_EQ(tab.songsToExport().front().tempo, session.tempo())
        << "the player exports the song as it plays";
    // A second song in the library makes the two sources tell apart: the notebook's selection
    // exports 2 songs, the player exports 1.
    library.save(song("Other"));
    tab.showNotebook(true);
    // The signal is emitted directly in place of a user's selection. The empty list further down
    // shows the fallback to the playing song even while the notebook stays in front.
    emit tab.notebook()->selectedSongsChanged(library.songs());
    EXPECT_EQ(tab.songsToExport().size(), 2u) << "the notebook exports its selection";
    emit tab.notebook()->selectedSongsChanged({});
    EXPECT_EQ(tab.songsToExport().size(), 1u) << "nothing selected: the song as it plays";

    std::vector<std::string> read;
    tab.setScoreBridge({.openInReader = [&read](const Score& score) { read.push_back(score.title); }});
    ScoreContent lead;
    lead.title = "Lead sheet";
    ScoreContent bass;
    bass.title = "Bass part";
    const Score first(Uuid::random(), lead);
    const Score second(Uuid::random(), bass);
    // With two songs given, the last one ends up in the session. The notebook was in front until
    // here, so the mode check below proves that opening a song switches to the player.
    tab.openImported({{song("First"), song("Last")}, {first, second}});
    EXPECT_EQ(session.title(), "Last");
    EXPECT_FALSE(session.showsCarnet()) << "what was opened plays on the player";
    EXPECT_EQ(read, (std::vector<std::string>{"Lead sheet", "Bass part"}))
        << "every score in a reader, in order";

    // The notebook is brought back first. Left on the player, the test couldn't tell a mode that
    // was kept from one that was switched.
    tab.showNotebook(true);
    read.clear();
    tab.openImported({{}, {first}});
    EXPECT_EQ(session.title(), "Last");
    EXPECT_TRUE(session.showsCarnet()) << "scores alone leave the mode as it was";
    EXPECT_EQ(read, std::vector<std::string>{"Lead sheet"});
}

TEST_F(BackingTabMenuTest, AFailedSaveIsToldInTheLibraryAlertOnTheNotebookAndThePlayer)
{
    // A plain file can't hold other files, so with one at the library's path the saves below fail.
    folder.write("songs", "a file where the songs' folder should be");
    for (const bool notebook : {true, false}) {
        tab.showNotebook(notebook);
        tab.menuValues().scoreEditingActions->save();
        ASSERT_FALSE(library.errorText().isEmpty());
        // The alert isn't expected as soon as save() returns; pending events run first, then the
        // search.
        QCoreApplication::processEvents();
        auto* alert = tab.findChild<QMessageBox*>();
        ASSERT_NE(alert, nullptr) << "notebook " << notebook;
        EXPECT_EQ(alert->windowTitle(), localized("backing.library"));
        EXPECT_EQ(alert->text(), library.errorText());
        ASSERT_EQ(alert->buttons().size(), 1);
        EXPECT_EQ(alert->buttons().front()->text(), localized("scores.close"));
        alert->reject();
        // The closed alert is deleted through a deferred event. Both calls are needed so that the
        // second round finds its own alert and not the leftover of the first.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(library.errorText().isEmpty()) << "dismissing the alert clears the text";
        EXPECT_TRUE(tab.findChildren<QMessageBox*>().empty());
    }

    // With the tab hidden, the failure must stay pending: no alert now, and exactly one once the
    // tab is shown again.
    tab.hide();
    tab.menuValues().scoreEditingActions->save();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tab.findChildren<QMessageBox*>().empty()) << "another tab in front";
    tab.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tab.findChildren<QMessageBox*>().size(), 1) << "the message waited for the tab";
}

TEST_F(BackingTabMenuTest, AScreenReaderWalksThePlayerAndTheNotebookFromTheirHeader)
{
    // The header moves between the two pages; the neck's chord row is made after the neck.
    tab.resize(1300, 900);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&tab);
    // The player is checked a second time after the notebook, because the header has moved away
    // and back by then. An empty list means that the reading order agrees with the layout.
    for (const bool notebook : {false, true, false}) {
        tab.showNotebook(notebook);
        QCoreApplication::processEvents();
        EXPECT_EQ(test::readAgainstTheLayout(read), std::vector<std::string>{}) << "notebook " << notebook;
    }
}

TEST_F(BackingTabMenuTest, TheBassStripTurnsTheSavedSongIntoAScore)
{
    ScoreLibrary scores(folder / "scores");
    ScoreLibrary bassLines(folder / "lines");
    std::vector<std::string> opened;
    tab.setScoreBridge({&scores, &bassLines, [](const Uuid&) { return false; },
                        [&opened](const Score& score) { opened.push_back(score.title); }});
    tab.showNotebook(false);
    BackingSoundPanel& panel = *tab.soundPanel();
    // The bass strip's button is reached only with the options expanded, in advanced mode and on
    // the instruments tab. These are set before settle, which then builds the panel in that state.
    panel.options().setCollapsed(false);
    panel.options().setAdvanced(true);
    panel.selectTab(SoundTab::instruments);
    settle(panel);
    auto buttons = panel.findChildren<BackingToScoresButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_FALSE(buttons.front()->isEnabled()) << "a song never saved";
    // Loading makes this the session's saved song without a write to the library, which is enough
    // to enable the button. The rebuild may replace the button, so it is looked up again.
    session.loadSong(song("Walking"));
    settle(panel);
    buttons = panel.findChildren<BackingToScoresButton*>();
    ASSERT_EQ(buttons.size(), 1);
    ASSERT_TRUE(buttons.front()->isEnabled());
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<std::string>{"Walking"});
    EXPECT_EQ(session.saved()->linkedScoreID, std::optional(scores.scores().front().id()))
        << "the saved song keeps its link to the score";
}

// The editor given to the tab reaches the docked panel and the floating one, which is made later.
TEST_F(BackingTabMenuTest, EverySoundPanelsCustomLineOpensInTheGivenEditor)
{
    BackingBassLineStore lines(folder / "lines");
    BackingBassLineStore::setShared(&lines);
    // The shared store is a global pointer to a local object. The guard is declared after the
    // store, so it clears the pointer before the store is destroyed, also when an ASSERT leaves
    // the test early.
    const auto unshare = qScopeGuard([] { BackingBassLineStore::setShared(nullptr); });
    std::vector<Uuid> opened;
    tab.setBassLineEditor([&opened](const Uuid& id) { opened.push_back(id); });
    session.setBassMuted(false);
    session.setBassMode(BassMode::custom);
    tab.showNotebook(false);
    // Runs the same steps on either panel. The record of opened lines is cleared before the click,
    // so each panel has to call the editor itself. An ASSERT in here leaves only the lambda, and
    // the test goes on to its next statement.
    const auto writeTheLine = [&](BackingSoundPanel& panel) {
        panel.options().setCollapsed(false);
        panel.options().setAdvanced(true);
        panel.selectTab(SoundTab::instruments);
        settle(panel);
        auto* controls = panel.findChild<BackingBassLineControls*>();
        ASSERT_NE(controls, nullptr);
        opened.clear();
        QTest::mouseClick(controls->button(), Qt::LeftButton);
        ASSERT_TRUE(session.bassLineID());
        EXPECT_EQ(opened, std::vector<Uuid>{*session.bassLineID()});
    };
    writeTheLine(*tab.soundPanel());
    // Floating is switched on only now, so the second panel is created after the editor callback
    // was set and must receive it at creation.
    tab.soundPanel()->options().setFloating(true);
    ASSERT_NE(tab.soundWindow()->panel(), nullptr) << "the floating panel, made after the editor was given";
    writeTheLine(*tab.soundWindow()->panel());
}

// A tuning chosen after the tab was made is the one its panels write new lines and scores for.
TEST_F(BackingTabMenuTest, NewLinesAndScoresTakeTheTuningChosenSince)
{
    BackingBassLineStore lines(folder / "lines");
    BackingBassLineStore::setShared(&lines);
    const auto unshare = qScopeGuard([] { BackingBassLineStore::setShared(nullptr); });
    ScoreLibrary scores(folder / "scores");
    // The bridge gets the shared store's own library, so lines reached through either one are the
    // same.
    tab.setScoreBridge({&scores, &lines.library(), [](const Uuid&) { return false; }, [](const Score&) {}});
    appState.setTuning(Tuning::fiveString());
    session.loadSong(song("Walking"));
    session.setBassMuted(false);
    session.setBassMode(BassMode::custom);
    tab.showNotebook(false);
    // Returns the tuning id of a line newly written from the given panel. ASSERT needs a function
    // returning void, so failures come back as readable text instead and show up in the caller's
    // comparison.
    const auto newLineTuning = [&](BackingSoundPanel& panel) -> std::string {
        panel.options().setCollapsed(false);
        panel.options().setAdvanced(true);
        panel.selectTab(SoundTab::instruments);
        settle(panel);
        auto* controls = panel.findChild<BackingBassLineControls*>();
        if (controls == nullptr)
            return "no custom line controls";
        // Without a current line, the click has to write a new one. Otherwise the floating panel
        // would meet the line made from the docked panel, still in the earlier tuning.
        session.setBassLineID(std::nullopt);
        QTest::mouseClick(controls->button(), Qt::LeftButton);
        const auto line = session.bassLineID() ? lines.editableScore(*session.bassLineID()) : std::nullopt;
        return line ? line->tuningID : "no line";
    };
    EXPECT_EQ(newLineTuning(*tab.soundPanel()), Tuning::fiveString().id);
    auto buttons = tab.soundPanel()->findChildren<BackingToScoresButton*>();
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
    ASSERT_EQ(scores.scores().size(), 1u);
    EXPECT_EQ(scores.scores().front().tuningID, Tuning::fiveString().id);

    // This tuning differs from the one before, so a panel still holding the earlier choice would
    // be caught.
    appState.setTuning(Tuning::fiveStringHighC());
    tab.soundPanel()->options().setFloating(true);
    ASSERT_NE(tab.soundWindow()->panel(), nullptr);
    EXPECT_EQ(newLineTuning(*tab.soundWindow()->panel()), Tuning::fiveStringHighC().id)
        << "the floating panel, made after the change";
}

// The scale rule menu lists the chord rules, then the key rules, each under its header and
// followed by a library submenu; only the current rule is checked, with the category and the
// submenu that hold it when it is a library scale of that flavour.
TEST(ScaleRuleMenuTest, RowsChecksAndLibraryChoices)
{
    using Kind = BackingScaleRule::Kind;
    std::vector<BackingScaleRule> chosen;
    const auto choose = [&](const BackingScaleRule& rule) { chosen.push_back(rule); };
    // Collects only the menu's own rows. Submenus aren't entered, so each level is checked by a
    // separate call.
    const auto checkedTexts = [](const QMenu& menu) {
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            if (action->isChecked()) {
                texts << action->text();
            }
        }
        return texts;
    };
    // Asks for a submenu as well as the title, so a plain row with the same text is passed over.
    // It returns null when nothing matches; the cast gives that branch the same type as the other,
    // which the lambda's deduced return type requires.
    const auto submenu = [](const QMenu& menu, const QString& title) {
        for (QAction* action : menu.actions()) {
            if (action->text() == title && action->menu()) {
                return action->menu();
            }
        }
        return static_cast<QMenu*>(nullptr);
    };

    // The menu has no parent widget, so the unique_ptr is its only owner.
    std::unique_ptr<QMenu> menu(makeScaleRuleMenu({Kind::chordBlues, {}}, choose, nullptr));
    QStringList rows;
    for (const QAction* action : menu->actions()) {
        // Qt's menu section headers are separators that carry a text. Only a separator without
        // text becomes a dash, so the headers keep their place in the expected list.
        rows << (action->isSeparator() && action->text().isEmpty() ? QStringLiteral("—") : action->text());
    }
    const QStringList expected{
        localized("backing.scale.section.chord"), localized("backing.fretboard.chord"),
        localized("backing.scale.compatible"),    localized("backing.scale.arpeggio"),
        localized("backing.scale.pentaDominant"), localized("backing.scale.pentaMinor"),
        localized("backing.scale.blues"),         localized("backing.scale.bebop"),
        localized("backing.scale.anyOnChord"),    QStringLiteral("—"),
        localized("backing.scale.section.key"),   localized("backing.fretboard.key"),
        localized("backing.scale.keyPentatonic"), localized("backing.scale.keyBlues"),
        localized("backing.scale.anyOnKey")};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(checkedTexts(*menu), QStringList{localized("backing.scale.blues")});
    QMenu* chordLibrary = submenu(*menu, localized("backing.scale.anyOnChord"));
    ASSERT_NE(chordLibrary, nullptr);
    EXPECT_EQ(chordLibrary->actions().size(), static_cast<qsizetype>(Scale::byCategory().size()))
        << "one entry per category that holds scales";
    for (QAction* group : chordLibrary->actions()) {
        EXPECT_FALSE(group->isChecked());
        EXPECT_FALSE(group->menu()->actions().isEmpty());
    }

    const Scale& dorian = *Scale::withID("dorian");
    const QString category = QString::fromStdString(localizedName(dorian.category));
    const QString name = QString::fromStdString(scaleDisplayName(dorian));
    // This destroys the first menu, and chordLibrary pointed into it. It is looked up again below
    // before its next use.
    menu.reset(makeScaleRuleMenu({Kind::keyCatalog, "dorian"}, choose, nullptr));
    EXPECT_EQ(checkedTexts(*menu), QStringList{localized("backing.scale.anyOnKey")});
    QMenu* keyLibrary = submenu(*menu, localized("backing.scale.anyOnKey"));
    EXPECT_EQ(checkedTexts(*keyLibrary), QStringList{category});
    EXPECT_EQ(checkedTexts(*submenu(*keyLibrary, category)), QStringList{name});
    chordLibrary = submenu(*menu, localized("backing.scale.anyOnChord"));
    // The same scale is listed in both libraries, but the current rule belongs to the key, so
    // neither the chord library nor the matching category inside it may be checked.
    EXPECT_TRUE(checkedTexts(*chordLibrary).isEmpty());
    QMenu* chordGroup = submenu(*chordLibrary, category);
    EXPECT_TRUE(checkedTexts(*chordGroup).isEmpty());

    // Picks the scale on the chord side while the key version is current. The rule reported must
    // take its kind from the submenu that was used, not from the current rule.
    for (QAction* action : chordGroup->actions()) {
        if (action->text() == name) {
            action->trigger();
        }
    }
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen.front(), (BackingScaleRule{Kind::chordCatalog, "dorian"}));
    EXPECT_EQ(chosen.front().storageString(), "chord.scale:dorian");

    ScaleRuleButton button;
    button.setRule(chosen.front());
    // The spoken name stays fixed and the rule is given as the value, so a screen reader can tell
    // the control from its current setting.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&button);
    EXPECT_EQ(spoken->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(spoken->text(QAccessible::Name), localized("backing.scale"));
    EXPECT_EQ(spoken->text(QAccessible::Value), QString::fromStdString(chosen.front().label()));
    EXPECT_EQ(button.width(), 250);

    // A label too long for the button stops where the spacer before the chevron begins: the
    // band just before that spacer's end shows the well alone, as under a short label.
    const auto band = [](const BackingScaleRule& rule) {
        ScaleRuleButton shown;
        shown.setRule(rule);
        const QImage image = shown.grab().toImage();
        // Cuts a strip 4 pixels wide that starts 35 from the right edge, from row 18 to the
        // bottom. On a grab 250 pixels wide, that is columns 215 to 218.
        return image.copy(image.width() - 35, 18, 4, image.height() - 18);
    };
    // The two strips must match pixel for pixel, so a single stray pixel of the 60-letter label
    // would fail the test.
    EXPECT_EQ(band({Kind::chordCatalog, std::string(60, 'W')}), band({Kind::chord, {}}));
}

} // namespace
} // namespace qv
