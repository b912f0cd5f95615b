/*
 * Exercises the section pane on a real controller: its header, energy and repeat rows, and the
 * instrument cards in simple and advanced mode. A test clicks a control or emits its signal, then
 * reads the chart, where a section's settings sit on its first bar. Edits also run the other way,
 * from the controller or the shared sound panel options into the pane. An edit can rebuild the
 * cards, so the tests look a card up again after each change. Settings that match the default are
 * stored as absent, which many checks rely on. The last tests measure layout and sample drawn
 * pixels.
 */
#include "BackingEditor/SectionPane.h"
#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "BackingEditor/SectionCardParts.h"
#include "BackingEditor/SectionInstrumentCard.h"
#include "BackingEditor/SectionInstruments.h"
#include "BackingEditor/SongEditorController.h"
#include "BackingSound/SoundPanelOptions.h"
#include "BackingWidgets/BackingDropdown.h"
#include "ScoreWidgets/ScoreDropDelegate.h"

#include "../Shell/Spoken/ReadingOrderCheck.h"
#include "SongEditorFakes.h"

#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BackingKnob.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Localization/Localizer.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QMargins>
#include <QTest>

#include <algorithm>
#include <set>
#include <utility>

#include <gtest/gtest.h>

namespace qv {
namespace {

using I = SectionInstrument;
using test::barsText;

// Members are declared in the order they depend on each other, and the pane comes last so that it
// is destroyed before the controller and the defaults it uses.
class SectionPaneTest : public ::testing::Test {
protected:
    // The current drag is shared by the whole process, so one left by an earlier test has to be
    // cleared.
    void SetUp() override { ScoreDropDelegate::currentDrag().reset(); }

    // Can be called again within a test. Each call replaces the controller and the pane, so
    // references into the earlier ones must not be used afterwards. The defaults stay, and with
    // them the advanced switch.
    void open(const std::string& chart, const char* style = "soul")
    {
        BackingSong song = test::songWithChart("Song", chart);
        song.style = style;
        controller = SongEditorController::forLibrarySong(
            {&editing, &library, &questions, &clipboard, "Untitled"}, song, {});
        pane = std::make_unique<SectionPane>(*controller, defaults, [] { return SongPlays{}; });
        pane->resize(900, 900);
        pane->show();
        QApplication::processEvents();
    }

    // Reads absent settings as default ones. A test that cares about the difference has to look at
    // the chart itself.
    SectionDrums settings(std::size_t bar) const
    {
        return controller->chart().bars[bar].drums.value_or(SectionDrums{});
    }
    // Looks the card up on each call, because a reference kept across an edit may point to a card
    // that was since rebuilt.
    SectionInstrumentCard& card(I instrument) const { return *pane->instruments()->card(instrument); }

    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    BackingSession session{defaults, std::make_unique<test::QuickRenderWork>(), nullptr,
                           BackingSession::Role::player};
    BackingSongEditing editing{session};
    BackingSongLibrary library{folder / "songs"};
    test::FakeQuestions questions;
    BarClipboard clipboard;
    std::unique_ptr<SongEditorController> controller;
    std::unique_ptr<SectionPane> pane;
};

// Walks one chart through renaming, duplicating and deleting, so each step starts from the result
// of the one before.
TEST_F(SectionPaneTest, TheHeaderNamesDuplicatesAndDeletesTheSection)
{
    // The space in a label is written as %20, so the first section reads Verse 2. It still selects
    // the plain Verse entry, at index 1.
    open("[Verse%202] C | F | [Coda] G | C |");
    ScoreDropdown& names = *pane->nameMenu()->field();
    EXPECT_EQ(pane->nameMenu()->caption(), nullptr) << "the menu shows no title";
    EXPECT_EQ(names.accessibleName(), localized("backing.section"));
    ASSERT_EQ(names.options().size(), 11U);
    EXPECT_EQ(names.chosenIndex(), std::optional<std::size_t>(1));
    EXPECT_EQ(names.shownLabel(), localized("backing.section.Verse") + QStringLiteral(" 2"))
        << "its own entry reads its full name";
    EXPECT_EQ(pane->barCount()->text(), localizedFormat("backing.section.bars", {std::int64_t{2}}));
    // Bar 2 is the first bar of Coda, a name that the list does not offer.
    controller->select(2, 0);
    EXPECT_EQ(names.chosenIndex(), std::nullopt) << "a name outside the table selects nothing";
    EXPECT_EQ(names.shownLabel(), QStringLiteral("\u2014"));

    // Returns to the verse first. The list opens on the current entry, so a single Down reaches
    // the next name.
    controller->select(0, 0);
    QTest::keyClick(&names, Qt::Key_Space);
    ASSERT_TRUE(names.isOpen()) << "the keyboard opens the list";
    QFrame* list = names.list();
    EXPECT_EQ(list->width(), 200);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // The number goes with the old name: Verse 2 becomes Chorus, not Chorus 2.
    EXPECT_EQ(controller->chart().bars[0].section, "Chorus") << "the entry after Verse";
    EXPECT_FALSE(list->isVisible()) << "a pick closes the list";
    // The copy lands right after its source and takes a number, since the plain name is in use.
    pane->duplicateButton()->click();
    EXPECT_EQ(barsText(controller->chart()),
              barsText("[Chorus] C | F | [Chorus%202] C | F | [Coda] G | C |"));
    // Bar 5 is the last of six. Deleting Coda takes bars 4 and 5, so the cursor has to fall back
    // to bar 3, the new last one.
    controller->select(5, 0);
    pane->deleteButton()->click();
    EXPECT_EQ(controller->chart().bars.size(), 4U);
    EXPECT_EQ(controller->selectedBar(), 3) << "the cursor stays in the chart";

    // A chart with one section and no label. Index 10 is the last of the eleven entries.
    open("C | F |");
    EXPECT_FALSE(pane->deleteButton()->isEnabled()) << "the only section cannot go";
    EXPECT_EQ(pane->nameMenu()->field()->chosenIndex(), std::optional<std::size_t>(10))
        << "no label selects the last entry";
}

TEST_F(SectionPaneTest, TheHeaderStacksItsActionsWhenNarrow)
{
    open("[Verse] C | F | [Chorus] G | C |");
    // Inside the window the pane gets the width it is given, even below what its rows ask for.
    QWidget holder;
    // As a window of its own the pane could not be made narrower than its layout allows, and the
    // stacked header would not be reached.
    pane->setParent(&holder);
    holder.show();
    // One row holds the groups with 14 on each side of a space of at least 8 between them.
    const QWidget& titleGroup = *pane->nameMenu()->parentWidget();
    const QWidget& actionGroup = *pane->duplicateButton()->parentWidget();
    const QMargins margins = pane->layout()->contentsMargins();
    // The narrowest width for one row, built from the size hints so that it holds for any font or
    // language.
    const int oneRow = margins.left() + titleGroup.sizeHint().width() + 14 + 8 + 14
                       + actionGroup.sizeHint().width() + margins.right();
    // Tries the exact limit and one pixel less, then returns to 900 to show that a stacked header
    // goes back to one row.
    for (const int width : {900, 300, oneRow, oneRow - 1, 900}) {
        pane->setGeometry(0, 0, width, 900);
        QApplication::processEvents();
        const bool wide = width >= oneRow;
        EXPECT_EQ(pane->headerIsWide(), wide) << width;
        const QPoint title = pane->nameMenu()->mapTo(pane.get(), QPoint());
        const QPoint action = pane->duplicateButton()->mapTo(pane.get(), QPoint());
        // Stacked means that the buttons start below the middle of the name menu. In one row, a
        // small difference in their tops is allowed.
        EXPECT_EQ(action.y() > title.y() + pane->nameMenu()->height() / 2, !wide) << width;
        if (wide) {
            // The space is 14 + 8 + 14 = 36 at least. QRect::right is the last pixel inside, hence
            // the extra 1: a title ending at 199 and actions starting at 236 leave 36 pixels free.
            EXPECT_GE(actionGroup.geometry().left() - titleGroup.geometry().right() - 1, 36) << width;
        }
    }
    // Takes the pane back before the holder is destroyed. A parent deletes its children, and the
    // fixture's pointer would then delete the pane a second time.
    pane->setParent(nullptr);
}

TEST_F(SectionPaneTest, AScreenReaderMeetsTheBarsWhereTheyStand)
{
    open("[Verse] C | F |");
    // The window hands the pane its bars once the pane is made.
    auto* bars = new QWidget;
    bars->setAccessibleName(QStringLiteral("Bars"));
    bars->setFixedHeight(120);
    // Places the bars after the pane's own widgets exist, so creation order and position differ.
    // Reading by creation order would then be wrong.
    pane->placeBars(bars);
    QApplication::processEvents();
    // The check returns a list of strings, and an empty one means that it found nothing to report.
    EXPECT_EQ(test::readAgainstTheLayout(QAccessible::queryAccessibleInterface(pane.get())),
              std::vector<std::string>{});
}

TEST_F(SectionPaneTest, TheTextButtonShowsItsSymbolBeforeItsTitle)
{
    open("[A] C | F |");
    QAbstractButton& button = *pane->textButton();
    // The title ends in a single ellipsis character, not three dots.
    EXPECT_EQ(button.text(), localized("backing.text") + QChar(0x2026));
    const QImage image = button.grab().toImage();
    // The background colour is taken near the top edge in the middle, clear of symbol and title.
    const QColor plate = image.pixelColor(button.width() / 2, 2);
    int inked = 0;
    // Scans only the strip before the title where the symbol stands, and leaves out two rows at
    // the top and bottom so that the button's edge is not counted as ink.
    for (int x = 11; x <= 21; ++x) {
        for (int y = 2; y < image.height() - 2; ++y) {
            inked += image.pixelColor(x, y) != plate ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 10) << "the lines of the text symbol";
}

// A section without a chosen energy takes the one its name suggests, soft for a verse, and a note
// says so. The note goes away once a choice is stored.
TEST_F(SectionPaneTest, EnergyFollowsTheNameUntilChosen)
{
    open("[Verse] C | F | [Chorus] G | C |");
    BrandSegment& energy = *pane->energyControl();
    EXPECT_EQ(energy.selection().toInt(), static_cast<int>(SectionEnergy::soft));
    EXPECT_FALSE(pane->energyNote()->isHidden());
    // Soft is what the verse would have anyway, so choosing it clears the stored value instead of
    // writing it. Full and normal differ from it and are kept.
    const struct {
        SectionEnergy chosen;
        std::optional<SectionEnergy> stored;
    } steps[] = {{SectionEnergy::full, SectionEnergy::full},
                 {SectionEnergy::soft, std::nullopt},
                 {SectionEnergy::normal, SectionEnergy::normal}};
    for (const auto& step : steps) {
        // Emits the segment's signal in place of a click, which leads into the pane's handling of
        // a choice.
        emit energy.selected(QVariant(static_cast<int>(step.chosen)));
        EXPECT_EQ(controller->chart().bars[0].drums.value_or(SectionDrums{}).energy, step.stored)
            << rawValue(step.chosen);
        EXPECT_EQ(pane->energyNote()->isHidden(), step.stored.has_value());
    }
    // The loop ended with normal stored. Removing that last setting must drop the whole settings
    // object from the bar, not leave an empty one.
    emit energy.selected(QVariant(static_cast<int>(SectionEnergy::soft)));
    EXPECT_FALSE(controller->chart().bars[0].drums) << "settings back to default are stored as absent";
}

TEST_F(SectionPaneTest, TheRepeatRowShowsTheSectionsMarks)
{
    // Each chart with the cell it selects and whether the note shows. Four passes are well formed
    // but have no cell, so nothing is selected and no note appears. A repeat end inside the
    // section matches no choice either, and that one brings the note.
    const struct {
        const char* chart;
        std::optional<int> selected;
        bool note;
    } cases[] = {
        {"[A] C | F | G | C |", 0, false},
        {"[A] |: C | F | G | C :|", 1, false},
        {"[A] |: C | F | G | C :|x3", 2, false},
        {"[A] |: C | F | G | 1. C :| 2. C |", 3, false},
        {"[A] |: C | F | G | C :|x4", std::nullopt, false},
        {"[A] C :| F | G | C |", std::nullopt, true},
    };
    for (const auto& each : cases) {
        open(each.chart);
        const QVariant shown = pane->repeatControl()->selection();
        // An invalid variant means that no cell is selected, which must not be confused with cell
        // 0.
        EXPECT_EQ(shown.isValid() ? std::optional(shown.toInt()) : std::nullopt, each.selected) << each.chart;
        EXPECT_EQ(!pane->repeatNote()->isHidden(), each.note) << each.chart;
    }
    // The pane still shows the last case, the one with odd marks.
    emit pane->repeatControl()->selected(QVariant(0));
    EXPECT_EQ(barsText(controller->chart()), barsText("[A] C | F | G | C |"))
        << "a choice replaces odd marks";
    EXPECT_TRUE(pane->repeatNote()->isHidden());

    // In the order of the cells, whose index is also the value that the control selects.
    const char* help[] = {"backing.repeat.none", "backing.repeat.twice", "backing.repeat.thrice",
                          "backing.repeat.endings"};
    const auto& cells = pane->repeatControl()->cells();
    ASSERT_EQ(cells.size(), std::size(help));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->toolTip(), localized(help[i])) << i;
    }
    // Both positions are mapped to the pane, as the controls sit in different rows and their own
    // coordinates would not compare.
    EXPECT_EQ(pane->repeatControl()->mapTo(pane.get(), QPoint()).x(),
              pane->energyControl()->mapTo(pane.get(), QPoint()).x())
        << "both rows' controls start after captions of one width";
    // Each choice is named by its row's caption, which a screen reader meets apart from it.
    for (const auto& [segment, caption] : {std::pair{pane->repeatControl(), "backing.repeat"},
                                           std::pair{pane->energyControl(), "backing.energy"}})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(segment)->text(QAccessible::Name),
                  localized(caption));
}

// Follows one section through the simple cards, then through the switch to advanced mode. Later
// checks build on the parts chosen earlier, such as the full keys and the soft drums.
TEST_F(SectionPaneTest, PartsAndTheAdvancedSwitch)
{
    open("[A] C | F | [B] G | C |");
    // Bar 2 opens [B], so its settings are read from there, and bar 0 shows that [A] is left
    // alone.
    controller->select(2, 0);
    for (const auto instrument : allSectionInstruments) {
        // The four buttons stand for the section's own part, soft, full and silent, in that order.
        const auto& buttons = card(instrument).partButtons();
        ASSERT_EQ(buttons.size(), 4U);
        EXPECT_TRUE(buttons[0]->isChecked()) << "as the section by default";
        EXPECT_EQ(card(instrument).levelKnob(), nullptr) << "simple mode has no knob";
    }
    card(I::keys).partButtons()[2]->click();
    EXPECT_EQ(settings(2).part(I::keys), SectionPart::full);
    // A plain checkable button would be switched off by a click while checked, and the card would
    // show no part at all.
    card(I::strings).partButtons()[0]->click();
    EXPECT_TRUE(card(I::strings).partButtons()[0]->isChecked())
        << "choosing the part it plays keeps it chosen";
    EXPECT_EQ(controller->chart().bars[0].drums, std::nullopt) << "only the selected section changes";
    // Silence for the drums is written as their feel, not as a part. Choosing a part again
    // therefore also has to bring the feel back to normal.
    card(I::drums).partButtons()[3]->click();
    EXPECT_EQ(settings(2).feel, DrumFeel::off) << "silent drums are drums off";
    EXPECT_TRUE(card(I::drums).partButtons()[3]->isChecked());
    card(I::drums).partButtons()[1]->click();
    EXPECT_EQ(settings(2).feel, DrumFeel::normal);
    EXPECT_EQ(settings(2).part(I::drums), SectionPart::soft);

    // Qt reports a focus widget only while one of the application's windows is active.
    pane->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    card(I::strings).partButtons()[1]->setFocus();
    // The click stores a part and rebuilds the card, so the button is looked up again below. The
    // focus has to move to the new button in the same place, or keyboard users would lose their
    // position.
    card(I::strings).partButtons()[1]->click();
    EXPECT_EQ(QApplication::focusWidget(), card(I::strings).partButtons()[1])
        << "the rebuilt card keeps the focus";

    // The clicks above have already stored settings on bar 2, so they can be reached without
    // creating them.
    controller->applyChartEdit([](ChordChart& chart) { chart.bars[2].drums->drive = true; });
    EXPECT_TRUE(card(I::guitar).isTuned());
    EXPECT_FALSE(card(I::keys).isTuned()) << "a part alone does not tune a card";

    // A screen reader hears each card as a group named by its instrument, its header as one
    // element telling whether the section tunes it, and the part it plays as selected.
    QAccessibleInterface* guitar = QAccessible::queryAccessibleInterface(&card(I::guitar));
    EXPECT_EQ(guitar->role(), QAccessible::Grouping);
    EXPECT_EQ(guitar->text(QAccessible::Name), localized("backing.mixer.guitar"));
    const auto headerOf = [this](I instrument) {
        return QAccessible::queryAccessibleInterface(
            card(instrument).findChild<QWidget*>(QStringLiteral("cardHeader")));
    };
    EXPECT_EQ(headerOf(I::guitar)->text(QAccessible::Name), localized("backing.mixer.guitar"));
    EXPECT_EQ(headerOf(I::guitar)->text(QAccessible::Value), localized("backing.section.settings.tuned"));
    // With no children the header is read as one stop, not as an icon and a label.
    EXPECT_EQ(headerOf(I::guitar)->childCount(), 0);
    EXPECT_TRUE(headerOf(I::keys)->text(QAccessible::Value).isEmpty());
    for (SectionPartButton* button : card(I::keys).partButtons()) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
        EXPECT_EQ(spoken->role(), QAccessible::Button);
        // The spoken state comes from the chosen part, so exactly the chosen button must report
        // selected.
        EXPECT_EQ(bool(spoken->state().selected), button->isChosen()) << button->toolTip().toStdString();
    }
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(card(I::keys).partButtons()[2])->state().selected);

    pane->instruments()->advancedToggle()->click();
    EXPECT_TRUE(SoundPanelOptions::of(defaults).advanced()) << "the switch is the sound panel's";
    EXPECT_NE(card(I::keys).levelKnob(), nullptr);
    // The same drive is still stored. Only the way of showing it changes with the mode.
    EXPECT_FALSE(card(I::guitar).isTuned()) << "advanced cards show their settings instead of the dot";
    SoundPanelOptions::of(defaults).setAdvanced(false);
    EXPECT_EQ(card(I::keys).levelKnob(), nullptr) << "the sound panel's switch reaches the pane";

    // The last argument makes this a preview: it starts in advanced mode and keeps the switch to
    // itself, although the shared setting was just turned off.
    SectionInstruments preview(
        *controller, defaults, [] { return SectionSoundContext{}; }, true);
    EXPECT_TRUE(preview.advanced());
    preview.toggleAdvanced();
    EXPECT_FALSE(preview.advanced());
    EXPECT_FALSE(SoundPanelOptions::of(defaults).advanced()) << "a preview never writes the setting";
}

TEST_F(SectionPaneTest, LevelKnobsStoreWholeDecibelsOnRelease)
{
    // Set before opening, so that the cards are built with their knobs.
    SoundPanelOptions::of(defaults).setAdvanced(true);
    open("[A] C | F |");
    // Knob positions from 0 to 1 with the decibels they store. The upper half fits a straight
    // scale from 0 to 12: 0.5625 gives 1.5, which rounds to 2, and 0.52 gives 0.48, which rounds
    // to 0 and is stored as absent. The bottom stores -100, a full cut.
    const struct {
        float position;
        std::optional<double> stored;
    } drags[] = {{0.5625F, 2}, {0.52F, std::nullopt}, {0, -100}, {1, 12}};
    for (const auto& drag : drags) {
        // Looked up in each round, because the writes of the round before may have rebuilt the
        // card.
        BackingKnob& knob = *card(I::strings).levelKnob();
        emit knob.valueChanged(drag.position);
        EXPECT_EQ(settings(0).levels.value_or(std::map<std::string, double>{}).contains("strings"), false)
            << "nothing is written while dragging" << drag.position;
        // Releasing is what commits the level, so a whole drag is one edit and not one for each
        // movement.
        emit knob.released();
        const auto levels = settings(0).levels;
        EXPECT_EQ(levels && levels->contains("strings") ? std::optional(levels->at("strings")) : std::nullopt,
                  drag.stored)
            << drag.position;
        // The next drag starts from the default level.
        controller->applyChartEdit([](ChordChart& chart) { chart.bars[0].drums.reset(); });
    }
    // Compares the whole song, so a stray write to any part of it would show.
    const auto before = controller->draft().song();
    emit card(I::keys).levelKnob()->released();
    EXPECT_EQ(controller->draft().song(), before) << "a knob released without a move writes nothing";

    controller->applyChartEdit([](ChordChart& chart) {
        chart.bars[0].drums = SectionDrums{.levels = std::map<std::string, double>{{"keys", -30}}};
    });
    // A stored -30 falls below position 0, past the end of the knob's travel. Its reading must
    // still be the one for a full cut.
    BackingKnob& cut = *card(I::keys).levelKnob();
    EXPECT_LT(cut.value(), 0);
    EXPECT_EQ(cut.reading(cut.value()), cut.reading(0)) << "deep cuts read as the cut position";
}

TEST_F(SectionPaneTest, AdvancedMenusAndChipsWriteTheSection)
{
    SoundPanelOptions::of(defaults).setAdvanced(true);
    open("[A] C | F |", "samba");
    // Stands in for picking an entry. The value is the identifier of the choice, and an invalid
    // variant means following the song.
    const auto choose = [](BackingIconMenu* menu, const QVariant& value) { emit menu->selected(value); };
    // The menus are found by their place on the card: play comes first, the guitar's drive and the
    // brass formation third, the percussion density second. All five choices go into the same
    // settings, so reading them together also shows that none overwrites another.
    choose(card(I::keys).menus()[0], QStringLiteral("arpeggio"));
    choose(card(I::guitar).menus()[2], QStringLiteral("on"));
    choose(card(I::brass).menus()[2], QStringLiteral("duo"));
    choose(card(I::percussion).menus()[1], QStringLiteral("sober"));
    choose(card(I::drums).menus()[0], QStringLiteral("feel.double"));
    const SectionDrums written = settings(0);
    EXPECT_EQ(written.play(I::keys), "arpeggio");
    EXPECT_EQ(written.drive, true);
    EXPECT_EQ(written.formation, "duo");
    EXPECT_EQ(written.percussionDensity, "sober");
    EXPECT_EQ(written.feel, DrumFeel::doubleTime);

    card(I::drums).crashToggle()->click();
    EXPECT_TRUE(settings(0).crash);
    SectionChip* first = card(I::percussion).chips().front();
    // Read before the click, which turns the state around. The style's defaults decide whether the
    // first chip, the shaker, starts on.
    const bool wasOn = first->isChosen();
    first->click();
    // The first click on a chip turns the style's default into a stored list, so the list must
    // exist whichever way the chip went.
    ASSERT_TRUE(settings(0).percussion);
    EXPECT_EQ(std::ranges::count(*settings(0).percussion, "shaker"), wasOn ? 0 : 1);
    for (SectionChip* chip : card(I::percussion).chips())
        EXPECT_EQ(bool(QAccessible::queryAccessibleInterface(chip)->state().selected), chip->isChosen())
            << chip->text().toStdString();

    choose(card(I::keys).menus()[0], QVariant());
    EXPECT_EQ(settings(0).play(I::keys), std::nullopt) << "as the song removes the choice";
    card(I::drums).partButtons()[3]->click();
    // The whole row around the toggle is disabled, so whatever stands beside the toggle is
    // disabled with it.
    EXPECT_FALSE(card(I::drums).crashToggle()->parentWidget()->isEnabled()) << "silent drums take no crash";
    EXPECT_FALSE(card(I::drums).advancedBlock()->isEnabled());
}

TEST_F(SectionPaneTest, BrassIsUnavailableForStylesWithoutIt)
{
    // The same chart in two styles. A card that cannot be used is disabled and explains why in its
    // tooltip, and a usable one has no tooltip.
    for (const auto& [style, unavailable] : {std::pair{"metal", true}, {"soul", false}}) {
        open("[A] C | F |", style);
        EXPECT_EQ(card(I::brass).isUnavailable(), unavailable) << style;
        EXPECT_EQ(card(I::brass).isEnabled(), !unavailable) << style;
        EXPECT_EQ(card(I::brass).toolTip().isEmpty(), !unavailable) << style;
    }
}

// The opacity a widget is drawn with, through the fades of the widgets it stands in.
double drawnOpacity(const QWidget* widget)
{
    double opacity = 1;
    // Effects multiply on the way up to the window. A widget at 0.35 inside a parent at 0.35 is
    // drawn at 0.1225, which looking at the widget alone would miss.
    for (; widget != nullptr; widget = widget->parentWidget())
        if (const auto* fade = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect()))
            opacity *= fade->opacity();
    return opacity;
}

TEST_F(SectionPaneTest, ASilentInstrumentsKnobDimsWithItsOutline)
{
    SoundPanelOptions::of(defaults).setAdvanced(true);
    open("[A] C | F |");
    // Silent drums with a level stored: the silence dims the knob, and the stored level makes its
    // outline appear.
    controller->applyChartEdit([](ChordChart& chart) {
        chart.bars[0].drums =
            SectionDrums{.feel = DrumFeel::off, .levels = std::map<std::string, double>{{"drums", 6}}};
    });
    const SectionInstrumentCard& drums = card(I::drums);
    const BackingKnob* knob = drums.levelKnob();
    ASSERT_NE(knob, nullptr);
    EXPECT_FALSE(knob->isEnabled());
    // Equal to a single fade. If the knob and a widget around it both dimmed, the product would be
    // lower.
    EXPECT_DOUBLE_EQ(drawnOpacity(knob), 0.35);
    const QPoint centre = knob->mapTo(&drums, knob->rect().center());
    const auto outlines = drums.findChildren<SectionOutline*>();
    // The card can hold several outlines. The right one is shown and encloses the centre of the
    // knob, both measured in the card's coordinates.
    const auto rim = std::ranges::find_if(outlines, [&](const SectionOutline* outline) {
        return outline->isShown()
               && QRect(outline->mapTo(&drums, QPoint()), outline->size()).contains(centre);
    });
    ASSERT_NE(rim, outlines.end()) << "a stored level rims the knob";
    EXPECT_DOUBLE_EQ(drawnOpacity(*rim), 0.35) << "the rim fades with the silent knob";
}

// Checks the grid by its rules, equal tiles with gaps of 8 and full rows, instead of fixed
// positions. It therefore holds whatever the width of a card is.
TEST_F(SectionPaneTest, CardsStandInAsManyColumnsAsTheWidthHolds)
{
    SoundPanelOptions::of(defaults).setAdvanced(false);
    open("[A] C | F |");
    // The reading order of the cards, from which the row and column of each are worked out.
    const std::vector<I> order{I::drums, I::percussion, I::keys, I::guitar, I::brass, I::strings};
    std::set<std::size_t> columnCounts;
    for (const int paneWidth : {1400, 560}) {
        pane->resize(paneWidth, 900);
        QApplication::processEvents();
        SectionInstruments& instruments = *pane->instruments();
        const QImage image = instruments.grab().toImage();
        const int tile = card(I::drums).width();
        // Maps each card into the grid's coordinates, because a card may stand inside other
        // widgets.
        const auto frameOf = [&](I instrument) {
            const SectionInstrumentCard& shown = card(instrument);
            return QRect(shown.mapTo(&instruments, QPoint()), shown.size());
        };
        // The columns are the cards that share the first card's row.
        std::size_t columns = 0;
        while (columns < order.size() && frameOf(order[columns]).top() == frameOf(order.front()).top())
            ++columns;
        ASSERT_GE(columns, 1U);
        columnCounts.insert(columns);
        if (columns < order.size()) {
            // A full row leaves no room for another gap and tile. Without this check a single
            // column at every width would satisfy the placement rules.
            EXPECT_GT(frameOf(order[columns - 1]).right() + 1 + 8 + tile, instruments.width())
                << paneWidth << ": the next card would not have fitted on the first row";
        }
        for (std::size_t index = 0; index < order.size(); ++index) {
            const QRect frame = frameOf(order[index]);
            EXPECT_EQ(frame.width(), tile) << paneWidth << ": equal tiles";
            // With three columns, for example, card 4 stands in column 1 of row 1, so its left
            // edge is at tile + 8.
            EXPECT_EQ(frame.left(), static_cast<int>(index % columns) * (tile + 8))
                << paneWidth << " card " << index;
            const int row = static_cast<int>(index / columns);
            if (row > 0) {
                EXPECT_EQ(frame.top(), frameOf(order[index - columns]).bottom() + 1 + 8) << paneWidth;
            }
            // Only cards with a neighbour on their right are sampled. The second point, 4 past the
            // edge, lies within the gap of 8, so equal colours would mean that the card paints
            // beyond its tile.
            if (index % columns + 1 < columns && index + 1 < order.size()) {
                EXPECT_NE(image.pixel(frame.right() - 4, frame.top() + 5),
                          image.pixel(frame.right() + 4, frame.top() + 5))
                    << paneWidth << ": the card's well ends at its tile, the gap shows through";
            }
        }
        EXPECT_LE(frameOf(order[columns - 1]).right(), instruments.width() - 1)
            << "the grid stays within the pane";
    }
    // Both widths must give a different number of columns, or the loop would have tested the same
    // layout twice.
    EXPECT_EQ(columnCounts.size(), 2U) << "the number of columns follows the width";
}

TEST_F(SectionPaneTest, CardsDrawInBothAppearances)
{
    // Saving an image does not create missing folders, so the output folder has to exist first.
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    BrandAppearance::setAdaptive(true);
    // Adds up the differences of the three channels and accepts less than 60, which leaves room
    // for smoothed edges. Differences of 20, 20 and 19 pass, and three of 20 do not.
    const auto near = [](const QColor& drawn, const QColor& token) {
        return std::abs(drawn.red() - token.red()) + std::abs(drawn.green() - token.green())
                   + std::abs(drawn.blue() - token.blue())
               < 60;
    };
    for (const auto mode : {BrandAppearance::Mode::dark, BrandAppearance::Mode::light}) {
        BrandAppearance::apply(mode);
        // The toggle further down writes to the defaults, which outlive the pane. Without this
        // reset the second round would start in advanced mode, where the tuned dot is not shown.
        SoundPanelOptions::of(defaults).setAdvanced(false);
        open("[A] C | F |", "samba");
        controller->applyChartEdit([](ChordChart& chart) {
            // A stored school is enough to tune the keys card, even when it is the automatic one.
            chart.bars[0].drums =
                SectionDrums{.schools = std::map<std::string, std::string>{{"keys", "auto"}}};
        });
        QApplication::processEvents();
        // Resolved in each round, since the accent may differ between the dark and light
        // appearance.
        const QColor accent = BrandColor::accent().color(pane.get());
        SectionInstrumentCard& simple = card(I::keys);
        auto* icon = simple.findChild<SectionCardIcon*>();
        ASSERT_TRUE(icon && icon->isTuned());
        // The dot sits in the top right corner of the icon.
        const QPoint dot = icon->mapTo(&simple, QPoint(icon->width() - 4, 3));
        EXPECT_TRUE(near(simple.grab().toImage().pixelColor(dot), accent)) << "the tuned dot";

        pane->instruments()->toggleAdvanced();
        QApplication::processEvents();
        // Looked up again after the switch of mode. The earlier reference belongs to the simple
        // card and must not be used from here on.
        SectionInstrumentCard& keys = card(I::keys);
        const QImage image = keys.grab().toImage();
        BackingIconMenu* school = keys.menus()[1];
        const QPoint edge = school->mapTo(&keys, QPoint(school->width() / 2, 0));
        bool outlined = false;
        // Looks at four rows around the menu's top edge, because the outline may fall just outside
        // or inside it.
        for (int dy = -1; dy <= 2; ++dy)
            outlined = outlined || near(image.pixelColor(edge + QPoint(0, dy)), accent);
        EXPECT_TRUE(outlined) << "the school of the section is outlined in the accent";
        const QString name = mode == BrandAppearance::Mode::dark ? "dark" : "light";
        // Keeps a picture of each appearance for viewing. Nothing is compared with it.
        pane->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/section-pane-%1.png").arg(name));
    }
    // The appearance belongs to the whole process, so it is put back for the tests that follow.
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    BrandAppearance::setAdaptive(false);
}

} // namespace
} // namespace qv
