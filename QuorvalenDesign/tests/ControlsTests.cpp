/*
 * Tests the controls together with the music-aware text drawing they share, through public calls,
 * simulated mouse and key events, Qt's accessibility interfaces and rendered pixels. The text
 * tests start from the split of a string into runs of letters and runs of musical signs, then
 * check the fonts, ink, wrapping and shrinking built on it. The control tests create widgets on
 * the stack, drive them as a user would and read the outcome from signals, state or the image.
 * Widgets and font metrics need a running QApplication, and tests that wait for focus or exposure
 * also need its event loop.
 */
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandMenuField.h"
#include "QuorvalenDesign/BrandMusicParagraph.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSearchField.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/MenuEntryMark.h"

#include "QuorvalenDesign/BrandColor.h"
#include "TestSupport/QtTestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {
namespace {

using Runs = std::vector<MusicRun>;

// The flag of a run is true for musical signs and false for letters. Neighbouring characters of
// one kind share a run, and an empty text has none.
TEST(MusicText, SplitsSignsIntoTheirOwnRuns)
{
    // The double sharp takes two UTF-16 units, so a split that went unit by unit would tear it
    // apart.
    const QString doubleSharp = QString::fromUcs4(U"\U0001D12A");
    const QString flat = QStringLiteral("\u266D");
    EXPECT_TRUE(BrandMusicText::runs("", BrandType::body()).empty());
    EXPECT_EQ(BrandMusicText::runs("B" + flat, BrandType::body()), (Runs{{"B", false}, {flat, true}}));
    EXPECT_EQ(BrandMusicText::runs("E" + flat + flat, BrandType::body()),
              (Runs{{"E", false}, {flat + flat, true}}));
    EXPECT_EQ(BrandMusicText::runs("C" + doubleSharp, BrandType::body()),
              (Runs{{"C", false}, {doubleSharp, true}}));
    EXPECT_EQ(BrandMusicText::runs("Am7", BrandType::body()), (Runs{{"Am7", false}}));
    EXPECT_EQ(BrandMusicText::runs(flat + flat, BrandType::body()), (Runs{{flat + flat, true}}));
    // The label style capitalises before the split: b♭m gives B, the flat, then M, and the flat
    // itself is left as it is.
    EXPECT_EQ(BrandMusicText::runs("b" + flat + "m", BrandType::label()),
              (Runs{{"B", false}, {flat, true}, {"M", false}}));
    // A sign followed by a combining mark is another character.
    const QString marked = flat + QStringLiteral("\u0301");
    // The flat and its accent stay together in a letter run, since cutting between them would
    // leave the mark without its base.
    EXPECT_EQ(BrandMusicText::runs(marked, BrandType::body()), (Runs{{marked, false}}));
}

TEST(MusicText, RunFontsFollowScaleAndWeight)
{
    const QFont letters = BrandMusicText::runFont(false, BrandType::body(), 1.5, BrandWeight::bold);
    const QFont signs = BrandMusicText::runFont(true, BrandType::body(), 1.5, BrandWeight::bold);
    // The body size of 13 times 1.5 is 19.5, which is rounded to 20 whole pixels for letters and
    // signs alike.
    EXPECT_EQ(letters.pixelSize(), 20);
    EXPECT_EQ(signs.pixelSize(), 20);
    EXPECT_EQ(letters.weight(), QFont::Bold);
    EXPECT_EQ(signs.weight(), QFont::Normal) << "the sign font's bold face lacks the rarer signs";
    for (char32_t sign : {U'\U0001D12A', U'\U0001D12B', U'\U0001D11E', U'\U0001D122', U'\u2669', U'\u266D'}) {
        EXPECT_TRUE(QFontMetrics(signs).inFontUcs4(sign)) << static_cast<unsigned>(sign);
    }
    // The first family in the list is the one Qt tries first, so each kind of run has to lead with
    // its own.
    EXPECT_EQ(signs.families().front(), BrandType::musicFamily);
    EXPECT_EQ(letters.families().front(), BrandType::family);
}

// Leaves the other options at their defaults, so that measuring and drawing in the tests below
// differ by scale alone.
BrandMusicText::Options scaledBy(double scale)
{
    BrandMusicText::Options options;
    options.scale = scale;
    return options;
}

// The first and last rows holding ink when a text is drawn on a line of its own
// height.
std::pair<int, int> inkRows(const QString& text, const BrandTextStyle& style, double scale)
{
    // The height comes from a capital H whatever the text is, so a sign is judged on an ordinary
    // line and cannot enlarge its own canvas.
    const QSizeF line = BrandMusicText::size(QStringLiteral("H"), style, scaledBy(scale));
    QImage image(200, static_cast<int>(std::ceil(line.height())), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    BrandMusicText::draw(painter, QRectF(QPointF(0, 0), QSizeF(image.size())), text, style, scaledBy(scale));
    // Painting has to be finished before the pixels are read.
    painter.end();
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts a pixel as ink once its grey falls below 160, which leaves out the faint
            // edges of antialiasing. The first such row is kept, the last one moves down with each
            // inked row, and one hit settles a row. A blank image gives -1 for both.
            if (qGray(image.pixel(x, y)) < 160) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(MusicText, ANoteValueStandsAsTallAsTheDigitsBesideIt)
{
    // At the sizes the tempo is read at, where the music font's own stem is a faint hairline.
    for (const auto& [style, scale] :
         {std::pair{BrandType::caption(), 1.0}, std::pair{BrandType::control(), 1.0},
          std::pair{BrandType::body(), 1.0}, std::pair{BrandType::sectionTitle(), 2.0}}) {
        // These digits have no descenders, so their lowest inked row serves as the baseline for
        // the note.
        const auto [digitsTop, baseline] = inkRows(QStringLiteral("120"), style, scale);
        const auto [noteTop, noteBottom] = inkRows(QStringLiteral("\u2669"), style, scale);
        // One pixel of slack covers the rounding of edges to rows; the size is printed so that a
        // failure names the case.
        EXPECT_NEAR(noteTop, digitsTop, 1) << style.size * scale;
        EXPECT_NEAR(noteBottom, baseline, 1) << style.size * scale;
    }
}

TEST(MusicText, ClefsAreSizedToTheText)
{
    const QString gClef = QString::fromUcs4(U"\U0001D11E"), fClef = QString::fromUcs4(U"\U0001D122");
    for (const auto& [style, scale] :
         {std::pair{BrandType::body(), 1.0}, std::pair{BrandType::sectionTitle(), 2.0}}) {
        // A capital H gives both references at once: its top row is the capitals' height and its
        // bottom row the baseline.
        const auto [capTop, baseline] = inkRows(QStringLiteral("H"), style, scale);
        const int lineHeight = static_cast<int>(
            std::ceil(BrandMusicText::size(QStringLiteral("H"), style, scaledBy(scale)).height()));
        // The F clef stands on the baseline and reaches the capitals' height.
        const auto [fTop, fBottom] = inkRows(fClef, style, scale);
        EXPECT_NEAR(fTop, capTop, 1) << style.size * scale;
        EXPECT_NEAR(fBottom, baseline, 1) << style.size * scale;
        // The G clef fills the line, inside it: nothing is cut off.
        const auto [gTop, gBottom] = inkRows(gClef, style, scale);
        // Also fails when nothing was drawn, because inkRows then returns -1.
        EXPECT_GE(gTop, 0);
        EXPECT_LE(gTop, 2) << style.size * scale;
        EXPECT_GE(gBottom, lineHeight - 3) << style.size * scale;
        EXPECT_LT(gBottom, lineHeight);
        // More than one and a half times the span of a capital, in whole rows: a span of 9 asks
        // for more than 13.
        EXPECT_GT(gBottom - gTop, (baseline - capTop) * 3 / 2);
    }
    // The widths follow the sizes the signs are drawn at.
    const double wide = BrandMusicText::size(fClef, BrandType::body()).width();
    // Measures the clef with the very font signPlacement chose, so that the reported width cannot
    // drift from what is drawn.
    EXPECT_NEAR(wide,
                QFontMetricsF(BrandMusicText::signPlacement(fClef, BrandType::body(), 1, std::nullopt).font)
                    .horizontalAdvance(fClef),
                0.01);
}

// Lines break between words, without the spaces where they break, and never run past the width;
// a word wider than the width alone breaks between its letters.
TEST(MusicText, WrappedLinesBreakBetweenWordsWithinTheWidth)
{
    const BrandTextStyle& body = BrandType::body();
    const QString flat = QStringLiteral("\u266D");
    const QString tip = "Over a low pedal, rub the " + flat + "2 and the " + flat + "5: very dark sound.";
    // Expected widths are measured rather than written down, so the cases do not depend on exact
    // font metrics.
    const auto width = [&](const QString& text) { return BrandMusicText::size(text, body).width(); };
    struct Case {
        QString text;
        double width;
        std::vector<QString> lines;
    };
    // The widths sit just at the breaking point. The second case takes the wider of its two
    // halves, so both fit but the whole does not. The third has half a pixel more than Penta
    // needs, too little for another letter. A newline breaks even with 1000 pixels to spare, and
    // an empty text gives no line rather than one empty line.
    const Case cases[] = {
        {tip, width(tip), {tip}},
        {"rub the " + flat + "2 and the " + flat + "5",
         std::max(width("rub the " + flat + "2"), width("and the " + flat + "5")),
         {"rub the " + flat + "2", "and the " + flat + "5"}},
        {"Pentatonic", width("Penta") + 0.5, {"Penta", "tonic"}},
        {"Two\nlines", 1000, {"Two", "lines"}},
        {"", 100, {}},
    };
    for (const Case& c : cases) {
        const std::vector<QString> lines = BrandMusicText::wrappedLines(c.text, body, {}, c.width);
        // Joining the lines with a bar compares their number and content at once and shows both
        // lists in full on failure.
        EXPECT_EQ(QStringList(lines.begin(), lines.end()).join('|').toStdString(),
                  QStringList(c.lines.begin(), c.lines.end()).join('|').toStdString())
            << c.width;
        for (const QString& line : lines)
            EXPECT_LE(width(line), c.width + 0.01) << line.toStdString();
    }
}

// A paragraph is as wide as its text on one line and as tall as its lines at any narrower width.
TEST(MusicText, AParagraphIsAsTallAsItsLinesWithTheirSpacing)
{
    const QString text = QStringLiteral("Five notes, the scale of rock and blues.");
    // The last argument is the extra space between lines, in pixels.
    BrandMusicParagraph paragraph(text, BrandType::body(), BrandColor::text(), 2);
    const double line = QFontMetricsF(BrandMusicText::runFont(false, BrandType::body(), 1, {})).height();
    EXPECT_EQ(paragraph.sizeHint().width(), std::ceil(BrandMusicText::size(text, BrandType::body()).width()));
    EXPECT_EQ(paragraph.sizeHint().height(), std::ceil(line));
    // Half of the one-line width cannot hold the whole text, so at least two lines must result;
    // with fewer, the height formula below would prove nothing about the spacing.
    const int narrow = paragraph.sizeHint().width() / 2;
    const auto count = static_cast<double>(paragraph.lines(narrow).size());
    ASSERT_GE(count, 2);
    // Spacing goes between lines, so n lines have n - 1 gaps, and rounding up happens once on the
    // total. Three lines of 15.25 with gaps of 2 make 49.75, thus 50; rounding each line first
    // would give 52.
    EXPECT_EQ(paragraph.heightForWidth(narrow), std::ceil(count * line + (count - 1) * 2));
    // The least width must stay below the one-line width, or a layout could not narrow the
    // paragraph and make it wrap.
    EXPECT_LE(paragraph.minimumSizeHint().width(), narrow);
}

TEST(MusicText, ShrinksUntilItFitsBeforeItIsCut)
{
    // Every width the text may shrink into takes it whole: none is cut for want of a step.
    BrandMusicText::Options options;
    // Scales the body size of 13 to 16 pixels. The least scale below is a share of this one, so
    // the text may shrink to 8 pixels.
    options.scale = 16.0 / BrandType::body().size;
    options.weight = BrandWeight::semibold;
    options.minimumScale = 0.5;
    for (const QString& text :
         {QStringLiteral("Emaj7"), QStringLiteral("Em7\u266D5"), QStringLiteral("C7\u266F9")}) {
        const double natural = BrandMusicText::size(text, BrandType::body(), options).width();
        // Starts a little above the half that the least scale allows and goes up pixel by pixel
        // past the natural width, to meet the places where the rounded font size jumps.
        for (double width = std::ceil(natural * 0.55); width <= natural + 1; width += 1) {
            BrandMusicText::Options fitted = options;
            // Measures again at the scale returned, because whole-pixel fonts make the width move
            // in steps. A plain ratio of 0.92 would turn 16 pixels into 14.72, rounded to 15,
            // which is 0.94 of the size and too wide.
            fitted.scale = BrandMusicText::fittedScale(text, BrandType::body(), options, width);
            EXPECT_LE(BrandMusicText::size(text, BrandType::body(), fitted).width(), width + 0.01)
                << text.toStdString() << " in " << width;
            EXPECT_GE(fitted.scale, options.scale * options.minimumScale);
        }
        // The exact natural width is the edge case: it counts as fitting, so the scale comes back
        // unchanged.
        EXPECT_EQ(BrandMusicText::fittedScale(text, BrandType::body(), options, natural), options.scale)
            << "a text that fits keeps its size";
        EXPECT_EQ(BrandMusicText::fittedScale(text, BrandType::body(), options, 3), options.scale * 0.5)
            << "too narrow for the least size: the least size, then cut";
    }
}

// Opacity depends on state: 1 at rest, 0.75 pressed and 0.4 disabled. The kinds differ in side
// padding, which shows in the size hint.
TEST(Buttons, HeightAndOpacityRules)
{
    BrandButton primary(BrandButtonKind::primary, "Save");
    EXPECT_EQ(primary.sizeHint().height(), 28);
    EXPECT_DOUBLE_EQ(primary.drawnOpacity(), 1);
    primary.setDown(true);
    EXPECT_DOUBLE_EQ(primary.drawnOpacity(), 0.75);
    primary.setEnabled(false);
    // Disabling after a press gives 0.4 outright, not 0.75 times 0.4, which would be 0.3.
    EXPECT_DOUBLE_EQ(primary.drawnOpacity(), 0.4);
    BrandButton quiet(BrandButtonKind::quiet, "Save");
    // The labels are the same, so the difference is padding alone: (14 - 4) on each of two sides
    // makes 20.
    EXPECT_EQ(primary.sizeHint().width() - quiet.sizeHint().width(), 20)
        << "14 pt against 4 pt of side padding";

    // The button is in no layout and needs its size set by hand. The click at x = 2 then falls
    // inside the 4 pixels of padding, halfway down the height of 28.
    quiet.resize(quiet.sizeHint());
    QSignalSpy clicks(&quiet, &QAbstractButton::clicked);
    QTest::mouseClick(&quiet, Qt::LeftButton, {}, QPoint(2, 14));
    EXPECT_EQ(clicks.count(), 1) << "the side padding takes clicks";
}

// The spoken name follows the text through setText until the owner sets an accessible name, which
// from then on wins over later labels.
TEST(Buttons, ARelabelledButtonIsSpokenByItsNewLabelUnlessNamedApart)
{
    BrandButton play(BrandButtonKind::primary, "Play");
    play.setText("Stop");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&play)->text(QAccessible::Name), "Stop");
    play.setText("Play");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&play)->text(QAccessible::Name), "Play");

    BrandButton named(BrandButtonKind::quiet, "3");
    named.setAccessibleName("Lyrics");
    named.setText("4");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&named)->text(QAccessible::Name), "Lyrics")
        << "a name the owner chose stays";
}

TEST(Buttons, PrimaryFillsWithAccent)
{
    BrandButton primary(BrandButtonKind::primary, "Go");
    const QImage image = test::renderWidget(primary, primary.sizeHint());
    // Three pixels from the left is still within the side padding of 14, so the fill is read clear
    // of the letters.
    EXPECT_TRUE(
        test::colorsClose(image.pixelColor(3, image.height() / 2), BrandColor::accent().color(&primary), 3));
}

TEST(Buttons, ASymbolLeadsTheTextInTheTextColour)
{
    BrandButton plain(BrandButtonKind::primary, "Play");
    BrandButton led(BrandButtonKind::primary, "Play");
    led.setSymbol("play.fill");
    EXPECT_EQ(led.sizeHint().width() - plain.sizeHint().width(), 12 + 6) << "a 12 pt symbol and its gap";
    EXPECT_EQ(led.sizeHint().height(), plain.sizeHint().height());

    // The text moves over by the symbol and its gap, and the symbol's ink fills its
    // square after the side padding.
    const QImage plainImage = test::renderWidget(plain, plain.sizeHint());
    const QImage ledImage = test::renderWidget(led, led.sizeHint());
    // Takes the side padding of 14 off both ends, leaving just the label's width.
    const int textWidth = plainImage.width() - 2 * 14;
    // In the led button the label starts at 14 + 18 = 32. The match is exact to the pixel, so the
    // symbol must shift the text by a whole number of pixels and change nothing else about it.
    EXPECT_EQ(ledImage.copy(14 + 18, 0, textWidth, ledImage.height()),
              plainImage.copy(14, 0, textWidth, plainImage.height()));
    // The symbol's square is 12 by 12: it starts at x = 14 after the padding and at y = 8, since
    // (28 - 12) / 2 = 8. More than 20 of its 144 pixels must be near the ink colour, which shows
    // that something is drawn without fixing its shape.
    int ink = 0;
    for (int y = 8; y < 20; ++y)
        for (int x = 14; x < 26; ++x)
            ink += test::colorsClose(ledImage.pixelColor(x, y), BrandColor::ink().color(&led), 40);
    EXPECT_GT(ink, 20);

    // An empty name takes the symbol away together with its gap, so the size returns to that of
    // the plain button.
    led.setSymbol({});
    EXPECT_EQ(led.sizeHint(), plain.sizeHint());
}

// The caption and title are joined by a comma, and an empty caption leaves no comma behind. The
// third argument is the chosen state, told to assistive technology as selected.
TEST(Chips, SpeakCaptionAndTitle)
{
    BrandChip chip("III", "Am7", false, 60, 44);
    BrandChip bare("", "Am7", true, 60, 44);
    EXPECT_EQ(chip.accessibleName(), "III, Am7");
    EXPECT_EQ(bare.accessibleName(), "Am7");
    EXPECT_EQ(chip.size(), QSize(60, 44));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&chip)->state().selected);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&bare)->state().selected);
}

TEST(Segment, ReportsClicksAndGreysDisabledOptions)
{
    // The last argument is the selected value. No option has the value 7, so the segment starts
    // with no cell chosen.
    BrandSegment segment("Mode", {{1, "One"}, {2, "Two"}, {3, "Three"}}, 7);
    segment.resize(segment.sizeHint());
    test::renderWidget(segment);
    QSignalSpy picks(&segment, &BrandSegment::selected);
    for (const BrandSegmentCell* cell : segment.cells()) {
        EXPECT_FALSE(cell->isChosen());
    }
    QTest::mouseClick(segment.cells()[1], Qt::LeftButton);
    ASSERT_EQ(picks.count(), 1);
    // The signal carries the option's value, 2, not the cell's index, 1.
    EXPECT_EQ(picks.last().at(0).toInt(), 2);
    segment.setSelection(2);
    QTest::mouseClick(segment.cells()[1], Qt::LeftButton);
    EXPECT_EQ(picks.count(), 2) << "clicking the chosen option writes it again";

    segment.setOptionsEnabled([](const QVariant& v) { return v.toInt() != 2; });
    // Disabling an option silences its clicks but leaves it chosen: the count stays at 2 and the
    // cell keeps its state.
    QTest::mouseClick(segment.cells()[1], Qt::LeftButton);
    EXPECT_EQ(picks.count(), 2);
    EXPECT_TRUE(segment.cells()[1]->isChosen());

    segment.setOptionsHelp([](const QVariant& v) { return QString("help %1").arg(v.toInt()); });
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(segment.cells()[1]);
    // The help text takes the place of the title as the cell's spoken name and serves as its
    // tooltip too.
    EXPECT_EQ(cell->text(QAccessible::Name), "help 2");
    EXPECT_TRUE(cell->state().selected);
    EXPECT_EQ(segment.cells()[0]->toolTip(), "help 1");
    EXPECT_EQ(segment.accessibleName(), "Mode");

    // The group says the chosen option's title as its value, or the spoken form given for it.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&segment);
    EXPECT_EQ(group->text(QAccessible::Value), "Two");
    // The same interface is asked again, so the value must be worked out at the time of the
    // question rather than stored when the interface was made.
    segment.setSpokenValues([](const QVariant& v) { return QString("spoken %1").arg(v.toInt()); });
    EXPECT_EQ(group->text(QAccessible::Value), "spoken 2");
    // With a value that matches no option there is nothing chosen to speak, so the group's value
    // is empty.
    segment.setSelection(7);
    EXPECT_TRUE(group->text(QAccessible::Value).isEmpty());
}

TEST(Segment, ChosenCellIsLitWithAccent)
{
    BrandSegment segment("", {{1, "One"}, {2, "Two"}}, 1);
    const QImage image = test::renderWidget(segment, segment.sizeHint());
    // Both samples lie near the left edge of their cell, away from the titles.
    const QColor lit = image.pixelColor(6, image.height() / 2);
    const QColor idle = image.pixelColor(segment.cells()[1]->geometry().left() + 3, image.height() / 2);
    // Compares how far red exceeds blue, as a measure of the accent's tint, instead of an exact
    // colour; the chosen cell must lead by more than 10.
    EXPECT_GT(lit.red() - lit.blue(), idle.red() - idle.blue() + 10);
}

TEST(MenuField, OpensBelowAndClosesFromItsContent)
{
    // Keeps the callback that the content builder receives, so the test can close the popover the
    // way a choice inside it would.
    std::function<void()> closeAction;
    BrandMenuField field("Tonic", "B\u266D", 110.0, std::nullopt, std::nullopt,
                         [&](std::function<void()> close) {
                             closeAction = close;
                             return new QLabel("choices");
                         });
    field.resize(field.sizeHint());
    EXPECT_EQ(field.width(), 110);
    EXPECT_EQ(field.fieldRect().height(), 30);
    field.show();
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.fieldRect().center().toPoint());
    EXPECT_TRUE(field.isOpen());
    ASSERT_NE(field.popover(), nullptr);
    // The popover is a window placed in screen coordinates, so the field's bottom edge has to be
    // mapped to the screen before comparing.
    EXPECT_GE(field.popover()->y(),
              field.mapToGlobal(QPoint(0, 0)).y() + static_cast<int>(field.fieldRect().bottom()));
    // The rim is lit in the accent colour while the popover shows, and goes back
    // to the text colour when it closes.
    const auto rim = [&field] {
        const QImage image = test::renderWidget(field);
        const int top = static_cast<int>(field.fieldRect().top());
        QColor strongest;
        // The rim's thin line may fall on either of two pixel rows, so the one with more red over
        // blue is used. A fresh QColor is invalid, which makes the first pixel count whatever its
        // tint.
        for (const int y : {top, top + 1}) {
            const QColor pixel = image.pixelColor(field.width() / 2, y);
            if (!strongest.isValid() || pixel.red() - pixel.blue() > strongest.red() - strongest.blue()) {
                strongest = pixel;
            }
        }
        return strongest;
    };
    // Sampled before closing, since the colour of the open state is gone afterwards.
    const QColor open = rim();
    closeAction();
    EXPECT_FALSE(field.isOpen());
    const QColor closed = rim();
    EXPECT_GT(open.red() - open.blue(), closed.red() - closed.blue() + 40);
    // Dismissed by the platform (a click outside the popover), it closes just the same.
    field.open();
    ASSERT_NE(field.popover(), nullptr);
    // Hides the popover without going through the close callback, so the field has to notice the
    // hiding itself to report that it is closed.
    field.popover()->hide();
    EXPECT_FALSE(field.isOpen());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&field);
    EXPECT_EQ(face->text(QAccessible::Value), "B\u266D");
    EXPECT_EQ(face->text(QAccessible::Description), "");
}

// Typing goes to the popover's search field as soon as it opens; a popover of plain choices
// takes no keyboard focus of its own.
TEST(MenuField, OpeningFocusesTheFirstTextInput)
{
    // Filled in by the builder when the popover opens; finding it set after open() shows that the
    // builder has run.
    BrandSearchField* search = nullptr;
    BrandMenuField field("Scale", "Dorian", 180.0, std::nullopt, std::nullopt, [&](std::function<void()>) {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        // The button stands first in the layout, so focus must go to the first text input and not
        // just to the first widget that can take it.
        layout->addWidget(new BrandButton(BrandButtonKind::primary, "Favourites"));
        search = new BrandSearchField("Search", QString("Clear"));
        layout->addWidget(search);
        return content;
    });
    field.resize(field.sizeHint());
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    field.open();
    ASSERT_NE(search, nullptr);
    // Focus arrives through the event loop once the window system has activated the popover, hence
    // the wait instead of a direct check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return search->lineEdit()->hasFocus(); }));
    // Types into whatever holds the focus rather than into the search field by name, so a
    // misplaced focus shows up as missing text.
    QTest::keyClicks(QApplication::focusWidget(), "lyd");
    EXPECT_EQ(search->text(), "lyd");
    field.popover()->hide();

    // A push button can take the focus, yet opening must leave it without: focusWidget() stays
    // null.
    BrandMenuField plain("Tonic", "B\u266D", 110.0, std::nullopt, std::nullopt,
                         [](std::function<void()>) { return new QPushButton("C"); });
    plain.resize(plain.sizeHint());
    plain.show();
    plain.open();
    EXPECT_EQ(plain.popover()->focusWidget(), nullptr);
    plain.popover()->hide();
}

// A popover of choices is walked with the arrows as a menu is, from no focus on opening to the
// first choice, and round from either end; Return then chooses.
TEST(MenuField, TheArrowsWalkThePopoversChoices)
{
    std::vector<QPushButton*> choices;
    QString chosen;
    BrandMenuField field("Tonic", "C", 110.0, std::nullopt, std::nullopt, [&](std::function<void()> close) {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        for (const char* name : {"C", "D", "E"}) {
            auto* choice = new QPushButton(name);
            // The name is captured by value; it points to a string literal and so outlives the
            // loop. The close callback is copied too, as the click comes after the builder has
            // returned.
            QObject::connect(choice, &QPushButton::clicked, [&chosen, name, close] {
                chosen = name;
                close();
            });
            layout->addWidget(choice);
            choices.push_back(choice);
        }
        return content;
    });
    field.resize(field.sizeHint());
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    field.open();
    QWidget* popover = field.popover();
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popover));
    // Sends the key to the focused widget or, right after opening when there is none, to the
    // popover itself, then returns the choice that has the focus as a result.
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : popover, key);
        return popover->focusWidget();
    };
    EXPECT_EQ(press(Qt::Key_Down), choices[0]);
    EXPECT_EQ(press(Qt::Key_Down), choices[1]);
    EXPECT_EQ(press(Qt::Key_Down), choices[2]);
    EXPECT_EQ(press(Qt::Key_Down), choices[0]) << "round from the last";
    EXPECT_EQ(press(Qt::Key_Up), choices[2]) << "round from the first";
    EXPECT_EQ(press(Qt::Key_Up), choices[1]);
    // The steps so far lead from C through D and E round to C, then back to E and D, so the second
    // choice holds the focus. Space clicks a push button, and its handler records D and closes the
    // popover.
    QTest::keyClick(choices[1], Qt::Key_Space);
    EXPECT_EQ(chosen, "D");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !field.isOpen(); }));
}

// The desktop's accessibility bus reads a control's value through its text: a control with a
// value offers it there, whole and in parts; one without offers no text at all.
TEST(AccessibleControls, AValueIsReadAsTheControlsText)
{
    BrandMenuField field("Tonic", "B\u266D", 110.0, std::nullopt, std::nullopt,
                         [](std::function<void()>) { return new QLabel("choices"); });
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&field)->textInterface();
    ASSERT_NE(text, nullptr);
    // The value B♭ is two UTF-16 units long. An end of -1 means up to the end, and an end past the
    // text, such as 5, is cut to its length.
    EXPECT_EQ(text->characterCount(), 2);
    EXPECT_EQ(text->text(0, -1), "B\u266D");
    EXPECT_EQ(text->text(1, 5), "\u266D");
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), "B\u266D");

    BrandSegment segment("", {{1, "One"}, {2, "Two"}}, 1);
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(segment.cells()[1]);
    ASSERT_TRUE(cell->text(QAccessible::Value).isEmpty());
    // A cell has a name and a state but no value. An empty text interface would make it look like
    // a text control, so the pointer has to be null.
    EXPECT_EQ(cell->textInterface(), nullptr);
}

// A window made of a plain widget is a window, named by its title, for as long as it is one:
// put inside another, it is a plain part again; a label, which Qt tells of itself, is left alone.
TEST(AccessibleControls, APlainWindowIsToldAsAWindowWhileItIsOne)
{
    // Has to come before the first query, because Qt keeps the interface it made for a widget and
    // hands it out again.
    installDesignAccessibility();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Settings"));
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&window);
    EXPECT_EQ(element->role(), QAccessible::Window);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Settings"));
    QWidget host;
    // Taking a parent turns the window into an ordinary child. The element is not fetched anew, so
    // its role must be read from the widget's present state.
    window.setParent(&host);
    EXPECT_EQ(element->role(), QAccessible::Client);
    // Detaching is needed for more than the test's story: host is destroyed before window and
    // would delete it as its child, though it lives on the stack.
    window.setParent(nullptr);
    QLabel label(QStringLiteral("Tempo"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&label)->role(), QAccessible::StaticText);
}

// A menu entry's drawn mark is told after the entry's text, and the entry still acts as one; the
// entries without a mark are told as Qt tells them.
TEST(AccessibleControls, AMenuEntryTellsTheNameOfItsMark)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Slap"));
    // A doubled ampersand in an action's text stands for a literal one, while a single one marks
    // the shortcut letter, so the spoken name has one.
    QAction* current = menu.addAction(QStringLiteral("Rock && Roll"));
    current->setCheckable(true);
    current->setChecked(true);
    // Made before its mark: the element Qt made then gives way.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("Rock & Roll"));
    nameMenuEntryMark(*current, QStringLiteral("Current"));

    // Fetched again, since the element asked for earlier was replaced when the mark was named.
    QAccessibleInterface* entry = list->child(1);
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Rock & Roll, Current"));
    EXPECT_EQ(entry->role(), QAccessible::MenuItem);
    EXPECT_TRUE(entry->state().checked);
    // The replacement must sit in the tree where the old one did, with the menu as its parent and
    // index 1 among the children, or a screen reader would lose its place.
    EXPECT_EQ(entry->parent(), list);
    EXPECT_EQ(list->indexOfChild(entry), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("Slap"));
    QSignalSpy triggered(current, &QAction::triggered);
    ASSERT_NE(entry->actionInterface(), nullptr);
    // Pressing through the accessibility interface must trigger the action itself, and exactly
    // once.
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(triggered.count(), 1);
}

TEST(SearchField, ClearButtonFollowsTheText)
{
    // Without a name for the clear button no button is made, so callers have to expect a null
    // pointer.
    BrandSearchField without("Search", std::nullopt);
    EXPECT_EQ(without.clearButton(), nullptr);
    BrandSearchField field("Search", QString("Clear"));
    field.resize(200, 30);
    // isVisible() is false for a child of a hidden window, so the field has to be on screen for
    // the checks below to mean anything.
    field.show();
    QSignalSpy changes(&field, &BrandSearchField::textChanged);
    EXPECT_FALSE(field.clearButton()->isVisible());
    QTest::keyClick(field.lineEdit(), Qt::Key_A);
    EXPECT_TRUE(field.clearButton()->isVisible());
    field.clearButton()->click();
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(field.clearButton()->isVisible());
    field.setText("bass");
    EXPECT_TRUE(field.clearButton()->isVisible());
    // One signal each for typing a letter, for clearing and for setText: a change made by code is
    // reported just like one made by the user.
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(field.lineEdit()->accessibleName(), "Search");
    EXPECT_EQ(field.clearButton()->accessibleName(), "Clear");
}

} // namespace
} // namespace qv
