/*
 * Builds style menus, the style button and backing dropdowns, then triggers or reads them as a
 * user or screen reader would. Callbacks write to locals of the test, and those locals are
 * compared with the picked entry, so they have to outlive the widget that captured them by
 * reference. Expected labels come from the same name and localization lookups as the widgets' own,
 * which keeps the checks independent of the wording.
 */
#include "BackingStyleMenu/BackingStyleMenu.h"

#include "Backing/CarnetEntries.h"
#include "BackingWidgets/BackingDropdown.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandSurfaces.h"

#include <QAccessible>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

// The actions of a menu that are not separators or section headers.
std::vector<QAction*> entriesOf(const QMenu& menu)
{
    std::vector<QAction*> entries;
    // QMenu's sections are separator actions that carry a text, so this one test drops both plain
    // separators and titled headers.
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            entries.push_back(action);
    return entries;
}

TEST(BackingStyleMenuTest, AFlatMenuListsEveryStyleByNameWithTheCurrentOneChecked)
{
    std::string chosen;
    // The caller owns the returned menu. With false as the second argument the styles stay flat,
    // so the template callback can be left empty.
    const std::unique_ptr<QMenu> menu(
        BackingStyleMenu::makeMenu("funk", false, [&](const BackingStyle& style) { chosen = style.id; }, {}));
    const auto entries = entriesOf(*menu);
    // A wrong count stops the test here, because the loop pairs entries and styles by position.
    ASSERT_EQ(entries.size(), BackingStyle::builtIn().size());
    const auto styles = BackingStyleMenu::stylesByName();
    for (std::size_t at = 0; at < entries.size(); ++at) {
        EXPECT_EQ(entries[at]->text(), carnet::styleName(styles[at].id));
        EXPECT_EQ(entries[at]->isChecked(), styles[at].id == "funk") << styles[at].id;
        EXPECT_EQ(entries[at]->menu(), nullptr);
    }
    // Triggered after the marks are read, since triggering a checkable action can change its check
    // mark.
    entries.front()->trigger();
    EXPECT_EQ(chosen, styles.front().id);

    const std::unique_ptr<QMenu> none(
        BackingStyleMenu::makeMenu("nothing", false, [](const BackingStyle&) {}, {}));
    for (QAction* entry : entriesOf(*none))
        EXPECT_FALSE(entry->isChecked()) << "an unknown style checks nothing";
}

TEST(BackingStyleMenuTest, TheButtonIsAMenuButtonNamedByItsCaptionWithTheStyleAsItsValue)
{
    BackingStyle current = *BackingStyle::named("funk");
    BackingStyleMenu view([&] { return current; }, [](const BackingStyle&) {}, {});
    // Qt keeps ownership of the interface, so it is not deleted here and the same pointer serves
    // for both styles.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(view.button());
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(spoken->text(QAccessible::Name), localized("backing.style"));
    EXPECT_EQ(spoken->text(QAccessible::Value), carnet::styleName("funk"));
    // The getter reads this local, but changing it notifies nobody; refresh is what tells the view
    // to read it again.
    current = *BackingStyle::named("samba");
    view.refresh();
    EXPECT_EQ(spoken->text(QAccessible::Value), carnet::styleName("samba"));
}

TEST(BackingStyleMenuTest, WithTemplatesEachStyleKeepsTheChartOrLoadsATemplate)
{
    // One list for each callback, so that a pick reaching the wrong one, or both, shows up.
    std::vector<std::string> styles;
    std::vector<std::string> templates;
    const std::unique_ptr<QMenu> menu(BackingStyleMenu::makeMenu(
        "blues", true, [&](const BackingStyle& style) { styles.push_back(style.id); },
        [&](const BackingTemplate& chosen) { templates.push_back(chosen.id); }));
    QAction* blues = nullptr;
    for (QAction* entry : entriesOf(*menu))
        if (entry->text() == carnet::styleName("blues"))
            blues = entry;
    ASSERT_NE(blues, nullptr);
    ASSERT_NE(blues->menu(), nullptr);
    EXPECT_TRUE(blues->isChecked());
    const auto items = entriesOf(*blues->menu());
    // Both positions are indexed below, so a shorter menu must stop the test.
    ASSERT_GE(items.size(), 2u) << "keep the chart, then the templates under their header";
    EXPECT_EQ(items[0]->text(), localized("backing.template.keepChart"));
    EXPECT_TRUE(items[0]->isChecked());
    const auto found = BackingTemplate::forStyle("blues");
    // One entry more than the templates: three templates would give four entries, the first of
    // which keeps the chart.
    ASSERT_EQ(items.size(), found.size() + 1);
    // A plain separator, then the header with its title, between the two kinds of choice.
    const QList<QAction*> all = blues->menu()->actions();
    // The raw list still holds what entriesOf drops: 0 keeps the chart, 1 is the plain separator,
    // 2 the header, and templates follow.
    ASSERT_GE(all.size(), 3);
    EXPECT_TRUE(all[1]->isSeparator() && all[1]->text().isEmpty());
    EXPECT_TRUE(all[2]->isSeparator());
    EXPECT_EQ(all[2]->text(), localized("backing.template.section"));
    for (std::size_t at = 1; at < items.size(); ++at)
        EXPECT_FALSE(items[at]->isChecked()) << "a template is never checked";
    items[1]->trigger();
    EXPECT_TRUE(styles.empty()) << "a template does not write the style itself";
    ASSERT_EQ(templates.size(), 1u);
    // Keeping the chart does report the style. The single "blues" shows that this click wrote it
    // once and the template click before it did not.
    items[0]->trigger();
    EXPECT_EQ(styles, (std::vector<std::string>{"blues"}));
}

TEST(BackingStyleMenuTest, DropdownsShowTheChosenLabelAndWriteThePickedValue)
{
    int bound = 2;
    const auto options =
        std::vector{BackingDropdown::option(1, QStringLiteral("One")),
                    BackingDropdown::option(2, QStringLiteral("Two"), QStringLiteral("note"))};
    BackingDropdown dropdown(
        QStringLiteral("Count"), options,
        BackingDropdown::bind<int>([&] { return bound; }, [&](const int& value) { bound = value; }),
        {.width = 120});
    EXPECT_EQ(dropdown.field()->shownLabel(), QStringLiteral("Two"));
    EXPECT_NE(dropdown.caption(), nullptr);
    EXPECT_EQ(dropdown.field()->accessibleName(), QStringLiteral("Count"));
    // The list opens on the bound value 2, so one step up reaches option 1 and Return writes it
    // through the binding.
    QTest::mouseClick(dropdown.field(), Qt::LeftButton);
    ASSERT_TRUE(dropdown.field()->isOpen());
    EXPECT_EQ(dropdown.field()->list()->width(), 150) << "at least 150 wide";
    QFrame* list = dropdown.field()->list();
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(bound, 1);
    EXPECT_FALSE(list->isVisible()) << "a pick closes the list";
    // Nothing announces this change, so the label has to be read through the binding when it is
    // asked for.
    bound = 7;
    EXPECT_EQ(dropdown.field()->shownLabel(), QStringLiteral("\u2014")) << "a value no option carries";

    BackingDropdown compact(
        QStringLiteral("Count"), options,
        BackingDropdown::bind<int>([&] { return bound; }, [&](const int& value) { bound = value; }),
        {.width = 90, .showsTitle = false, .compact = true});
    EXPECT_EQ(compact.caption(), nullptr);
    EXPECT_LT(compact.field()->height(), dropdown.field()->height()) << "the compact face is smaller";

    // Back to the value of the one option below; with 7 the field would show the short dash and
    // nothing would need shrinking.
    bound = 1;
    BackingDropdown narrow(
        QStringLiteral("Count"), {BackingDropdown::option(1, QStringLiteral("One hundred and one"))},
        BackingDropdown::bind<int>([&] { return bound; }, [&](const int& value) { bound = value; }),
        {.width = 120});
    EXPECT_LT(narrow.field()->shownLabelScale(), 1)
        << "a backing field shrinks a long label before it cuts it";
}

} // namespace
} // namespace qv
