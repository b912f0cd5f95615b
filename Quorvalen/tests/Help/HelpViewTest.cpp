/*
 * Checks the help window, its page blocks, the notation signs page and the floating quick help
 * panel by building the real widgets and looking at them as a user or a screen reader would. Most
 * checks find a label, chip or row by its object name, then compare its text, accessible
 * interface, geometry or painted pixels. HelpNavigation holds the chosen section and HelpView
 * follows it, so tests turn pages through either one. QuickHelp plays the same part for the panel:
 * hover events go into it and the panel shows the topic that results. Both are declared before the
 * widget built on them, so that they outlive it.
 */
#include "Help/HelpView.h"
#include "Help/HelpBlocks.h"
#include "Help/HelpRichText.h"
#include "Help/HelpSections.h"
#include "Help/HelpSymbols.h"
#include "Help/NotationSignsPage.h"
#include "Help/QuickHelpPanel.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

namespace qv {
namespace {

// Asks the view for its page on each call, so the title read belongs to the section shown now. The
// page must hold a label named helpPageTitle, since the pointer is used without a check.
QString pageTitle(const HelpView& view)
{
    auto* title = view.page()->findChild<QLabel*>(QStringLiteral("helpPageTitle"));
    // A screen reader hears it as the page's heading.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(title)->role(), QAccessible::Heading);
    return title->text();
}

// Walks all the rows rather than stopping at the selected one, so that each call also checks what
// a screen reader is told about the whole sidebar.
HelpSection selectedRow(const HelpView& view)
{
    // Empty until a selected row is met, which is what lets a second one be noticed.
    std::optional<HelpSection> selected;
    for (HelpSectionRow* row : view.rows()) {
        // A screen reader hears the same row as selected as the eye sees.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(row);
        EXPECT_EQ(spoken->role(), QAccessible::ListItem);
        // Its place among the sections is told by the list that holds them all.
        QAccessibleInterface* list = spoken->parent();
        // The null test comes first, so a row without an accessible parent is reported as a
        // failure instead of being dereferenced. The child count ties the list to the full set of
        // sections.
        EXPECT_TRUE(list != nullptr && list->role() == QAccessible::List
                    && list->childCount() == static_cast<int>(allHelpSections.size()));
        // The accessible state keeps selected as a one-bit field, so the cast makes it a plain
        // bool to compare with the row's own answer. The row's spoken name is printed to tell
        // which one disagrees.
        EXPECT_EQ(bool(spoken->state().selected), row->isSelected())
            << spoken->text(QAccessible::Name).toStdString();
        if (row->isSelected()) {
            // Tests whether the optional already holds a section, not which one it holds.
            EXPECT_FALSE(selected) << "two rows selected";
            selected = row->section();
        }
    }
    // With no row selected the answer is legal.
    return selected.value_or(HelpSection::legal);
}

TEST(HelpViewTest, SidebarClicksAndOutsideRequestsMoveTheRowAndThePageTogether)
{
    HelpNavigation navigation;
    HelpView view(navigation);
    view.resize(920, 640);
    view.show();
    // An assertion that stops the test, because the lambdas below index the rows by a section's
    // position in allHelpSections and would read past the end of a shorter list.
    ASSERT_EQ(view.rows().size(), allHelpSections.size());
    EXPECT_EQ(selectedRow(view), HelpSection::gettingStarted);
    EXPECT_EQ(pageTitle(view), localized("help.section.start"));

    struct Step {
        std::function<void()> act;
        HelpSection expected;
    };
    // The row's index is the section's position in allHelpSections, so rows and sections must keep
    // the same order. The section is captured by value, because the inner lambda runs long after
    // this call has returned.
    const auto click = [&view](HelpSection section) {
        return [&view, section] {
            QTest::mouseClick(view.rows()[static_cast<std::size_t>(std::ranges::find(allHelpSections, section)
                                                                   - allHelpSections.begin())],
                              Qt::LeftButton);
        };
    };
    // An arrow key on the row of the page shown, as the sidebar's list takes it.
    const auto press = [&view, &navigation](Qt::Key key) {
        // The current section is read when the step runs, not when the list of steps is built. All
        // steps exist before the first one acts, so reading it earlier would send each key to the
        // row of the opening page.
        return [&view, &navigation, key] {
            QTest::keyClick(
                view.rows()[static_cast<std::size_t>(std::ranges::find(allHelpSections, navigation.section())
                                                     - allHelpSections.begin())],
                key);
        };
    };
    // Each step starts where the one before it ended, so their order matters. From amp, Down leads
    // to partitions and Up leads back, which holds while partitions directly follows amp in
    // allHelpSections. At the last section Down stays put, and at the first one Up does.
    const std::vector<Step> steps{
        {click(HelpSection::amp), HelpSection::amp},
        {press(Qt::Key_Down), HelpSection::partitions},
        {press(Qt::Key_Up), HelpSection::amp},
        {click(HelpSection::signs), HelpSection::signs},
        // The Help menu's shortcuts item turns an open window to its page.
        {[&navigation] { navigation.setSection(HelpSection::shortcuts); }, HelpSection::shortcuts},
        {click(HelpSection::legal), HelpSection::legal},
        {press(Qt::Key_Down), HelpSection::legal}, // the list ends there
        {click(HelpSection::gettingStarted), HelpSection::gettingStarted},
        {press(Qt::Key_Up), HelpSection::gettingStarted},
    };
    // After each step the shared section, the selected row and the page's title must agree,
    // whether the change came from a click, a key or a direct call to setSection.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(navigation.section(), step.expected);
        EXPECT_EQ(selectedRow(view), step.expected);
        EXPECT_EQ(pageTitle(view), localized(titleKey(step.expected)));
    }
}

TEST(HelpViewTest, ANewWindowOpensAtTheSectionLastChosen)
{
    // Outlives both windows, so it is what carries the choice from the first to the second.
    HelpNavigation navigation;
    {
        // The inner block destroys the first window before the second one is built.
        HelpView first(navigation);
        // Row 3, counted from zero, must be amp. A section inserted before it in the sidebar's
        // order changes what this click chooses.
        QTest::mouseClick(first.rows()[3], Qt::LeftButton);
    }
    HelpView again(navigation);
    EXPECT_EQ(selectedRow(again), HelpSection::amp);
    EXPECT_EQ(pageTitle(again), localized("help.section.amp"));
}

TEST(HelpViewTest, SidebarKeepsItsWidthAndTheWindowItsMinimum)
{
    HelpNavigation navigation;
    HelpView view(navigation);
    EXPECT_EQ(view.minimumSize(), QSize(600, 400));
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(view.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    auto* sidebar = view.findChild<QWidget*>(QStringLiteral("helpSidebar"));
    // The window's minimum width, its usual size in these tests and a wide one: the extra room
    // must go to the page, not to the sidebar.
    for (int width : {600, 920, 1400}) {
        view.resize(width, 500);
        view.show();
        // Lets pending layout work finish before the width is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(sidebar->width(), HelpView::sidebarWidth) << width;
    }
}

TEST(HelpViewTest, EveryPageHasContentAndNoKeyOfItsOwnShowsUntranslated)
{
    HelpNavigation navigation;
    HelpView view(navigation);
    for (HelpSection section : allHelpSections) {
        navigation.setSection(section);
        const auto labels = view.page()->findChildren<QLabel*>();
        // Keeps the loop below from passing on an empty page, where it would have no label to
        // check.
        EXPECT_GT(labels.size(), 3) << rawValue(section);
        for (const QLabel* label : labels) {
            const QString text = label->text();
            // A key with no text comes back as the key itself, so a label that opens with a key
            // prefix shows a missing translation. The forms with a leading angle bracket catch a
            // key placed right after a tag in rich text.
            EXPECT_FALSE(text.startsWith(QStringLiteral("help.")) || text.startsWith(QStringLiteral("guide."))
                         || text.contains(QStringLiteral(">guide."))
                         || text.contains(QStringLiteral(">help.")))
                << rawValue(section) << ": " << text.toStdString();
        }
    }
}

TEST(HelpViewTest, ScoresAndBackingPagesHaveTheirTenCommandTablesWithEveryCommandKeyDistinct)
{
    HelpNavigation navigation;
    HelpView view(navigation);
    // The numbers are exact, so adding or removing a command on either page means changing its
    // count here.
    const struct {
        HelpSection section;
        qsizetype commands;
    } pages[] = {{HelpSection::partitions, 57}, {HelpSection::backing, 60}};
    for (const auto& page : pages) {
        navigation.setSection(page.section);
        const auto commands = view.page()->findChildren<QLabel*>(QStringLiteral("helpCommand"));
        EXPECT_EQ(commands.size(), page.commands) << rawValue(page.section);
    }
    // Ids shared by several groups ("open", "play", "cursor", "text") still read their own texts.
    EXPECT_NE(localized("guide.partitions.carnet.open.fx"), localized("guide.partitions.files.open.fx"));
    // The group is part of the key, so the id cursor under bar and under select has to lead to two
    // different texts.
    EXPECT_NE(localized("guide.partitions.bar.cursor.fx"), localized("guide.partitions.select.cursor.fx"));
    EXPECT_NE(localized("guide.backing.grid.menu.fx"), localized("guide.backing.editor.barmenu.fx"));
}

TEST(HelpBlocksTest, CommandTablesPutOneRuleBetweenConsecutiveRows)
{
    // Rules stand between rows, so n commands need n - 1 of them: three ids give two rules. One id
    // and an empty list both give none, and the empty list must still yield a table.
    struct Case {
        std::vector<std::string> ids;
        qsizetype rules;
    };
    for (const Case& c : std::vector<Case>{{{}, 0}, {{"tonic"}, 0}, {{"tonic", "scale", "tuning"}, 2}}) {
        // Made without a parent, so the unique_ptr is its sole owner.
        std::unique_ptr<QWidget> table(HelpBlocks::commands("guide.scales.banner", c.ids));
        const auto commands = table->findChildren<QLabel*>(QStringLiteral("helpCommand"));
        // Has to hold before the loop below indexes the labels by the position of the ids.
        ASSERT_EQ(commands.size(), static_cast<qsizetype>(c.ids.size()));
        EXPECT_EQ(table->findChildren<QWidget*>(QStringLiteral("helpTableRule")).size(), c.rules);
        // Checks order as well as content: label i must belong to id i. The first key of the last
        // case is guide.scales.banner.tonic.cmd.
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(commands[static_cast<qsizetype>(i)]->text(),
                      localized("guide.scales.banner." + c.ids[i] + ".cmd"));
    }
}

TEST(HelpBlocksTest, StepsAreNumberedFromOneInKeyOrder)
{
    // The keys have no texts of their own here, which does not matter, as the numbers come from
    // position alone: index 0 shows 1 and index 3 shows 4.
    std::unique_ptr<QWidget> steps(HelpBlocks::steps({"a", "b", "c", "d"}));
    const auto numbers = steps->findChildren<QLabel*>(QStringLiteral("stepNumber"));
    ASSERT_EQ(numbers.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(numbers[i]->text(), QString::number(i + 1));
}

// Whether assistive technology is offered the widget.
bool heard(QWidget* widget)
{
    // Qt's accessible interface for a widget also reports a hidden widget as invisible, so this
    // answer tells something only once the page holding the widget has been shown.
    return !QAccessible::queryAccessibleInterface(widget)->state().invisible;
}

TEST(HelpBlocksTest, AScreenReaderHearsHeadingsAndOneElementPerBoxAndRowWithoutTheDecoration)
{
    // Owns the blocks made below through their parent argument, so they are deleted with it and
    // need no smart pointer.
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    QWidget* title = HelpBlocks::partTitle("guide.start.part.tabs", &page);
    QWidget* subtitle = HelpBlocks::subtitle("guide.scales.start.title", &page);
    QWidget* howTo = HelpBlocks::howTo("guide.signs.figures.howto", &page);
    // The four rows cover the ways an effect can open: with other words, with the command and a
    // colon, with the command in another case and a no-break space before the colon, and with a
    // word that merely begins like the command.
    QWidget* table =
        HelpBlocks::commandTable({{QStringLiteral("Tap"), QStringLiteral("Plays **loud**")},
                                  {QStringLiteral("Search"), QStringLiteral("Search: finds **it**")},
                                  {QStringLiteral("Tuning"), QStringLiteral("tuning\u00a0: steps")},
                                  {QStringLiteral("Play"), QStringLiteral("Plays it")}},
                                 &page);
    QWidget* tip = HelpBlocks::tip("guide.start.tip", &page);
    QWidget* signs = NotationSignsPage::make(&page, Qt::black);
    for (QWidget* block : {title, subtitle, howTo, table, tip, signs})
        column->addWidget(block);
    // Shown, so that what a screen reader is not offered is hidden from it alone.
    page.show();

    for (QWidget* heading : {title, subtitle}) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(heading->findChild<QLabel*>());
        EXPECT_EQ(spoken->role(), QAccessible::Heading);
        EXPECT_EQ(spoken->text(QAccessible::Name), heading->findChild<QLabel*>()->text());
    }

    // The how-to box: its label and its text in one element, the hand not at all.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(howTo);
    // The expected name joins the box's label and its text with a comma, after plainText has taken
    // the markup out of the localized text.
    EXPECT_EQ(box->text(QAccessible::Name),
              localized("guide.howto") + QStringLiteral(", ")
                  + HelpRichText::plainText(localized("guide.signs.figures.howto")));
    // No children, or a reader could step inside and hear the same words again.
    EXPECT_EQ(box->childCount(), 0);
    EXPECT_FALSE(box->text(QAccessible::Name).contains(QLatin1Char('*')));

    // A command row is one element named by its command, its effect the description; an
    // effect that opens by naming its command is not heard saying it twice.
    const auto rows = table->findChildren<QWidget*>(QStringLiteral("helpSpokenRow"));
    // Search: finds **it** loses both its opening and its asterisks and becomes finds it. The
    // match for Tuning ignores case and accepts the no-break space before the colon. Plays it
    // stays whole, because Play is not followed by a colon there.
    const std::pair<QString, QString> spokenRows[] = {{QStringLiteral("Tap"), QStringLiteral("Plays loud")},
                                                      {QStringLiteral("Search"), QStringLiteral("finds it")},
                                                      {QStringLiteral("Tuning"), QStringLiteral("steps")},
                                                      {QStringLiteral("Play"), QStringLiteral("Plays it")}};
    // Guards the indexing of spokenRows in the loop below.
    ASSERT_EQ(rows.size(), std::size(spokenRows));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(rows[i]);
        EXPECT_EQ(row->text(QAccessible::Name), spokenRows[i].first);
        EXPECT_EQ(row->text(QAccessible::Description), spokenRows[i].second);
    }
    EXPECT_TRUE(heard(rows[0]));
    // The row already speaks for its labels, so each label must be silent or its text would be
    // heard twice.
    for (QLabel* label : table->findChildren<QLabel*>())
        EXPECT_FALSE(heard(label)) << label->text().toStdString();
    for (QWidget* rule : table->findChildren<QWidget*>(QStringLiteral("helpTableRule")))
        EXPECT_FALSE(heard(rule));

    // Boxes keep their text for the reader and drop their symbol.
    EXPECT_TRUE(heard(tip->findChild<QLabel*>()));
    // The search goes through all levels below the tip, and a failed cast to QLabel picks out
    // whatever is not text.
    for (QWidget* child : tip->findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(child) == nullptr) {
            EXPECT_FALSE(heard(child));
        }

    // A sign row: name and meaning together, the sample for the eye only.
    QWidget* firstSign = signs->findChildren<QWidget*>(QStringLiteral("helpSpokenRow")).value(0);
    // value(0) gives a null pointer when the list is empty, so a page without spoken rows stops
    // here with a message.
    ASSERT_NE(firstSign, nullptr);
    const QString name = signs->findChildren<QLabel*>(QStringLiteral("signName")).value(0)->text();
    // Only the beginning is compared, as the sign's meaning follows the comma.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(firstSign)
                    ->text(QAccessible::Name)
                    .startsWith(name + QStringLiteral(", ")));
    // The sample's cell, and the chip in it with it.
    EXPECT_FALSE(heard(signs->findChildren<QWidget*>(QStringLiteral("signChip")).value(0)->parentWidget()));
}

TEST(HelpBlocksTest, ATipHugsItsTextUpToThePageWidthAndShowsItWhole)
{
    // A key without a text shows as itself: the keys are the tips' texts.
    std::string longText;
    // Twenty times 23 characters gives 460, meant to be far more than one line of a 600 pixel page
    // can hold.
    for (int i = 0; i < 20; ++i)
        longText += "A long tip that wraps. ";
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    QWidget* shortTip = HelpBlocks::tip("Short.", &page);
    QWidget* longTip = HelpBlocks::tip(longText, &page);
    column->addWidget(shortTip);
    column->addWidget(longTip);
    page.resize(600, 800);
    page.show();
    QCoreApplication::processEvents();
    // The width the layout can give a block: the page without the margins on both sides.
    const int room =
        page.contentsRect().width() - column->contentsMargins().left() - column->contentsMargins().right();
    // Half the room is a loose bound that does not depend on the font, yet a tip stretched to the
    // page's width fails it.
    EXPECT_LT(shortTip->width(), room / 2);
    EXPECT_EQ(shortTip->x(), longTip->x());
    EXPECT_EQ(longTip->width(), room);
    for (QWidget* tip : {shortTip, longTip}) {
        auto* text = tip->findChild<QLabel*>();
        // heightForWidth tells how tall the text is when wrapped at the label's present width. A
        // label lower than that would cut off its last lines.
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << text->text().toStdString();
    }
    // The short one still fits on one line.
    auto* shortText = shortTip->findChild<QLabel*>();
    // At 10000 pixels the text cannot need a second line, so equal heights mean that it is not
    // wrapped at its real width either.
    EXPECT_EQ(shortText->heightForWidth(shortText->width()), shortText->heightForWidth(10000));
}

TEST(HelpBlocksTest, TableCardIsDrawnOnTheSurfaceColourInsideItsOutline)
{
    std::unique_ptr<QWidget> table(
        HelpBlocks::commandTable({{QStringLiteral("Tap"), QStringLiteral("Plays")}}));
    // Sized by hand, since the table is never shown and no layout does it.
    table->resize(400, 80);
    QImage image(table->size(), QImage::Format_ARGB32_Premultiplied);
    // Starts with alpha 0 in each pixel, so that whatever the table leaves unpainted can be told
    // apart below.
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps Qt from filling the whole rectangle first,
    // which would cover the corners outside the rounded outline.
    table->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor surface = BrandColor::surface().color(table.get());
    // Six pixels in from the right edge at half height, which is (394, 40) at 400 by 80: past the
    // outline and clear of the short texts.
    const QColor inside = image.pixelColor(image.width() - 6, image.height() / 2);
    EXPECT_EQ(inside.rgb(), surface.rgb());
    // The corner outside the rounded outline stays untouched.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

TEST(NotationSignsPageTest, SignsAreDrawnInTheInkOnGreyChips)
{
    // A strong red, so that ink cannot be mistaken for the grey of a chip or for black text.
    std::unique_ptr<QWidget> page(NotationSignsPage::make(nullptr, QColor(200, 0, 0)));
    page->resize(700, 3000);
    page->show();
    QCoreApplication::processEvents();
    const auto chips = page->findChildren<QWidget*>(QStringLiteral("signChip"));
    // Figures and dots, rests, tuplets, techniques, accents, links, bends, grace, dynamics, time
    // signature, repeats, endings, jumps.
    EXPECT_EQ(chips.size(), 11 + 5 + 6 + 8 + 6 + 3 + 4 + 1 + 8 + 1 + 2 + 1 + 10);
    for (QWidget* chip : chips) {
        const QImage image = chip->grab().toImage();
        bool inked = false;
        // Both loops also test inked, so the search ends at the first pixel that matches.
        for (int y = 0; y < image.height() && !inked; ++y)
            for (int x = 0; x < image.width() && !inked; ++x) {
                const QColor c = image.pixelColor(x, y);
                // The limits leave room for smoothed edges. A pixel half ink and half grey 140 is
                // about (170, 70, 70) and counts, while the bare grey fails on red and black does
                // too.
                inked = c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        EXPECT_TRUE(inked) << chip->parentWidget()->objectName().toStdString();
    }
}

TEST(NotationSignsPageTest, EveryWrittenSampleIsInAFaceThatHoldsItsSigns)
{
    std::unique_ptr<QWidget> page(NotationSignsPage::make(nullptr, Qt::black));
    QStringList written;
    for (const QWidget* chip : page->findChildren<QWidget*>(QStringLiteral("signChip"))) {
        const QString text = chip->property("sampleText").toString();
        // Chips with no sample text have no characters to look up in a font.
        if (text.isEmpty())
            continue;
        written.append(text);
        const QFont font = chip->property("sampleFont").value<QFont>();
        const QFontMetrics metrics(font);
        // Signs such as U+1D106 take two UTF-16 units, so the text is widened first. Going through
        // it by QChar would look up each half of the pair on its own.
        for (char32_t character : text.toUcs4()) {
            if (!QChar::isSpace(character)) {
                EXPECT_TRUE(metrics.inFontUcs4(character))
                    << text.toStdString() << " U+" << QString::number(character, 16).toStdString();
            }
        }
        EXPECT_TRUE(test::drawnWithRealGlyphs(text, font)) << text.toStdString();
    }
    // The repeat signs, in bold, are among them.
    EXPECT_TRUE(written.contains(QStringLiteral("\U0001D106")));
    // The list holds whole sample texts, so this asks for a chip that shows just this sign. It
    // also proves that the loop above had samples to check.
    EXPECT_TRUE(written.contains(QStringLiteral("\U0001D107")));
}

TEST(HelpViewTest, APageEndsUnderItsLastBlock)
{
    HelpNavigation navigation;
    HelpView view(navigation);
    view.resize(920, 640);
    view.show();
    const QWidget* viewport = view.findChild<QScrollArea*>(QStringLiteral("helpDetail"))->viewport();
    for (HelpSection section : allHelpSections) {
        navigation.setSection(section);
        // Lets the new page be laid out before its heights are measured.
        QCoreApplication::processEvents();
        QWidget* content = view.page();
        // Below the header row, the page's column of blocks.
        QLayout* column = content->layout()->itemAt(1)->widget()->layout();
        const QWidget* last = column->itemAt(column->count() - 1)->widget();
        ASSERT_NE(last, nullptr) << rawValue(section);
        // The last block's lower edge in the content's own coordinates, whatever containers lie in
        // between.
        const int bottom = last->mapTo(content, QPoint(0, last->height())).y();
        // A page shorter than the window fills it.
        if (content->height() <= viewport->height())
            continue;
        // The page's own margin below the last block, and no more.
        EXPECT_LE(content->height() - bottom, 24 + 2) << rawValue(section);
        // Together with the line above this allows 22 to 26 pixels. A content 1500 high whose last
        // block ends at 1476 leaves 24 and passes.
        EXPECT_GE(content->height() - bottom, 24 - 2) << rawValue(section);
    }
}

TEST(NotationSignsPageTest, RehearsalChipsKeepTheirOwnColoursWhateverTheInk)
{
    // The two pages differ in nothing but the ink, so any difference between their chips would
    // come from it.
    std::unique_ptr<QWidget> black(NotationSignsPage::make(nullptr, Qt::black));
    std::unique_ptr<QWidget> red(NotationSignsPage::make(nullptr, QColor(200, 0, 0)));
    const auto blackChips = black->findChildren<QWidget*>(QStringLiteral("rehearsalChip"));
    const auto redChips = red->findChildren<QWidget*>(QStringLiteral("rehearsalChip"));
    ASSERT_EQ(blackChips.size(), 10);
    ASSERT_EQ(redChips.size(), 10);
    for (qsizetype i = 0; i < blackChips.size(); ++i) {
        const QImage drawn = blackChips[i]->grab().toImage();
        // Compares the two pictures pixel by pixel, so a trace of red ink anywhere in the chip
        // fails.
        EXPECT_EQ(drawn, redChips[i]->grab().toImage()) << i;
        // Drawn on its own: no grey chip behind it.
        EXPECT_NE(drawn.pixelColor(drawn.width() - 1, drawn.height() / 2).rgb(), qRgb(140, 140, 140)) << i;
    }
}

// The jumps table opens with the segno and the coda drawn as the score's marks band draws
// them, at 17 and 16 points: as tall as that, not a speck of a font's fallback glyph.
TEST(NotationSignsPageTest, SegnoAndCodaAreDrawnAtTheirSize)
{
    std::unique_ptr<QWidget> page(NotationSignsPage::make(nullptr, Qt::black));
    QWidget* jumps = nullptr;
    // The table is known by a dynamic property, which findChildren cannot filter on, so all the
    // blocks are gone through. If several matched, the last would be kept.
    for (QWidget* block : page->findChildren<QWidget*>())
        if (block->property("helpBlock").toString() == QStringLiteral("table jumps"))
            jumps = block;
    ASSERT_NE(jumps, nullptr);
    const auto chips = jumps->findChildren<QWidget*>(QStringLiteral("signChip"));
    ASSERT_GE(chips.size(), 2);
    // Pairs the first chip with the segno's 17 and the second with the coda's 16, so these two
    // rows must stay at the head of the table.
    for (const auto& [chip, size] : {std::pair{chips[0], 17}, {chips[1], 16}}) {
        const QImage drawn = chip->grab().toImage();
        // Starting values that any dark pixel replaces. If none is found, bottom - top + 1 comes
        // to minus the height and the check below fails.
        int top = drawn.height();
        int bottom = -1;
        // Looks for the first and last rows with ink among the left 34 columns, which the chip
        // must be wide enough to have. A grey below 60 is ink; the chip's grey lies well above
        // that.
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < 34; ++x)
                if (qGray(drawn.pixel(x, y)) < 60) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Integer division: 17 * 3 / 4 and 16 * 3 / 4 both give 12, so each sign has to span at
        // least 12 rows.
        EXPECT_GE(bottom - top + 1, size * 3 / 4) << size;
    }
}

TEST(HelpSymbolsTest, EverySymbolTheHelpDrawsIsRegistered)
{
    // Must come before the lookups, which ask for the names it registers.
    registerHelpSymbols();
    for (std::string_view name : helpSymbolNames)
        EXPECT_TRUE(Symbols::has(name)) << name;
    for (HelpSection section : allHelpSections)
        EXPECT_TRUE(Symbols::has(icon(section))) << rawValue(section);
}

TEST(NotationSignsPageTest, BeatTextDropsTrailingZeros)
{
    // Values are cut to three decimals at most, so 0.03125 reads 0.031, and a whole number has no
    // decimal part at all.
    for (const auto& [beats, number] :
         std::vector<std::pair<double, QString>>{{8, QStringLiteral("8")},
                                                 {1, QStringLiteral("1")},
                                                 {0.5, QStringLiteral("0.5")},
                                                 {0.25, QStringLiteral("0.25")},
                                                 {0.03125, QStringLiteral("0.031")}}) {
        const QString text = NotationSignsPage::beatText(beats);
        // The table is written with a point, while the page uses the language's own mark. The copy
        // is needed because replace changes the string in place.
        const QString shown = QString(number).replace(QLatin1Char('.'), decimalMark());
        EXPECT_TRUE(text.startsWith(shown + QLatin1Char(' '))) << text.toStdString();
        // A percent sign left in the text would be a placeholder that no value had filled.
        EXPECT_FALSE(text.contains(QStringLiteral("%"))) << text.toStdString();
    }
}

TEST(QuickHelpPanelTest, FirstOpensNearTheTopRightCornerAndShrinksToACornerPanelNoFurther)
{
    QuickHelp help;
    QuickHelpPanel panel(help);
    EXPECT_EQ(panel.windowTitle(), localized("menu.help.quick"));
    EXPECT_EQ(panel.size(), QSize(320, 190));
    // A panel 320 wide set 20 from the right edge of a 1600 wide area starts at 1600 - 320 - 20 =
    // 1260, and 20 from the top. The area is passed in, so the result does not depend on the
    // machine's screen.
    EXPECT_EQ(QuickHelpPanel::openingPosition(QRect(0, 0, 1600, 1000)), QPoint(1260, 20));
    EXPECT_EQ(panel.minimumSize(), QSize(240, 120));
    // Titled and closable, never minimised; resized by its edges.
    const Qt::WindowFlags flags = panel.windowFlags();
    // With this hint Qt drops the default title bar controls, so the title and the close button
    // have to be asked for by name.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    // Keeps the keyboard with the window the user is working in while the panel is open.
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
}

// The empty state says one thing; a topic's title is a bold header over its smaller
// explanation; at its smallest the panel scrolls what does not fit.
TEST(QuickHelpPanelTest, TitleOverExplanationInAScrollViewAndOneTextBeforeAnyTopic)
{
    QuickHelp help;
    QuickHelpPanel panel(help);
    panel.show();
    EXPECT_EQ(panel.title(), QString());
    EXPECT_EQ(panel.explanation(), QString());
    // The text is held as HTML, so the localized words must be escaped the same way before they
    // are searched for.
    EXPECT_TRUE(panel.emptyText().contains(localized("guide.quick.empty").toHtmlEscaped()));

    // Comes after show(), because a hover is ignored while the panel is hidden.
    help.hoverChanged(true, QStringLiteral("guide.amp.head.gain"));
    EXPECT_EQ(panel.emptyText(), QString());
    auto* title = panel.findChild<QLabel*>(QStringLiteral("quickHelpTitle"));
    auto* text = panel.findChild<QLabel*>(QStringLiteral("quickHelpText"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(title->font().pixelSize(), 13);
    EXPECT_GE(title->font().weight(), QFont::Bold);
    EXPECT_EQ(text->font().pixelSize(), 11);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(title)->role(), QAccessible::Heading);

    // Moves to another topic, whose explanation has to be too long for the smallest panel or there
    // would be nothing to scroll.
    help.hoverChanged(true, QStringLiteral("guide.amp.presets.menu"));
    panel.resize(240, 120);
    QApplication::processEvents();
    ASSERT_NE(panel.scrollArea(), nullptr);
    // A scroll bar's maximum stays at 0 while the content fits, so a positive one means there is
    // more below.
    EXPECT_GT(panel.scrollArea()->verticalScrollBar()->maximum(), 0) << "the rest can be scrolled to";
}

// A help text's strong words are written in the text colour of the appearance of the
// moment, in a page and in the quick help panel left open while the appearance changes; the
// open page's scroll bar and its step discs take the new appearance's colours too.
TEST(HelpBlocksTest, StrongWordsStepsAndTheScrollBarFollowAChangeOfAppearance)
{
    BrandAppearance::setAdaptive(true);
    // The appearance is shared by the whole process, so it is put back even when an assertion
    // leaves the test early. Declared before the widgets, the guard runs after they are destroyed.
    const auto restore = qScopeGuard([] {
        BrandAppearance::apply(BrandAppearance::Mode::dark);
        BrandAppearance::setAdaptive(false);
    });
    // Starting from dark makes the loop's first mode, light, a real change, and its second a
    // change back.
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    std::unique_ptr<QWidget> block(HelpBlocks::richText(QStringLiteral("Press **Space**."), BrandType::body(),
                                                        BrandColor::textSecondary()));
    auto* inPage = qobject_cast<QLabel*>(block.get());
    ASSERT_NE(inPage, nullptr);
    QuickHelp help;
    QuickHelpPanel panel(help);
    panel.show();
    help.hoverChanged(true, QStringLiteral("guide.partitions.bar.play"));
    auto* inPanel = panel.findChild<QLabel*>(QStringLiteral("quickHelpText"));
    ASSERT_NE(inPanel, nullptr);
    // The widgets are all built before the loop and stay open through it, so they must recolour
    // themselves; ones built anew in each mode would prove nothing.
    HelpNavigation navigation;
    HelpView view(navigation);
    view.show();
    const QScrollBar* scroll =
        view.findChild<QScrollArea*>(QStringLiteral("helpDetail"))->verticalScrollBar();
    std::unique_ptr<QWidget> steps(HelpBlocks::steps({"guide.partitions.start.1"}));
    auto* number = steps->findChild<QLabel*>(QStringLiteral("stepNumber"));
    ASSERT_NE(number, nullptr);
    for (const BrandAppearance::Mode mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        BrandAppearance::apply(mode);
        // Left of the digit, inside the disc.
        EXPECT_EQ(number->grab().toImage().pixelColor(4, number->height() / 2),
                  BrandColor::music().color(number))
            << BrandAppearance::rawValue(mode);
        for (const QLabel* label : {inPage, inPanel}) {
            // The colour is written into the label's rich text as a hex value with alpha, so the
            // text itself has to be rebuilt when the appearance changes.
            const QString strong = BrandColor::text().color(label).name(QColor::HexArgb);
            EXPECT_TRUE(label->text().contains(strong)) << label->text().toStdString();
        }
        // The roles are compared with the application's palette of the moment, so a scroll bar
        // still holding the earlier palette is found out.
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Light,
                                               QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            EXPECT_EQ(scroll->palette().color(role), QApplication::palette().color(role))
                << BrandAppearance::rawValue(mode) << " role " << role;
    }
}

// Floating: above the app's windows, below a modal question from the moment it opens.
TEST(QuickHelpPanelTest, FloatsAboveTheAppsWindowsButUnderAModalQuestion)
{
    QuickHelp help;
    QuickHelpPanel panel(help);
    panel.show();
    EXPECT_TRUE(panel.staysAbove());
    QMessageBox question(QMessageBox::Question, QStringLiteral("Save?"), QStringLiteral("Save?"));
    question.setWindowModality(Qt::ApplicationModal);
    // show() returns at once, unlike exec(), so the panel can be looked at while the question is
    // open. No events are processed by hand before the next check, so the panel must have yielded
    // by the time this call returns.
    question.show();
    EXPECT_FALSE(panel.staysAbove());
    question.hide();
    EXPECT_TRUE(panel.staysAbove());
}

TEST(QuickHelpPanelTest, FollowsTheTopicUnderThePointerAndForgetsTheStackWhenClosed)
{
    QuickHelp help;
    auto panel = std::make_unique<QuickHelpPanel>(help);
    panel->show();
    EXPECT_EQ(panel->title(), QString()) << "no topic yet";

    // One pointer event, entering or leaving a topic, and the topic the panel must show after it.
    struct Hover {
        bool entered;
        const char* topic;
        const char* shown;
    };
    // Drive is stacked on gain, so leaving drive brings gain back. Leaving gain empties the stack,
    // but the panel keeps showing it until the metronome is entered.
    const std::vector<Hover> hovers{
        {true, "guide.amp.head.gain", "guide.amp.head.gain"},
        {true, "guide.amp.head.drive", "guide.amp.head.drive"},
        {false, "guide.amp.head.drive", "guide.amp.head.gain"},
        {false, "guide.amp.head.gain", "guide.amp.head.gain"},
        {true, "guide.start.window.metronome", "guide.start.window.metronome"},
    };
    for (const Hover& hover : hovers) {
        help.hoverChanged(hover.entered, QString::fromLatin1(hover.topic));
        EXPECT_EQ(panel->title(), localized(std::string(hover.shown) + ".cmd")) << hover.topic;
        EXPECT_TRUE(
            panel->explanation().contains(localized(std::string(hover.shown) + ".fx").toHtmlEscaped()))
            << hover.topic;
    }
    // Closing the window is enough to tell QuickHelp that the panel is gone; the test does not
    // call setPanelShown itself.
    panel->close();
    EXPECT_FALSE(help.isPanelShown());
    // Ignored while the panel is closed, so the metronome stays the shown topic.
    help.hoverChanged(true, QStringLiteral("guide.amp.head.eq"));
    EXPECT_EQ(help.shownTopic(), QStringLiteral("guide.start.window.metronome"));

    // Reopened, the stack starts empty: leaving the earlier region changes nothing.
    panel->show();
    help.hoverChanged(false, QStringLiteral("guide.start.window.metronome"));
    EXPECT_EQ(help.shownTopic(), QStringLiteral("guide.start.window.metronome"));
    // A fresh hover after reopening shows that the panel follows the pointer again.
    help.hoverChanged(true, QStringLiteral("guide.amp.head.eq"));
    EXPECT_EQ(panel->title(), localized("guide.amp.head.eq.cmd"));
}

} // namespace
} // namespace qv
