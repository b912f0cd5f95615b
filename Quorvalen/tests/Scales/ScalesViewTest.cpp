/*
 * Drives the scales page with clicks, resizes and settings, and checks the pixels, texts, geometry
 * and accessibility data that result. open() builds the page on the fixture's store, app state,
 * palette and fake player; changes made on the app state reach an open page by themselves, and the
 * player's signal updates the play button and the lit markers. No test here moves the player's
 * clock, so a started scale plays until something stops it. A few parts, such as the picker, the
 * scale information, the row-or-column layout and the toolbar symbols, are tested without the
 * page.
 */
#include "Scales/ScalesView.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMenuField.h"
#include "QuorvalenDesign/BrandMusicParagraph.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSearchField.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/SpokenElement.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scales/ArpeggiosExplorer.h"
#include "Scales/ChordCards.h"
#include "Scales/CircleOfFifthsExplorer.h"
#include "Scales/FakeScalesPlayer.h"
#include "Scales/FretboardView.h"
#include "Scales/PaletteLegend.h"
#include "Scales/ScaleInfoTexts.h"
#include "Scales/ScaleInfoView.h"
#include "Scales/ScalePickerView.h"
#include "Scales/ScalesBanner.h"
#include "Scales/ScalesController.h"
#include "Scales/ScalesSymbols.h"
#include "Scales/ScalesToolbar.h"
#include "Scales/TriadsExplorer.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/FirstFitLayout.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace qv {
namespace {

class ScalesViewTest : public test::TemporaryFolderTest {
protected:
    // Gives a page that is already laid out and painted once, so sizes can be read from it
    // straight away. It refers to the fixture's members and has to be gone before they are.
    std::unique_ptr<ScalesView> open(int width = 1300, double textScale = 1.0)
    {
        auto view = std::make_unique<ScalesView>(app, defaults, player, palette, textScale);
        view->resize(width, 1400);
        test::renderWidget(*view);
        return view;
    }
    // The brass of the nut, sampled on the neck's middle line.
    bool nutAt(FretboardView& neck, double neckX)
    {
        const QImage image = test::renderWidget(neck);
        // neckX is in unscaled neck units, 1184 across, and has to be multiplied by this to give
        // widget pixels. The height, 46, is halfway between the string rows at 30 and 62, so no
        // string is hit.
        const double s = neck.drawingScale();
        // Between the two top strings.
        const QPoint point(static_cast<int>(neckX * s), static_cast<int>((30 + 16) * s));
        // Compared with the dark scheme's brass in either appearance, and within a tolerance
        // instead of exactly.
        return test::colorsClose(image.pixelColor(point), BrandColor::brass().color(ColorScheme::dark), 24);
    }
    // Writes pictures for a person to look at; no check reads them back.
    static void save(const QImage& image, const QString& name)
    {
        QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
        image.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/scales-%1.png").arg(name));
    }

    // The store comes first because the app state and the palette are built on it.
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppState app{defaults};
    test::FakeScalesPlayer player;
    PaletteManager palette{defaults};
};

TEST_F(ScalesViewTest, TheNeckGrowsWithItsStringsAndMirrorsForLeftHandedPlayers)
{
    BrandAppearance::setAdaptive(true);
    auto view = open();
    FretboardView& neck = *view->fretboard();
    // 68 of the 1300 are taken off, and 0.78 of the remaining 1232 is shared among 1184 units: a
    // scale of about 0.81.
    EXPECT_NEAR(neck.drawingScale(), (1300 - 68) * 0.78 / 1184, 1e-9);
    const int fourStrings = neck.sizeHint().height();
    // The nut ends at 72 for right-handed players, so 71 is just inside it. Its mirror image, 1184
    // - 71 = 1113, must not be brass yet.
    EXPECT_TRUE(nutAt(neck, 72 - 1));
    EXPECT_FALSE(nutAt(neck, 1184 - 72 + 1));

    for (const auto mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        BrandAppearance::apply(mode);
        // Lets the events caused by the new appearance arrive before anything is drawn.
        QApplication::processEvents();
        const QString scheme = QString::fromUtf8(BrandAppearance::rawValue(mode).data());
        // The pass before ended with six strings and left-handed, so both are set back.
        app.setTuning(Tuning::standard());
        app.setIsLeftHanded(false);
        save(test::renderWidget(*view), scheme + "-4-strings");
        // The neck keeps its dark drawing whatever the appearance.
        EXPECT_TRUE(nutAt(neck, 72 - 1));
        app.setTuning(Tuning::fiveString());
        app.setIsLeftHanded(true);
        save(test::renderWidget(*view), scheme + "-5-strings-left-handed");
        app.setTuning(Tuning::sixString());
        save(test::renderWidget(*view), scheme + "-6-strings-left-handed");
    }
    // The neck is still left-handed from the loop, which is why the nut is looked for on the right
    // below.
    app.setTuning(Tuning::fiveString());
    // One more string adds 208 - 176 = 32 units, about 26 pixels at this scale; the tolerance of 1
    // covers rounding to whole pixels.
    EXPECT_NEAR(neck.sizeHint().height() - fourStrings, 32 * neck.drawingScale(), 1);
    EXPECT_NEAR(neck.sizeHint().height(), 208 * neck.drawingScale(), 1);
    EXPECT_TRUE(nutAt(neck, 1184 - 72 + 1));
    EXPECT_FALSE(nutAt(neck, 72 - 1));
    EXPECT_FALSE(neck.summary().isEmpty());
}

TEST_F(ScalesViewTest, ASoundingNoteIsDrawnLargerAndGoldWithAWhiteRing)
{
    // With degree colours on, quiet markers are coloured by role; without them they would be gold
    // just like sounding ones.
    app.setShowHarmonicGradient(true);
    auto view = open();
    FretboardView& neck = *view->fretboard();
    // The quiet picture is the baseline: white that is there anyway, for example in a label, is
    // then not taken for the ring.
    const QImage quiet = test::renderWidget(neck);
    // A2 sounds at the G string's second fret, among others.
    player.sound({45});
    const QImage lit = test::renderWidget(neck);
    save(lit, "sounding");
    const double s = neck.drawingScale();
    // White appears around the sounding cells only.
    const auto whitePixels = [&](const QImage& image, int string, int fret) {
        // Four strings and right-handed are written out here and have to match the neck's state,
        // or the wrong cells would be examined.
        const QPointF centre = neck.geometry().markerCentre(string, fret, 4, false) * s;
        int count = 0;
        // A square of 41 by 41 pixels around the marker's centre; a pixel counts as white when its
        // lightness is above 245 of 255.
        for (int dy = -20; dy <= 20; ++dy)
            for (int dx = -20; dx <= 20; ++dx)
                count += image
                             .pixelColor(
                                 QPoint(static_cast<int>(centre.x()) + dx, static_cast<int>(centre.y()) + dy))
                             .lightness()
                         > 245;
        return count;
    };
    EXPECT_GT(whitePixels(lit, 0, 2), whitePixels(quiet, 0, 2) + 20);
    // Fret 14 is the same string an octave higher, 57 instead of 45, so its cell must not change
    // at all.
    EXPECT_EQ(whitePixels(lit, 0, 14), whitePixels(quiet, 0, 14));
}

TEST_F(ScalesViewTest, PlayButtonFollowsThePlayerAndTheLegendFollowsTheColours)
{
    auto view = open();
    BrandButton* play = view->banner()->playButton();
    EXPECT_EQ(play->text(), localized("scales.play"));
    EXPECT_EQ(play->symbol(), "play.fill");
    QTest::mouseClick(play, Qt::LeftButton);
    // The click goes through the controller to the fake player, whose changed signal brings the
    // new text back to the button. The clock stands still, so the scale is still running at the
    // second click, which therefore stops it.
    EXPECT_EQ(play->text(), localized("scales.stop"));
    EXPECT_EQ(play->symbol(), "stop.fill");
    ASSERT_FALSE(player.calls.empty());
    EXPECT_EQ(player.calls.back().action, "playScale");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(play->text(), localized("scales.play"));
    EXPECT_EQ(play->symbol(), "play.fill");

    // isVisibleTo asks whether the legend would show along with the view, so the answer does not
    // depend on the view being on screen.
    EXPECT_FALSE(view->legend()->isVisibleTo(view.get()));
    QTest::mouseClick(view->toolbar()->colorsToggle(), Qt::LeftButton);
    EXPECT_TRUE(app.showHarmonicGradient());
    EXPECT_TRUE(view->legend()->isVisibleTo(view.get()));
    // The legend keeps to one row in a wide space and gives it up in a narrow one.
    EXPECT_TRUE(view->legend()->arrangement()->fitsRow(1200));
    EXPECT_FALSE(view->legend()->arrangement()->fitsRow(120));

    // The explorer is on to begin with, so one click turns it off and takes the mode switch and
    // the block away together.
    QTest::mouseClick(view->toolbar()->chordExplorerToggle(), Qt::LeftButton);
    EXPECT_FALSE(app.showChordExplorer());
    EXPECT_FALSE(view->modeSwitch()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->chordBlockContent()->isVisibleTo(view.get()));
}

// Each toolbar control is named by its label and tells its state as its value.
// Each of the banner's facts is one element: its caption, then its value, also after a change.
TEST_F(ScalesViewTest, EachBannerFactIsOneElementNamedByItsCaption)
{
    auto view = open();
    // Changed after the page was opened, so the facts have to be refreshed and not just built
    // correctly.
    app.setSelectedScale(*Scale::withID("pentatonicMinor"));
    // Finds a fact by the caption it is spoken with, or null when there is none, which the ASSERT
    // below turns into a failure.
    const auto spokenAs = [&](const char* captionKey) -> QAccessibleInterface* {
        for (SpokenElement* element : view->banner()->findChildren<SpokenElement*>())
            if (element->accessibleName() == localized(captionKey))
                return QAccessible::queryAccessibleInterface(element);
        return nullptr;
    };
    for (const auto& [key, value] :
         {std::pair{"scales.info.formula", QStringLiteral("1 \u266D3 4 5 \u266D7")},
          std::pair{"scales.info.notes", QStringLiteral("A \u2013 C \u2013 D \u2013 E \u2013 G")}}) {
        QAccessibleInterface* fact = spokenAs(key);
        ASSERT_NE(fact, nullptr) << key;
        EXPECT_EQ(fact->text(QAccessible::Value), value) << key;
        // No children means that the caption and value labels inside are not read a second time.
        EXPECT_EQ(fact->childCount(), 0) << key;
    }
}

TEST_F(ScalesViewTest, ToolbarControlsAreNamedByTheirLabelAndSpeakTheirState)
{
    auto view = open();
    // Set with the page already open, so the controls must follow the app state.
    app.setDisplayMode(DisplayMode::intervals);
    app.setShowHarmonicGradient(false);
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(view->toolbar()->displaySegment());
    EXPECT_EQ(display->text(QAccessible::Name), localized("scales.display.label"));
    EXPECT_EQ(display->text(QAccessible::Value),
              QString::fromStdString(localizedName(DisplayMode::intervals)));
    QAccessibleInterface* colors = QAccessible::queryAccessibleInterface(view->toolbar()->colorsToggle());
    EXPECT_EQ(colors->text(QAccessible::Name), localized("scales.berklee.label"));
    EXPECT_EQ(colors->text(QAccessible::Value), localized("a11y.disabled"));
    QTest::mouseClick(view->toolbar()->colorsToggle(), Qt::LeftButton);
    // The name stays the same after the click and only the value changes; a reader hears what the
    // control is and, apart from that, its state.
    EXPECT_EQ(colors->text(QAccessible::Name), localized("scales.berklee.label"));
    EXPECT_EQ(colors->text(QAccessible::Value), localized("a11y.enabled"));
}

// The description and tip blocks and the chords row are each one element: their title, then
// their text.
TEST_F(ScalesViewTest, TheScaleInformationSpeaksEachBlockAsOneElement)
{
    ScaleInfoView info(app, 1.0);
    info.show();
    // Taken from the same source as the view's own texts, so the expectations hold in whatever
    // language is active.
    const ScaleInfoTexts texts = ScaleInfoTexts::of(app.selectedScale());
    QAccessibleInterface* description = QAccessible::queryAccessibleInterface(info.description());
    EXPECT_EQ(description->text(QAccessible::Name), localized("a11y.info.description"));
    EXPECT_EQ(description->text(QAccessible::Value), QString::fromStdString(texts.description));
    EXPECT_EQ(description->childCount(), 0);
    QAccessibleInterface* tip = QAccessible::queryAccessibleInterface(info.tip());
    EXPECT_EQ(tip->text(QAccessible::Name), localized("a11y.info.tips"));
    EXPECT_EQ(tip->text(QAccessible::Value), QString::fromStdString(texts.tips));
    EXPECT_EQ(tip->childCount(), 0);
    QAccessibleInterface* chords = QAccessible::queryAccessibleInterface(info.chordsRow());
    EXPECT_EQ(chords->text(QAccessible::Name), localized("scales.info.chords"));
    EXPECT_EQ(chords->text(QAccessible::Value), QString::fromStdString(texts.chords));
    EXPECT_EQ(chords->childCount(), 0);
}

// The description and the tip are music texts (their signs in the music font) that take the
// panel's width before they wrap, their lines 2 points apart.
TEST_F(ScalesViewTest, TheScaleInformationWrapsItsTextsOnlyAtThePanelsWidth)
{
    // This scale's tip suits both cases: it fits one line at 1300 and needs exactly two at 300.
    app.setSelectedScale(*Scale::withID("pentatonicIwato"));
    const ScaleInfoTexts texts = ScaleInfoTexts::of(app.selectedScale());
    ScaleInfoView info(app, 1.0);
    // The result follows the order of the children, so the description is at 0 and the tip at 1.
    const auto paragraphs = info.findChildren<BrandMusicParagraph*>();
    ASSERT_EQ(paragraphs.size(), 2);
    EXPECT_EQ(paragraphs[0]->text().toStdString(), texts.description);
    EXPECT_EQ(paragraphs[1]->text().toStdString(), texts.tips);
    // The expected height of one line, from the body size in semibold.
    const double line =
        QFontMetricsF(BrandType::font(BrandType::body().size, BrandWeight::semibold)).height();
    // One line has no gap, and two lines have one: 2 * line + 2.
    for (const auto& [width, lines] : {std::pair{1300, 1}, std::pair{300, 2}}) {
        // Wrapped text makes the height depend on the width, so the panel is given the height it
        // asks for at this width.
        info.resize(width, info.heightForWidth(width));
        info.show();
        QApplication::processEvents();
        EXPECT_NEAR(info.tip()->height(), lines * line + (lines - 1) * 2, 1) << width;
    }
}

TEST_F(ScalesViewTest, TheModeSwitchStoresTheModeAndRebuildsTheBlock)
{
    auto view = open();
    // The default pentatonic builds no diatonic chords: the scale mode says so, in one element
    // named by the title whose value is the hint.
    ASSERT_FALSE(app.hasDiatonicChords());
    const auto messages = view->chordBlockContent()->findChildren<SpokenElement*>();
    ASSERT_EQ(messages.size(), 1);
    // Title and hint are still two widgets on screen; a screen reader gets them as one element, as
    // the child count of 0 shows.
    EXPECT_EQ(messages[0]->findChildren<QWidget*>().size(), 2);
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(messages[0]);
    EXPECT_EQ(message->text(QAccessible::Name), localized("scales.chordsbar.noharmony.title"));
    EXPECT_EQ(message->text(QAccessible::Value), localized("scales.chordsbar.noharmony.hint"));
    EXPECT_EQ(message->childCount(), 0);
    // The mode stays the same; the new scale alone brings the chords bar into the block.
    app.setSelectedScale(*Scale::withID("major"));
    EXPECT_NE(view->chordBlockContent()->findChild<DiatonicChordsBar*>(), nullptr);
    // Kept only to be compared after the mode has changed; the widget itself may be gone by then.
    QWidget* before = view->chordBlockContent();
    // Cell 3 is the circle, as the check below confirms.
    view->modeSwitch()->cells()[3]->click();
    EXPECT_EQ(view->controller().chordsMode(), ChordBlockMode::circle);
    EXPECT_EQ(defaults.text("Quorvalen.scales.chordsMode"), "circle");
    EXPECT_NE(view->chordBlockContent(), before);
}

// With no chord picked the positions bar shows one element named by its title; the info symbol
// and the two texts are not read apart.
TEST_F(ScalesViewTest, ThePositionsEmptyStateIsOneElement)
{
    // The major scale has diatonic chords; only with them does the block contain the positions
    // bar.
    app.setSelectedScale(*Scale::withID("major"));
    auto view = open();
    auto* bar = view->chordBlockContent()->findChild<ChordPositionBar*>();
    ASSERT_NE(bar, nullptr);
    const auto states = bar->findChildren<SpokenElement*>();
    ASSERT_EQ(states.size(), 1);
    QAccessibleInterface* state = QAccessible::queryAccessibleInterface(states[0]);
    EXPECT_EQ(state->text(QAccessible::Name), localized("scales.positionbar.nochord.title"));
    // The symbol and the texts would show up as children here if they were still read one by one.
    EXPECT_EQ(state->childCount(), 0);
}

// A screen reader walks the page as it stands, from the tab's title down, also after the chord
// block in its middle was made anew; the banner's play button comes after the fields.
TEST_F(ScalesViewTest, AScreenReaderWalksThePageTopDown)
{
    auto view = open();
    view->show();
    // The page's elements a screen reader meets, in its order.
    const auto shown = [&view] {
        // Starts at the scroll area's content, so the children are the page's own parts and not
        // the scroll bars.
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view->scrollArea()->widget());
        std::vector<QAccessibleInterface*> children;
        // Hidden parts remain in the accessibility tree marked invisible, so they are left out by
        // their state.
        for (int i = 0; i < page->childCount(); ++i)
            if (!page->child(i)->state().invisible)
                children.push_back(page->child(i));
        return children;
    };
    // The ASSERT inside leaves only this lambda, and it compiles there because the lambda returns
    // nothing.
    const auto walksDown = [&](const char* when) {
        const auto children = shown();
        // Guards the loop below, which would pass without checking anything on a nearly empty
        // page.
        ASSERT_GT(children.size(), 5u) << when;
        EXPECT_EQ(children.front()->role(), QAccessible::Heading) << when;
        // Equal tops are allowed, since parts may stand side by side; only a step back up is
        // wrong.
        for (std::size_t i = 1; i < children.size(); ++i)
            EXPECT_LE(children[i - 1]->rect().top(), children[i]->rect().top()) << when << ", element " << i;
    };
    walksDown("opened");
    app.setSelectedScale(*Scale::withID("major"));
    // The new scale replaced the block, and the rectangles are only right once the page has been
    // laid out again.
    test::renderWidget(*view);
    walksDown("rebuilt");
    ScalesBanner& banner = *view->banner();
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(&banner);
    // A control may sit in a container that is the row's direct child, so a match on its parent
    // counts too; -1 means not found.
    const auto indexOf = [row](QWidget* widget) {
        for (int i = 0; i < row->childCount(); ++i)
            if (row->child(i)->object() == widget || widget->parentWidget() == row->child(i)->object())
                return i;
        return -1;
    };
    // Needed because a missing field gives -1, which would pass as smaller than the button's index
    // below.
    EXPECT_GE(indexOf(banner.tonicField()), 0);
    EXPECT_LT(indexOf(banner.tonicField()), indexOf(banner.playButton()));
}

// The explorer a mode brings is made long after the page, and after the window's other panels:
// a screen reader still meets the page from its title down, and Tab goes from the mode switch
// into the explorer, not out to the next panel first.
TEST_F(ScalesViewTest, AScreenReaderAndTheTabKeyMeetThePageFromTopToBottom)
{
    QWidget window;
    auto* view = new ScalesView(app, defaults, player, palette, 1.0, &window);
    // Made after the view but before the explorer. Qt puts a new widget at the end of the window's
    // focus chain, so without reordering the explorer would come after this button.
    auto* nextPanel = new QPushButton(QStringLiteral("next panel"), &window);
    // StrongFocus includes Tab, so a wrong order would really land here.
    nextPanel->setFocusPolicy(Qt::StrongFocus);
    window.resize(1300, 1400);
    view->resize(1300, 1400);
    window.show();
    QApplication::processEvents();
    view->modeSwitch()->cells()[1]->click();
    ASSERT_EQ(view->controller().chordsMode(), ChordBlockMode::triads);

    QWidget* page = view->chordBlockContent()->parentWidget();
    QAccessibleInterface* pageElement = QAccessible::queryAccessibleInterface(page);
    // The place among the page's accessible children, or -1 when it is not one of them. A missing
    // later part then fails the comparison, as nothing before it can be smaller than -1.
    const auto position = [&](const QWidget* widget) {
        for (int i = 0; i < pageElement->childCount(); ++i)
            if (pageElement->child(i)->object() == widget)
                return i;
        return -1;
    };
    // The page's parts from top to bottom; the chord block stands in the middle although it was
    // made last.
    const std::vector<const QWidget*> expected{page->findChild<BrandTabTitle*>(), view->banner(),
                                               view->modeSwitch(), view->chordBlockContent(),
                                               page->findChild<ScaleInfoView*>()};
    for (std::size_t i = 1; i < expected.size(); ++i)
        EXPECT_LT(position(expected[i - 1]), position(expected[i])) << i;

    // Follows the focus chain from the last mode cell, passing over widgets that Tab does not stop
    // at or that are hidden. The chain is a ring and contains the visible button of the next
    // panel, so the loop ends there at the latest.
    QWidget* next = view->modeSwitch()->cells().back()->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(&window))
        next = next->nextInFocusChain();
    EXPECT_TRUE(view->chordBlockContent()->isAncestorOf(next)) << next->metaObject()->className();
}

// The chord block's texts that follow the text size: made at the page's factor, kept in step
// when the setting changes, and made at the new factor when an explorer builds them anew.
// The page scrolls down at every width the window allows; narrower than its narrowest layout it
// scrolls sideways too, rather than cut the tuning field and the last frets off.
TEST_F(ScalesViewTest, ANarrowPageScrollsSidewaysRatherThanCutting)
{
    // 980 and 1300 must do without sideways scrolling; 580 is too narrow for the page.
    for (const auto& [width, sideways] :
         {std::pair{980, false}, std::pair{1300, false}, std::pair{580, true}}) {
        auto view = open(width);
        QApplication::processEvents();
        const QScrollBar* bar = view->scrollArea()->horizontalScrollBar();
        // Counts as scrolling only when the bar is shown and has a range to move in.
        EXPECT_EQ(bar->isVisibleTo(view.get()) && bar->maximum() > 0, sideways) << width;
        const QWidget* tuning = view->banner()->tuningField();
        // The field's right edge in the content's coordinates. It may lie outside the visible part
        // but not outside the content, or scrolling could not reach it.
        const int reach = tuning->mapTo(view->scrollArea()->widget(), QPoint(tuning->width(), 0)).x();
        EXPECT_LE(reach, view->scrollArea()->widget()->width()) << width;
    }
}

TEST_F(ScalesViewTest, ChordBlockTextsFollowTheTextSize)
{
    app.setSelectedScale(*Scale::withID("major"));
    auto view = open();
    // Looked up again at each use, because the block's content can be replaced by a new widget.
    const auto firstCard = [&] { return view->chordBlockContent()->findChildren<ChordCard*>().front(); };
    const int cardHeight = firstCard()->sizeHint().height();
    view->setContentFontScale(1.5);
    EXPECT_GT(firstCard()->sizeHint().height(), cardHeight + 8) << "the numeral and the name grow";

    view->controller().setChordsMode(ChordBlockMode::arpeggios);
    auto* arpeggios = view->chordBlockContent()->findChild<ArpeggiosExplorer*>();
    ASSERT_NE(arpeggios, nullptr);
    // Collects the text factor of the header's two lines, recognised by the chord's name and by
    // the " · " separator. Hidden labels are skipped, as they are not part of what is shown.
    const auto headerScales = [&] {
        std::vector<double> scales;
        // The current chord is dereferenced unchecked, so this lambda may only be used while the
        // scale has chords.
        const ArpeggioChord chord = *arpeggios->currentChord();
        for (const BrandMusicLabel* label : arpeggios->findChildren<BrandMusicLabel*>())
            if (label->isVisibleTo(arpeggios)
                && (label->text() == QString::fromStdString(chord.name)
                    || label->text().contains(QStringLiteral(" · "))))
                scales.push_back(label->options().scale);
        return scales;
    };
    EXPECT_EQ(headerScales(), (std::vector<double>{1.5, 1.5}));
    // The same explorer object is kept here, so its existing labels have to be updated in place.
    view->setContentFontScale(1.2);
    EXPECT_EQ(headerScales(), (std::vector<double>{1.2, 1.2}));
    // This header is filled after the change and must take 1.2, not the 1.0 the page was opened
    // with.
    arpeggios->selectDegree(2);
    EXPECT_EQ(headerScales(), (std::vector<double>{1.2, 1.2})) << "a new chord's header";
    app.setSelectedScale(*Scale::withID("pentatonicMinor"));
    QList<QLabel*> none = arpeggios->findChildren<QLabel*>();
    // Only what is shown may remain: with a scale that has no chords, that is a single message.
    none.removeIf([&](const QLabel* label) { return !label->isVisibleTo(arpeggios); });
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0]->text(), localized("scales.arpeggios.none"));
    // A QFont's pixel size is a whole number, so the scaled size appears rounded here and for the
    // circle's hint below.
    EXPECT_EQ(none[0]->font().pixelSize(), 16);

    view->controller().setChordsMode(ChordBlockMode::triads);
    auto* triads = view->chordBlockContent()->findChild<TriadsExplorer*>();
    ASSERT_NE(triads, nullptr);
    // The triads explorer is first made now, after the last change, so it shows which factor new
    // explorers are given.
    EXPECT_EQ(triads->findChildren<BrandMusicLabel*>().front()->options().scale, 1.2) << "the shape's title";
    view->controller().setChordsMode(ChordBlockMode::circle);
    // Without this flag the loop would pass silently if the hint were not there at all.
    bool hintSeen = false;
    for (const QLabel* label : view->chordBlockContent()->findChildren<QLabel*>())
        if (label->text() == localized("scales.circle.hint")) {
            hintSeen = true;
            EXPECT_EQ(label->font().pixelSize(), 13);
        }
    EXPECT_TRUE(hintSeen);
}

// More texts of the chord block, each measured at the normal size, after the setting moves
// to the largest size, and in a page made at the largest size: those that follow the text
// size grow by its factor (a label's whole pixels round 19.5 and 16.5 up), the others stay.
TEST_F(ScalesViewTest, ThePositionBarAndTheCirclePanelFollowTheTextSize)
{
    using Measure = std::function<double(QWidget & block)>;
    // Measures a plain label by its pixel size. A text that is not found gives 0, which the checks
    // for a positive value report. The key is kept as a view, which is fine for the string
    // literals passed in.
    const auto label = [](std::string_view key) -> Measure {
        return [key](QWidget& block) {
            for (const QLabel* each : block.findChildren<QLabel*>())
                if (each->text() == localized(key))
                    return double(each->font().pixelSize());
            return 0.0;
        };
    };
    // The chip's text width: the wider of its title and its fret range, within its insets.
    const auto chip = [](std::size_t index) -> Measure {
        // The 20 taken off are the insets, which do not grow and would blur the ratio: a text of
        // 40 growing to 60 is 1.5, but with insets 60 to 80 is only 1.33. An index past the last
        // chip gives 0.
        return [index](QWidget& block) {
            const auto& chips = block.findChild<ChordPositionBar*>()->chips();
            return index < chips.size() ? chips[index]->sizeHint().width() - 20.0 : 0.0;
        };
    };
    // The panel's title is found by its text, the signature by its medium weight. The factor is
    // read from the label's options, so no pixel rounding comes in.
    const auto circleLabel = [](bool title) -> Measure {
        return [title](QWidget& block) {
            const auto* circle = block.findChild<CircleOfFifthsExplorer*>();
            for (const BrandMusicLabel* each : block.findChildren<BrandMusicLabel*>())
                if (title ? each->text() == circle->panelTitle()
                          : each->options().weight == BrandWeight::medium)
                    return each->options().scale;
            return 0.0;
        };
    };
    struct Case {
        const char* text;
        ChordBlockMode mode;
        // Empty leaves no chord selected, which brings up the hint texts; a degree is needed for
        // the position chips to exist.
        std::optional<int> degree;
        Measure measure;
        double growth;
    };
    // 13 * 1.5 = 19.5 becomes 20, and 11 * 1.5 = 16.5 becomes 17. The ratios are then about 1.538
    // and 1.545, too far from 1.5 for the tolerance of 0.03, so they are written out.
    const Case cases[] = {
        {"no chord's title", ChordBlockMode::scale, std::nullopt, label("scales.positionbar.nochord.title"),
         20.0 / 13},
        {"no chord's hint", ChordBlockMode::scale, std::nullopt, label("scales.positionbar.nochord.hint"),
         17.0 / 11},
        {"all-positions chip", ChordBlockMode::scale, 1, chip(0), 1.5},
        {"position chip with its frets", ChordBlockMode::scale, 1, chip(1), 1.5},
        {"circle panel's title", ChordBlockMode::circle, std::nullopt, circleLabel(true), 1.5},
        {"circle signature, unscaled", ChordBlockMode::circle, std::nullopt, circleLabel(false), 1.0},
    };
    app.setSelectedScale(*Scale::withID("major"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set before the mode. The chip cases run in the scale mode, which keeps the degree; the
        // circle cases have none to lose.
        app.setSelectedDiatonicDegree(c.degree);
        // Opens a new page at one factor, optionally moves it to another, and measures the text.
        // The page is gone on return, so the measurements share nothing but the app state and the
        // store.
        const auto measured = [&](double openedAt, std::optional<double> movedTo) {
            auto view = open(1300, openedAt);
            view->controller().setChordsMode(c.mode);
            if (movedTo) {
                // Proves that the text was already there before the factor moves, so what follows
                // is a change to an existing page.
                EXPECT_GT(c.measure(*view->chordBlockContent()), 0) << "shown";
                view->setContentFontScale(*movedTo);
            }
            return c.measure(*view->chordBlockContent());
        };
        const double normal = measured(1.0, std::nullopt);
        // Both ratios below divide by this value.
        ASSERT_GT(normal, 0);
        EXPECT_NEAR(measured(1.0, 1.5) / normal, c.growth, 0.03) << "after the setting changes";
        EXPECT_NEAR(measured(1.5, std::nullopt) / normal, c.growth, 0.03) << "made at the largest size";
    }
}

TEST_F(ScalesViewTest, ThePickerSearchesSelectsAndKeepsFavourites)
{
    ScalePickerView picker(app);
    picker.resize(300, 600);
    test::renderWidget(picker);
    QSignalSpy closes(&picker, &ScalePickerView::closeRequested);
    const int browseRows = static_cast<int>(picker.rows().size());
    EXPECT_EQ(browseRows, static_cast<int>(Scale::all().size()));
    // With no favourites yet, their section holds a hint and no rows, which is why the row count
    // equals the library's size.
    EXPECT_TRUE(picker.headers().contains(localized("scales.picker.favorites.empty.hint")));

    // Starring keeps the picker open and lists the scale among the favourites too.
    ScalePickerRow* dorian = nullptr;
    for (ScalePickerRow* row : picker.rows())
        if (row->scaleID() == "dorian")
            dorian = row;
    ASSERT_NE(dorian, nullptr);
    // The star is an action of the row for a screen reader, named after what it does.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(dorian)->actionInterface()->actionNames(),
        (QStringList{QAccessibleActionInterface::pressAction(), localized("a11y.scales.picker.star.add")}));
    // The click has to hit the star's own area; a click elsewhere on the row selects the scale and
    // asks to close, as happens further down.
    QTest::mouseClick(dorian, Qt::LeftButton, {}, dorian->starRect().center().toPoint());
    QApplication::processEvents();
    EXPECT_TRUE(app.favoriteScaleIDs().contains("dorian"));
    EXPECT_EQ(closes.count(), 0);
    // The scale is now listed twice, among the favourites and in its usual place, hence one row
    // more.
    EXPECT_EQ(static_cast<int>(picker.rows().size()), browseRows + 1);
    EXPECT_TRUE(picker.rows().front()->isFavorite());

    // Blanks count as a search without results, unlike an emptied field, which brings back the
    // whole list at the end of the test.
    picker.searchField()->lineEdit()->setText(QStringLiteral("   "));
    EXPECT_TRUE(picker.rows().empty());
    EXPECT_TRUE(picker.headers().contains(localized("scales.picker.noresults")));
    picker.searchField()->lineEdit()->setText(QStringLiteral("DORIAN"));
    ASSERT_FALSE(picker.rows().empty());
    ScalePickerRow* found = picker.rows().front();
    // Copied before the click, after which the row is no longer used.
    const std::string id = found->scaleID();
    QTest::mouseClick(found, Qt::LeftButton);
    EXPECT_EQ(app.selectedScale().id, id);
    // One request in all: the selection asked to close, the starring did not.
    EXPECT_EQ(closes.count(), 1);
    // The tab's scale is spoken as selected and on; the others neither.
    picker.searchField()->lineEdit()->setText(QStringLiteral("dorian"));
    for (ScalePickerRow* row : picker.rows()) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(row);
        EXPECT_EQ(spoken->state().selected, row->scaleID() == id) << row->scaleID();
        EXPECT_EQ(spoken->text(QAccessible::Value),
                  row->scaleID() == id ? localized("a11y.enabled") : QString());
        // The state is said once, as the value, not again as a hint.
        EXPECT_EQ(spoken->text(QAccessible::Description), QString());
    }
    picker.searchField()->lineEdit()->clear();
    // The extra row is still the starred scale, which selecting and searching have not removed.
    EXPECT_EQ(static_cast<int>(picker.rows().size()), browseRows + 1);
}

TEST_F(ScalesViewTest, ChoosingATonicOrTuningFromTheBannerStopsThePlayback)
{
    auto view = open();
    ScalesBanner& banner = *view->banner();
    // QRect::right() is left + width - 1, so touching the edge means width - 1.
    EXPECT_EQ(banner.playButton()->geometry().right(), banner.width() - 1)
        << "the wide row ends with the play button at the trailing edge";
    // Something has to be playing, or the check for silence below would prove nothing.
    view->controller().startScalePlayback();
    banner.tonicField()->open();
    auto rows = banner.tonicField()->popover()->findChildren<QAbstractButton*>();
    // One row for each pitch class, in order, so the index of a row is also its root note.
    ASSERT_EQ(rows.size(), 12);
    // Exactly the current tonic's row is spoken as selected.
    int selectedRows = 0;
    // The state flag is a single bit and adds 0 or 1.
    for (QAbstractButton* row : rows)
        selectedRows += QAccessible::queryAccessibleInterface(row)->state().selected;
    EXPECT_EQ(selectedRows, 1);
    QTest::mouseClick(rows[10], Qt::LeftButton);
    EXPECT_EQ(app.rootNote(), 10);
    EXPECT_FALSE(player.isScalePlaying());
    // A black key's row shows both spellings, as in A♯/B♭.
    EXPECT_EQ(rows[10]->text(), QString::fromStdString(NoteNaming::pitchClassName(10, false) + "/"
                                                       + NoteNaming::pitchClassName(10, true)));

    banner.tuningField()->open();
    // The list is fetched anew from the other field's popover; its row 3 is the five-string
    // tuning.
    rows = banner.tuningField()->popover()->findChildren<QAbstractButton*>();
    ASSERT_EQ(rows.size(), 4);
    QTest::mouseClick(rows[3], Qt::LeftButton);
    EXPECT_EQ(app.tuning(), Tuning::fiveString());
    // Without a known height the picker takes 500; with one it stays below what is offered, 420 of
    // 600 and 900 of 2000.
    EXPECT_EQ(ScalesBanner::pickerHeight(std::nullopt), 500);
    EXPECT_EQ(ScalesBanner::pickerHeight(600), 420);
    EXPECT_EQ(ScalesBanner::pickerHeight(2000), 900);
}

// Every tuning's name fits the banner's tuning field whole, in each language, once it has
// shrunk as far as the field lets it.
TEST_F(ScalesViewTest, TuningNamesFitTheirFieldInEveryLanguage)
{
    auto view = open();
    // The width left for the name itself inside the field, on a page 1300 wide.
    const double room = view->banner()->tuningField()->valueRect().width();
    // Each localizer has a single table and language, so the names do not depend on the language
    // the tests run in.
    const Localizer english({{"en", Localizer::readTable(QStringLiteral(":/l10n/en.json"))}}, {"en"});
    const Localizer french({{"fr", Localizer::readTable(QStringLiteral(":/l10n/fr.json"))}}, {"fr"});
    BrandMusicText::Options shrunk;
    // The smallest factor at which a name may be drawn; one that is still too wide here could not
    // be shown whole.
    shrunk.scale = 0.9;
    for (const Localizer* localizer : {&english, &french})
        for (const Tuning& tuning : Tuning::all()) {
            const QString name = QString::fromStdString(localizedName(tuning, *localizer));
            EXPECT_LE(BrandMusicText::size(name, BrandType::body(), shrunk).width(), room)
                << name.toStdString();
        }
}

TEST(FirstFitLayoutTest, RowWhenTheIdealWidthsFitElseAColumn)
{
    QWidget host;
    // Items are 16 apart in a row and 6 apart in a column.
    auto* layout = new FirstFitLayout(16, 6, Qt::AlignVCenter, &host);
    std::vector<QWidget*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item = new QWidget(&host);
        item->setFixedSize(100, 20);
        layout->addWidget(item);
        items.push_back(item);
    }
    // Three items and two gaps need 3 * 100 + 2 * 16 = 332, so 331 is the first width that is too
    // small.
    EXPECT_TRUE(layout->fitsRow(332));
    EXPECT_FALSE(layout->fitsRow(331));
    EXPECT_EQ(layout->heightForWidth(332), 20);
    EXPECT_EQ(layout->heightForWidth(331), 20 * 3 + 6 * 2);
    host.resize(200, 100);
    layout->setGeometry(QRect(0, 0, 200, 100));
    // Two items and two gaps lie above the third: 2 * (20 + 6) = 52.
    EXPECT_EQ(items[2]->geometry(), QRect(0, 52, 100, 20));
    layout->setGeometry(QRect(0, 0, 400, 100));
    // In the row the third starts at 2 * (100 + 16) = 232, although there is room to the right of
    // it.
    EXPECT_EQ(items[2]->geometry(), QRect(232, 0, 100, 20));
    layout->setLastAtRowEnd(true);
    layout->setGeometry(QRect(0, 0, 400, 100));
    // Only the last item moves: the second stays at 116, and the third ends at the edge, 400 - 100
    // = 300.
    EXPECT_EQ(items[1]->geometry(), QRect(116, 0, 100, 20));
    EXPECT_EQ(items[2]->geometry(), QRect(300, 0, 100, 20)) << "the space left over goes before the last";
    layout->setGeometry(QRect(0, 0, 200, 100));
    EXPECT_EQ(items[2]->geometry(), QRect(0, 52, 100, 20)) << "the column keeps the leading edge";
    items[1]->hide();
    // A hidden item takes neither width nor gap: 2 * 100 + 16 = 216.
    EXPECT_TRUE(layout->fitsRow(216));
}

// The filled toolbar symbols cut their marks out: the button under them shows through, in
// either appearance, rather than a hole painted black.
TEST(ScalesSymbolsTest, FilledSymbolsLetWhatIsUnderThemShowThroughTheirMarks)
{
    // Makes the symbols known by name before they are painted.
    registerScalesSymbols();
    struct Case {
        // The points are fractions of the symbol's side: mark lies in the cut-out, body in the
        // filled part. With a side of 100, {0.5, 0.3} is pixel (50, 30).
        const char* name;
        QPointF mark;
        QPointF body;
    };
    for (const Case& symbol : {Case{"7.circle.fill", {0.5, 0.3}, {0.2, 0.5}},
                               Case{"paintpalette.fill", {0.5, 0.26}, {0.3, 0.8}}}) {
        constexpr int side = 100;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        // White plays the button underneath. The symbol is painted in black, so a mark filled with
        // black instead of left open would show. A new QImage has undefined content, so it needs
        // filling in any case.
        image.fill(Qt::white);
        QPainter painter(&image);
        Symbols::paint(painter, symbol.name, QPointF(side / 2.0, side / 2.0), side, Qt::black);
        // Painting has to be finished before the pixels are read.
        painter.end();
        const auto pixel = [&](QPointF at) { return image.pixelColor((at * side).toPoint()); };
        EXPECT_EQ(pixel(symbol.mark), QColor(Qt::white)) << symbol.name;
        // Shows that the symbol was drawn at all; on a blank image the check of the mark alone
        // would pass.
        EXPECT_EQ(pixel(symbol.body), QColor(Qt::black)) << symbol.name;
    }
}

} // namespace
} // namespace qv
