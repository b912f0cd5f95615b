/*
 * Checks the backing-track tab as a player and a screen reader meet it: widgets are clicked, typed
 * at, resized and painted, and the outcome is read from the session, the geometry, the pixels and
 * the accessible text. The fixture's tests share a shown tab over a session whose renders come
 * from a fake worker, so no sound is computed. Raising the shared flag `held` before a render
 * keeps the session preparing; lowering it lets the render end. Results reach the session while
 * the event loop runs, so tests turn the loop in bounded waits before they read a state that
 * depends on a render.
 */
#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "BackingLibrary/BackingCarnetView.h"
#include "BackingScreen/BackingBassTab.h"
#include "BackingScreen/BackingChartGridView.h"
#include "BackingScreen/BackingFretboardPanel.h"
#include "BackingScreen/BackingNeckView.h"
#include "BackingScreen/BackingTab.h"
#include "BackingScreen/BackingTimelineView.h"
#include "BackingScreen/BackingTrackScreen.h"
#include "BackingScreen/BackingTransportBar.h"
#include "BackingScreen/FloatingSoundWindow.h"
#include "BackingScreen/FretboardChordBlock.h"
#include "BackingScreen/NeckOptionsStrip.h"
#include "BackingScreen/ScaleRuleMenu.h"
#include "BackingScreen/TrackScreenController.h"
#include "BackingScreen/TrackSongRow.h"
#include "BackingScreen/TransportMenuLabel.h"
#include "BackingScreen/TransportMetreButton.h"
#include "BackingSound/BackingSoundPanel.h"
#include "BackingWidgets/BackingDropdown.h"
#include "BackingWidgets/BalancedRows.h"
#include "BackingWidgets/ChordLabels.h"
#include "BackingWidgets/PillIconButton.h"
#include "Notation/ScoreFacts.h"
#include "Scales/NoteMarker.h"
#include "ScoreWidgets/FloatingToolPanel.h"
#include "ScoreWidgets/ScoreDropdownList.h"
#include "Settings/PaletteManager.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"

#include "QuorvalenDesign/BackingKnob.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandLineRule.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/BusySpinner.h"
#include "QuorvalenDesign/TempoField.h"
#include "QuorvalenDesign/WarningLine.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace qv {
namespace {

// Answers every render with one two-second bar per played bar: at once, or once the test
// lets go of `held`.
class InstantRenderWork : public BackingRenderWork {
public:
    // Keeps a reference, not a copy, so that a test can flip the flag while a render is already
    // waiting on it. The flag must outlive this object.
    explicit InstantRenderWork(const std::atomic<bool>& held) : held_(held) {}
    std::variant<BackingRender, RenderError> render(const BackingRequest& request) override
    {
        // Polls rather than blocks on a condition, so a test only has to store false to let the
        // render go, at most about a millisecond later. The flag is atomic because the waiting
        // render and the test read and write it from different threads.
        while (held_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        BackingRender render;
        render.request = request;
        // The timing is fixed whatever chart was asked for: four bars starting at 0, 2, 4 and 6
        // seconds, so the loop ends at 4 x 2 = 8. Each played bar comes from the chart bar of the
        // same index, with no repeats.
        render.loopSeconds = 8;
        render.barStarts = {0, 2, 4, 6};
        render.barSources = {0, 1, 2, 3};
        // A chart whose first chord is "Q9" stands for one the renderer half read, with the
        // drum kit missing too.
        if (!request.chart.bars.empty() && !request.chart.bars[0].chords.empty()
            && request.chart.bars[0].chords[0].symbol == "Q9") {
            // Both symbols are reported as soon as the first chord is Q9, whether or not the chart
            // holds a Zz. One request thus lights the unread-symbol warning and the missing-sound
            // warning together.
            render.unreadSymbols = {"Q9", "Zz"};
            render.missingSounds = {BackingRenderer::Group::drums};
        }
        return render;
    }
    // Answers false for whatever request it is given, so no request is ever reported as leaving
    // the notes as they were.
    bool notesUnchanged(const BackingRequest&) override { return false; }

private:
    // Owned by the fixture, which declares it ahead of the session that owns this worker.
    const std::atomic<bool>& held_;
};

// Answers the question about unsaved edits without opening a dialog, which would stop the test. It
// refuses each time, so the edited song stays, and it counts the questions so that a test can also
// prove that none was asked.
class ScriptedAnswers : public UnsavedSongQuestion {
public:
    explicit ScriptedAnswers(int& asked) : asked_(asked) {}
    bool dropUnsavedEdits(const QString&, const QString&) override
    {
        // The count goes to the fixture's own integer because the tab owns this object after
        // construction.
        ++asked_;
        return false;
    }

private:
    int& asked_;
};

// Adds up the differences of red, green and blue, from 0 for equal colours to 3 x 255 = 765; alpha
// is left out. For example (0, 200, 0) against (10, 190, 5) gives 10 + 10 + 5 = 25. The limits in
// the tests are on this sum, not on one channel.
int colorDistance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The rows of `face` that hold a pixel within a small distance of `colour`: how tall its ink stands.
int inkHeight(const QImage& face, const QColor& colour)
{
    // The start values are crossed on purpose: if no pixel matches, bottom stays at -1, below top,
    // and the result is 0 rather than a bogus height.
    int top = face.height();
    int bottom = -1;
    // Translucent pixels are left out, so the caller must paint over an opaque fill. The limit of
    // 24 also drops edge pixels that antialiasing has blended far towards the background, so the
    // height is that of solid ink.
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (face.pixelColor(x, y).alpha() == 255 && colorDistance(face.pixelColor(x, y), colour) < 24) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Both rows are inclusive, hence the + 1, and the pixel ratio turns pixels into points: rows
    // 10 to 43 on a face drawn at ratio 2 give 34 / 2 = 17.
    return bottom < top ? 0 : static_cast<int>(std::lround((bottom - top + 1) / face.devicePixelRatio()));
}

// Builds a complete player tab for each test, with its settings and songs in a temporary folder,
// so that no test sees another's state. The members are declared in the order they depend on one
// another, and C++ destroys them in reverse; keep that order when adding one.
class TrackScreenWidgetsTest : public ::testing::Test {
protected:
    TrackScreenWidgetsTest()
    {
        // The tab is shown at a known size because many tests read visibility, focus or laid-out
        // positions, which a hidden widget does not give.
        tab.resize(1200, 900);
        tab.show();
    }
    // A render held by a failed test must not hold the session's end.
    ~TrackScreenWidgetsTest() override { held = false; }

    // For texts known to parse: std::get throws std::bad_variant_access if the parser returned its
    // other alternative, which fails the test at once. The title is Song and the metre 4/4 unless
    // the parser reads otherwise from the text.
    ChordChart chart(std::string_view text) const
    {
        return std::get<ChordChart>(parseChartText(text, "Song", Meter::fourFour));
    }

    // Declared first so that it is destroyed last: the session's render worker reads it by
    // reference until the session has ended.
    std::atomic<bool> held{false};
    test::TemporaryFolder folder;
    // The settings file lives in the temporary folder, which must therefore be declared before it.
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppState appState{defaults};
    BackingSession session{defaults, std::make_unique<InstantRenderWork>(held), nullptr,
                           BackingSession::Role::player};
    BackingSongLibrary library{folder / "songs"};
    // Declared before the tab, whose scripted question writes to it through a reference.
    int asked = 0;
    // Last of the members and so the first destroyed, while the session, library, defaults and
    // state it was given references to are still there.
    BackingTab tab{session,
                   library,
                   defaults,
                   appState,
                   PaletteManager::of(defaults),
                   std::make_unique<ScriptedAnswers>(asked)};
};

// Compares pictures of the same neck with and without a scale, then mirrored. The sampled points
// are fixed numbers, which is why the size is checked first: another natural size would move the
// board under them.
TEST_F(TrackScreenWidgetsTest, NeckDrawsItsBoardDarkAndMarkersOnTheScaleTones)
{
    BackingNeckView neck(PaletteManager::of(defaults));
    BackingNeckContent content;
    neck.setContent(content);
    neck.resize(neck.sizeHint());
    EXPECT_EQ(neck.size(), QSize(780, 170));
    const QImage empty = neck.grab().toImage();
    // The fret columns start at x = 50 and are 34 wide, so 1.5 columns in is the middle of the
    // second fret: 50 + 51 = 101. The y of 46 misses the string sampled further down, at 36.
    const QPoint onBoard(static_cast<int>(50 + 1.5 * 34), 30 + 16);
    EXPECT_LT(colorDistance(empty.pixelColor(onBoard), BrandColor::neck().color(ColorScheme::dark)), 30);

    content.scale = ScaleChoice{"major", 0};
    EXPECT_TRUE(neck.setContent(content));
    EXPECT_FALSE(neck.setContent(content)) << "an equal content draws nothing new";
    const QImage marked = neck.grab().toImage();
    const QPoint onMarker(static_cast<int>(50 + 1.5 * 34), 30 + 6); // fret 2 of the G string: A
    // The same pixel is compared with the empty board's, so the test asks only that a marker
    // appeared there and does not depend on its exact colour.
    EXPECT_GT(colorDistance(marked.pixelColor(onMarker), empty.pixelColor(onMarker)), 60);

    content.leftHanded = true;
    neck.setContent(content);
    const QImage mirrored = neck.grab().toImage();
    // Mirrors a point of the right-handed neck: x = 46 + 3 = 49, just before the first fret
    // column, becomes 780 - 49 = 731.
    const QPoint nut(780 - 46 - 3, 30 + 48);
    EXPECT_LT(colorDistance(mirrored.pixelColor(nut), BrandColor::brass().color(ColorScheme::dark)), 40);
}

// A screen reader reads the fretboard's head part by part, the beat as a value that follows
// the player, and the neck as one picture named in the app's language with its scale.
TEST(FretboardChordBlockTest, TheChordTheBeatsAndTheNextChordAreToldApart)
{
    FretboardChordBlock block;
    block.resize(block.sizeHint());
    FretboardNow now;
    now.chord = "C7";
    now.scaleName = "C Mixolydian";
    // Beats count from zero here and from one when spoken: beat 1 of 4 pulses is told as beat 2 of
    // 4.
    now.beat = 1;
    now.pulses = 4;
    block.setNow(now);
    // Fetched once and used again after the content changes, so the element must rebuild its list
    // of children from the current state and not from the moment it was made.
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&block);
    // An assertion, not an expectation: the lines after it dereference the children by index.
    ASSERT_EQ(shown->childCount(), 2) << "no next chord, no element for it";
    EXPECT_EQ(shown->child(0)->text(QAccessible::Name),
              QString::fromStdString(chordAccessibilityLabel("C7", Localizer::shared())));
    EXPECT_EQ(shown->child(0)->text(QAccessible::Description), QStringLiteral("C Mixolydian"));
    EXPECT_EQ(shown->child(1)->text(QAccessible::Name), localized("backing.chords.beat"));
    EXPECT_EQ(shown->child(1)->text(QAccessible::Value), localizedFormat("backing.a11y.beat", {2, 4}));

    // The chord and the next chord are now swapped round: the current chord's element stays, with
    // the name of an empty slot, while the next chord gains a third element. The count-in takes
    // over the name of the beat element.
    now.chord.reset();
    now.next = "F7";
    now.countingIn = true;
    block.setNow(now);
    ASSERT_EQ(shown->childCount(), 3);
    EXPECT_EQ(shown->child(0)->text(QAccessible::Name), localized("backing.a11y.slot.empty"));
    EXPECT_EQ(shown->child(1)->text(QAccessible::Name), localized("backing.countin"));
    // Only the end of the name is compared because the chord follows other words in it.
    EXPECT_TRUE(shown->child(2)
                    ->text(QAccessible::Name)
                    .endsWith(QString::fromStdString(chordAccessibilityLabel("F7", Localizer::shared()))));

    PaletteManager& palette = PaletteManager::shared();
    BackingNeckView neck(palette);
    neck.setSpokenScale(QStringLiteral("C Mixolydian"));
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&neck);
    EXPECT_EQ(picture->text(QAccessible::Name), localized("backing.a11y.neck"));
    EXPECT_EQ(picture->text(QAccessible::Value), QStringLiteral("C Mixolydian"));
}

// The next column's caption and chord stand on one baseline: neither word nor chord has a
// descender, so their ink ends on the same row.
TEST(FretboardChordBlockTest, TheNextCaptionAndChordShareABaseline)
{
    FretboardChordBlock block;
    // A widget that was never shown has no laid-out size of its own, so it is given its natural
    // one before it is painted.
    block.resize(block.sizeHint());
    FretboardNow now;
    now.next = "F7";
    block.setNow(now);
    // The picture starts fully transparent and the block is rendered without its window
    // background, so a pixel with any real alpha belongs to the text.
    QImage image(block.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    block.render(&image, {}, {}, QWidget::DrawChildren);
    // The lowest inked row of each run of inked columns in the next column's top line.
    std::vector<int> bottoms;
    // The scan goes column by column and gathers inked columns into runs, one run for each word.
    // Up to four empty columns in a row are taken as space between letters; the fifth closes the
    // run, so the next ink starts a new one.
    bool inRun = false;
    int gap = 0;
    for (int x = static_cast<int>(FretboardChordBlock::nextX); x < image.width(); ++x) {
        int bottom = -1;
        // Only the top 42 rows are read, to leave out whatever stands below the line with the
        // caption and the chord. The loop runs downwards, so the last hit is the lowest inked row;
        // alpha of 40 or less is treated as a faint edge.
        for (int y = 0; y < 42; ++y)
            if (image.pixelColor(x, y).alpha() > 40)
                bottom = y;
        if (bottom < 0) {
            if (inRun && ++gap >= 5)
                inRun = false;
            continue;
        }
        // Any inked column clears the count, so that scattered gaps between letters do not add up
        // to a break.
        gap = 0;
        if (!inRun)
            bottoms.push_back(bottom);
        inRun = true;
        // A run keeps its lowest row over all its columns, which is the baseline for text without
        // descenders.
        bottoms.back() = std::max(bottoms.back(), bottom);
    }
    ASSERT_EQ(bottoms.size(), 2U) << "the caption, then the chord";
    // One pixel of difference is allowed, as the two texts differ in font and may round
    // differently.
    EXPECT_LE(std::abs(bottoms[0] - bottoms[1]), 1) << bottoms[0] << " and " << bottoms[1];
}

// A string's name ends clear of the ring a root on the open string wears, on either hand, and
// holds a name with its sign ("G♭").
TEST(BackingNeckViewTest, StringNamesStandClearOfAnOpenRootsRing)
{
    NoteMarkerStyle root;
    // The root's marker is the one tested because its ring makes it reach further from its centre
    // than the dot alone.
    root.isRoot = true;
    root.importance = HarmonicImportance::root;
    const double reach = noteMarkerReach(root);
    const QFontMetricsF metrics(BrandType::font(BrandType::control().size, BrandWeight::bold));
    // The name lies outside the open string's marker, to its left on a right-handed neck and to
    // its right on a left-handed one, so the gap is taken from opposite edges. With the marker at
    // 40, a reach of 9 and a box ending at 28, the right-handed gap is 31 - 28 = 3.
    for (const bool leftHanded : {false, true}) {
        const auto neck = BackingNeckGeometry::make(5, leftHanded, 1000);
        const double open = neck.x(neck.noteX(0));
        for (int string = 0; string < neck.stringCount; ++string) {
            const QRectF box = BackingNeckView::stringNameBox(neck, string);
            const double gap = leftHanded ? box.left() - (open + reach) : (open - reach) - box.right();
            EXPECT_GE(gap, 2) << "left-handed " << leftHanded << ", string " << string;
            // The box is centred on its string, so a change in its height must not shift the name
            // off the line.
            EXPECT_DOUBLE_EQ(box.center().y(), neck.stringY(string));
            EXPECT_GE(box.width(), metrics.horizontalAdvance(QStringLiteral("G♭")));
        }
    }
}

// The neck's options speak their state as values, and the legend lists the role colours one
// element each, follows the palette at once and drops the seventh with its own colour.
TEST(NeckOptionsStripTest, ValuesLegendAndTheSeventhSwitchFollowTheDisplay)
{
    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    PaletteManager& palette = PaletteManager::of(defaults);
    NeckOptionsStrip strip(palette);
    strip.resize(1400, 80);
    strip.show();
    // Collects what the strip announces, to tell a choice made by a click from a display set by
    // code.
    std::vector<BackingNeckDisplay> chosen;
    QObject::connect(&strip, &NeckOptionsStrip::displayChosen,
                     [&](const BackingNeckDisplay& display) { chosen.push_back(display); });
    // Reads the accessible value, which is where a screen reader finds a control's state as
    // opposed to its name.
    const auto value = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value);
    };
    // Entries switched off may stay in the legend as invisible children, so they are skipped and
    // only those a screen reader would tell are returned, in order.
    const auto legendNames = [&] {
        QStringList names;
        QAccessibleInterface* legend = QAccessible::queryAccessibleInterface(strip.legend());
        for (int i = 0; i < legend->childCount(); ++i) {
            if (!legend->child(i)->state().invisible) {
                names << legend->child(i)->text(QAccessible::Name);
            }
        }
        return names;
    };
    const QStringList allRoles{localized("palette.role.root"), localized("palette.role.third"),
                               localized("palette.role.fifth"), localized("palette.role.seventh"),
                               localized("palette.role.scaleTone")};

    // Checked before any display is set: a new strip starts with interval labels, colours on and
    // all five roles in the legend.
    EXPECT_EQ(value(strip.labels()), QString::fromStdString(localizedName(DisplayMode::intervals)));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(strip.colors())->text(QAccessible::Name),
              localized("scales.berklee.label"));
    EXPECT_EQ(value(strip.colors()), localized("a11y.enabled"));
    EXPECT_EQ(legendNames(), allRoles);

    // The three fields are the labels, the role colours and the sevenths, in that order, as the
    // checks on the matching controls show.
    strip.setDisplay({DisplayMode::notes, true, false});
    EXPECT_EQ(value(strip.labels()), QString::fromStdString(localizedName(DisplayMode::notes)));
    EXPECT_EQ(value(strip.sevenths()), localized("a11y.disabled"));
    QStringList withoutSeventh = allRoles;
    // Index 3 is the seventh in the list above; the order of the others must not change when it
    // goes.
    withoutSeventh.removeAt(3);
    EXPECT_EQ(legendNames(), withoutSeventh);

    // Relies on the root being the legend's first entry, the same order that the accessible names
    // are checked in.
    QWidget* root = strip.legend()->findChildren<QWidget*>().front();
    const QPoint dot(5, root->height() / 2);
    // Changes the palette the strip was built with and paints straight away, with no turn of the
    // event loop between, so the entry must take its colour when it paints or on a direct signal.
    palette.setColor(PaletteRole::root, QColor(0, 200, 0));
    EXPECT_LT(colorDistance(root->grab().toImage().pixelColor(dot), QColor(0, 200, 0)), 20);

    // With the colours off there is nothing for a legend to explain and nothing for the seventh
    // switch to act on, but its stored value of true must survive to be used when the colours
    // return.
    strip.setDisplay({DisplayMode::notes, false, true});
    EXPECT_FALSE(strip.legend()->isVisibleTo(&strip));
    EXPECT_FALSE(strip.sevenths()->isEnabled());
    EXPECT_TRUE(strip.sevenths()->isOn()) << "a disabled switch still shows its stored state";
    QTest::mouseClick(strip.colors(), Qt::LeftButton);
    // Exactly one announcement, from the click: the two earlier calls that set the display from
    // code must not be echoed as choices. The click turns the colours on and carries the labels
    // and the seventh over unchanged.
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front(), (BackingNeckDisplay{DisplayMode::notes, true, true}));
}

// Follows a click in the chart grid and a drag on the timeline to the session's cursor. The grid
// seeks on the click, the timeline only when the button is let go.
TEST_F(TrackScreenWidgetsTest, GridClicksSelectAndSeekAndTheTimelineDragSeeksOnRelease)
{
    session.setChart(chart("| C | F | G7 | C |"));
    tab.showNotebook(false);
    BackingChartGridView& grid = *tab.screen()->grid();
    // The grid lays out its cells after the chart arrives, so the cell's rectangle cannot be asked
    // for until all four are there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.layout().items.size() == 4u; }, test::patientMilliseconds));
    // Bars and beats count from zero. The click lands at 0.8 of the third cell's width, and 0.8 x
    // 4 beats = 3.2, so it selects bar 2 and beat 3.
    const QRectF third = grid.cellRect(2);
    QTest::mouseClick(&grid, Qt::LeftButton, {},
                      QPointF(third.left() + third.width() * 0.8, third.center().y()).toPoint());
    EXPECT_EQ(tab.controller().selectedBar(), 2);
    EXPECT_EQ(tab.controller().selectedBeat(), 3);
    EXPECT_EQ(session.cursor(), 2);

    BackingTimelineView& timeline = *tab.screen()->timeline();
    ASSERT_EQ(timeline.segments().size(), 4u);
    const QRectF strip = timeline.strip();
    EXPECT_GE(strip.top(), 2) << "room for the playhead, which stands 2 points above the strip";
    EXPECT_LE(strip.bottom(), timeline.height());
    QTest::mousePress(&timeline, Qt::LeftButton, {}, strip.center().toPoint());
    // Built by hand so that it says the left button is still down, which makes it a drag. Its x is
    // 50 past the widget's right end, which must be held to the last bar, index 3.
    QMouseEvent move(QEvent::MouseMove, QPointF(timeline.width() + 50, 10), QPointF(), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&timeline, &move);
    EXPECT_EQ(timeline.dragging(), 3);
    EXPECT_EQ(session.cursor(), 2) << "dragging does not seek yet";
    // Released at the far left, away from the last dragged bar: the cursor goes to bar 0, so it is
    // the place of the release that counts and not the bar 3 seen during the drag.
    QTest::mouseRelease(&timeline, Qt::LeftButton, {}, QPoint(2, 10));
    EXPECT_EQ(session.cursor(), 0);
    EXPECT_FALSE(timeline.dragging());

    // A screen reader steps the cursor a bar at a time.
    QAccessibleInterface* strip11y = QAccessible::queryAccessibleInterface(&timeline);
    EXPECT_EQ(strip11y->role(), QAccessible::Slider);
    EXPECT_EQ(strip11y->text(QAccessible::Name), localized("backing.timeline"));
    // The spoken bar counts from one, the cursor from zero: cursor 0 is told as bar 1.
    EXPECT_EQ(strip11y->text(QAccessible::Value), localizedFormat("backing.timeline.bar", {1}));
    strip11y->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(session.cursor(), 1);
    EXPECT_EQ(strip11y->text(QAccessible::Value), localizedFormat("backing.timeline.bar", {2}));
    // The first decrease goes from bar 1 to 0 and the second has nowhere to go; the cursor stays
    // at 0 and does not wrap to the end.
    strip11y->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    strip11y->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(session.cursor(), 0) << "held at the first bar";
}

// The transport's controls tell the quick help what they are.
TEST_F(TrackScreenWidgetsTest, TheTransportsControlsReportTheirQuickHelpTopics)
{
    tab.showNotebook(false);
    BackingTransportBar& transport = *tab.screen()->transport();
    // The quick help is one object shared by the whole process, so the panel is opened here and
    // must be closed again at the end, or later tests would start with it open.
    QuickHelp::shared().setPanelShown(true);
    // Both step buttons lead to one topic, since they do the same thing in opposite directions.
    const std::pair<QWidget*, const char*> controls[] = {
        {transport.playButton(), "guide.backing.transport.play"},
        {transport.keyButton(), "guide.backing.transport.key"},
        {transport.stepDown(), "guide.backing.transport.semitone"},
        {transport.stepUp(), "guide.backing.transport.semitone"},
        {transport.tempo(), "guide.backing.transport.tempo"},
    };
    for (const auto& [control, topic] : controls) {
        // The events are sent to the control directly, so the test does not depend on where the
        // real pointer is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(control, &enter);
        EXPECT_EQ(QuickHelp::shared().shownTopic(), QString::fromLatin1(topic));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
    }
    QuickHelp::shared().setPanelShown(false);
}

// Speech engines may spell out text in capitals, so a knob's accessible name must be the localized
// text itself and not the styled form drawn on the page.
TEST_F(TrackScreenWidgetsTest, TheLevelKnobsAreNamedAsWrittenNotInTheCapitalsTheyShow)
{
    tab.showNotebook(false);
    const auto knobs = tab.screen()->transport()->findChildren<BackingKnob*>();
    // Without this the loop would pass on an empty list.
    ASSERT_FALSE(knobs.isEmpty());
    const QStringList written{localized("backing.volume.backing"), localized("backing.volume.bass")};
    for (BackingKnob* knob : knobs) {
        const QString name = QAccessible::queryAccessibleInterface(knob)->text(QAccessible::Name);
        EXPECT_TRUE(written.contains(name)) << name.toStdString();
    }
}

// Covers the transposition's wrap, the spoken key and metre, and the play button's two faces. The
// transposition stays within 0 to 11: a step down from 0 gives 11, and a step up from 11 gives 12,
// which is 0 again.
TEST_F(TrackScreenWidgetsTest, TransportStepsWrapRoundTheKeysAndPlaySwitchesToStop)
{
    tab.showNotebook(false);
    BackingTransportBar& transport = *tab.screen()->transport();
    QTest::mouseClick(transport.stepDown(), Qt::LeftButton);
    EXPECT_EQ(session.transposition(), 11);
    // The key button is named for what it sets and tells the key as its value.
    QAccessibleInterface* key = QAccessible::queryAccessibleInterface(transport.keyButton());
    EXPECT_EQ(key->text(QAccessible::Name), localized("backing.key"));
    EXPECT_EQ(key->text(QAccessible::Value), ScoreFacts::keyName(session.key()));
    QTest::mouseClick(transport.stepUp(), Qt::LeftButton);
    EXPECT_EQ(session.transposition(), 0);
    // The same element is read again after the step, so its value must be taken from the session's
    // present key.
    EXPECT_EQ(key->text(QAccessible::Value), ScoreFacts::keyName(session.key()));
    // The metre is one element with its caption, and says what pressing it does.
    QAccessibleInterface* meter = QAccessible::queryAccessibleInterface(transport.meterButton());
    EXPECT_EQ(meter->text(QAccessible::Name),
              localized("backing.meter") + QLatin1Char(' ')
                  + QString::fromStdString(session.chart().meter.description()));
    EXPECT_EQ(meter->text(QAccessible::Description), localized("backing.meter.edit"));
    EXPECT_EQ(transport.playButton()->text(), localized("backing.play"));
    QTest::mouseClick(transport.playButton(), Qt::LeftButton);
    // Playing starts only once a render is there, so the loop lets events run for up to 2000 x 10
    // ms = 20 seconds and stops as soon as the state is reached. The assertion after it tells a
    // timeout from success.
    for (int turn = 0; turn < 2000 && session.status() != BackingSession::Status::playing; ++turn)
        QTest::qWait(10);
    ASSERT_EQ(session.status(), BackingSession::Status::playing);
    EXPECT_EQ(transport.playButton()->text(), localized("backing.stop"));
    // Space on the page works as the play button does: it stops the song, and the session falls
    // back to ready because the render is kept.
    QTest::keyClick(tab.screen(), Qt::Key_Space);
    EXPECT_EQ(session.status(), BackingSession::Status::ready);
}

// Opening an entry only loads it. While it is being prepared, a press on Play asks for a start
// once the render is done, and a second press takes that back.
TEST_F(TrackScreenWidgetsTest, AnOpenedEntryWaitsForPlayAndASecondPressWhileItIsPreparedCancelsTheStart)
{
    // Set before the entry is opened, so that its render cannot end before the presses are made.
    held = true;
    tab.showNotebook(true);
    BackingCarnetView& notebook = *tab.notebook();
    notebook.setCollection(carnet::Collection::templates);
    ASSERT_FALSE(notebook.visible().empty());
    notebook.open(notebook.visible()[0]);
    ASSERT_FALSE(session.showsCarnet());
    for (int turn = 0; turn < 200 && session.status() != BackingSession::Status::preparing; ++turn)
        QTest::qWait(10);
    ASSERT_EQ(session.status(), BackingSession::Status::preparing);
    BackingTransportBar& transport = *tab.screen()->transport();
    // The button keeps its Play label while preparing, as nothing is sounding yet.
    EXPECT_EQ(transport.playButton()->text(), localized("backing.play"));
    // Two presses inside one preparation: the first asks for the start, the second withdraws it.
    // The session must then come to rest at ready; a start still pending would take it on to
    // playing.
    QTest::mouseClick(transport.playButton(), Qt::LeftButton);
    QTest::mouseClick(transport.playButton(), Qt::LeftButton);
    held = false;
    for (int turn = 0; turn < 2000 && session.status() != BackingSession::Status::ready; ++turn)
        QTest::qWait(10);
    EXPECT_EQ(session.status(), BackingSession::Status::ready) << "opening loads; the second press cancelled";
    QTest::mouseClick(transport.playButton(), Qt::LeftButton);
    // Checked with no wait: the render is already there, so Play starts at once.
    EXPECT_EQ(session.status(), BackingSession::Status::playing);
    EXPECT_EQ(transport.playButton()->text(), localized("backing.stop"));
}

// The space bar in the notebook toggles the same pending start as the transport's button. Three
// presses are made during one render: start, cancel, start again, so the song plays when the
// render ends.
TEST_F(TrackScreenWidgetsTest, TheNotebooksPlayKeyWhileASongIsPreparedStartsItWhenReadyOrCancelsTheStart)
{
    held = true;
    tab.showNotebook(true);
    // Asked for directly, because with the notebook in front no page of the player is there to
    // bring the render about.
    session.requestRender();
    for (int turn = 0; turn < 200 && session.status() != BackingSession::Status::preparing; ++turn)
        QTest::qWait(10);
    ASSERT_EQ(session.status(), BackingSession::Status::preparing);
    QTest::keyClick(tab.notebook(), Qt::Key_Space);
    QTest::keyClick(tab.notebook(), Qt::Key_Space);
    EXPECT_EQ(session.status(), BackingSession::Status::preparing)
        << "the render goes on, the start is cancelled";
    QTest::keyClick(tab.notebook(), Qt::Key_Space);
    held = false;
    for (int turn = 0; turn < 2000 && session.status() != BackingSession::Status::playing; ++turn)
        QTest::qWait(10);
    EXPECT_EQ(session.status(), BackingSession::Status::playing);
    // Once the song plays, the same key stops it.
    QTest::keyClick(tab.notebook(), Qt::Key_Space);
    EXPECT_EQ(session.status(), BackingSession::Status::ready);
}

// The Edit menu reads its state from the tab, which must answer for the page in front: the
// notebook's choice counts there, the player offers nothing to delete, and templates cannot be
// deleted at all.
TEST_F(TrackScreenWidgetsTest, TheEditMenusDeleteReachesTheSongsChosenInTheNotebook)
{
    BackingSong stored;
    stored.id = Uuid::random();
    stored.title = "Stored";
    stored.chart = chart("| C7 | F7 |");
    // Saved through the same library the tab was built with, before the notebook is shown, so that
    // the song can be chosen by its id.
    ASSERT_TRUE(library.save(stored));
    tab.showNotebook(true);
    BackingCarnetView& notebook = *tab.notebook();
    // Asks the tab afresh at each call, as the menu would on opening, so each check sees the
    // present page and choice.
    const auto deletable = [&] { return tab.menuValues().scoreEditingActions->hasSelection; };
    EXPECT_FALSE(deletable()) << "nothing chosen";
    notebook.handleClick(stored.id.toString(), Qt::NoModifier);
    EXPECT_TRUE(deletable());
    // The song is still chosen in the notebook behind, so what changes the answer is the page in
    // front.
    tab.showNotebook(false);
    EXPECT_FALSE(deletable()) << "the player deletes nothing";
    EXPECT_FALSE(tab.menuValues().scoreEditingActions->nudge);
    tab.showNotebook(true);
    notebook.setCollection(carnet::Collection::templates);
    ASSERT_FALSE(notebook.visible().empty());
    notebook.handleClick(notebook.visible()[0].id, Qt::NoModifier);
    EXPECT_FALSE(deletable()) << "a template is never deleted";
}

// The dash is only what the notebook's list shows for a score without a name. The song's title has
// to come from the score itself and so ends up empty, or the dash would be kept as if it were a
// name.
TEST_F(TrackScreenWidgetsTest, AnOpenedScoreTakesItsOwnTitleNotTheNotebooksDash)
{
    ScoreContent content;
    content.grid.setChord("Am7", 1, 1);
    // The content is moved into the score and must not be used after this line.
    const Score untitled(Uuid::random(), std::move(content));
    carnet::Entry entry{"score." + untitled.id().toString(),
                        QStringLiteral("—"),
                        chart("| Am7 |"),
                        "blues",
                        120,
                        KeySignature{},
                        std::nullopt,
                        carnet::ScoreSource{untitled}};
    // Goes through the controller and not the notebook, so that the entry can be made up here with
    // exactly the title under test.
    ASSERT_TRUE(tab.controller().open(entry));
    EXPECT_EQ(session.title(), "");
    EXPECT_EQ(session.chart(), entry.chart);
}

// The list is the song editor's key menu: the keys from C up, whatever key the song is written
// in (F major here), each picking the transposition that reaches it.
TEST_F(TrackScreenWidgetsTest, TheKeyListPicksATranspositionAndCloses)
{
    tab.showNotebook(false);
    BackingTransportBar& transport = *tab.screen()->transport();
    // Everything below counts from this key: one flat, major, is F, which is row 5 in a list that
    // runs from C = 0 to B = 11.
    ASSERT_EQ(session.writtenKey(), KeySignature(-1, false));
    session.setTransposition(5);
    QTest::mouseClick(transport.keyButton(), Qt::LeftButton);
    QPointer<ScoreDropdownList> list = qobject_cast<ScoreDropdownList*>(transport.keyList());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->width(), 220);
    // The heard key is the written one moved by the transposition: 5 + 5 = 10, the row of B♭.
    EXPECT_EQ(list->highlighted(), std::optional<std::size_t>(10)) << "B♭, the key heard, is chosen";

    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Return);
    // C is row 0 and F is 5, and 0 - 5 = -5 becomes 7 within the twelve steps. The pick sets a
    // transposition; the written key stays F.
    EXPECT_EQ(session.transposition(), 7);
    EXPECT_EQ(session.key(), KeySignature(0, false)) << "the first row is C major";
    // The list removes itself with a deferred delete, which waits in the event queue; delivering
    // it here lets the guarded pointer show whether the list is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull()) << "a pick closes the list";

    // Opening again must make a new list, with its highlight on the key now heard.
    QTest::mouseClick(transport.keyButton(), Qt::LeftButton);
    list = qobject_cast<ScoreDropdownList*>(transport.keyList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->highlighted(), std::optional<std::size_t>(0));
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Return);
    // B is row 11, and 11 - 5 = 6.
    EXPECT_EQ(session.transposition(), 6) << "B major, the last row";
    EXPECT_TRUE(transport.keyButton()->text().startsWith(ScoreFacts::keyName(session.key())));
}

// The fretboard's header wraps within the neck's width rather than running past it, and the
// tab strip's bar spans under the neck, however wide the window.
TEST_F(TrackScreenWidgetsTest, TheFretboardsHeaderAndTabStripStayWithinTheNecksWidth)
{
    tab.showNotebook(false);
    BackingFretboardPanel& fretboard = *tab.screen()->fretboard();
    // Found by its object name, which the widget must keep for this lookup to work.
    const auto* strip = fretboard.findChild<BackingBassTab*>(QStringLiteral("bassTab"));
    ASSERT_NE(strip, nullptr);
    // The widths take in a window narrower and one much wider than the fixture's 1200, so that
    // both the wrapping and the widest neck are met.
    for (const int width : {1200, 700, 2600}) {
        tab.resize(width, 900);
        // Resizing only schedules the new layout; it has to run before widths are read.
        QApplication::processEvents();
        // The expected sizes are worked out from the panel's real width, after margins, not from
        // the window's.
        const auto sizing = NeckSizing::make(fretboard.width());
        const auto widest = sizing.headerWidth(fretboard.width());
        ASSERT_TRUE(widest.has_value()) << width;
        // Rounded up because the limit may be a fraction while a widget's width is whole.
        EXPECT_LE(fretboard.header()->width(), std::ceil(*widest)) << width;
        EXPECT_DOUBLE_EQ(strip->barWidth(), sizing.tabWidth()) << width;
        EXPECT_DOUBLE_EQ(strip->leading(), sizing.tabLeading()) << width;
        EXPECT_LE(strip->leading() + strip->barWidth(), sizing.baseWidth * sizing.scale) << width;
    }

    // On one line the scale menu stands 16 + 12 points after the chord block and at least
    // 20 + 16 before the tuning menu.
    tab.resize(1600, 900);
    QApplication::processEvents();
    // The header's parts sit in different parents, so their rectangles are brought into the
    // fretboard's coordinates before they are compared.
    const auto frame = [&](const QWidget* widget) {
        return QRect(widget->mapTo(&fretboard, QPoint(0, 0)), widget->size());
    };
    const QWidget& header = *fretboard.header();
    const QRect chord = frame(header.findChild<FretboardChordBlock*>());
    const QRect scale = frame(header.findChild<ScaleRuleButton*>());
    const QRect tuning = frame(header.findChild<BackingDropdown*>());
    ASSERT_LT(tuning.top(), chord.bottom()) << "the header is on one line";
    // QRect's right() is the last column inside the rectangle, so + 1 gives the edge itself;
    // without it the gap would read one point too wide. The same holds for bottom() in the tests
    // that measure rows.
    EXPECT_EQ(scale.left() - (chord.right() + 1), 16 + 12);
    EXPECT_GE(tuning.left() - (scale.right() + 1), 20 + 16);
}

// The mark of unsaved changes leads the song row, 10 points before the title, and is told,
// with its tooltip, only while it is lit.
// The fretboard's own rows stand 8 points apart, the display options 12 under the last of them.
TEST_F(TrackScreenWidgetsTest, TheNeckOptionsStandFurtherOffThanTheFretboardsRows)
{
    tab.showNotebook(false);
    tab.resize(1200, 900);
    QApplication::processEvents();
    BackingFretboardPanel& fretboard = *tab.screen()->fretboard();
    const auto frame = [&](const QWidget* widget) {
        return QRect(widget->mapTo(&fretboard, QPoint(0, 0)), widget->size());
    };
    const QRect header = frame(fretboard.header());
    const QRect neck = frame(fretboard.findChild<BackingNeckView*>());
    const QRect options = frame(fretboard.findChild<NeckOptionsStrip*>());
    // The tab strip has to be hidden here, so that the neck is the last row and the distance to
    // the options can be measured from it.
    ASSERT_FALSE(fretboard.findChild<BackingBassTab*>(QStringLiteral("bassTab"))->isVisible());
    EXPECT_EQ(neck.top() - (header.bottom() + 1), 8);
    EXPECT_EQ(options.top() - (neck.bottom() + 1), 12);
}

TEST_F(TrackScreenWidgetsTest, TheSongsModifiedMarkLeadsTheRowAndIsToldOnlyWhileLit)
{
    tab.showNotebook(false);
    TrackSongRow& row = *tab.screen()->songRow();
    // Taken before any edit: the mark has its size and place even when it is not lit, so lighting
    // it does not push the title aside. The title starts at 6 + 10 = 16.
    const QRect mark = row.modifiedMark()->geometry();
    EXPECT_EQ(mark.size(), QSize(6, 6));
    EXPECT_EQ(mark.left(), 0);
    EXPECT_EQ(row.titleField()->x() - (mark.right() + 1), 10);
    EXPECT_LE(std::abs(mark.center().y() - row.titleField()->geometry().center().y()), 1);
    // Goes by the invisible state a screen reader gets, which can differ from whether the widget
    // keeps its place in the layout.
    const auto told = [&] {
        return !QAccessible::queryAccessibleInterface(row.modifiedMark())->state().invisible;
    };
    // The first pass changes the tempo; the second, with 0, changes nothing and checks that the
    // mark, its tooltip and the row still agree afterwards.
    for (const double tempo : {97.0, 0.0}) {
        if (tempo > 0)
            session.setTempo(tempo);
        EXPECT_EQ(told(), row.showsModified()) << tempo;
        EXPECT_EQ(row.modifiedMark()->toolTip().isEmpty(), !row.showsModified()) << tempo;
    }
    // A definite change, so that the lit state is tested for certain; the loop above only compares
    // the parts with one another.
    session.setTempo(133);
    ASSERT_TRUE(row.showsModified());
    EXPECT_TRUE(told());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row.modifiedMark())->text(QAccessible::Name),
              localized("backing.library.modified"));
}

// A QLineEdit scrolls to keep its cursor in sight, and setting its text puts the cursor at the
// end, so a long title would show its tail. The cursor has to be brought back to 0, and the 200 +
// 4 characters must all be kept.
TEST_F(TrackScreenWidgetsTest, ALongTitleSetFromElsewhereShowsItsBeginning)
{
    tab.showNotebook(false);
    QLineEdit& title = *tab.screen()->songRow()->titleField();
    session.setTitle(std::string(200, 'x') + " end");
    EXPECT_EQ(title.text().size(), 204);
    EXPECT_EQ(title.cursorPosition(), 0);
}

// The step pair and the song's save and revert are capsules, which also take the pointer; the
// title sits on its well without a field's frame.
TEST_F(TrackScreenWidgetsTest, TheTransportStepsAndSongButtonsAreCapsulesAndTheTitleSitsOnItsWell)
{
    tab.showNotebook(false);
    BackingTransportBar& transport = *tab.screen()->transport();
    TrackSongRow& row = *tab.screen()->songRow();
    // Gives each button with the exact frame it must have; the tooltip names the one that fails.
    const struct {
        QWidget* button;
        QSize frame;
    } pills[] = {
        {transport.stepDown(), {24, 22}}, {transport.stepUp(), {24, 22}}, {row.saveButton(), {30, 24}}};
    for (const auto& pill : pills)
        EXPECT_EQ(pill.button->size(), pill.frame) << pill.button->toolTip().toStdString();
    // A corner of the frame lies outside the capsule; its flat middle reaches the frame's ends.
    QTest::mouseClick(transport.stepDown(), Qt::LeftButton, {}, QPoint(1, 1));
    // The 22-point height gives rounded ends of radius 11 about (11, 11). The corner (1, 1) is
    // about 14.1 away from that centre, outside the shape, so the click must do nothing.
    EXPECT_EQ(session.transposition(), 0);
    // At mid height the point (2, 11) is only 9 from the centre of the end, inside the radius of
    // 11, so this click counts: 0 steps down to 11.
    QTest::mouseClick(transport.stepDown(), Qt::LeftButton, {}, QPoint(2, 11));
    EXPECT_EQ(session.transposition(), 11);

    // Beside the field lies the page; 2 pt inside it, the page under the well's tint.
    const QLineEdit& title = *row.titleField();
    const QImage face = tab.grab().toImage();
    // The grabbed picture is in device pixels, while the points below are in widget coordinates,
    // so each point is multiplied by this ratio.
    const double ratio = face.devicePixelRatio();
    const QPoint left = title.mapTo(&tab, QPoint(0, title.height() / 2));
    const QColor page = face.pixelColor((left + QPoint(-3, 0)) * ratio);
    const QColor inside = face.pixelColor((left + QPoint(2, 0)) * ratio);
    const QColor well = BrandColor::well().color(&title);
    // Ordinary alpha blending for one channel: a page value of 200 under a tint of 0 with alpha
    // 0.1 gives 200 x 0.9 + 0 x 0.1 = 180. The page is sampled right beside the field, so the
    // result holds whatever the page's colour is at that height.
    const auto tinted = [&](int under, int over) {
        return static_cast<int>(std::lround(under * (1 - well.alphaF()) + over * well.alphaF()));
    };
    EXPECT_LE(std::abs(inside.red() - tinted(page.red(), well.red()))
                  + std::abs(inside.green() - tinted(page.green(), well.green()))
                  + std::abs(inside.blue() - tinted(page.blue(), well.blue())),
              9)
        << inside.name().toStdString() << " over " << page.name().toStdString();
}

TEST_F(TrackScreenWidgetsTest, TheKeyAndStyleNamesAreMenuLabelsAndTheMetresDigitsKeepOneWidth)
{
    tab.showNotebook(false);
    BackingTransportBar& transport = *tab.screen()->transport();
    // The key name, with its ascender and descender, stands near its 24 points in the music
    // colour; the style's capital near 18 points' cap height in the text colour.
    const struct {
        QWidget* button;
        const BrandColor& colour;
        int leastInk;
    } labels[] = {{transport.keyButton(), BrandColor::music(), 17},
                  {transport.styleButton(), BrandColor::text(), 11}};
    for (const auto& label : labels) {
        // Drawn at twice the size so that ink is measured to half a point, whatever the screen's
        // own ratio.
        QPixmap face(label.button->size() * 2);
        face.setDevicePixelRatio(2);
        // An opaque fill is needed: the ink measure counts fully opaque pixels only, and text over
        // a transparent face would lose its soft parts.
        face.fill(BrandColor::pageBottom().color(label.button));
        label.button->render(&face);
        // A lower limit and not an exact height, since the ink varies with the font. A label drawn
        // too small or in another colour falls short of it.
        EXPECT_GE(inkHeight(face.toImage(), label.colour.color(label.button)), label.leastInk)
            << label.button->accessibleName().toStdString();
    }
    // Bar numbers and the metre change digits in place: each digit is as wide as the others.
    for (const QFont& font :
         {transport.meterButton()->fractionFont(), BackingTimelineView::barNumberFont()}) {
        // Equal advances for 1 and 8, usually the narrowest and a wide digit, show that the font
        // uses figures of one width; otherwise the text would shift sideways as numbers change.
        const QFontMetricsF metrics(font);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("1")),
                         metrics.horizontalAdvance(QStringLiteral("8")))
            << font.family().toStdString();
    }
    EXPECT_EQ(transport.meterButton()->fractionFont().pixelSize(),
              static_cast<int>(BrandType::sectionTitle().size));
}

// The key, the steps, the style, the tempo and the metre stand on one baseline, however tall
// their texts; the tempo and metre captions are quiet labels 6 points before what they name,
// and the metre's caption is part of its button.
TEST_F(TrackScreenWidgetsTest, TheTransportsControlsStandOnOneBaselineAfterTheirCaptions)
{
    tab.showNotebook(false);
    BackingTransportBar& transport = *tab.screen()->transport();
    // Baselines are compared in the transport's own coordinates, because the controls have
    // different heights and parents.
    const auto top = [&](const QWidget* widget) { return widget->mapTo(&transport, QPoint(0, 0)).y(); };
    const QLineEdit& number = *transport.tempo()->lineEdit();
    const QFontMetricsF numberMetrics(number.font());
    const double keyLine =
        top(transport.keyButton()) + transport.keyButton()->firstBaseline(transport.keyButton()->size());
    // The steps hold no text, so their line is taken as 5 points below the middle: 11 + 5 = 16
    // from the top of a 22-point button. The tempo's text is centred in its field, so its baseline
    // is half the spare height plus the ascent: with a height of 30, a text height of 20 and an
    // ascent of 16, that is 5 + 16 = 21.
    const struct {
        const char* control;
        double baseline;
    } lines[] = {
        {"style", top(transport.styleButton())
                      + transport.styleButton()->firstBaseline(transport.styleButton()->size())},
        {"steps", top(transport.stepDown()) + transport.stepDown()->height() / 2.0 + 5},
        {"tempo", top(&number) + (number.height() - numberMetrics.height()) / 2 + numberMetrics.ascent()},
        {"metre", top(transport.meterButton())
                      + transport.meterButton()->firstBaseline(transport.meterButton()->size())},
    };
    for (const auto& line : lines)
        EXPECT_NEAR(line.baseline, keyLine, 1.0) << line.control;

    // The caption is looked up by the styled text it shows, since that may differ in case from the
    // localized word.
    const QString tempoText = BrandType::styledText(BrandType::label(), localized("backing.tempo"));
    QLabel* tempoCaption = nullptr;
    for (QLabel* label : transport.findChildren<QLabel*>())
        if (label->text() == tempoText)
            tempoCaption = label;
    ASSERT_NE(tempoCaption, nullptr);
    EXPECT_EQ(tempoCaption->palette().color(QPalette::WindowText),
              BrandColor::textTertiary().color(tempoCaption));
    // The caption's right edge is mapped from x = its width, one past its last column, so the
    // difference is the clear space itself.
    EXPECT_EQ(transport.tempo()->mapTo(&transport, QPoint(0, 0)).x()
                  - tempoCaption->mapTo(&transport, QPoint(tempoCaption->width(), 0)).x(),
              6);

    TransportMetreButton& metre = *transport.meterButton();
    QPixmap face(metre.size() * 2);
    face.setDevicePixelRatio(2);
    face.fill(BrandColor::pageBottom().color(&metre));
    metre.render(&face);
    // The caption is painted by the button, so it has no label to look for; ink in the caption's
    // colour on the button's face proves that it is there.
    EXPECT_GE(inkHeight(face.toImage(), BrandColor::textTertiary().color(&metre)), 5) << "the caption";
    // Connected before the press, because a spy records only what is emitted after it is made.
    QSignalSpy edits(&transport, &BackingTransportBar::editRequested);
    QTest::mouseClick(&metre, Qt::LeftButton, {}, QPoint(2, metre.height() / 2));
    EXPECT_EQ(edits.count(), 1) << "a press on the caption opens the editor";

    // Play speaks in the body text made bold, with room of its own around its label.
    const BrandButton& play = *transport.playButton();
    EXPECT_EQ(play.labelFont().pixelSize(), static_cast<int>(BrandType::body().size));
    EXPECT_EQ(play.labelFont().weight(), QFont::Bold);
    // The 12 points are the label's room above and below taken together.
    EXPECT_GE(play.height(), QFontMetricsF(play.labelFont()).height() + 12);
}

// The rules between the page's groups are drawn, not told.
TEST_F(TrackScreenWidgetsTest, ThePagesDividersAreHiddenFromScreenReaders)
{
    tab.showNotebook(false);
    const auto rules = tab.screen()->findChildren<BrandLineRule*>();
    // Makes sure there are rules to look at, so the loop cannot pass for lack of any.
    ASSERT_GE(rules.size(), 2);
    for (BrandLineRule* rule : rules)
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(rule)->state().invisible);
}

// Works the menu with keys alone and follows the pick to the controller. The first row stands for
// the Scales tab's tuning and comes ahead of the list of real tunings, so the rows are shifted by
// one.
TEST_F(TrackScreenWidgetsTest, TheTuningMenuPicksTheNecksTuningFromTheKeyboard)
{
    tab.showNotebook(false);
    BackingDropdown& menu = *tab.screen()->fretboard()->tuningMenu();
    ScoreDropdown& field = *menu.field();
    ASSERT_NE(menu.caption(), nullptr) << "the menu is titled";
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(menu.caption())->state().invisible)
        << "the field speaks the title: its caption is not told again";
    EXPECT_EQ(field.accessibleName(), localized("backing.tuning"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&field)->text(QAccessible::Description),
              localized("backing.tuning.help"))
        << "the hint is told on the field a screen reader lands on, not on its frame";
    ASSERT_EQ(field.options().size(), Tuning::all().size() + 1);
    EXPECT_EQ(field.options().front().label, localized("backing.tuning.likeScales"));
    EXPECT_EQ(field.options().front().note, QString::fromStdString(localizedName(appState.tuning())))
        << "the Scales tab's tuning is named beside it";
    EXPECT_EQ(field.shownLabel(), localized("backing.tuning.likeScales"));

    QTest::keyClick(&field, Qt::Key_Space);
    ASSERT_TRUE(field.isOpen());
    EXPECT_EQ(field.list()->width(), 280);
    // The list opens on the row in use, row 0, so one step down is the first real tuning.
    QTest::keyClick(field.list(), Qt::Key_Down);
    QTest::keyClick(field.list(), Qt::Key_Return);
    EXPECT_EQ(tab.controller().tuningChoice(), Tuning::all().front().id);
    EXPECT_EQ(field.shownLabel(), QString::fromStdString(localizedName(Tuning::all().front())));

    // A stored id may name a tuning that does not exist. The field then falls back to its first
    // row and must not go blank.
    tab.controller().setTuningChoice("gone");
    EXPECT_EQ(field.shownLabel(), localized("backing.tuning.likeScales"))
        << "an id that names no tuning shows as the Scales tab's, as the neck does";
}

// Opens three entries in turn: over a fresh song, over an unchanged one and over an edited one.
// Only the last may ask, and as the scripted answer is a refusal, the edited song has to stay.
TEST_F(TrackScreenWidgetsTest, ThePlayerPlaysTheOpenedEntryAfterAskingAboutUnsavedChanges)
{
    tab.showNotebook(true);
    EXPECT_TRUE(session.showsCarnet());
    BackingCarnetView& notebook = *tab.notebook();
    notebook.setCollection(carnet::Collection::templates);
    ASSERT_GE(notebook.visible().size(), 2u);
    notebook.open(notebook.visible()[0]);
    // Puts the switch itself on the player as well, so that it agrees with the page shown next.
    tab.modeSwitch()->setSelection(false);
    tab.showNotebook(false);
    EXPECT_FALSE(session.showsCarnet());
    EXPECT_EQ(session.chart(), notebook.visible()[0].chart);
    EXPECT_EQ(asked, 0) << "nothing to lose yet";

    tab.showNotebook(true);
    notebook.open(notebook.visible()[1]);
    tab.showNotebook(false);
    EXPECT_EQ(asked, 0) << "an unchanged song is dropped without a question";
    EXPECT_EQ(session.chart(), notebook.visible()[1].chart);

    // Relative to the present tempo, so it is a real change whatever tempo the template brought.
    session.setTempo(session.tempo() + 10);
    tab.showNotebook(true);
    notebook.open(notebook.visible()[0]);
    tab.showNotebook(false);
    EXPECT_EQ(asked, 1);
    // The refused entry leaves no trace: the chart is still the second template's, not the first
    // one's.
    EXPECT_EQ(session.chart(), notebook.visible()[1].chart) << "the user kept the changed song";
}

// The notebook's rows start under the tab's title and end under the mode switch, as the
// player's do.
TEST_F(TrackScreenWidgetsTest, TheNotebookLinesUpUnderTheTabsHeader)
{
    tab.showNotebook(true);
    // The header has just moved off the player's page: its layout settles before it is drawn.
    QApplication::processEvents();
    // Gives the left and right edges in the tab's coordinates; the right one is one past the last
    // column, so widgets of different widths can be compared on it.
    const auto edges = [this](const QWidget& widget) {
        return std::pair(widget.mapTo(&tab, QPoint(0, 0)).x(),
                         widget.mapTo(&tab, QPoint(widget.width(), 0)).x());
    };
    const auto* title = tab.findChild<BrandTabTitle*>();
    ASSERT_NE(title, nullptr);
    const auto* collections =
        tab.notebook()->findChild<BrandSegment*>(QStringLiteral("BackingCarnetCollections"));
    ASSERT_NE(collections, nullptr);
    const BrandButton* import = nullptr;
    // The Import button is told from the notebook's others by its label; the assertion after the
    // loop catches a label that is no longer found.
    for (const auto* button : tab.notebook()->findChildren<BrandButton*>())
        if (button->text() == localized("backing.import.choice.file"))
            import = button;
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(edges(*collections).first, edges(*title).first);
    EXPECT_EQ(edges(*import).second, edges(*tab.modeSwitch()).second) << "Import keeps to the right margin";
    const QWidget* header = tab.header();
    EXPECT_EQ(collections->mapTo(&tab, QPoint()).y() - (header->mapTo(&tab, QPoint()).y() + header->height()),
              20)
        << "the notebook stands as far under the header as the player's transport";
    // The player's transport is held to the same left edge, so switching pages does not make the
    // content jump sideways.
    tab.showNotebook(false);
    EXPECT_EQ(edges(*tab.screen()->transport()).first, edges(*title).first);
}

// The keyboard reaches the Player/Notebook switch from either page, and the switch answers it.
TEST_F(TrackScreenWidgetsTest, TabReachesTheModeSwitch)
{
    // Keyboard focus is given only within the active window; without this, focusWidget() could be
    // null.
    QApplication::setActiveWindow(&tab);
    for (const bool notebook : {false, true}) {
        tab.showNotebook(notebook);
        // The focus starts on the page itself, so the Tab key has to travel the page's whole chain
        // to the switch.
        QWidget* start = notebook ? static_cast<QWidget*>(tab.notebook()) : tab.screen();
        start->setFocus(Qt::OtherFocusReason);
        QTest::qWait(0);
        const auto& cells = tab.modeSwitch()->cells();
        BrandSegmentCell* reached = nullptr;
        // Presses Tab until the focus lands on one of the switch's cells. The limit of 400 ends
        // the search if the focus goes round without reaching it.
        for (int press = 0; press < 400 && reached == nullptr; ++press) {
            // Asked for again at each press, since the key must go to the widget that has the
            // focus now.
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "after " << press << " presses";
            QTest::keyClick(focus, Qt::Key_Tab);
            const auto found = std::ranges::find(cells, QApplication::focusWidget());
            if (found != cells.end())
                reached = *found;
        }
        ASSERT_NE(reached, nullptr) << (notebook ? "from the notebook" : "from the player");
        // The cell not landed on is used, so that Space may bring a real change. Its option is
        // true for the notebook and false for the player, which is compared with the session.
        BrandSegmentCell* other = reached == cells.front() ? cells.back() : cells.front();
        other->setFocus(Qt::TabFocusReason);
        QTest::keyClick(other, Qt::Key_Space);
        EXPECT_EQ(session.showsCarnet(), other->option().toBool()) << "Space switches the page";
    }
}

// Separates two things that are easily mixed up: whether the panel is set to float, and whether
// its window can be seen. Hiding the page or the tab hides the window but leaves the setting, so
// the window comes back; closing the window changes the setting.
TEST_F(TrackScreenWidgetsTest, TheSoundWindowShowsWhileThePanelFloatsOverThePlayer)
{
    tab.showNotebook(false);
    SoundPanelOptions& options = tab.soundPanel()->options();
    EXPECT_EQ(tab.soundWindow()->window(), nullptr) << "made when the panel first floats";
    options.setFloating(true);
    // The window is made on first use, so this is the earliest moment at which it can be
    // dereferenced.
    ASSERT_NE(tab.soundWindow()->window(), nullptr);
    FloatingToolPanel& window = *tab.soundWindow()->window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), localized("backing.sound.title"));
    EXPECT_EQ(tab.soundWindow()->panel()->presentation(), SoundPanelPresentation::window);
    // It opens no taller than its content asks.
    EXPECT_LE(window.height(), std::max(window.sizeHint().height(), window.minimumHeight()));

    tab.showNotebook(true);
    EXPECT_FALSE(window.isVisible()) << "the notebook hides it";
    EXPECT_TRUE(options.floating()) << "and the panel still floats";
    tab.showNotebook(false);
    EXPECT_TRUE(window.isVisible());
    tab.hide();
    EXPECT_FALSE(window.isVisible()) << "another tab in front";
    tab.show();
    EXPECT_TRUE(window.isVisible());

    // Calls what a close by the user leads to, without needing a window manager to press the
    // button.
    window.closedByUser();
    EXPECT_FALSE(options.floating()) << "closing the window docks the panel";
    EXPECT_FALSE(window.isVisible());
}

// A floating panel that stays above the tab would cover an alert. It has to give way as soon as
// the alert is shown and take its place again once the alert is gone.
TEST_F(TrackScreenWidgetsTest, AnAlertOpensAboveTheSoundWindowWithoutTakingTheKeyboardFirst)
{
    tab.showNotebook(false);
    tab.soundPanel()->options().setFloating(true);
    FloatingToolPanel& window = *tab.soundWindow()->window();
    tab.activateWindow();
    // The panel stays above only while the application is in use, so the tab must really be active
    // before the starting state is checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tab));
    ASSERT_TRUE(window.staysAbove());
    // Shown, not yet given the keyboard (a window manager may hold it back): the panel
    // already stands down, so that the alert maps above it.
    auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Audio"), QStringLiteral("Stopped"),
                                  QMessageBox::Ok, &tab);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, unlike exec(), so the next line sees the panel before any further
    // events have run.
    alert->open();
    EXPECT_FALSE(window.staysAbove());
    // The alert deletes itself on closing and must not be used after this.
    alert->close();
    tab.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.staysAbove(); })) << "answered, the panel floats again";
}

// The frame as placed, the window system's decoration included: the whole of it must lie on
// the screen's available area.
// The panel fills in and the frame is kept on the screen once the window shows, after the event
// that showed it: the frame must get there.
void expectInsideScreen(const QWidget& window, const char* when)
{
    // The visible check comes first, since a window that is not yet shown has no placed frame to
    // judge.
    const auto inside = [&] {
        return window.isVisible() && window.screen()->availableGeometry().contains(window.frameGeometry());
    };
    const bool placed = QTest::qWaitFor(inside, test::patientMilliseconds);
    // Read again after the wait, so that a failure reports the frame and the screen as they ended
    // up.
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(placed) << when << ": frame " << window.frameGeometry().x() << ","
                        << window.frameGeometry().y() << " " << window.frameGeometry().width() << "x"
                        << window.frameGeometry().height() << " on " << area.width() << "x" << area.height();
}

// The first opening and a later one may place the window by different paths, so both are checked,
// with the advanced controls on.
TEST_F(TrackScreenWidgetsTest, TheSoundWindowOpensAndReopensWhollyOnTheScreen)
{
    tab.showNotebook(false);
    SoundPanelOptions& options = tab.soundPanel()->options();
    options.setAdvanced(true);
    options.setFloating(true);
    FloatingToolPanel& window = *tab.soundWindow()->window();
    expectInsideScreen(window, "first open");

    // Docks the panel and floats it again; the same window object is used for both, so the
    // reference above stays good.
    options.setFloating(false);
    options.setFloating(true);
    expectInsideScreen(window, "reopened");
}

TEST_F(TrackScreenWidgetsTest, TheSoundWindowRememberedOnALargerScreenOpensInsideThisOne)
{
    // The frame is a position and a size: it would reach to 300 + 1100 = 1400 across and 350 + 700
    // = 1050 down. It is stored before the panel first floats, because the window is made then.
    defaults.setText("Quorvalen.backing.sound.window", "{{300, 350}, {1100, 700}}");
    tab.showNotebook(false);
    tab.soundPanel()->options().setFloating(true);
    expectInsideScreen(*tab.soundWindow()->window(), "remembered frame");
}

// Made narrower than the tiles' one row, the window keeps the width it was given and the
// seven tiles stand in balanced rows; its height still grows to hold them.
TEST_F(TrackScreenWidgetsTest, TheSoundWindowMadeNarrowKeepsItsWidthAndBalancesTheTiles)
{
    tab.showNotebook(false);
    tab.soundPanel()->options().setFloating(true);
    FloatingToolPanel& window = *tab.soundWindow()->window();
    // The window gets its own first size as it shows; resizing it earlier could be undone by that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(700, 300);
    // Rewrapping the tiles changes the height they need, which passes outwards through nested
    // layouts one event pass at a time, so a single pass would not settle it.
    for (int pass = 0; pass < 4; ++pass)
        QApplication::processEvents();
    EXPECT_EQ(window.width(), 700);
    BalancedRows* rows = nullptr;
    // The layout is found by its type, and only where its parent can be seen in the window, so a
    // layout on a hidden page is not taken by mistake.
    for (QLayout* layout : window.findChildren<QLayout*>())
        if (auto* found = dynamic_cast<BalancedRows*>(layout);
            found && found->parentWidget()->isVisibleTo(&window))
            rows = found;
    ASSERT_NE(rows, nullptr) << "the tiles keep one row";
    ASSERT_EQ(rows->count(), 7);
    const QRect last = rows->itemAt(6)->widget()->geometry();
    // The first and last tiles are compared: the last one starting below the first one's end is
    // enough to show that the row has broken.
    EXPECT_GT(last.top(), rows->itemAt(0)->widget()->geometry().bottom()) << "a second row";
    EXPECT_TRUE(QRect(QPoint(), window.size())
                    .contains(QRect(rows->itemAt(6)->widget()->mapTo(&window, QPoint()), last.size())))
        << "the last row is inside the window";
}

// Holds a render to look at the status line while the song is prepared, then lets it end and
// checks that text and spinner both go. Hidden is not enough for the spinner: it must also stop
// turning.
TEST_F(TrackScreenWidgetsTest, TheSpinnerTurnsBesideThePreparingTextOnlyWhileTheSongIsPrepared)
{
    BackingTransportBar& transport = *tab.screen()->transport();
    held = true;
    tab.showNotebook(false);
    for (int turn = 0; turn < 200 && session.status() != BackingSession::Status::preparing; ++turn)
        QTest::qWait(10);
    ASSERT_EQ(session.status(), BackingSession::Status::preparing);
    EXPECT_TRUE(transport.status()->isVisible());
    EXPECT_EQ(transport.status()->text(), localized("backing.status.preparing"));
    EXPECT_EQ(transport.status()->font().weight(), QFont::DemiBold);
    ASSERT_TRUE(transport.spinner()->isVisible());
    // The spinner's last column + 1 is its right edge, and the text starts 6 points after it.
    EXPECT_EQ(transport.spinner()->geometry().right() + 1 + 6, transport.status()->geometry().left());
    // Any change from this angle counts as turning; the speed is not tested, as it would depend on
    // the machine.
    const int angle = transport.spinner()->angle();
    // Generous for a loaded machine: the spinner's timer may be late, never absent.
    for (int turn = 0; turn < 500 && transport.spinner()->angle() == angle; ++turn)
        QTest::qWait(10);
    EXPECT_NE(transport.spinner()->angle(), angle) << "it turns";

    held = false;
    for (int turn = 0; turn < 2000 && session.status() != BackingSession::Status::ready; ++turn)
        QTest::qWait(10);
    ASSERT_EQ(session.status(), BackingSession::Status::ready);
    EXPECT_FALSE(transport.spinner()->isVisible());
    EXPECT_FALSE(transport.spinner()->isSpinning());
    EXPECT_FALSE(transport.status()->isVisible());
}

TEST_F(TrackScreenWidgetsTest, ShowingThePlayerPreparesTheSongWithoutPlayingIt)
{
    // A new session opens on the player: shown, it prepares its song.
    ASSERT_FALSE(session.showsCarnet());
    // Waits for the render itself and not for a status, since the session could be seen as ready
    // before the first one has started.
    for (int turn = 0; turn < 2000 && session.render() == nullptr; ++turn)
        QTest::qWait(10);
    ASSERT_NE(session.render(), nullptr);
    EXPECT_EQ(session.status(), BackingSession::Status::ready);

    // A new render would set the session preparing as it is asked for, before it is installed.
    QSignalSpy statuses(&session, &BackingSession::statusChanged);
    QSignalSpy renders(&session, &BackingSession::renderInstalled);
    tab.showNotebook(true);
    tab.showNotebook(false);
    // Lets a render request that was merely queued come through, so that zero signals really means
    // that none was made.
    QCoreApplication::processEvents();
    EXPECT_EQ(session.status(), BackingSession::Status::ready);
    EXPECT_EQ(statuses.count(), 0) << "a render of the song is there already";
    EXPECT_EQ(renders.count(), 0);
}

// Symbols the render could not read and sounds it could not find are told in warning lines
// led by the drawn triangle, not by a glyph that depends on the fonts at hand.
TEST_F(TrackScreenWidgetsTest, UnreadSymbolsAndMissingSoundsAreToldInWarningLines)
{
    tab.showNotebook(false);
    BackingTrackScreen& screen = *tab.screen();
    BackingTransportBar& transport = *screen.transport();
    // Loads a chart and waits for its render. Both conditions are needed: on the second call the
    // earlier render may still be in place, so its presence alone does not show that the new one
    // is done. The assertion leaves only this lambda, not the test.
    const auto renderOf = [&](std::string_view text) {
        session.loadChart(chart(text), "Song", KeySignature(0, false));
        for (int turn = 0; turn < 2000 && (session.render() == nullptr || session.isRendering()); ++turn)
            QTest::qWait(10);
        ASSERT_NE(session.render(), nullptr);
    };

    // The leading Q9 makes the fake worker report Q9 and Zz as unread and the drums as missing, so
    // both warnings are expected from one load.
    renderOf("| Q9 | Zz | C | C |");
    ASSERT_EQ(session.unreadSymbols(), (std::vector<std::string>{"Q9", "Zz"}));
    // Checks the widget's real type, since that is what draws the triangle; a plain label with the
    // same text would pass the checks below.
    ASSERT_NE(qobject_cast<WarningLine*>(screen.unreadWarning()), nullptr);
    EXPECT_TRUE(screen.unreadWarning()->isVisible());
    EXPECT_EQ(screen.unreadWarning()->text(), localizedFormat("backing.unread", {std::string("Q9, Zz")}));
    EXPECT_TRUE(transport.failure()->isVisible());
    EXPECT_EQ(transport.failure()->text(),
              localizedFormat("backing.error.resources", {localized("backing.mixer.drums").toStdString()}));

    // Loaded after the bad chart, so this also shows that warnings are cleared and not just left
    // unlit.
    renderOf("| C | F | G | C |");
    EXPECT_FALSE(screen.unreadWarning()->isVisible()) << "no unread symbol, no warning";
    EXPECT_FALSE(transport.failure()->isVisible());
}

// The failure beside the play button stands centred on it, on one line while its text fits in
// 220 points, and past that on at most two lines no wider.
TEST_F(TrackScreenWidgetsTest, ThePlayButtonsFailureStandsCentredOnItOnOneLineWhileItFits)
{
    tab.showNotebook(false);
    tab.resize(1200, 800);
    BackingTransportBar& transport = *tab.screen()->transport();
    WarningLine& failure = *transport.failure();
    session.loadChart(chart("| Q9 | C | C | C |"), "Song", KeySignature(0, false));
    for (int turn = 0; turn < 2000 && (session.render() == nullptr || session.isRendering()); ++turn)
        QTest::qWait(10);
    ASSERT_TRUE(failure.isVisible()) << "the test's render lacks the drums' sounds";
    const QFontMetricsF metrics(failure.font());
    // Kept in floating point, because the centre of an integer rectangle is rounded and would blur
    // the comparison.
    const auto frame = [&](const QWidget* widget) {
        return QRectF(widget->mapTo(&transport, QPoint(0, 0)), widget->size());
    };
    // A text with the number of lines it must take. The two resource messages differ only in the
    // length of the list, so the longer one tests the limit of two lines.
    struct Case {
        QString text;
        int lines;
    };
    for (const Case& told :
         {Case{localized("backing.error.empty"), 1},
          Case{localizedFormat("backing.error.resources", {localized("backing.mixer.drums").toStdString()}),
               1},
          Case{localized("backing.error.rate"), 2},
          Case{
              localizedFormat("backing.error.resources",
                              {std::string("Drums, Percussion, Bass, Keys, Guitar, Brass, Strings, Ambience, "
                                           "Drums, Percussion, Bass, Keys, Guitar, Brass, Strings")}),
              2}}) {
        SCOPED_TRACE(told.text.toStdString());
        // Set on the line directly, so that texts the fake worker would not bring about can be
        // measured too.
        failure.setText(told.text);
        // Each nested layout asks its parent for a new pass in turn.
        for (int pass = 0; pass < 4; ++pass)
            QApplication::processEvents();
        const QRectF line = frame(&failure);
        EXPECT_LE(line.width(), 220);
        // The height is whole lines only: a spacing of 15.2 is rounded up to 16, so two lines take
        // 32. The longest text must be held to that and not grow a third line.
        EXPECT_EQ(line.height(), told.lines * std::ceil(metrics.lineSpacing()));
        EXPECT_NEAR(line.center().y(), frame(transport.playButton()).center().y(), 1);
    }
}

// On the player the tab's title and mode switch are the page's first part and scroll away
// with it; above the notebook they stay.
TEST_F(TrackScreenWidgetsTest, ThePlayersHeaderScrollsWithThePage)
{
    tab.showNotebook(false);
    // Low enough that the page no longer fits and has something to scroll.
    tab.resize(1200, 400);
    QCoreApplication::processEvents();
    QWidget* header = tab.header();
    ASSERT_TRUE(tab.screen()->isAncestorOf(header));
    // The page's top margin; the value is in the tab's coordinates, so it also shows that the page
    // starts unscrolled.
    EXPECT_EQ(header->mapTo(&tab, QPoint()).y(), 24);
    const int transportTop = tab.screen()->transport()->mapTo(&tab, QPoint()).y();
    EXPECT_EQ(transportTop - (header->mapTo(&tab, QPoint()).y() + header->height()), 20)
        << "the header's 8 points below it are inside its height";
    auto* scroll = tab.screen()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // From 24, a scroll of 200 would take the header to 24 - 200 = -176. The scroll bar holds the
    // value to its own range, so only the sign is checked.
    scroll->verticalScrollBar()->setValue(200);
    QCoreApplication::processEvents();
    EXPECT_LT(header->mapTo(&tab, QPoint()).y(), 0) << "scrolled away";

    tab.showNotebook(true);
    QCoreApplication::processEvents();
    // One header widget serves both pages and changes parent: it sits inside the player's scrolled
    // page, but outside it, at the top of the tab, over the notebook.
    EXPECT_FALSE(tab.screen()->isAncestorOf(header));
    EXPECT_EQ(header->mapTo(&tab, QPoint()).y(), 0);
    EXPECT_TRUE(header->isVisible());
    tab.showNotebook(false);
    // Going back must put it into the page again, and at once, with no event pass in between.
    EXPECT_TRUE(tab.screen()->isAncestorOf(header));
}

} // namespace
} // namespace qv
