/*
 * Works the picker widgets as a user would and checks what they write, draw and say to a screen
 * reader. Some pickers are told their state through setCurrent or setState and report a choice to
 * a callback; others are given a pair of functions that read and write a bound variable. In most
 * tests a popover is opened, its buttons are found by type and clicked by position, and then the
 * callback's record or the variable is read. Drawings are judged by counting pixels or by the
 * calls noted in a recording paint device.
 */
#include "../Notation/RecordingPaintDevice.h"
#include "Notation/EngravingGlyphs.h"
#include "Notation/MusicTermNames.h"
#include "ScorePickers/ArticulationPicker.h"
#include "ScorePickers/BendPicker.h"
#include "ScorePickers/DrumToggle.h"
#include "ScorePickers/KeyTuningChoices.h"
#include "ScorePickers/KeyTuningPickers.h"
#include "ScorePickers/NoteKeyPickers.h"
#include "ScorePickers/ScoreHeaderSheet.h"
#include "ScorePickers/SignaturePalette.h"
#include "ScorePickers/TimeSignaturePicker.h"
#include "ScoreWidgets/PaletteKey.h"
#include "ScoreWidgets/ToolMenuButton.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace qv {
namespace {

using Attack = Articulation::Attack;
using Length = Articulation::Length;

// Resizes the widget to its hint as a side effect. Without the window background flag, the render
// leaves untouched places transparent, so alpha tells drawn pixels from the rest.
QImage renderWidget(QWidget& widget)
{
    widget.resize(widget.sizeHint());
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The popup's buttons of a kind, in layout order.
template <typename Button> std::vector<Button*> popupButtons(PopoverButton& picker)
{
    // A closed popover is recorded as a failure but does not stop the test. The empty list
    // returned below then reaches the caller, so a caller should assert the count before it takes
    // a button by index.
    EXPECT_TRUE(picker.isShowing());
    if (picker.popover() == nullptr)
        return {};
    // The buttons belong to the popover, and opening it again may replace them; the tests fetch
    // the list anew after each opening.
    const QList<Button*> found = picker.popover()->findChildren<Button*>();
    return {found.begin(), found.end()};
}

// QRect's bottom and right are the last row and column inside it, hence the inclusive loops. The
// area must lie within the image.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// What a screen reader hears as a picker's value, which its description (its help) does
// not repeat.
QString spokenValue(QWidget& picker)
{
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&picker);
    EXPECT_NE(spoken->text(QAccessible::Description), spoken->text(QAccessible::Value));
    return spoken->text(QAccessible::Value);
}

TEST(ArticulationPickerTest, AChoiceAppliesThenCloses)
{
    // Collecting every call, not just the last, shows a choice applied twice as well as one never
    // applied.
    std::vector<Articulation> applied;
    ArticulationPicker picker([&](const Articulation& a) { applied.push_back(a); });
    picker.setCurrent({Attack::none, Length::staccato});
    EXPECT_TRUE(picker.isActive());
    picker.openPopover();
    const auto buttons = popupButtons<QAbstractButton>(picker);
    ASSERT_EQ(buttons.size(), 9u) << "three attacks, five lengths and the clear button";
    // The glyphs are drawn: a screen reader hears which cells are current, and the row's marks.
    for (std::size_t index = 0; index < 8; ++index) {
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(buttons[index]);
        ASSERT_NE(cell, nullptr);
        // The cells come first in the list: attacks at 0 to 2, lengths at 3 to 7. No attack is
        // cell 0, and staccato, the second length, is 3 + 1 = 4.
        EXPECT_EQ(cell->state().selected, index == 0 || index == 4) << buttons[index]->text().toStdString();
    }
    // An axis at its neutral value is not spoken, so there is no word for the missing attack; with
    // both axes marked, the two names are joined by a comma.
    EXPECT_EQ(spokenValue(picker), localized("articulation.length.staccato"));
    picker.setCurrent({Attack::marcato, Length::tenuto});
    EXPECT_EQ(spokenValue(picker), localized("articulation.attack.marcato") + QStringLiteral(", ")
                                       + localized("articulation.length.tenuto"));
    // The state changes twice while the popover is open, and the buttons fetched earlier are still
    // used below, so setCurrent must not rebuild them.
    picker.setCurrent({Attack::none, Length::staccato});
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    ASSERT_EQ(applied.size(), 1u);
    // The accent was chosen over staccato, and the staccato survives in the value handed out.
    EXPECT_EQ(applied[0], (Articulation{Attack::accent, Length::staccato}));
    EXPECT_FALSE(picker.isShowing());
}

TEST(ArticulationPickerTest, ItsPopoverOpensOverTheRow)
{
    QWidget window;
    // The row stands near the bottom of the window, at 460 of 560, with little room beneath it.
    window.resize(300, 560);
    auto* picker = new ArticulationPicker({}, &window);
    picker->move(20, 460);
    window.show();
    picker->openPopover();
    ASSERT_NE(picker->popover(), nullptr);
    // Both sides are in screen coordinates: the popover's lowest line must lie above the row's
    // top.
    EXPECT_LT(picker->popover()->frameGeometry().bottom(), picker->mapToGlobal(QPoint(0, 0)).y());
    picker->dismiss();
}

TEST(ArticulationPickerTest, ClearIsDisabledForAPlainArticulationAndADisabledRowStaysShut)
{
    ArticulationPicker picker([](const Articulation&) {});
    picker.setCurrent(Articulation::plain());
    EXPECT_FALSE(picker.isActive());
    picker.openPopover();
    // The button is found by its object name, so renaming it in the picker breaks this lookup.
    auto* clear = picker.popover()->findChild<QPushButton*>(QStringLiteral("articulationClear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isEnabled());
    picker.dismiss();
    picker.setEnabled(false);
    EXPECT_EQ(picker.shownOpacity(), 0.6);
    // Shown first, so that the click fails to open the popover because the row is disabled and not
    // because it is hidden.
    picker.show();
    QTest::mouseClick(&picker, Qt::LeftButton);
    EXPECT_FALSE(picker.isShowing());
}

TEST(ArticulationPickerTest, GlyphsDrawTheirMarks)
{
    const auto render = [](const Articulation& articulation) {
        QImage image(34, 30, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintArticulation(painter, QRectF(0, 0, 34, 30), articulation, 11, Qt::black);
        return image;
    };
    // The two tests leave a gap between alpha 120 and 200, so the half-covered pixels at an edge
    // are not taken for either kind.
    const auto ink = [](QColor colour) { return colour.alpha() > 200; };
    const auto faint = [](QColor colour) { return colour.alpha() > 0 && colour.alpha() < 120; };
    const QImage plain = render(Articulation::plain());
    EXPECT_GT(countPixels(plain, plain.rect(), faint), 0) << "a faint dashed line";
    EXPECT_EQ(countPixels(plain, plain.rect(), ink), 0);
    // Accent over staccato at unit 11: the dot's centre line is 22.59, the accent's 11.59.
    const QImage accented = render({Attack::accent, Length::staccato});
    // Pixel row 22 covers y 22 to 23 and so holds the dot's centre line; column 17 is the middle
    // of the 34 wide image.
    EXPECT_GT(accented.pixelColor(17, 22).alpha(), 200) << "the dot";
    // The rows 8 to 14 lie around the accent's centre line, well above the dot's.
    EXPECT_GT(countPixels(accented, QRect(11, 8, 12, 7), ink), 0) << "the chevron";
    EXPECT_EQ(countPixels(accented, QRect(0, 0, 34, 5), ink), 0);
}

TEST(BendPickerTest, RowTextsAndTheMarkedChoice)
{
    std::vector<std::optional<Bend>> applied;
    BendPicker picker([&](const std::optional<Bend>& bend) { applied.push_back(bend); });
    picker.setCurrent(std::nullopt);
    EXPECT_FALSE(picker.value());
    EXPECT_FALSE(picker.isActive());
    // The list has eleven rows and "none" is the last, so its index is 10.
    EXPECT_EQ(picker.chosenRow(), 10u) << "\"none\" is marked";
    picker.setCurrent(Bend(Bend::Kind::bend, 1));
    EXPECT_EQ(picker.value(), QString::fromUtf8("Bend ¼"));
    EXPECT_EQ(picker.chosenRow(), 0u);
    // A bend of 6 quarter tones is not among the offered rows. It still names itself on the row,
    // but no row may be marked for it.
    picker.setCurrent(Bend::stored(Bend::Kind::bend, 6));
    EXPECT_EQ(picker.value(), QString::fromUtf8("Bend 1½"));
    EXPECT_EQ(picker.chosenRow(), std::nullopt);
    picker.openPopover();
    // The list paints its rows from options that outlive the call that opened it.
    EXPECT_FALSE(picker.popover()->grab().isNull());
    // Row 6 is the pre-bend of two quarter tones. Picking it must both report the bend and close
    // the list.
    picker.pick(6);
    EXPECT_FALSE(picker.isShowing());
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], Bend(Bend::Kind::preBend, 2));
}

TEST(DrumToggleTest, EachClickFlipsTheBoundFlagOnce)
{
    bool shown = true;
    int writes = 0;
    // The toggle reads its state through the first function and writes it through the second, so
    // the variable here and the toggle must agree after each click.
    DrumToggle toggle({[&] { return shown; },
                       [&](const bool& value) {
                           shown = value;
                           ++writes;
                       }});
    EXPECT_TRUE(toggle.isOn());
    toggle.click();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(toggle.isOn());
    toggle.click();
    EXPECT_TRUE(shown);
    // Counting the writes catches a click handled twice, which could leave the flag looking right
    // or put it back.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(toggle.shownSystemImage(), "checkmark.circle.fill");
}

TEST(NoteKeyPickersTest, DynamicKeysSetOrClear)
{
    std::vector<std::optional<Dynamic>> applied;
    DynamicPicker picker([&](const std::optional<Dynamic>& d) { applied.push_back(d); });
    // The second argument enables the keys; the first is the mark now set.
    picker.setState(Dynamic::mf, true);
    picker.show();
    ASSERT_EQ(picker.keys().size(), 8u);
    EXPECT_TRUE(picker.keys()[4]->isOn());
    // Key 4 is the lit mf, so its click asks for no dynamic at all; key 5 is unlit and asks for f.
    // The callback only records and nobody calls setState in between.
    QTest::mouseClick(picker.keys()[4], Qt::LeftButton, {}, QPoint(17, 17));
    QTest::mouseClick(picker.keys()[5], Qt::LeftButton, {}, QPoint(17, 17));
    EXPECT_EQ(applied, (std::vector<std::optional<Dynamic>>{std::nullopt, Dynamic::f}));
    EXPECT_EQ(picker.keys()[1]->toolTip(), QString::fromUtf8("pp — pianissimo"));
    picker.setState(std::nullopt, false);
    QTest::mouseClick(picker.keys()[0], Qt::LeftButton, {}, QPoint(17, 17));
    // Still the two calls from before: the click on the disabled key added none.
    EXPECT_EQ(applied.size(), 2u) << "a disabled key takes no clicks";
    EXPECT_EQ(picker.keys()[0]->shownOpacity(), 0.6);
}

TEST(NoteKeyPickersTest, TechniqueKeysSwitchAndTheLeadingViewStaysLit)
{
    std::vector<std::pair<PlayingTechniques, bool>> applied;
    // This key is the leading view. The picker lays it out before its own keys but does not count
    // it among them, which is why seven keys are expected below.
    auto* mute = new PaletteKey({});
    TechniquePicker picker(mute, [&](PlayingTechniques t, bool on) { applied.emplace_back(t, on); });
    picker.setState(PlayingTechniques::vibrato | PlayingTechniques::slap, true);
    picker.show();
    ASSERT_EQ(picker.keys().size(), 7u);
    EXPECT_TRUE(picker.keys()[0]->isOn());
    EXPECT_TRUE(picker.keys()[5]->isOn());
    // Key 5 is slap, which is on, so the callback gets false; key 6 is pop, which is off, so it
    // gets true. Each call names one technique, not the new set.
    QTest::mouseClick(picker.keys()[5], Qt::LeftButton, {}, QPoint(17, 17));
    QTest::mouseClick(picker.keys()[6], Qt::LeftButton, {}, QPoint(17, 17));
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0], std::make_pair(PlayingTechniques::slap, false));
    EXPECT_EQ(applied[1], std::make_pair(PlayingTechniques::pop, true));
    // Disables the picker's own keys. The leading view has an owner of its own to enable or
    // disable it and must stay as it was.
    picker.setState({}, false);
    EXPECT_TRUE(mute->isEnabled()) << "the picker does not dim its leading view";
    // The first row: the leading view, then four keys.
    EXPECT_EQ(mute->geometry().top(), picker.keys()[3]->geometry().top());
    // Key 4 is the first on the second row, since the leading view takes one of the first row's
    // five places.
    EXPECT_GT(picker.keys()[4]->geometry().top(), mute->geometry().top());
}

TEST(TimeSignaturePickerTest, ASignatureWithGroupingsKeepsThePopupOpenWithItsChips)
{
    TimeSignature bound;
    // The picker reads the variable whenever it needs the signature and writes a choice back to
    // it, so the test can change the variable directly between openings.
    TimeSignaturePicker picker({[&] { return bound; }, [&](const TimeSignature& s) { bound = s; }},
                               std::nullopt);
    picker.show();
    picker.openPopover();
    // The block with the groupings is missing while the signature, here the default 4/4, offers
    // none.
    EXPECT_EQ(picker.popover()->findChild<QWidget*>(QStringLiteral("groupingBlock")), nullptr);
    // Cells are listed simple, compound, asymmetric: 7/8 is the 18th.
    auto cells = popupButtons<QAbstractButton>(picker);
    ASSERT_EQ(cells.size(), 20u);
    // Assistive technology meets each cell as a button named by its spoken signature, only
    // 4/4's selected, and presses it as a click does.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(cells[i]);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Button) << i;
        EXPECT_EQ(cell->state().selected, i == 0) << i;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cells[2])->text(QAccessible::Name),
              localizedFormat("a11y.signature", {std::int64_t{2}, std::int64_t{4}}));
    // Pressing through the accessible interface must take the same path as a click, so the bound
    // signature changes.
    QAccessible::queryAccessibleInterface(cells[1])->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(bound, TimeSignature(3, RhythmicValue::quarter));
    // Puts 4/4 back and opens again, since choosing 3/4 has closed the popover; the cells are then
    // fetched afresh.
    bound = TimeSignature();
    picker.openPopover();
    cells = popupButtons<QAbstractButton>(picker);
    QTest::mouseClick(cells[17], Qt::LeftButton);
    EXPECT_EQ(bound, TimeSignature(7, RhythmicValue::eighth));
    // Unlike 3/4, 7/8 can be grouped in several ways. Its choice is written at once, but the
    // popover stays open for the grouping.
    ASSERT_TRUE(picker.isShowing());
    // Looked up again because the block came into being with the choice of 7/8, after the popover
    // was opened.
    auto* block = picker.popover()->findChild<QWidget*>(QStringLiteral("groupingBlock"));
    ASSERT_NE(block, nullptr);
    const auto chips = block->findChildren<QAbstractButton*>();
    ASSERT_EQ(chips.size(), 3u);
    QTest::mouseClick(chips[2], Qt::LeftButton);
    // The third chip stands for 3 + 2 + 2. Choosing a grouping is the last step, so it closes the
    // popover.
    EXPECT_EQ(bound.grouping(), (std::vector<int>{3, 2, 2}));
    EXPECT_FALSE(picker.isShowing());
    // From 4/4's cell, 3/4 closes at once.
    bound = TimeSignature();
    picker.openPopover();
    QTest::mouseClick(popupButtons<QAbstractButton>(picker)[1], Qt::LeftButton);
    EXPECT_EQ(bound, TimeSignature(3, RhythmicValue::quarter));
    EXPECT_FALSE(picker.isShowing());
}

TEST(TimeSignaturePickerTest, ItSpeaksItsSignatureByBeatsAndTheUnitsDenominator)
{
    // Each row holds the beats, the unit and the denominator to be spoken. The number cannot be
    // read off the enum's name alone: a doubleWhole unit is spoken with 4.
    const std::tuple<int, RhythmicValue, std::int64_t> cases[] = {
        {6, RhythmicValue::eighth, 8},
        {4, RhythmicValue::doubleWhole, 4},
        {3, RhythmicValue::half, 2},
        {2, RhythmicValue::whole, 1},
        {9, RhythmicValue::oneHundredTwentyEighth, 128}};
    for (const auto& [beats, unit, denominator] : cases) {
        const TimeSignature bound(beats, unit);
        // Nothing is chosen here, so the writing function does nothing and the signature can be a
        // constant.
        TimeSignaturePicker picker({[&] { return bound; }, [](const TimeSignature&) {}}, std::nullopt);
        EXPECT_EQ(spokenValue(picker), localizedFormat("a11y.signature", {std::int64_t{beats}, denominator}))
            << beats << "/" << denominator;
    }
}

TEST(TimeSignaturePickerTest, ThePaletteRowLightsItsGlyphWhileActive)
{
    TimeSignature bound(3, RhythmicValue::quarter);
    TimeSignaturePicker picker({[&] { return bound; }, [&](const TimeSignature& s) { bound = s; }},
                               QStringLiteral("Measure 3"));
    EXPECT_EQ(picker.sizeHint(), QSize(202, 28));
    const auto accentPixels = [&] {
        const QImage image = renderWidget(picker);
        const QColor accent = BrandColor::accent().color(&picker);
        // Counts nearly opaque pixels close to the accent colour in the area of the glyph alone.
        // The tolerance of 12 for red and green allows for small differences in blending.
        return countPixels(image, QRect(6, 3, 22, 22), [&](QColor c) {
            return c.alpha() > 200 && std::abs(c.red() - accent.red()) < 12
                   && std::abs(c.green() - accent.green()) < 12;
        });
    };
    picker.setPaletteActive(false);
    const int idle = accentPixels();
    picker.setPaletteActive(true);
    // Compared with the idle picture and not with a fixed count, as the glyph's size in pixels may
    // vary; the margin of 10 keeps a few stray pixels from passing.
    EXPECT_GT(accentPixels(), idle + 10);
}

// The sign drawn in the pickers, the palette and the help: digits a 2.08th of its height
// tall, rows at its top and bottom with a gap between them.
TEST(TimeSignaturePickerTest, TheSignsRowsStandApartAtItsTopAndBottom)
{
    test::RecordingPaintDevice device(QSize(40, 30));
    QPainter painter(&device);
    // The sign is centred on (20, 10.4) and 20.8 high, so it runs from y 0 to 20.8. Its digits are
    // 20.8 / 2.08 = 10 tall, the lower row starts at 10.8, and a gap of 0.8 is left between the
    // rows.
    paintSignatureSign(painter, QPointF(20, 10.4), TimeSignature::fourFour(), 20.8, Qt::black);
    // Ends the painting before the recorded lines are read.
    painter.end();
    const QRectF four = EngravingGlyphs::digitPath(4).boundingRect();
    // Builds the line the device should have recorded for a 4 whose row starts at the given top.
    // The glyph's bounds are scaled by 7.8 across and 10 down, and the digit is centred on x 20,
    // hence 20 - 3.9. One decimal is kept.
    const auto row = [&](double top) {
        return QStringLiteral("path %1,%2 %3x%4")
            .arg(20 - 3.9 + four.left() * 7.8, 0, 'f', 1)
            .arg(top + four.top() * 10, 0, 'f', 1)
            .arg(four.width() * 7.8, 0, 'f', 1)
            .arg(four.height() * 10, 0, 'f', 1);
    };
    const QString lines = device.lines().join('\n');
    // Exactly one match: a digit drawn twice in the same place would count as two.
    EXPECT_EQ(test::linesWith(device.lines(), row(0)), 1) << lines.toStdString();
    EXPECT_EQ(test::linesWith(device.lines(), row(10.8)), 1) << "the lower row from 10.8 to 20.8\n"
                                                             << lines.toStdString();
}

TEST(KeyTuningPickersTest, KeyChoicesWriteAndClose)
{
    KeySignature bound(-3, true);
    KeySignaturePicker picker({[&] { return bound; }, [&](const KeySignature& k) { bound = k; }});
    // Checked before show(), so the name must be set when the picker is built and not while it
    // paints.
    EXPECT_EQ(picker.accessibleName(), picker.shownName()) << "read by its name before it is ever drawn";
    picker.show();
    picker.openPopover();
    const auto buttons = popupButtons<QAbstractButton>(picker);
    // Thirty buttons are fifteen pairs, from seven flats to seven sharps, with the key whose flag
    // is false first in each pair.
    ASSERT_EQ(buttons.size(), 30u);
    // Each key's name in its 96-point frame with 3 points above and below, 6 either side.
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        // For -3 the pair is -3 + 7 = 4, and the flag true takes the second place: 4 x 2 + 1 = 9.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(buttons[index])->state().selected, index == 4 * 2 + 1)
            << index;
        const QSizeF name = BrandMusicText::size(buttons[index]->accessibleName(), BrandType::caption());
        // The width is 96 + 2 x 6 = 108. The height is that of the name plus 2 x 3, rounded up so
        // that the text is not cut.
        EXPECT_EQ(buttons[index]->size(), QSize(108, static_cast<int>(std::ceil(name.height() + 6))))
            << index;
    }
    // Choosing the key already set changes nothing but must still close the popover.
    QTest::mouseClick(buttons[4 * 2 + 1], Qt::LeftButton);
    EXPECT_EQ(bound, KeySignature(-3, true)) << "the selected key written again";
    EXPECT_FALSE(picker.isShowing());
    picker.openPopover();
    // The pair for 1 is 1 + 7 = 8, and its first button, 16, has the flag false.
    QTest::mouseClick(popupButtons<QAbstractButton>(picker)[8 * 2], Qt::LeftButton);
    EXPECT_EQ(bound, KeySignature(1, false));
    // The accessible name has to follow the new key, not stay at the one set when the picker was
    // built.
    EXPECT_EQ(picker.accessibleName(), picker.shownName());
}

TEST(KeyTuningPickersTest, TuningRowsAndTheSpelledValue)
{
    // A tuning outside the fixed list. It gets a row of its own while it is the current one, so
    // seven rows are expected instead of six.
    Tuning bound = *Tuning::named("custom:43,38,33,26");
    TuningPicker picker({[&] { return bound; }, [&](const Tuning& t) { bound = t; }});
    picker.show();
    picker.openPopover();
    auto rows = popupButtons<QAbstractButton>(picker);
    ASSERT_EQ(rows.size(), 7u);
    QTest::mouseClick(rows[5], Qt::LeftButton);
    EXPECT_EQ(bound.id, "fiveStringHighC");
    // The value is spoken as the strings' letters, not as the tuning's id or name.
    EXPECT_EQ(spokenValue(picker), QStringLiteral("E A D G C"));
    // The button holds its strings with 5 points above and below (the key button is 26 high).
    QFont strings = BrandType::font(BrandType::caption());
    strings.setWeight(QFont::DemiBold);
    EXPECT_EQ(picker.sizeHint().height(),
              static_cast<int>(std::ceil(QFontMetricsF(BrandType::monospacedDigits(strings)).height() + 10)));
    picker.openPopover();
    rows = popupButtons<QAbstractButton>(picker);
    ASSERT_EQ(rows.size(), 6u) << "the custom tuning left the list";
    // The chosen tuning was row 5 and is now row 4, because the custom row stood before it.
    for (std::size_t index = 0; index < rows.size(); ++index)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(rows[index])->state().selected, index == 4)
            << "the check mark is heard on the current tuning alone: " << index;
    picker.dismiss();
}

// A popover's section headings take the label style whole: its upper case and its tracking,
// not only its size and weight; the capitals are their look, and they are heard as written.
TEST(PickerHeadingsTest, EveryPopoversHeadingsAreInTheLabelStyle)
{
    const auto name = [](const std::string& text) { return QString::fromStdString(text); };
    // The bound values are declared before the pickers, so they are destroyed after them and the
    // references held by the pickers stay valid.
    Tuning tuning = Tuning::standard();
    TimeSignature signature;
    auto tuningPicker = std::make_unique<TuningPicker>(
        TuningPicker::Binding{[&] { return tuning; }, [&](const Tuning& t) { tuning = t; }});
    auto signaturePicker = std::make_unique<TimeSignaturePicker>(
        TimeSignaturePicker::Binding{[&] { return signature; },
                                     [&](const TimeSignature& s) { signature = s; }},
        std::nullopt);
    auto articulationPicker = std::make_unique<ArticulationPicker>([](const Articulation&) {});
    // The table holds plain pointers to the common base class; the pickers themselves are owned by
    // the unique pointers above.
    const struct {
        PopoverButton* picker;
        QStringList headings;
    } cases[] = {
        {tuningPicker.get(), {localized("scores.tuning.title")}},
        {signaturePicker.get(),
         {name(MusicTermNames::familyName(TimeSignature::Family::simple)),
          name(MusicTermNames::familyName(TimeSignature::Family::compound)),
          name(MusicTermNames::familyName(TimeSignature::Family::asymmetric))}},
        {articulationPicker.get(),
         {localized("articulation.axis.attack"), localized("articulation.axis.length")}},
    };
    for (const auto& [picker, headings] : cases) {
        picker->show();
        picker->openPopover();
        ASSERT_NE(picker->popover(), nullptr) << picker->objectName().toStdString();
        for (const QString& heading : headings) {
            const QLabel* found = nullptr;
            // The label's own text is in capitals, not just its font, so the heading is put in
            // upper case before the comparison.
            for (const QLabel* label : picker->popover()->findChildren<QLabel*>())
                if (label->text() == heading.toUpper())
                    found = label;
            ASSERT_NE(found, nullptr) << heading.toStdString();
            // Spacing can also be a percentage, so the type is checked before the two numbers are
            // compared.
            EXPECT_EQ(found->font().letterSpacingType(), QFont::AbsoluteSpacing) << heading.toStdString();
            EXPECT_EQ(found->font().letterSpacing(), BrandType::textFont(BrandType::label()).letterSpacing())
                << heading.toStdString();
            // The accessible name is the heading as written, since a screen reader may spell out
            // capitals. The cast is needed because Qt takes a non-const object; nothing is changed
            // through it.
            EXPECT_EQ(
                QAccessible::queryAccessibleInterface(const_cast<QLabel*>(found))->text(QAccessible::Name),
                heading);
        }
        // Closes this popover before the next picker opens its own.
        picker->dismiss();
    }
}

// The app's language is chosen once, when it starts: this suite runs in a process started in
// French (registered on its own beside the app's tests) and steps aside in any other.
class KeyTuningPickersInFrench : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running, so the French texts are not
        // compared in another language.
        if (Localizer::shared().languageCode() != "fr")
            GTEST_SKIP() << "runs in a process started in French";
    }
};

// The names take their strings in the language's naming, which is longer than letters: every
// row still holds its name and, clear of it, the strings.
TEST_F(KeyTuningPickersInFrench, EveryTuningsNameStandsClearOfItsStrings)
{
    Tuning bound = Tuning::standard();
    TuningPicker picker({[&] { return bound; }, [&](const Tuning& t) { bound = t; }});
    picker.show();
    picker.openPopover();
    const auto rows = popupButtons<QAbstractButton>(picker);
    // The same function gives the picker's rows in order, so index i is one tuning in both lists;
    // the assertion on the counts guards the loop below.
    const std::vector<Tuning> tunings = TuningChoices::rows(bound);
    ASSERT_EQ(rows.size(), tunings.size());
    EXPECT_EQ(rows[0]->accessibleName(), QStringLiteral("Standard (EADG)"));
    EXPECT_EQ(rows[5]->accessibleName(), QStringLiteral("6 cordes (BEADGC)"));
    const QFontMetricsF name(BrandType::font(BrandType::control()));
    const QFontMetricsF strings(BrandType::font(BrandType::caption()));
    // A row must hold 20 points, its name, a gap of 12 and its strings. The widths are measured
    // with the running system's fonts, so no fixed total is expected.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_GE(rows[i]->width(), 20 + name.horizontalAdvance(rows[i]->accessibleName()) + 12
                                        + strings.horizontalAdvance(TuningChoices::stringText(tunings[i])))
            << rows[i]->accessibleName().toStdString();
    picker.dismiss();
}

TEST(ScoreHeaderSheetTest, ConfirmGivesTheTitleAsTypedAndTrimmedCredits)
{
    // Stays empty until the sheet confirms, which tells a missing call from one with empty texts.
    std::optional<std::pair<QString, ScoreCredits>> applied;
    int cancels = 0;
    ScoreHeaderSheet sheet(
        QStringLiteral("Song"), ScoreCredits("Ann", "", "", ""),
        [&](const QString& title, const ScoreCredits& credits) {
            applied = {title, credits};
        },
        [&] { ++cancels; });
    // Field 1 holds the first credit; the title has an accessor of its own.
    EXPECT_EQ(sheet.field(1)->text(), QStringLiteral("Ann"));
    sheet.titleField()->setText(QStringLiteral("   "));
    // A title of spaces alone is blank, so the sheet cannot be confirmed.
    EXPECT_FALSE(sheet.confirmButton()->isEnabled());
    sheet.titleField()->setText(QStringLiteral(" New "));
    sheet.field(3)->setText(QStringLiteral("  Bo  "));
    sheet.field(4)->setText(QStringLiteral("   "));
    QTest::mouseClick(sheet.confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->first, QStringLiteral(" New "));
    // The credits are trimmed, so "  Bo  " becomes "Bo" and a field of spaces becomes empty. The
    // title just above keeps its spaces.
    EXPECT_EQ(applied->second, ScoreCredits("Ann", "", "Bo", ""));
    sheet.show();
    EXPECT_EQ(sheet.width(), 440) << "as wide as asked, whatever its labels";
    EXPECT_EQ(sheet.height(), sheet.sizeHint().height()) << "as tall as its content";
    // A set keeps equal positions once, so a single entry means that the labels share one left
    // edge. Only labels with a buddy belong to a field; the others are left out.
    std::set<int> labelLefts;
    for (const QLabel* label : sheet.findChildren<QLabel*>())
        if (label->buddy())
            labelLefts.insert(label->x());
    EXPECT_EQ(labelLefts.size(), 1u) << "the labels' column is aligned leading";
    // Escape must reach the cancel callback once. The sheet was confirmed earlier, and that did
    // not count as a cancel.
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
}

TEST(SignaturePaletteTest, RemoveButtonOnlyWhereAChangeStarts)
{
    ScoreContent content;
    content.tempo = Tempo(120, TimeSignature());
    Score score(Uuid::random(), content);
    // The score begins in 4/4 and has one change, to 3/4, at measure 3.
    score.signatureChanges = {{3, TimeSignature(3, RhythmicValue::quarter)}};
    std::vector<std::pair<TimeSignature, std::int64_t>> applied;
    SignaturePalette palette([&](const TimeSignature& s, std::int64_t m) { applied.emplace_back(s, m); },
                             nullptr);
    EXPECT_FALSE(palette.isOpen()) << "closed on first use";
    // A child counts as visible only when its ancestors are shown too, so the palette is opened
    // and shown before the button's visibility means anything.
    palette.setOpen(true);
    palette.show();
    palette.setScore(score, 2);
    EXPECT_FALSE(palette.removeButton()->isVisible());
    // No change starts at measure 2, so the picker shows the signature still in force there, the
    // score's opening 4/4.
    EXPECT_EQ(palette.picker()->signature(), TimeSignature());
    palette.setScore(score, 3);
    EXPECT_TRUE(palette.carries());
    ASSERT_TRUE(palette.removeButton()->isVisible());
    EXPECT_EQ(palette.picker()->title(), QStringLiteral("Measure 3"));
    // The button leads with its crossed circle, in the accent as its title is.
    const QImage removeFace = renderWidget(*palette.removeButton());
    const QColor accent = BrandColor::accent().color(palette.removeButton());
    // Counts pixels of the accent colour in a part of the button's picture, with the same limits
    // as for the signature glyph.
    const auto accentIn = [&](const QRect& area) {
        return countPixels(removeFace, area, [&](QColor c) {
            return c.alpha() > 200 && std::abs(c.red() - accent.red()) < 12
                   && std::abs(c.green() - accent.green()) < 12;
        });
    };
    // The symbol fills the first eleven columns; columns 12 and 13 must then be free of the accent
    // before the title begins.
    EXPECT_GT(accentIn(QRect(0, 0, 11, removeFace.height())), 10);
    EXPECT_EQ(accentIn(QRect(12, 0, 2, removeFace.height())), 0) << "a gap between the symbol and the title";
    QTest::mouseClick(palette.removeButton(), Qt::LeftButton);
    ASSERT_EQ(applied.size(), 1u);
    // Removing a change means applying the signature in force before it, 4/4, at the same measure;
    // the callback gets no separate kind of request.
    EXPECT_EQ(applied[0], std::make_pair(TimeSignature(), std::int64_t{3}));
    palette.setScore(score, 1);
    // The opening signature is not a change, so measure 1 has nothing to remove.
    EXPECT_FALSE(palette.removeButton()->isVisible());
}

TEST(ToolMenuButtonTest, TheMenuShowsTodaysItemsAllEnabledAndRunsTheChosenOne)
{
    int docked = 0;
    int floating = 0;
    bool isDocked = true;
    std::vector<ToolMenuItem> extra;
    // The items are built by this function at each opening. It holds the variables by reference,
    // so a later change to them shows in the next menu without telling the button.
    ToolMenuButton button(QStringLiteral("Palette menu"), [&] {
        std::vector<ToolMenuItem> items{
            ToolMenuItem::action(QStringLiteral("Docked"), isDocked, [&] { ++docked; }),
            ToolMenuItem::action(QStringLiteral("Floating"), !isDocked, [&] { ++floating; })};
        items.insert(items.end(), extra.begin(), extra.end());
        return items;
    });
    EXPECT_EQ(button.toolTip(), QStringLiteral("Palette menu"));
    EXPECT_EQ(button.size(), QSize(24, 24));

    button.click();
    // A QPointer turns null when its object is destroyed, which is how the end of this menu is
    // noticed further down.
    QPointer<QMenu> first = button.menu();
    ASSERT_NE(first, nullptr);
    auto actions = first->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->isChecked());
    for (QAction* action : actions)
        EXPECT_TRUE(action->isEnabled());
    // Runs only the handler of its own item; the other counter must stay at zero.
    actions[1]->trigger();
    EXPECT_EQ(floating, 1);
    EXPECT_EQ(docked, 0);

    // The next menu shows the states of now, with headers and separators, and replaces the
    // first one.
    isDocked = false;
    extra = {ToolMenuItem::separator(), ToolMenuItem::section(QStringLiteral("Rubrics"))};
    button.click();
    // The replaced menu is deleted later, through a queued event. No event loop runs here, so that
    // kind of event is sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    actions = button.menu()->actions();
    // The two actions come first, then the separator and the section's header, each taking an
    // entry in the menu's list.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_FALSE(actions[0]->isChecked());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Rubrics"));
    actions[0]->trigger();
    EXPECT_EQ(docked, 1);

    // The menu built here gets this widget as its parent, which deletes it at the end of the test.
    QWidget parent;
    EXPECT_TRUE(ToolMenuButton::buildMenu({}, &parent)->actions().isEmpty())
        << "an empty list, an empty menu";
}

} // namespace
} // namespace qv
