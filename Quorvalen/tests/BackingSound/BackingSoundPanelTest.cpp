/*
 * Drives BackingSoundPanel and the widgets around it by clicks, keys, signals and accessibility
 * actions, then checks what the session, the shared panel options and the next rendered sound
 * hold. The usual path is to set a style and a sound on the fixture's session, build a panel with
 * open(), find a control by its localized name, act on it and read the session back. Panel options
 * belong to the DefaultsStore and not to a panel, so what one panel sets is still in force for the
 * next one made in the same test. A change shows in the widgets after rebuildNow() or a turn of
 * the event loop; a rebuild keeps some controls and replaces others, so pointers that must outlive
 * one are held in QPointer. The French suite at the end needs a process of its own, because the
 * language cannot change once the app has started.
 */
#include "BackingSound/BackingSoundPanel.h"
#include "Backing/BackingScaleRule.h"
#include "Backing/SoundReplacement.h"
#include "BackingSound/BackingSoundRestoreBanner.h"
#include "BackingSound/DrumDrawButton.h"
#include "BackingSound/InstrumentControls.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundKnob.h"
#include "BackingSound/SoundLayouts.h"
#include "BackingSound/SpringHeightFrame.h"
#include "BackingWidgets/BalancedRows.h"
#include "BackingWidgets/FitColumns.h"
#include "ManualAnimationClock.h"
#include "SoundSessionFixture.h"
#include "TestSupport/QtTestSupport.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Guitar/GuitarSchool.h"
#include "QuorvalenBacking/Keys/KeysSchool.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BackingIconKnob.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/KnobControl.h"
#include "QuorvalenDesign/TemplateImage.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {
namespace sound_panel_test {

using Group = BackingRenderer::Group;
using Presentation = SoundPanelPresentation;
using test::chartWithSection;
using test::sectionWithPart;

// Finds a descendant of type T by accessible name, and returns null when there is none. A switch
// and a level knob can share a name, as the drums' do with "backing.mixer.drums", so it is T that
// tells them apart. With several matches the first in findChildren order wins.
template <typename T> T* findNamed(QWidget& root, const QString& name)
{
    // Visible matches are tried first, so that a hidden widget of the same name does not stand in
    // for the one on show. isVisibleTo asks whether the widget would show if root did, which lets
    // this work on a panel that was never shown.
    for (T* widget : root.findChildren<T*>()) {
        if (widget->accessibleName() == name && widget->isVisibleTo(&root))
            return widget;
    }
    // A hidden match is still handed back, so a non-null result does not prove that the control is
    // on show.
    for (T* widget : root.findChildren<T*>()) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

// The menu named by `nameKey`; `occurrence` counts menus of the same name (the keys, guitar
// and brass schools share theirs).
BackingIconMenu* findMenu(QWidget& root, const char* nameKey, int occurrence = 0)
{
    // Unlike findNamed there is no second pass: a hidden menu is not found, and the result is then
    // null.
    for (auto* menu : root.findChildren<BackingIconMenu*>()) {
        // The tooltip reads "name : value", and matching the separator too keeps a name that
        // merely begins another from matching. The countdown stands last so that short-circuiting
        // spends it on visible menus of this name alone. With occurrence 1 the first match
        // compares 1 with 0 and leaves 0, and the second match is returned.
        if (menu->toolTip().startsWith(localized(nameKey) + QStringLiteral(" : ")) && menu->isVisibleTo(&root)
            && occurrence-- == 0)
            return menu;
    }
    return nullptr;
}

// The rows of an open list, in order.
QList<QAbstractButton*> rowsOf(const BackingIconMenu& menu)
{
    // Every button in the popover counts as a row, so an index into this list is an option's index
    // as long as the popover holds no other buttons. Call it on an open menu, since the popover is
    // dereferenced.
    return menu.popover()->findChildren<QAbstractButton*>();
}

// The row of an open list that the keyboard is on.
QAbstractButton* keyedRow(const BackingIconMenu& menu)
{
    // Null when nothing in the popover has the focus or when the focused widget is not a button.
    // The focus moves with each arrow key, so callers ask again for each key they send.
    return qobject_cast<QAbstractButton*>(menu.popover()->focusWidget());
}

// Opens the menu and picks the option at `index` with the keyboard.
void choose(BackingIconMenu& menu, int index)
{
    // A failed ASSERT in this helper leaves the helper and not the test that called it; the test
    // goes on and then fails on what it expected the choice to do.
    menu.click();
    ASSERT_TRUE(menu.isOpen());
    const QList<QAbstractButton*> rows = rowsOf(menu);
    ASSERT_LT(index, rows.size());
    // Return is sent to the row itself, so the row takes the focus first, as it would have when
    // reached with the arrow keys.
    rows[index]->setFocus();
    QTest::keyClick(rows[index], Qt::Key_Return);
    // Work that the choice has queued runs here, before the menu is expected to be closed.
    QApplication::processEvents();
    EXPECT_FALSE(menu.isOpen());
}

// Adds panel building, lookup by object name and picture output to the session fixture, which
// supplies the session, the defaults store and the temporary folder used below.
class BackingSoundPanelTest : public test::SoundSessionFixture {
protected:
    // Builds a panel on the fixture's session and defaults. Without a tab it takes the options as
    // they stand, which lets a test set the mode, fold and floating state beforehand. With a tab
    // it forces the advanced, unfolded view that has tabs; those writes go to the shared options
    // and stay after the panel is gone.
    std::unique_ptr<BackingSoundPanel> open(Presentation presentation,
                                            std::optional<SoundTab> tab = std::nullopt)
    {
        auto panel = std::make_unique<BackingSoundPanel>(session, presentation, defaults);
        if (tab) {
            panel->options().setAdvanced(true);
            panel->options().setCollapsed(false);
            panel->selectTab(*tab);
        }
        panel->resize(1300, 700);
        // Building at once means the caller can search for controls as soon as it has the panel,
        // with no turn of the event loop in between.
        panel->rebuildNow();
        return panel;
    }
    static bool has(QWidget& panel, const char* objectName)
    {
        // A missing widget and a hidden one both give false, so tests can ask what the user would
        // see without caring whether the panel drops a part or hides it.
        QWidget* found = panel.findChild<QWidget*>(QString::fromUtf8(objectName));
        return found != nullptr && found->isVisibleTo(&panel);
    }
    static void save(const QImage& image, const QString& name)
    {
        // The folder is made first because QImage::save does not create it. The picture is for a
        // person to look at; no test here reads it back.
        QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
        image.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/sound-panel-%1.png").arg(name));
    }
};

// The options belong to their store: a store made later (even where a gone one lay in
// memory) gets options of its own, never the gone store's.
TEST_F(BackingSoundPanelTest, TheOptionsGoWithTheirDefaultsStore)
{
    auto other = std::make_unique<DefaultsStore>(QString::fromStdString((folder / "other.json").string()));
    // QPointer turns null when its object is destroyed, so the options can be asked about after
    // their store has gone without touching freed memory. The comparisons are by address: the same
    // store gives the same object, another store a different one.
    QPointer<SoundPanelOptions> options = &SoundPanelOptions::of(*other);
    EXPECT_EQ(&SoundPanelOptions::of(*other), options.data());
    EXPECT_NE(&SoundPanelOptions::of(defaults), options.data());
    other.reset();
    EXPECT_TRUE(options.isNull());
}

// Stored text has to match a tab's name to the letter, and anything else falls back to drums. The
// "brass " row shows it best: a reader that trimmed spaces would answer brass, where drums is
// expected.
TEST_F(BackingSoundPanelTest, TheStoredTabIsReadExactlyAndAPreviewTabIsNeverStored)
{
    SoundPanelOptions& options = SoundPanelOptions::of(defaults);
    const struct {
        const char* stored;
        SoundTab shown;
    } cases[] = {{"ambience", SoundTab::ambience},
                 {"Drums", SoundTab::drums},
                 {"", SoundTab::drums},
                 {"instruments", SoundTab::instruments},
                 {"brass ", SoundTab::drums}};
    auto panel = open(Presentation::editor);
    for (const auto& c : cases) {
        // The store is written behind the panel's back and the tab is read with no rebuild
        // between, so currentTab() has to follow the store itself and not a copy taken when the
        // panel was made.
        defaults.setText("Quorvalen.backing.sound.tab", c.stored);
        EXPECT_EQ(panel->currentTab(), c.shown) << c.stored;
    }
    panel->selectTab(SoundTab::percussion);
    EXPECT_EQ(defaults.text("Quorvalen.backing.sound.tab"), "percussion");
    // From here on a selection moves the preview alone. The panel goes to ambience while the store
    // keeps "percussion", the last tab chosen before the preview began.
    panel->setPreviewTab(SoundTab::brass);
    panel->selectTab(SoundTab::ambience);
    EXPECT_EQ(panel->currentTab(), SoundTab::ambience);
    EXPECT_EQ(options.storedTab(), "percussion");
}

TEST_F(BackingSoundPanelTest, EachPresentationShowsItsOwnHeaderContentAndFooter)
{
    // Each row sets the three options, then lists the object names that must show and those that
    // must not. The rows cross options with presentations that do not heed them: the editor shows
    // tabs with advanced off and content with collapsed on, the window shows content though
    // collapsed is on, and a floating inline panel shrinks to a placeholder with a dock button.
    const struct {
        Presentation presentation;
        bool advanced;
        bool collapsed;
        bool floating;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        const char* footer;
    } cases[] = {
        {Presentation::inlined,
         false,
         false,
         false,
         {"collapse", "basedOn", "advanced", "float", "content"},
         {"tabs", "reset", "placeholder"},
         "backing.sound.footer.simple"},
        {Presentation::inlined,
         true,
         false,
         false,
         {"tabs", "reset", "advanced", "float", "content"},
         {},
         "backing.sound.footer"},
        {Presentation::inlined,
         true,
         true,
         false,
         {"collapse", "basedOn", "float"},
         {"tabs", "reset", "advanced", "content", "footer"},
         nullptr},
        {Presentation::editor,
         false,
         true,
         false,
         {"tabs", "reset", "basedOn", "content"},
         {"collapse", "advanced", "float"},
         "backing.sound.footer"},
        {Presentation::window,
         false,
         true,
         false,
         {"advanced", "float", "content"},
         {"tabs", "reset", "collapse"},
         "backing.sound.footer.simple"},
        {Presentation::inlined,
         false,
         true,
         true,
         {"placeholder", "dock"},
         {"header", "content", "collapse"},
         nullptr},
        {Presentation::window,
         true,
         false,
         true,
         {"tabs", "reset", "content"},
         {"placeholder"},
         "backing.sound.footer"},
    };
    for (const auto& c : cases) {
        // The options are set before the panel is made, and open() gets no tab, since a tab would
        // switch advanced on and collapsed off and undo the row.
        SoundPanelOptions& options = SoundPanelOptions::of(defaults);
        options.setAdvanced(c.advanced);
        options.setCollapsed(c.collapsed);
        options.setFloating(c.floating);
        auto panel = open(c.presentation);
        for (const char* name : c.shown)
            EXPECT_TRUE(has(*panel, name)) << name << " presentation " << static_cast<int>(c.presentation);
        for (const char* name : c.hidden)
            EXPECT_FALSE(has(*panel, name)) << name << " presentation " << static_cast<int>(c.presentation);
        // A null footer key means that footerText() must be empty, not merely that the footer is
        // hidden.
        EXPECT_EQ(panel->footerText(), c.footer ? localized(c.footer) : QString());
    }
}

TEST_F(BackingSoundPanelTest, HeaderButtonsChangeTheSharedOptionsOfEveryPanel)
{
    auto inlined = open(Presentation::inlined);
    auto window = open(Presentation::window);
    // The click has to leave the panel unfolded, because a folded inline panel does not show the
    // "advanced" button pressed next.
    inlined->findChild<QAbstractButton*>(QStringLiteral("collapse"))->click();
    EXPECT_FALSE(SoundPanelOptions::of(defaults).collapsed());
    // Lets the unfolding reach the panel before its "advanced" button is looked up; the lookup
    // result is used without a null check.
    QApplication::processEvents();
    inlined->findChild<QAbstractButton*>(QStringLiteral("advanced"))->click();
    EXPECT_TRUE(SoundPanelOptions::of(defaults).advanced());
    // Both panels are rebuilt although only one was clicked: the options are shared, so the window
    // has to pick up the mode that was set from the inline panel.
    inlined->rebuildNow();
    window->rebuildNow();
    EXPECT_TRUE(has(*window, "reset")) << "the window follows the inline panel's switch";
    inlined->findChild<QAbstractButton*>(QStringLiteral("float"))->click();
    EXPECT_TRUE(SoundPanelOptions::of(defaults).floating());
    // The placeholder and its "dock" button come with the build made after floating was set, so
    // this rebuild has to precede both lookups.
    inlined->rebuildNow();
    EXPECT_TRUE(has(*inlined, "placeholder"));
    inlined->findChild<QAbstractButton*>(QStringLiteral("dock"))->click();
    EXPECT_FALSE(SoundPanelOptions::of(defaults).floating());
    // Nothing is floating at this point, so a toggle that merely flipped the option would set it
    // to true. The expected false shows that from a window the call can dock and cannot float.
    window->toggleFloating();
    EXPECT_FALSE(SoundPanelOptions::of(defaults).floating()) << "a window panel only docks";
}

TEST_F(BackingSoundPanelTest, TheInlineHeadersCaptionFoldsThePanelAsTheChevronDoes)
{
    // The panel is shown for real because the caption lookup uses isVisible(), which is false for
    // every child of a window that is not on screen.
    auto inlined = open(Presentation::inlined);
    inlined->show();
    const bool collapsed = SoundPanelOptions::of(defaults).collapsed();
    // The label is looked up again for each click, since the rebuild in between may have put
    // another label in its place.
    const auto caption = [&] {
        for (BrandSectionLabel* label : inlined->findChildren<BrandSectionLabel*>()) {
            if (label->isVisible())
                return label;
        }
        // The cast gives both returns of the lambda the same type, which return type deduction
        // requires; a plain nullptr would not compile.
        return static_cast<BrandSectionLabel*>(nullptr);
    };
    ASSERT_TRUE(caption());
    QTest::mouseClick(caption(), Qt::LeftButton);
    EXPECT_EQ(SoundPanelOptions::of(defaults).collapsed(), !collapsed);
    inlined->rebuildNow();
    ASSERT_TRUE(caption());
    QTest::mouseClick(caption(), Qt::LeftButton);
    EXPECT_EQ(SoundPanelOptions::of(defaults).collapsed(), collapsed);

    // A screen reader hears the chevron's state as its value, and presses it.
    inlined->rebuildNow();
    // Flushes widgets waiting for deleteLater(). Without it findChild could return the chevron of
    // an earlier build, still a child of the panel but on its way out.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* shownChevron = inlined->findChild<QAbstractButton*>(QStringLiteral("collapse"));
    ASSERT_NE(shownChevron, nullptr);
    QAccessibleInterface* chevron = QAccessible::queryAccessibleInterface(shownChevron);
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(chevron->text(QAccessible::Name), localized("backing.sound.title"));
    // Two clicks have brought the fold back to where it started, so the value to expect is the one
    // for the starting state.
    EXPECT_EQ(chevron->text(QAccessible::Value), localized(collapsed ? "a11y.collapsed" : "a11y.expanded"));
    chevron->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(SoundPanelOptions::of(defaults).collapsed(), !collapsed);
    // The second press undoes the first, so that the check of the "float" button below again
    // starts from `collapsed`.
    chevron->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    // A button in the row keeps its own meaning.
    inlined->rebuildNow();
    // The button sits in the header whose caption folds the panel, and pressing it must not fold
    // the panel as well.
    inlined->findChild<QAbstractButton*>(QStringLiteral("float"))->click();
    EXPECT_EQ(SoundPanelOptions::of(defaults).collapsed(), collapsed);
}

TEST_F(BackingSoundPanelTest, ResetAndTheModifiedMarkFollowTheSound)
{
    auto panel = open(Presentation::editor);
    // A lambda and not a stored pointer, because each rebuild may replace the button.
    auto reset = [&] { return panel->findChild<BrandButton*>(QStringLiteral("reset")); };
    EXPECT_FALSE(reset()->isEnabled());
    EXPECT_FALSE(has(*panel, "modified"));
    // Reset and the modified mark follow two different rules: a drum play on its own makes the
    // sound resettable but does not count as tuning, while the kick's pitch set below does both.
    BackingSound onlyPlay;
    onlyPlay.drumPlay = "even8";
    session.setSound(onlyPlay);
    panel->rebuildNow();
    EXPECT_TRUE(reset()->isEnabled()) << "a drum play alone can be reset";
    EXPECT_FALSE(has(*panel, "modified")) << "but is no modification";
    BackingSound tuned;
    tuned.kick.pitch = 1.2;
    session.setSound(tuned);
    // One trim for each group, with the drums at index 0; other tests here read the keys at 1 and
    // the percussion at 6. The 3 is there to show that a reset clears the sound and leaves the
    // trims.
    session.setTrims({3, 0, 0, 0, 0, 0, 0});
    panel->rebuildNow();
    EXPECT_TRUE(has(*panel, "modified"));
    reset()->click();
    // Reset is expected to give back a default-made BackingSound, compared as a whole, so a field
    // the reset forgot would show up here.
    EXPECT_EQ(session.sound(), BackingSound{});
    EXPECT_EQ(session.trims()[0], 3) << "the mix stays";
    panel->rebuildNow();
    EXPECT_FALSE(reset()->isEnabled());
    EXPECT_FALSE(has(*panel, "modified"));

    session.setStyle(*BackingStyle::named("bossa"));
    // The style's name stands in a label of the panel, so the new style is read after a rebuild.
    panel->rebuildNow();
    EXPECT_TRUE(panel->findChild<QLabel*>(QStringLiteral("basedOn"))
                    ->text()
                    .contains(localized("backing.style.bossa")));
}

// A single click pins a knob's name bubble until the next single click: a drag, an
// accessibility step and a reset rebuild the panel, and the knob, bubble and binding stay.
TEST_F(BackingSoundPanelTest, AKnobAndItsPinnedBubbleOutlastTheChangesOfValue)
{
    session.setStyle(*BackingStyle::named("funk"));
    auto panel = open(Presentation::window, SoundTab::brass);
    // QPointer is what makes the test possible: if a rebuild destroys the knob the pointer turns
    // null and the test can report it, where a plain pointer would dangle.
    panel->show();
    const QPointer<BackingIconKnob> level =
        findNamed<BackingIconKnob>(*panel, localized("backing.sound.knob.level"));
    ASSERT_FALSE(level.isNull());
    // Sends a left-button event straight to the knob, `lift` pixels above the centre of its face.
    // `buttons` is the state after the event, as Qt wants it: left for a press or a move, none for
    // a release.
    const auto mouse = [&](QEvent::Type type, double lift, Qt::MouseButtons buttons) {
        const QPointF at = level->faceRect().center() - QPointF(0, lift);
        QMouseEvent event(type, at, level->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(level.data(), &event);
    };
    mouse(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 0, Qt::NoButton);
    // A single click is known to be single only after the double-click interval has run out, so
    // the wait is that interval plus some patience for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !level.isNull() && level->isBubblePinned(); },
                                QApplication::doubleClickInterval() + test::patientMilliseconds));
    // Whether, after the rebuild, the knob on screen is still the one pinned open, showing the value.
    const auto stillPinned = [&](const char* after) {
        // Rebuilds and checks that the same knob is still in use. It returns false when the knob
        // is gone, so that the caller's ASSERT stops the test before `level` is dereferenced
        // again.
        panel->rebuildNow();
        if (level.isNull()) {
            ADD_FAILURE() << "the knob went with the rebuild after " << after;
            return false;
        }
        // The knob being alive is not enough: the lookup by name must find that same object, or
        // the new build would have put a second knob beside the kept one.
        EXPECT_EQ(findNamed<BackingIconKnob>(*panel, localized("backing.sound.knob.level")), level.data())
            << after;
        EXPECT_TRUE(level->isBubblePinned()) << after;
        EXPECT_FLOAT_EQ(level->value(), SoundEdits::groupLevelPosition(session, Group::brass)) << after;
        return true;
    };

    // Ten moves of 5 pixels each carry the pointer 50 pixels up, and the button is let go at that
    // same height. Upwards has to raise the level, from the neutral 0.5 to beyond 0.6.
    mouse(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        mouse(QEvent::MouseMove, 5.0 * step, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 50, Qt::NoButton);
    EXPECT_GT(SoundEdits::groupLevelPosition(session, Group::brass), 0.6F);
    ASSERT_TRUE(stillPinned("a drag"));

    // Taken once and used across the rebuilds that follow, which holds only while the knob itself
    // survives them.
    QAccessibleActionInterface* actions =
        QAccessible::queryAccessibleInterface(level.data())->actionInterface();
    const float dragged = level->value();
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    ASSERT_TRUE(stillPinned("an accessibility step"));
    const float stepped = level->value();
    EXPECT_LT(stepped, dragged);
    // The step before was followed by a rebuild, so this one goes through whatever the new build
    // connected. The session is read directly, because a knob still tied to the old build could
    // move on screen and change nothing.
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_LT(SoundEdits::groupLevelPosition(session, Group::brass), stepped)
        << "the kept knob writes through the new build's binding";
    // The last action the knob offers is its reset, which puts the position back to the neutral
    // 0.5 checked below.
    actions->doAction(actions->actionNames().back());
    ASSERT_TRUE(stillPinned("a reset"));
    EXPECT_FLOAT_EQ(level->value(), 0.5F);
}

// A click on a switch shows its name for a moment; the change it makes rebuilds the panel,
// and the switch, its bubble and its focus stay.
TEST_F(BackingSoundPanelTest, ASwitchAndItsNameBubbleOutlastTheChangeItMakes)
{
    session.setStyle(*BackingStyle::named("funk"));
    auto panel = open(Presentation::window, SoundTab::brass);
    panel->show();
    panel->activateWindow();
    // hasFocus() is true only in the active window, so without this wait the focus check after the
    // rebuild could fail for a reason that has nothing to do with the panel.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    const QPointer<BackingIconToggle> power =
        findNamed<BackingIconToggle>(*panel, localized("backing.mixer.brass"));
    ASSERT_FALSE(power.isNull());
    power->setFocus();
    const bool wasOn = power->isOn();
    power->click();
    // The session has to hold an explicit true or false after the click. An empty optional would
    // leave the choice to the style and does not compare equal to either.
    EXPECT_EQ(session.sound().brass, std::optional(!wasOn));
    panel->rebuildNow();
    ASSERT_FALSE(power.isNull()) << "the switch went with the rebuild";
    EXPECT_EQ(findNamed<BackingIconToggle>(*panel, localized("backing.mixer.brass")), power.data());
    EXPECT_TRUE(power->nameBubble().isPresented());
    EXPECT_TRUE(power->hasFocus());
    EXPECT_EQ(power->isOn(), !wasOn);
    // The second click comes after the rebuild and must write the opposite value, again as an
    // explicit one and not by clearing the choice.
    power->click();
    EXPECT_EQ(session.sound().brass, std::optional(wasOn))
        << "the kept switch writes through the new build's binding";
}

TEST_F(BackingSoundPanelTest, ANarrowWindowMovesTheTabsUnderTheHeader)
{
    SoundPanelOptions::of(defaults).setAdvanced(true);
    auto panel = open(Presentation::window);
    // The panel may hold several width choices; the first in child order is taken to be the
    // header's.
    auto* header = panel->findChildren<SoundWidthChoice*>().front();
    panel->resize(1300, 700);
    // Rendering at a size makes the layout settle there, and the choice between the wide and the
    // narrow arrangement is read afterwards.
    test::renderWidget(*panel, QSize(1300, 700));
    EXPECT_TRUE(header->showsWide());
    test::renderWidget(*panel, QSize(420, 700));
    EXPECT_FALSE(header->showsWide());
}

// Left lower than its tab, the sound window keeps its header and footer in view and scrolls
// the tab between them; tall enough, there is nothing to scroll.
TEST_F(BackingSoundPanelTest, ALowWindowScrollsItsTabBetweenHeaderAndFooter)
{
    auto panel = open(Presentation::window, SoundTab::drums);
    panel->show();
    // A resize travels down nested layouts by posted events, one level after another, so a single
    // pass of the event loop may leave the inner ones at their old size.
    const auto settle = [] {
        for (int pass = 0; pass < 6; ++pass)
            QApplication::processEvents();
    };
    QWidget* content = panel->findChild<QWidget*>(QStringLiteral("content"));
    QWidget* footer = panel->findChild<QWidget*>(QStringLiteral("footer"));
    ASSERT_NE(content, nullptr);
    ASSERT_NE(footer, nullptr);
    panel->resize(620, 260);
    settle();
    // The footer's lower edge is translated into the panel's coordinates, because its own geometry
    // is relative to its direct parent.
    EXPECT_LE(footer->mapTo(panel.get(), QPoint(0, footer->height())).y(), panel->height())
        << "the footer stays in view";
    QScrollArea* scroll = nullptr;
    // Climbs from the content to the nearest scroll area around it. The second condition ends the
    // loop at the first hit, so an outer scroll area would not replace it.
    for (QWidget* up = content->parentWidget(); up != nullptr && scroll == nullptr; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(scroll, nullptr) << "the tab lies in a scroll area";
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the rest of the tab is reached by scrolling";

    // At the height the panel itself asks for, the scroll range must shrink to zero; a hint that
    // left out part of the tab would leave something to scroll.
    panel->resize(1300, panel->sizeHint().height());
    settle();
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "the window asks for the whole tab";
    EXPECT_LE(footer->mapTo(panel.get(), QPoint(0, footer->height())).y(), panel->height());
}

// A kit's control cell holds its row of controls in the top-leading corner, 16 points in,
// and its level knob centred in the whole cell, not in the room the row leaves.
TEST_F(BackingSoundPanelTest, AKitsLevelKnobIsCentredInItsControlCell)
{
    for (const auto& [tab, knobKey] : {std::pair{SoundTab::drums, "backing.mixer.drums"},
                                       std::pair{SoundTab::percussion, "backing.mixer.percussion"}}) {
        auto panel = open(Presentation::inlined, tab);
        test::renderWidget(*panel, QSize(1300, 700));
        auto* knob = findNamed<SoundKnob>(*panel, localized(knobKey));
        ASSERT_NE(knob, nullptr) << knobKey;
        QWidget* cell = knob->parentWidget();
        // A minimum height is asked of the percussion cell alone; for the drums the bound is 0,
        // which any height meets.
        EXPECT_GE(cell->height(), tab == SoundTab::percussion ? 170 : 0) << knobKey;
        // One pixel of tolerance, because the centre of a rectangle with integer edges is rounded
        // when its width or height is even.
        EXPECT_NEAR(knob->geometry().center().y(), cell->rect().center().y(), 1) << knobKey;
        EXPECT_NEAR(knob->geometry().center().x(), cell->rect().center().x(), 1) << knobKey;
        QRect row;
        // Unites the frames of the cell's other direct children into one rectangle; a null QRect
        // united with a frame gives that frame. Deeper children are left out because their
        // geometry is relative to another parent and would spoil the corner.
        for (QWidget* control : cell->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control != knob)
                row |= control->geometry();
        EXPECT_EQ(row.topLeft(), QPoint(16, 16)) << knobKey;
    }
}

// The switch and the knob kept across a rebuild stand where the new build put them for a screen
// reader and the keyboard too: the row's order, then the knob, as built.
TEST_F(BackingSoundPanelTest, KeptControlsAreMetInTheOrderOfTheirRowAfterARebuild)
{
    auto panel = open(Presentation::inlined, SoundTab::drums);
    panel->show();
    const QPointer<SoundKnob> knob = findNamed<SoundKnob>(*panel, localized("backing.mixer.drums"));
    ASSERT_FALSE(knob.isNull());
    // What a screen reader meets in the control cell, and what Tab reaches there, in order.
    const auto spokenOrder = [](QWidget* cell) {
        // Lists the names in the order in which the cell's accessible children are told, which
        // need not be the order in which Tab visits them; hence the second list below.
        QStringList names;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(cell);
        for (int i = 0; i < spoken->childCount(); ++i)
            names.append(spoken->child(i)->text(QAccessible::Name));
        return names;
    };
    const auto tabOrder = [](QWidget* cell) {
        QStringList names;
        // The focus chain is a ring through the whole window. The walk starts at the window, stops
        // when it comes round again, and keeps only direct children of the cell that accept Tab.
        QWidget* start = cell->window();
        for (QWidget* at = start->nextInFocusChain(); at != start; at = at->nextInFocusChain())
            if (at->parentWidget() == cell && (at->focusPolicy() & Qt::TabFocus) != 0)
                names.append(at->accessibleName());
        return names;
    };
    // Both orders are recorded on the first build, where nothing has been kept yet, and then serve
    // as the standard for the rebuilt cell.
    const QStringList spoken = spokenOrder(knob->parentWidget());
    const QStringList tabbed = tabOrder(knob->parentWidget());
    ASSERT_EQ(spoken.size(), 5);
    // value(0) gives an empty string for an empty list, so a cell that Tab never reaches fails the
    // check instead of crashing the test.
    ASSERT_EQ(tabbed.value(0), localized("backing.mixer.drums")) << "the switch comes first";
    panel->rebuildNow();
    ASSERT_FALSE(knob.isNull()) << "the knob is kept";
    // The cell is asked for again through the knob's parent, because the rebuild may have moved
    // the kept knob into a new cell.
    EXPECT_EQ(spokenOrder(knob->parentWidget()), spoken);
    EXPECT_EQ(tabOrder(knob->parentWidget()), tabbed);
}

// Finds the layout of the given kind whose widget is on show, and null if that arrangement is not
// in use. The visibility test matters because a panel can hold more than one arrangement at once,
// with one of them hidden. dynamic_cast works here without Container having to declare Q_OBJECT.
template <typename Container> Container* containerIn(QWidget& root)
{
    for (QLayout* layout : root.findChildren<QLayout*>()) {
        auto* container = dynamic_cast<Container*>(layout);
        if (container != nullptr && container->parentWidget()->isVisibleTo(&root))
            return container;
    }
    return nullptr;
}

// The frames of a layout's widgets in layout order, relative to their parent. Each item must hold
// a widget; a spacer or a nested layout would give a null pointer here.
std::vector<QRect> framesIn(const QLayout& layout)
{
    std::vector<QRect> frames;
    for (int index = 0; index < layout.count(); ++index)
        frames.push_back(layout.itemAt(index)->widget()->geometry());
    return frames;
}

TEST_F(BackingSoundPanelTest, TheSimpleTilesShareTheWidthOrBalanceTheirRows)
{
    SoundPanelOptions::of(defaults).setCollapsed(false);
    auto inlined = open(Presentation::inlined);
    for (const int width : {1300, 820}) {
        test::renderWidget(*inlined, QSize(width, 700));
        FitColumns* columns = containerIn<FitColumns>(*inlined);
        ASSERT_NE(columns, nullptr);
        const std::vector<QRect> frames = framesIn(*columns);
        ASSERT_EQ(frames.size(), 7U);
        EXPECT_EQ(frames.front().left(), 0);
        // QRect::right() is left plus width minus 1, so a tile that ends flush with the parent has
        // its right edge at the parent's width minus 1.
        EXPECT_EQ(frames.back().right(), columns->parentWidget()->width() - 1)
            << width << ": the whole width";
        for (std::size_t index = 1; index < frames.size(); ++index) {
            EXPECT_EQ(frames[index].top(), frames[0].top()) << width << ": one row";
            // The free pixels between two tiles, which should be 12. A tile whose right edge is 99
            // and a neighbour starting at 112 give 112 - 99 - 1 = 12. One pixel either way is
            // allowed for dividing the width into whole pixels.
            EXPECT_NEAR(frames[index].left() - frames[index - 1].right() - 1, 12, 1) << width;
        }
    }

    // The window keeps one row while the tiles' ideal widths fit, else balanced rows: 480
    // holds three cells of at least 120 points, so seven tiles make rows of three, three, one.
    auto window = open(Presentation::window);
    test::renderWidget(*window, QSize(1300, 700));
    ASSERT_NE(containerIn<FitColumns>(*window), nullptr);
    EXPECT_EQ(containerIn<BalancedRows>(*window), nullptr);
    // A fourth cell would need three gaps of 12, leaving (480 - 36) / 4 = 111 for each, which is
    // under the minimum of 120.
    test::renderWidget(*window, QSize(480, 900));
    BalancedRows* rows = containerIn<BalancedRows>(*window);
    ASSERT_NE(rows, nullptr);
    const std::vector<QRect> cells = framesIn(*rows);
    ASSERT_EQ(cells.size(), 7U);
    // Cells 0 to 2 form the first row, so cell 3 opens the second and cell 6 stands alone in the
    // third. Both must line up with cell 0 on the left.
    EXPECT_EQ(cells[3].left(), cells[0].left());
    EXPECT_GT(cells[3].top(), cells[2].bottom());
    EXPECT_EQ(cells[6].left(), cells[0].left()) << "the short last row stays left";
    // Three cells share what two gaps of 12 leave. With a parent 480 wide that is (480 - 24) / 3 =
    // 152.
    EXPECT_NEAR(cells[0].width(), (rows->parentWidget()->width() - 24) / 3.0, 1);
}

TEST_F(BackingSoundPanelTest, FoldingAndTheModeSpringThePanelsHeight)
{
    // Time moves only when the test moves it, so the height can be compared with the curve at
    // exact moments. The clock is declared before the host, so it is there before the panel can
    // animate and is destroyed after it.
    test::ManualAnimationClock clock;
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    // The host owns this panel, unlike those from open(), because the test needs it inside a
    // column, where the stretch below takes the spare height and the panel's height is its own.
    auto* panel = new BackingSoundPanel(session, Presentation::inlined, defaults, "standard", &host);
    column->addWidget(panel);
    column->addStretch();
    host.resize(1200, 900);
    host.show();
    QApplication::processEvents();
    // Taken before any toggle. It is the start of the curve checked below and the height the panel
    // must return to at the end.
    const int folded = panel->frame()->height();

    panel->toggleCollapsed();
    panel->rebuildNow();
    // Each nested layout takes the new height one pass after the other.
    const auto settleLayouts = [] {
        for (int pass = 0; pass < 6; ++pass)
            QApplication::processEvents();
    };
    settleLayouts();
    ASSERT_GT(panel->frame()->targetHeight(), folded + 100);
    const Motion& spring = BrandMotion::springMedium;
    bool overshot = false;
    qint64 elapsed = 0;
    // The moments count from the start of the spring, while the clock takes steps, so the four
    // moments are reached by advancing 30, 60, 110 and 130 milliseconds.
    for (const qint64 at : {30, 90, 200, 330}) {
        clock.advanceBy(at - elapsed);
        settleLayouts();
        elapsed = at;
        // The target is read afresh at each moment, since it can still move while the nested
        // layouts settle.
        const int open = panel->frame()->targetHeight();
        // The curve takes seconds and gives the share of the way covered. If it gives 0.5 while
        // going from 50 to 250, the height expected is 150; a share above 1 puts the frame past
        // its target, which is the overshoot noted below.
        const double expected = folded + (open - folded) * spring.valueAt(static_cast<double>(at) / 1000);
        EXPECT_NEAR(panel->frame()->height(), expected, 1.5) << at;
        overshot = overshot || panel->frame()->height() > open;
    }
    EXPECT_TRUE(overshot) << "the spring passes the new height before it settles";
    // A whole duration on top of the 330 milliseconds already spent is sure to reach the end,
    // where the height must equal the target with no tolerance.
    clock.advanceBy(spring.durationMs());
    settleLayouts();
    EXPECT_EQ(panel->frame()->height(), panel->frame()->targetHeight());

    // The mode switch springs too; switched off, every change lands at once.
    panel->toggleAdvanced();
    panel->rebuildNow();
    EXPECT_TRUE(panel->frame()->isMoving());
    // Lets the mode's spring finish first, so that any movement seen after animations are switched
    // off would come from the fold that follows.
    clock.advanceBy(spring.durationMs());
    BrandMotion::setAnimationsEnabled(false);
    panel->toggleCollapsed();
    panel->rebuildNow();
    QApplication::processEvents();
    EXPECT_FALSE(panel->frame()->isMoving());
    EXPECT_EQ(panel->frame()->height(), folded);
    // The switch is static and holds for the whole process, so it is put back for the tests that
    // run after this one.
    BrandMotion::setAnimationsEnabled(true);
}

// One control of a tab, what it does, and what the session holds afterwards.
struct ControlCase {
    // Shown as the trace when a check fails, to tell which row it was.
    const char* name;
    // The style to start from. It decides what a control means: "strings on" uses rock, where the
    // switch turns the strings on, and "brass off" uses funk, where the brass plays.
    const char* style;
    SoundTab tab;
    // Gets the open panel and works a single control in it, just after the session was reset.
    std::function<void(QWidget&)> act;
    // Reads the session alone and never the panel, so a control that changed its looks without
    // writing anything fails.
    std::function<void(const BackingSession&)> check;
    // Whether the next render is compared with the session's sound too. It is false for rows that
    // change something kept beside BackingSound, such as trims, mutes or the bass mode, and for
    // "drum play first", which leaves the sound as it was.
    bool renders = true;
};

void press(QAbstractButton* button)
{
    // Turns a failed lookup into a test failure instead of a crash. click() has no effect on a
    // disabled button, so such a press shows up as an unchanged session.
    ASSERT_NE(button, nullptr);
    button->click();
}

// Emits the knob's signal as a drag would, but leaves the knob's own value alone. This puts an
// exact position into the panel's binding and tests the mapping from position to stored value
// without the drag. It serves both kinds of knob, since each has a valueChanged signal.
template <typename Knob> void turn(Knob* knob, float position)
{
    ASSERT_NE(knob, nullptr);
    emit knob->valueChanged(position);
}

void pick(BackingIconMenu* menu, int index)
{
    // The check comes before the menu is dereferenced for choose(), because findMenu returns null
    // for a menu that is hidden.
    ASSERT_NE(menu, nullptr);
    choose(*menu, index);
}

QString text(const char* key)
{
    return localized(key);
}

// Works through the controls one at a time, each on a freshly reset session and a new panel, and
// checks the value that reaches the session, including how a knob's position is scaled and
// rounded.
TEST_F(BackingSoundPanelTest, EverySectionsControlsWriteTheSessionAndTheNextRenderUsesThem)
{
    // Several positions are picked to show the rounding: 0.8013 gives a brightness of 0.6, 0.37 an
    // activity of 0.35, and 0.451 a keys send of 22.5 but a drums send of 23. Menu indexes count
    // rows, and row 0 can stand for no choice of one's own: "drum play first" stores nothing, and
    // the guitar school at row 2 is the list's entry 1.
    const ControlCase cases[] = {
        // Drums
        {"hand", "rock", SoundTab::drums, [](QWidget& p) { pick(findMenu(p, "backing.sound.hand"), 1); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().hand, DrumHand::ride); }},
        {"drum play", "rock", SoundTab::drums,
         [](QWidget& p) { pick(findMenu(p, "backing.sound.drumPlay"), 1); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().drumPlay, "even8"); }},
        {"drum play first", "rock", SoundTab::drums,
         [](QWidget& p) { pick(findMenu(p, "backing.sound.drumPlay"), 0); },
         [](const BackingSession& s) { EXPECT_FALSE(s.sound().drumPlay); }, false},
        {"another take", "rock", SoundTab::drums,
         [](QWidget& p) { press(findNamed<DrumDrawButton>(p, text("backing.drumPlay.another.help"))); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().drumSeed, 1); }},
        {"kick level", "rock", SoundTab::drums,
         [](QWidget& p) {
             // A piece's knobs are named "piece, knob", since each piece has a level and a pitch
             // of its own. The neutral level is at 0.5, and 0.75 gives 6.
             turn(findNamed<SoundKnob>(p, text("backing.sound.piece.kick") + ", "
                                              + text("backing.sound.knob.level")),
                  0.75F);
         },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().kick.level, 6); }},
        {"snare pitch", "rock", SoundTab::drums,
         [](QWidget& p) {
             // The pitch has another scale than the level: a quarter of the way gives -3 here,
             // while a group's level at 0.25 gives -6 in the simple view's test.
             turn(findNamed<SoundKnob>(p, text("backing.sound.piece.snare") + ", "
                                              + text("backing.sound.knob.pitch")),
                  0.25F);
         },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().snare.pitch, -3); }},
        {"drums level", "rock", SoundTab::drums,
         [](QWidget& p) { turn(findNamed<SoundKnob>(p, text("backing.mixer.drums")), 0); },
         [](const BackingSession& s) { EXPECT_EQ(s.trims()[0], -60); }, false},
        {"drums off", "rock", SoundTab::drums,
         [](QWidget& p) { press(findNamed<BackingIconToggle>(p, text("backing.mixer.drums"))); },
         [](const BackingSession& s) { EXPECT_TRUE(s.mutedTracks().contains(Group::drums)); }, false},
        // Keys
        {"keys school", "funk", SoundTab::instruments,
         [](QWidget& p) { pick(findMenu(p, "backing.brass.school"), 1); },
         [](const BackingSession& s) {
             // The school is an optional that the next line dereferences, so the ASSERT leaves the
             // lambda when it is empty. Choosing a school must also bring the instrument that
             // belongs to it.
             ASSERT_TRUE(s.sound().keysSchool);
             EXPECT_EQ(KeysSchools::instrument(*s.sound().keysSchool), s.keys());
         }},
        {"keys instrument", "funk", SoundTab::instruments,
         [](QWidget& p) { pick(findMenu(p, "backing.keys"), 2); },
         [](const BackingSession& s) { EXPECT_EQ(s.keys(), BackingResources::Keys::organ); }},
        {"keys play", "funk", SoundTab::instruments,
         [](QWidget& p) { pick(findMenu(p, "backing.keysplay"), 1); },
         [](const BackingSession& s) { EXPECT_EQ(s.keysPlay(), KeysPlay::arpeggio); }, false},
        {"keys brightness", "funk", SoundTab::instruments,
         [](QWidget& p) { turn(findNamed<BackingIconKnob>(p, text("backing.sound.knob.bright")), 0.8013F); },
         [](const BackingSession& s) { EXPECT_NEAR(s.sound().keysBright, 0.6, 1e-12); }},
        {"keys off", "funk", SoundTab::instruments,
         [](QWidget& p) { press(findNamed<BackingIconToggle>(p, text("backing.mixer.keys"))); },
         [](const BackingSession& s) { EXPECT_TRUE(s.mutedTracks().contains(Group::keys)); }, false},
        // Guitar
        {"guitar tone", "funk", SoundTab::instruments,
         [](QWidget& p) { pick(findMenu(p, "backing.sound.guitarTone"), 1); },
         [](const BackingSession& s) { EXPECT_TRUE(s.sound().guitarTone); }},
        {"guitar drive", "funk", SoundTab::instruments,
         [](QWidget& p) { press(findNamed<BackingIconToggle>(p, text("backing.guitardrive"))); },
         [](const BackingSession& s) { EXPECT_TRUE(s.guitarDrive()); }, false},
        {"guitar school", "funk", SoundTab::instruments,
         [](QWidget& p) { pick(findMenu(p, "backing.brass.school", 1), 2); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().guitarSchool, GuitarSchools::ids().at(1)); }},
        {"guitar spread", "funk", SoundTab::instruments,
         [](QWidget& p) { turn(findNamed<BackingIconKnob>(p, text("backing.sound.knob.spread")), 1); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().guitarSpread, 2.0); }},
        // Bass
        {"bass mode", "funk", SoundTab::instruments,
         [](QWidget& p) { pick(findMenu(p, "backing.bassline"), 0); },
         [](const BackingSession& s) { EXPECT_EQ(s.bassMode(), BassMode::roots); }, false},
        {"bass notes", "funk", SoundTab::instruments,
         [](QWidget& p) { press(findNamed<BackingIconToggle>(p, text("backing.bassnotes"))); },
         [](const BackingSession& s) { EXPECT_TRUE(s.showBassNotes()); }, false},
        {"bass off", "funk", SoundTab::instruments,
         [](QWidget& p) { press(findNamed<BackingIconToggle>(p, text("backing.mixer.bass"))); },
         [](const BackingSession& s) { EXPECT_TRUE(s.bassMuted()); }, false},
        // Strings
        {"strings on", "rock", SoundTab::instruments,
         [](QWidget& p) { press(findNamed<BackingIconToggle>(p, text("backing.mixer.strings"))); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().strings, true); }},
        {"strings pizzicato", "popBallad", SoundTab::instruments,
         [](QWidget& p) { pick(findMenu(p, "backing.strings.play"), 1); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().stringsPlay, "pizzicato"); }},
        // Brass
        {"brass off", "funk", SoundTab::brass,
         [](QWidget& p) { press(findNamed<BackingIconToggle>(p, text("backing.mixer.brass"))); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().brass, false); }},
        {"brass duo", "funk", SoundTab::brass,
         [](QWidget& p) { pick(findMenu(p, "backing.brass.formation"), 2); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().brassFormation, "duo"); }},
        {"brass riffs", "funk", SoundTab::brass,
         [](QWidget& p) { pick(findMenu(p, "backing.brass.level"), 1); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().brassLevel, "riffs"); }},
        {"brass scale", "funk", SoundTab::brass,
         [](QWidget& p) { pick(findMenu(p, "backing.brass.scale"), 1); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().brassScale, "chord"); }},
        {"brass school", "funk", SoundTab::brass,
         [](QWidget& p) { pick(findMenu(p, "backing.brass.school"), 1); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().brassSchool, "oakland"); }},
        {"brass activity", "funk", SoundTab::brass,
         [](QWidget& p) { turn(findNamed<BackingIconKnob>(p, text("backing.brass.activity")), 0.37F); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().brassActivity, 0.35); }},
        {"brass ornaments", "funk", SoundTab::brass,
         [](QWidget& p) { turn(findNamed<BackingIconKnob>(p, text("backing.brass.ornaments")), 0.975F); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().brassOrnaments, 1.0); }},
        // Percussion
        {"percussion off", "funk", SoundTab::percussion,
         [](QWidget& p) { press(findNamed<BackingIconToggle>(p, text("backing.mixer.percussion"))); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().percussion, false); }},
        {"percussion kit", "funk", SoundTab::percussion,
         [](QWidget& p) { pick(findMenu(p, "backing.percussion.kit"), 4); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().percussionKit, "popBallad"); }},
        {"percussion density", "funk", SoundTab::percussion,
         [](QWidget& p) { pick(findMenu(p, "backing.percussion.density"), 1); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().percussionDensity, "sober"); }},
        {"guiro on", "funk", SoundTab::percussion,
         [](QWidget& p) { press(findNamed<BackingIconToggle>(p, text("backing.percussion.guiro"))); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().percussionOn->at("guiro"), true); }},
        {"congas level", "funk", SoundTab::percussion,
         [](QWidget& p) {
             // At the very bottom an instrument of the percussion stores -100, whereas a whole
             // group's trim at the same position stores -60.
             turn(findNamed<SoundKnob>(p, text("backing.percussion.congas") + ", "
                                              + text("backing.sound.knob.level")),
                  0);
         },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().percussionLevels->at("congas"), -100); }},
        {"percussion level", "funk", SoundTab::percussion,
         [](QWidget& p) { turn(findNamed<SoundKnob>(p, text("backing.mixer.percussion")), 0.75F); },
         [](const BackingSession& s) { EXPECT_EQ(s.trims()[6], 6); }, false},
        // Ambience
        {"room", "funk", SoundTab::ambience, [](QWidget& p) { pick(findMenu(p, "backing.sound.room"), 5); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().room, RoomKind::cathedral); }},
        {"amount", "funk", SoundTab::ambience,
         [](QWidget& p) { turn(findNamed<BackingIconKnob>(p, text("backing.sound.amount")), 1); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().roomAmount, 2); }},
        {"keys send", "funk", SoundTab::ambience,
         [](QWidget& p) { turn(findNamed<BackingIconKnob>(p, text("backing.mixer.keys")), 0.451F); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().keysRoom, 22.5); }},
        {"drums send", "funk", SoundTab::ambience,
         [](QWidget& p) { turn(findNamed<BackingIconKnob>(p, text("backing.mixer.drums")), 0.451F); },
         [](const BackingSession& s) { EXPECT_EQ(s.sound().drumsRoom, 23); }},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Sound, trims and mutes are all put back before each row, so a row cannot pass on what an
        // earlier one left, and several rows can rely on the style's own defaults.
        session.setStyle(*BackingStyle::named(c.style));
        session.setSound(BackingSound{});
        session.setTrims(std::vector<double>(BackingRenderer::groupCount, 0.0));
        session.setMutedTracks({});
        session.setBassMuted(false);
        // The panel is made after the session has been set up, so its controls show the row's
        // starting state with no further rebuild.
        auto panel = open(Presentation::editor, c.tab);
        c.act(*panel);
        c.check(session);
        if (c.renders) {
            // The whole sound is compared, not just the field the row changed, so a control that
            // reached the session but not the renderer is caught.
            EXPECT_EQ(nextRenderedSound(), session.sound());
        }
    }
}

TEST_F(BackingSoundPanelTest, UnavailableControlsExplainInsteadOfActing)
{
    // Sequencer keys: no play menu, no school, no retake.
    session.setStyle(*BackingStyle::named("funk"));
    session.setKeys(BackingResources::Keys::sequencer);
    auto panel = open(Presentation::editor, SoundTab::instruments);
    BackingIconMenu* schools = findMenu(*panel, "backing.brass.school");
    ASSERT_NE(schools, nullptr);
    // The reason for having no choice is given as the menu's value, where a screen reader finds
    // it, instead of the menu vanishing.
    EXPECT_EQ(schools->accessibleValue(), localized("backing.keys.school.chordsOnly"));
    auto* retake = findNamed<DrumDrawButton>(*panel, localized("backing.keys.retake.help"));
    ASSERT_NE(retake, nullptr);
    EXPECT_EQ(retake->unavailable(), localized("backing.keys.retake.none"));
    const BackingSound before = session.sound();
    // The button still takes the click, so the guard lies in what the press does. Comparing the
    // whole sound shows that neither a seed nor anything else was touched.
    retake->click();
    EXPECT_EQ(session.sound(), before);

    // A heavy-drive tone switches the drive on and locks it.
    BackingSound metalTone;
    metalTone.guitarTone = "metal";
    session.setSound(metalTone);
    panel->rebuildNow();
    auto* drive = findNamed<BackingIconToggle>(*panel, localized("backing.guitardrive"));
    // The test never sets the drive itself: it sets the tone, and the switch has to show the drive
    // as on and refuse to be switched off.
    EXPECT_TRUE(drive->isOn());
    EXPECT_FALSE(drive->isEnabled());

    // Punk plays no percussion: the board is off and explained.
    session.setStyle(*BackingStyle::named("punk"));
    panel->selectTab(SoundTab::percussion);
    panel->rebuildNow();
    EXPECT_FALSE(findNamed<BackingIconToggle>(*panel, localized("backing.mixer.percussion"))->isOn());
    bool noted = false;
    // The explanation is looked for by its text among all the labels, so the test does not depend
    // on where in the tab it is placed.
    for (QLabel* label : panel->findChildren<QLabel*>())
        noted = noted || label->text() == localized("backing.percussion.unavailable");
    EXPECT_TRUE(noted);

    // A style with one drum version: the drum play menu says why it does not apply.
    session.setStyle(*BackingStyle::named("funk"));
    panel->selectTab(SoundTab::drums);
    panel->rebuildNow();
    // findMenu skips hidden menus, so this also requires that the menu stays in view while it has
    // nothing to offer.
    EXPECT_EQ(findMenu(*panel, "backing.sound.drumPlay")->accessibleValue(),
              localized("backing.drumPlay.none"));
}

TEST_F(BackingSoundPanelTest, ScaleMenusNameEachRuleAsTheNecksRuleMenuDoes)
{
    session.setStyle(*BackingStyle::named("funk"));
    BackingSound sound;
    sound.guitarSchool = GuitarSchools::ids().front();
    session.setSound(sound);
    auto panel = open(Presentation::editor, SoundTab::instruments);
    for (const auto& [tab, nameKey] : {std::pair{SoundTab::instruments, "backing.guitar.scale"},
                                       std::pair{SoundTab::brass, "backing.brass.scale"}}) {
        panel->selectTab(tab);
        panel->rebuildNow();
        BackingIconMenu* menu = findMenu(*panel, nameKey);
        ASSERT_NE(menu, nullptr) << nameKey;
        menu->click();
        ASSERT_TRUE(menu->isOpen()) << nameKey;
        const QList<QAbstractButton*> choices = rowsOf(*menu);
        const auto& rules = scaleChoices();
        // The sizes must agree before rows and rules are compared by index, or the loop could read
        // past the end of the rows.
        ASSERT_EQ(choices.size(), static_cast<qsizetype>(rules.size())) << nameKey;
        // Starts at 1: the first row is counted in the size above, but its text is not compared
        // with a rule's label.
        for (std::size_t i = 1; i < rules.size(); ++i)
            EXPECT_EQ(choices[static_cast<qsizetype>(i)]->text(),
                      QString::fromStdString(BackingScaleRule::fromStorage(rules[i]).label()))
                << nameKey << " " << rules[i];
        // The list is closed before the next turn of the loop changes the tab and rebuilds the
        // panel under it.
        menu->popover()->close();
    }
}

// The widgets a screen reader meets walking the panel's tree, and those it passes by as hidden.
struct ToldWidgets {
    // Widgets that the walk reached and whose accessible state is not invisible.
    std::vector<QWidget*> told;
    // The topmost widget of each hidden branch; what lies below it is in neither list.
    std::vector<QWidget*> hidden;
};

// Goes depth first through the accessible tree, as a screen reader would, and not through the
// widget tree, because the two can differ.
void walk(QAccessibleInterface* element, ToldWidgets& widgets)
{
    // An accessible element need not stand for a widget. The cast then gives null and the element
    // is left out of the lists, but its children are still visited.
    auto* widget = qobject_cast<QWidget*>(element->object());
    if (element->state().invisible) {
        if (widget != nullptr)
            widgets.hidden.push_back(widget);
        // Stops at a hidden element, so a control inside a hidden section is never counted as
        // told.
        return;
    }
    if (widget != nullptr)
        widgets.told.push_back(widget);
    for (int at = 0; at < element->childCount(); ++at)
        if (QAccessibleInterface* child = element->child(at))
            walk(child, widgets);
}

// True when the widget or any ancestor has an opacity effect at 0 or below. The ancestors matter
// because an effect on a section covers all it contains. Such a widget still counts as visible to
// Qt, so isVisibleTo would not find it.
bool drawnTransparent(const QWidget* widget)
{
    for (; widget != nullptr; widget = widget->parentWidget())
        if (const auto* fade = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
            fade != nullptr && fade->opacity() <= 0)
            return true;
    return false;
}

// Controls that their section's state hides (the brass's menus, retake and knobs with the brass
// off, the bass's line and neck choices with the bass muted) are hidden from a screen reader
// too; the switches that bring them back are still told.
TEST_F(BackingSoundPanelTest, ControlsTheSectionsStateHidesAreHiddenFromAScreenReader)
{
    session.setStyle(*BackingStyle::named("funk"));
    // Both states are set before a panel is made, so each tab is built with its section already
    // switched off.
    SoundEdits::setBrassOn(session, false);
    session.setBassMuted(true);
    for (const SoundTab tab : {SoundTab::brass, SoundTab::instruments}) {
        auto panel = open(Presentation::editor, tab);
        // The panel has to be on screen, since Qt reports the widgets of a window that is not
        // shown as invisible and the walk would end at once.
        panel->show();
        QApplication::processEvents();
        ToldWidgets widgets;
        walk(QAccessible::queryAccessibleInterface(panel.get()), widgets);
        for (QWidget* told : widgets.told)
            EXPECT_FALSE(drawnTransparent(told)) << rawValue(tab) << ": " << told->metaObject()->className()
                                                 << " " << told->toolTip().toStdString();
        // Counts the hidden widgets that are also drawn transparent. The lower bounds of 7 and 2
        // keep the loop above from passing merely because nothing was hidden at all.
        const auto hiddenCount = std::ranges::count_if(widgets.hidden, drawnTransparent);
        EXPECT_GE(hiddenCount, tab == SoundTab::brass ? 7 : 2) << rawValue(tab);
        const char* power = tab == SoundTab::brass ? "backing.mixer.brass" : "backing.mixer.bass";
        EXPECT_TRUE(std::ranges::any_of(widgets.told, [&](QWidget* widget) {
            return widget->accessibleName() == localized(power);
        })) << power;
    }
}

// A panel low on a short screen: the bass line list and the longest list (the guitar tones)
// open within the screen, and the keyboard reaches every bass line, the user's own among them.
TEST_F(BackingSoundPanelTest, ListsOpenWithinTheScreenAndFollowTheKeyboard)
{
    session.setStyle(*BackingStyle::named("funk"));
    session.setBassMuted(false);
    session.setBassMode(BassMode::roots);
    auto panel = open(Presentation::inlined, SoundTab::instruments);
    panel->show();
    const QRect screen = panel->screen()->availableGeometry();
    for (const char* key : {"backing.bassline", "backing.sound.guitarTone"}) {
        SCOPED_TRACE(key);
        BackingIconMenu* menu = findMenu(*panel, key);
        ASSERT_NE(menu, nullptr);
        // Moves the panel so that the menu's top edge lies 30 pixels above the bottom of the
        // usable screen, leaving too little room below for a list. With the bottom at 1079 and the
        // menu at 400 the panel moves down by 649, which puts the menu at 1049.
        panel->move(panel->pos() + QPoint(0, screen.bottom() - 30 - menu->mapToGlobal(QPoint()).y()));
        menu->click();
        ASSERT_TRUE(menu->isOpen());
        const QRect shown = menu->popover()->geometry();
        EXPECT_GE(shown.top(), screen.top());
        EXPECT_LE(shown.bottom(), screen.bottom());
        // The key goes to the row that has the focus, so this also shows that opening the list
        // with a click gives the keyboard a row to start from.
        QTest::keyClick(keyedRow(*menu), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(menu->isOpen());
    }
    EXPECT_EQ(session.bassMode(), BassMode::roots) << "Escape chooses nothing";

    BackingIconMenu* modes = findMenu(*panel, "backing.bassline");
    // Here the list is opened from the closed menu with the arrow key and must start on the mode
    // in force, which is roots.
    QTest::keyClick(modes, Qt::Key_Down);
    ASSERT_TRUE(modes->isOpen());
    ASSERT_NE(keyedRow(*modes), nullptr);
    EXPECT_EQ(keyedRow(*modes)->text(), localized("backing.bassline.roots"));
    // Five steps down from roots must end on custom. keyedRow is asked again for each step because
    // the focus has moved to another row.
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(keyedRow(*modes), Qt::Key_Down);
    EXPECT_EQ(keyedRow(*modes)->text(), localized("backing.bassline.custom"));
    QTest::keyClick(keyedRow(*modes), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(modes->isOpen());
    EXPECT_EQ(session.bassMode(), BassMode::custom);
}

// The panel is made again after every change, the new take's included: the "another take"
// button made for the new take goes on with the flash of the press, and only that button.
TEST_F(BackingSoundPanelTest, AnotherTakesFlashOutlivesTheRebuildItCauses)
{
    // One "another take" button to press, and the state it needs.
    struct FlashCase {
        const char* style;
        SoundTab tab;
        const char* help;
        // A second such button on the same tab that must stay dark, or null when the tab has none
        // to compare.
        const char* other;
        // Fills in the sound so that the buttons of the row can be used; a retake button without a
        // take to offer has a reason in unavailable() and does nothing.
        std::function<void(BackingSound&)> prepare;
    };
    const FlashCase cases[] = {
        {"rock", SoundTab::drums, "backing.drumPlay.another.help", nullptr, [](BackingSound&) {}},
        {"funk", SoundTab::instruments, "backing.keys.retake.help", "backing.guitar.retake.help",
         [](BackingSound& s) {
             // Both schools are set although one button is pressed, so that the keys' and the
             // guitar's buttons are both in use and the flash could go to the wrong one.
             s.keysSchool = KeysSchools::ids(BackingStyle::named("funk")->kind).at(0);
             s.guitarSchool = GuitarSchools::ids().at(0);
         }},
        {"funk", SoundTab::instruments, "backing.guitar.retake.help", "backing.keys.retake.help",
         [](BackingSound& s) {
             s.keysSchool = KeysSchools::ids(BackingStyle::named("funk")->kind).at(0);
             s.guitarSchool = GuitarSchools::ids().at(0);
         }},
    };
    for (const FlashCase& c : cases) {
        SCOPED_TRACE(c.help);
        session.setStyle(*BackingStyle::named(c.style));
        BackingSound sound;
        c.prepare(sound);
        session.setSound(sound);
        auto panel = open(Presentation::editor, c.tab);
        // Held in a QPointer because the old button is expected to go. Unlike the knobs and
        // switches kept across a rebuild, this one is replaced.
        QPointer<DrumDrawButton> pressed = findNamed<DrumDrawButton>(*panel, localized(c.help));
        ASSERT_NE(pressed, nullptr);
        ASSERT_FALSE(pressed->unavailable());
        pressed->click();
        panel->rebuildNow();
        QApplication::processEvents();
        EXPECT_EQ(pressed, nullptr) << "the rebuild makes the button anew";
        auto* again = findNamed<DrumDrawButton>(*panel, localized(c.help));
        ASSERT_NE(again, nullptr);
        // A light above 0 on a button that was never pressed itself can only have been handed on
        // from the press before the rebuild.
        EXPECT_GT(again->light(), 0);
        if (c.other != nullptr) {
            EXPECT_EQ(findNamed<DrumDrawButton>(*panel, localized(c.other))->light(), 0);
        }
    }
}

// Strips narrower than their rows take the controls and knobs on to further lines: every
// control stays whole inside its strip.
TEST_F(BackingSoundPanelTest, StripRowsWrapInsteadOfCuttingTheirControls)
{
    session.setStyle(*BackingStyle::named("funk"));
    session.setBassMuted(false);
    for (const int width : {1300, 760}) {
        SCOPED_TRACE(width);
        auto panel = open(Presentation::editor, SoundTab::instruments);
        panel->resize(width, 900);
        panel->show();
        for (int pass = 0; pass < 4; ++pass)
            QApplication::processEvents();
        // A strip whose minimum width was too large would push the panel wider than asked. The
        // frames below would then fit, but not in the width the test is about.
        EXPECT_EQ(panel->width(), width) << "the strips ask for no more than the width given";
        for (const char* key : {"backing.mixer.keys", "backing.mixer.guitar", "backing.mixer.bass"}) {
            auto* strip = findNamed<BrandPanel>(*panel, localized(key));
            ASSERT_NE(strip, nullptr) << key;
            const QRect inside = strip->rect();
            for (auto* control : strip->findChildren<QAbstractButton*>()) {
                // Controls that their section hides have no place in the row to check, and their
                // old geometry could lie anywhere.
                if (!control->isVisibleTo(strip))
                    continue;
                // A control may sit several widgets deep, so its corner is translated into the
                // strip's coordinates before the two are compared.
                const QRect frame(control->mapTo(strip, QPoint()), control->size());
                EXPECT_TRUE(inside.contains(frame)) << key << " " << control->accessibleName().toStdString();
            }
            for (auto* knob : strip->findChildren<BackingIconKnob*>()) {
                const QRect frame(knob->mapTo(strip, QPoint()), knob->size());
                EXPECT_TRUE(inside.contains(frame)) << key << " " << knob->accessibleName().toStdString();
            }
        }
    }
}

// The strips, the simple view's tiles, the percussion columns and the room sends are each
// one group a screen reader tells by its name, with the knobs inside it.
TEST_F(BackingSoundPanelTest, StripsTilesColumnsAndSendsAreNamedGroups)
{
    struct GroupCase {
        // Empty for the simple view, which has no tabs.
        std::optional<SoundTab> tab;
        const char* nameKey;
    };
    const GroupCase cases[] = {
        {SoundTab::instruments, "backing.mixer.guitar"},
        {SoundTab::brass, "backing.mixer.brass"},
        {std::nullopt, "backing.mixer.keys"},
        {SoundTab::percussion, "backing.percussion.congas"},
        {SoundTab::ambience, "backing.sound.sends"},
    };
    session.setStyle(*BackingStyle::named("funk"));
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.nameKey);
        auto panel = open(c.tab ? Presentation::editor : Presentation::inlined, c.tab);
        // The rows before this one left advanced switched on in the shared options, and open()
        // without a tab does not touch it, so the simple view has to be asked for here.
        if (!c.tab) {
            panel->options().setAdvanced(false);
            panel->options().setCollapsed(false);
            panel->rebuildNow();
        }
        QWidget* group = nullptr;
        for (QWidget* widget : panel->findChildren<QWidget*>()) {
            QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
            // The name alone is not enough, since a group's switch or knob can carry the same one;
            // the role picks out the group.
            if (widget->accessibleName() == localized(c.nameKey) && element != nullptr
                && element->role() == QAccessible::Grouping)
                group = widget;
        }
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(group)->text(QAccessible::Name),
                  localized(c.nameKey));
        bool holdsAKnob = false;
        // Looks at ancestry and not just the name, so an empty group set beside its knobs would
        // not pass.
        for (auto* knob : panel->findChildren<KnobControl*>())
            holdsAKnob = holdsAKnob || group->isAncestorOf(knob);
        EXPECT_TRUE(holdsAKnob);
    }
}

// The rules between the drum pieces, the percussion columns and the room's controls are
// drawn lines only: a screen reader is not given them.
TEST_F(BackingSoundPanelTest, TheTabsRulesAreHiddenFromScreenReaders)
{
    session.setStyle(*BackingStyle::named("funk"));
    for (const SoundTab tab : {SoundTab::drums, SoundTab::percussion, SoundTab::ambience}) {
        SCOPED_TRACE(static_cast<int>(tab));
        auto panel = open(Presentation::editor, tab);
        // The panel is shown so that the widgets have their real sizes and so that "invisible" can
        // come only from the rule itself and not from a closed window.
        panel->show();
        int rules = 0;
        for (QWidget* widget : panel->findChildren<QWidget*>()) {
            // A rule is known by its shape: a shown widget whose shorter side is exactly 1 pixel,
            // whether it stands or lies.
            if (!widget->isVisibleTo(panel.get()) || std::min(widget->width(), widget->height()) != 1)
                continue;
            ++rules;
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(widget)->state().invisible);
        }
        // Without at least one rule found the loop would have checked nothing and passed.
        EXPECT_GT(rules, 0);
    }
}

TEST_F(BackingSoundPanelTest, TheSimpleViewSwitchesGroupsAndSetsTheirLevels)
{
    session.setStyle(*BackingStyle::named("rock"));
    session.setBassMuted(false);
    auto panel = open(Presentation::inlined);
    // Unfolded after the panel was made, so the rebuild below is what puts the tiles in place.
    SoundPanelOptions::of(defaults).setCollapsed(false);
    panel->rebuildNow();
    ASSERT_TRUE(panel->showsSimpleView());
    press(findNamed<BackingIconToggle>(*panel, localized("backing.mixer.drums")));
    EXPECT_TRUE(session.mutedTracks().contains(Group::drums));
    turn(findNamed<SoundKnob>(*panel, localized("backing.mixer.keys")), 0.25F);
    // Index 1 is the keys' trim. A quarter of the way up gives -6, the mirror of the 6 that 0.75
    // gives elsewhere.
    EXPECT_EQ(session.trims()[1], -6);
    // The tiles are rebuilt after the mute and the new level, so the strings' switch is taken from
    // the present build.
    panel->rebuildNow();
    press(findNamed<BackingIconToggle>(*panel, localized("backing.mixer.strings")));
    EXPECT_EQ(session.sound().strings, true);
    // Switching on a group that the style leaves out has to reach the renderer as well as the
    // session.
    EXPECT_EQ(nextRenderedSound().strings, true);
}

TEST_F(BackingSoundPanelTest, TheRestoreBannerShowsWhileAReplacedSoundIsKept)
{
    QWidget page;
    // Owned by the page and made while no replaced sound is kept, so it has to stay hidden
    // although the page is shown.
    auto* banner = new BackingSoundRestoreBanner(session, &page);
    page.show();
    EXPECT_FALSE(banner->isVisible());
    BackingSound custom;
    custom.guitarBright = -0.5;
    // Recording a sound is all it takes: the banner follows SoundReplacement by itself, and the
    // next line looks without turning the event loop.
    SoundReplacement::of(session).record(custom, std::vector<double>(BackingRenderer::groupCount, 0.0));
    EXPECT_TRUE(banner->isVisible());
    const QImage image = test::renderWidget(*banner);
    EXPECT_GT(image.width(), 100);
    // A screen reader meets one group named by the message, holding the message and the
    // button, not the arrow drawn before them.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(banner);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), localized("backing.sound.restored"));
    ToldWidgets told;
    walk(QAccessible::queryAccessibleInterface(banner), told);
    for (QWidget* widget : told.told) {
        // The banner itself was checked above; for what it contains, having any name will do.
        if (widget != banner) {
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty())
                << widget->metaObject()->className();
        }
    }
    EXPECT_FALSE(told.hidden.empty()) << "the arrow";
    // One press must both put the kept sound back into the session and hide the banner, since
    // nothing is kept any more.
    banner->findChild<QAbstractButton*>(QStringLiteral("restore"))->click();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(session.sound().guitarBright, -0.5);

    // Over a screen: centred 20 points above its bottom edge, following its size, gone once
    // restored.
    QWidget screen;
    screen.resize(800, 500);
    BackingSoundRestoreBanner* over = BackingSoundRestoreBanner::overPage(session, screen);
    screen.show();
    SoundReplacement::of(session).record(custom, std::vector<double>(BackingRenderer::groupCount, 0.0));
    // The banner slides into place, so its position is waited for. With a banner 40 high it would
    // rest at 500 - 40 - 20 = 440.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return over->pos() == QPoint((800 - over->width()) / 2, 500 - over->height() - 20); }));
    screen.resize(600, 400);
    // Checked with no wait: after a resize the banner is moved at once and does not slide to its
    // new place.
    EXPECT_EQ(over->pos(), QPoint((600 - over->width()) / 2, 400 - over->height() - 20));
    over->findChild<QAbstractButton*>(QStringLiteral("restore"))->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !over->isVisible(); }));
}

TEST_F(BackingSoundPanelTest, TheRestoreBannerFadesAsItSlides)
{
    // With time in the test's hands, the slide and the fade can be compared with the curve at
    // exact moments.
    test::ManualAnimationClock clock;
    QWidget screen;
    screen.resize(800, 500);
    BackingSoundRestoreBanner* banner = BackingSoundRestoreBanner::overPage(session, screen);
    screen.show();
    BackingSound custom;
    custom.guitarBright = -0.5;
    SoundReplacement::of(session).record(custom, std::vector<double>(BackingRenderer::groupCount, 0.0));
    // The top edge at rest, 20 points above the bottom of the 500 high screen. The slide starts at
    // 500, just below the edge.
    const int resting = 500 - banner->height() - 20;
    EXPECT_EQ(banner->y(), 500);
    EXPECT_EQ(banner->opacity(), 0) << "it starts unseen at the edge";
    const Motion& curve = BrandMotion::easeOutFast;
    for (const qint64 at : {40, 75}) {
        // The moments are 40 and 75 milliseconds after the start, so the second step is the 35
        // that are still wanting.
        clock.advanceBy(at == 40 ? 40 : 35);
        const double progress = curve.valueAt(static_cast<double>(at) / 1000);
        // Straight interpolation along the curve: at a progress of 0.5 and a resting place of 440
        // the banner is at 470 and half opaque.
        EXPECT_NEAR(banner->y(), 500 + (resting - 500) * progress, 1) << at;
        EXPECT_NEAR(banner->opacity(), progress, 0.05) << "the fade keeps pace with the slide, " << at;
    }
    clock.advanceBy(200);
    EXPECT_EQ(banner->y(), resting);
    EXPECT_EQ(banner->opacity(), 1);

    banner->findChild<QAbstractButton*>(QStringLiteral("restore"))->click();
    // Partway out the banner must still be visible. Hiding it as soon as the button is pressed
    // would cut the fade off.
    clock.advanceBy(75);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_GT(banner->opacity(), 0);
    EXPECT_LT(banner->opacity(), 0.5) << "leaving, it fades the same way";
    clock.advanceBy(200);
    EXPECT_FALSE(banner->isVisible());
}

// Every picture the panel names exists and draws something.
TEST_F(BackingSoundPanelTest, EveryPictureDraws)
{
    int pictures = 0;
    // Goes through the resource folder itself, so a picture that is added later is tested with no
    // change here.
    for (QDirIterator it(QStringLiteral(":/qv/icons")); it.hasNext();) {
        const QString name = QFileInfo(it.next()).completeBaseName();
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        TemplateImage::paint(painter, name.toStdString(), QRectF(0, 0, 48, 48), Qt::black);
        // The painter must be finished before the image's pixels are read.
        painter.end();
        int inked = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x)
                inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        }
        EXPECT_GT(inked, 40) << name.toStdString();
        ++pictures;
    }
    // A missing or empty resource folder gives no pictures and a loop that passes without a check;
    // this count catches that.
    EXPECT_GT(pictures, 80);
}

TEST_F(BackingSoundPanelTest, EveryViewDrawsInBothAppearances)
{
    session.setStyle(*BackingStyle::named("funk"));
    // Gives the chart a section with a string part, so that the views have a chart with content to
    // draw from.
    session.setChart(chartWithSection(8, 4, sectionWithPart(SectionInstrument::strings, SectionPart::soft)));
    BackingSound sound;
    sound.kick.pitch = 1.2;
    session.setSound(sound);
    BrandAppearance::setAdaptive(true);
    const std::pair<std::optional<SoundTab>, const char*> views[] = {{std::nullopt, "simple"},
                                                                     {SoundTab::drums, "drums"},
                                                                     {SoundTab::percussion, "percussion"},
                                                                     {SoundTab::instruments, "instruments"},
                                                                     {SoundTab::brass, "brass"},
                                                                     {SoundTab::ambience, "ambience"}};
    for (const auto mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        BrandAppearance::apply(mode);
        // Lets the widgets take up the new appearance before the next panel is made and painted.
        QApplication::processEvents();
        const QString scheme = QString::fromUtf8(BrandAppearance::rawValue(mode).data());
        for (const auto& [tab, name] : views) {
            // No tab stands for the simple view, so advanced follows from whether the row has one.
            // For rows with a tab, open() would set it again to the same value.
            SoundPanelOptions::of(defaults).setAdvanced(tab.has_value());
            SoundPanelOptions::of(defaults).setCollapsed(false);
            auto panel = open(Presentation::inlined, tab);
            panel->rebuildNow();
            QWidget page;
            page.setAutoFillBackground(true);
            QPalette palette = page.palette();
            palette.setColor(QPalette::Window, BrandColor::pageTop().color(&page));
            page.setPalette(palette);
            // The page takes the panel as a child so that both are painted in one picture. The
            // unique_ptr still owns it, which is why it is taken out again at the end of the loop.
            panel->setParent(&page);
            panel->move(20, 20);
            const QImage image = test::renderWidget(page, QSize(1340, 560));
            save(image, scheme + "-" + name);
            // Something is drawn over the page: the panel's knobs and pictures.
            int differing = 0;
            // A point in the page's margin, outside the panel that starts at 20, 20, so it shows
            // the bare background.
            const QRgb background = image.pixel(2, 2);
            // Every fourth pixel each way is enough to tell an empty view from a drawn one. At one
            // pixel per point that makes 135 rows of 330 samples, of which more than 2000 must
            // differ.
            for (int y = 20; y < image.height(); y += 4) {
                for (int x = 20; x < image.width(); x += 4)
                    differing += image.pixel(x, y) != background ? 1 : 0;
            }
            EXPECT_GT(differing, 2000) << name;
            // The page is declared after the panel's unique_ptr and so is destroyed first. Left as
            // its child, the panel would be deleted by the page and then a second time by the
            // unique_ptr.
            panel->setParent(nullptr);
        }
    }
    // The appearance belongs to the whole application, so the dark one is put back for the tests
    // that follow.
    BrandAppearance::apply(BrandAppearance::Mode::dark);
}

// The app's language is chosen once, when it starts: this suite runs in a process started in
// French (registered on its own beside the app's tests) and steps aside in any other.
class SoundPanelInFrench : public test::SoundSessionFixture {
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp keeps the test body from running, so in another language the tests
        // count as skipped and not as failed.
        if (Localizer::shared().languageCode() != "fr")
            GTEST_SKIP() << "runs in a process started in French";
    }
};

TEST_F(SoundPanelInFrench, EveryShownDecimalTakesTheLanguagesMark)
{
    BackingSound sound;
    // A value with a decimal, so that at least one knob has to show a mark; French writes it
    // "-1,5".
    sound.snare.pitch = -1.5;
    session.setSound(sound);
    SoundPanelOptions::of(defaults).setAdvanced(true);
    SoundPanelOptions::of(defaults).setCollapsed(false);
    // A digit, a point and a digit. A point elsewhere in the text, such as after an abbreviation,
    // does not count.
    const QRegularExpression pointDecimal(QStringLiteral("\\d\\.\\d"));
    QStringList decimals;
    for (const SoundTab tab : allSoundTabs) {
        BackingSoundPanel panel(session, Presentation::editor, defaults);
        panel.selectTab(tab);
        panel.resize(1300, 700);
        panel.rebuildNow();
        for (const SoundKnob* knob : panel.findChildren<SoundKnob*>()) {
            const QString shown = knob->valueLine();
            EXPECT_FALSE(pointDecimal.match(shown).hasMatch())
                << knob->accessibleName().toStdString() << ": " << shown.toStdString();
            if (shown.contains(QLatin1Char(',')))
                decimals << shown;
        }
    }
    const std::string seen = decimals.join(QLatin1Char(' ')).toStdString();
    // Proves that a decimal was seen at all. If every knob showed whole numbers, the search for
    // points above would pass without having tested anything.
    EXPECT_TRUE(decimals.contains(QStringLiteral("-1,5"))) << seen;
}

// French captions are longer than English ones ("ÉTOUFFÉ", "HAUTEUR"): each drum column is as
// wide as its captions ask, so no two knobs touch, and the window's panel at the size it asks
// for holds every column, the crash's included.
TEST_F(SoundPanelInFrench, DrumColumnsFitTheirCaptionsAndThePanelHoldsThemAll)
{
    SoundPanelOptions::of(defaults).setAdvanced(true);
    SoundPanelOptions::of(defaults).setCollapsed(false);
    BackingSoundPanel panel(session, Presentation::window, defaults);
    panel.selectTab(SoundTab::drums);
    panel.rebuildNow();
    // The panel gets exactly the size it asks for, so a hint that is too narrow for the French
    // captions shows as a knob cut off below.
    panel.resize(panel.sizeHint());
    panel.show();
    QApplication::processEvents();
    std::vector<std::pair<std::string, QRect>> knobs;
    // Frames are translated into the panel's coordinates, because knobs of different columns have
    // different parents and could not be compared otherwise.
    for (const SoundKnob* knob : panel.findChildren<SoundKnob*>())
        if (knob->isVisibleTo(&panel))
            knobs.emplace_back(knob->accessibleName().toStdString(),
                               QRect(knob->mapTo(&panel, QPoint()), knob->size()));
    // Stops here if the knobs are missing, since the loops below would find no overlap among too
    // few of them. At least and not exactly 24, as the tab has the level knob of the whole kit
    // too.
    ASSERT_GE(knobs.size(), 24u) << "four knobs for each of the six pieces";
    for (std::size_t a = 0; a < knobs.size(); ++a) {
        EXPECT_TRUE(panel.rect().contains(knobs[a].second)) << knobs[a].first << " is cut off";
        // Each pair is compared once. The first frame is widened by 2 pixels on both sides, so
        // neighbours need at least 2 free pixels between them: with one ending at 99 the next may
        // start at 102 but not at 101.
        for (std::size_t b = a + 1; b < knobs.size(); ++b)
            EXPECT_FALSE(knobs[a].second.adjusted(-2, 0, 2, 0).intersects(knobs[b].second))
                << knobs[a].first << " touches " << knobs[b].first;
    }
}

} // namespace sound_panel_test
} // namespace qv
