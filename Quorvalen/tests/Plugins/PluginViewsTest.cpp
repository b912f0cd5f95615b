/*
 * Runs the plug-in views against a real engine on an offline host with installed plug-ins, and
 * checks both directions: clicks and drags must reach the engine, and engine changes must show in
 * the views. Views rebuild after the event that reports a change, so the tests let events run
 * through settled before looking at widgets again. Much of the checking concerns identity: widgets
 * that a change does not touch must survive it, which guarded pointers reveal. Without the swh
 * plug-ins the tests on this fixture are skipped.
 */
#include "Pedalboard/PedalboardFixture.h"
#include "Plugins/SwhAmp.h"

#include "Amp/ChainStrip/PedalboardView.h"
#include "PedalWindow/HeldPedal.h"
#include "Plugins/CatalogueRow.h"
#include "Plugins/EngineEditorProvider.h"
#include "Plugins/ExternalPluginsView.h"
#include "Plugins/GenericPluginEditor.h"
#include "Plugins/LoadedPluginChip.h"
#include "Plugins/PluginThumbnailStore.h"
#include "Plugins/PluginsWindowView.h"
#include "Plugins/RackModule.h"
#include "Plugins/TileAccessibility.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/AmpWindows.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandSearchField.h"

#include <QAccessible>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qv {
namespace {

constexpr const char* eq = "http://plugin.org.uk/swh-plugins/dj_eq";

// Saves a render for a person to look at when QV_RENDER_DIR names a folder.
void keepRender(QWidget& widget, const char* name)
{
    // With the variable unset this does nothing, so the calls can stay in the tests for ordinary
    // runs.
    const QByteArray folder = qgetenv("QV_RENDER_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

void clickAt(QWidget& widget, QPointF point)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, point.toPoint());
}

// The views over the engine on the offline host, with the machine's swh plug-ins.
class PluginViewsTest : public test::PedalboardFixture {
protected:
    void SetUp() override
    {
        engine.start();
        ASSERT_TRUE(engine.isRunning());
        // The list of plug-ins fills some time after the start, so it is waited for; asking for
        // one plug-in before that would skip tests on a machine that has it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !engine.availablePlugins().empty(); }, 10000));
        if (!engine.isPluginAvailable(PluginState{0, 0, 0, "", false, std::nullopt, eq}))
            GTEST_SKIP() << "swh-lv2 is not installed";
    }

    // Turns the engine's asynchronous load into a plain answer by running the event loop until the
    // completion has been called. True means that the load was answered within ten seconds and
    // succeeded; a refusal and a timeout both give false.
    bool load(const char* uri)
    {
        std::optional<bool> result;
        engine.loadPlugin(uri, [&](bool loaded) { result = loaded; });
        return QTest::qWaitFor([&] { return result.has_value(); }, 10000) && *result;
    }

    // Lets a pending rebuild finish and then collects the view's children of one type. Call it
    // after a change and before touching widgets: pointers taken earlier may belong to widgets
    // that the rebuild has replaced. The test that only needs the waiting asks for QWidget and
    // drops the list.
    template <typename T> static QList<T*> settled(QWidget& view)
    {
        QTest::qWait(1); // the views rebuild once the publishing event is over
        QCoreApplication::processEvents();
        return view.findChildren<T*>();
    }

    // The catalogue rows the search leaves on screen.
    static QList<CatalogueRow*> shownRows(ExternalPluginsView& view)
    {
        QList<CatalogueRow*> shown;
        // Rows that the search hides remain children of the view, so visibility has to be asked
        // for. It is asked relative to the view, which leaves the state of the window around it
        // out of the answer.
        for (auto* row : settled<CatalogueRow>(view))
            if (row->isVisibleTo(&view))
                shown.push_back(row);
        return shown;
    }

    // The modules in the rack's order as the view keeps it. The list from settled is used for its
    // wait alone, since the order of child widgets need not be that of the rack.
    static std::vector<RackModule*> modulesOf(ExternalPluginsView& view)
    {
        settled<QWidget>(view);
        return view.rackModules();
    }

    // Base classes are built before members, so the fixture's folder can be read here.
    PluginThumbnailStore thumbnails{folder / "thumbnails"};
};

// At the plug-ins window's smallest size the rack still fits its area: both rails and the
// modules' right ears show, nothing runs past the scroll area's edge.
TEST_F(PluginViewsTest, TheRackFitsThePluginsWindowAtItsSmallestSize)
{
    ASSERT_TRUE(load(eq));
    PluginsWindowView window(engine);
    window.resize(window.minimumSize());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto modules = settled<RackModule>(window);
    ASSERT_EQ(modules.size(), 1);
    // Two steps up from a module: its parent is the widget that holds the rack, and the parent of
    // that is the part of the scroll area that shows it. The holder being no wider than the
    // viewport means that nothing has to scroll sideways.
    const QWidget* area = modules.front()->parentWidget();
    ASSERT_NE(area, nullptr);
    const QWidget* viewport = area->parentWidget();
    EXPECT_LE(area->width(), viewport->width());
    EXPECT_LE(modules.front()->geometry().right(), viewport->width() - 26);
}

TEST_F(PluginViewsTest, TheCatalogueLoadsAndTheRackBypassesMovesAndRemoves)
{
    ExternalPluginsView view(engine, thumbnails, nullptr);
    view.resize(1000, 620);
    view.show();
    EXPECT_TRUE(modulesOf(view).empty());
    view.searchField().setText("dj eq");
    auto rows = shownRows(view);
    ASSERT_FALSE(rows.empty());
    for (auto* row : rows)
        EXPECT_TRUE(row->accessibleName().contains("DJ EQ")) << row->accessibleName().toStdString();
    CatalogueRow* row = rows.front();
    clickAt(*row, row->buttonRect().center());
    // The click only asks for the load; the plug-in joins the chain when the engine has answered.
    // The second load waits for this one, so the rack order below is certain.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.loadedPlugins().size() == 1; }, 10000));
    ASSERT_TRUE(load(test::swhAmp));

    auto modules = modulesOf(view);
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_FALSE(modules[0]->state().canMoveUp);
    EXPECT_TRUE(modules[0]->state().canMoveDown);
    EXPECT_FALSE(modules[1]->state().canMoveDown);
    EXPECT_EQ(shownRows(view).front()->isLoaded(), true);
    keepRender(view, "plugins-rack");

    // The id names the plug-in through the moves that follow, whereas its index changes with them.
    const QUuid first = engine.loadedPlugins()[0].id;
    clickAt(*modules[0], modules[0]->partRect(RackModule::Part::power).center());
    EXPECT_TRUE(engine.loadedPlugins()[0].bypass);
    EXPECT_TRUE(engine.loadedPlugins()[0].host->instance().isBypassed()) << "the bypass reaches the audio";
    // The modules are fetched anew after each change, because both their places and the widgets
    // themselves may differ from the list taken before.
    modules = modulesOf(view);
    EXPECT_TRUE(modules[0]->state().bypassed);
    keepRender(view, "plugins-rack-bypassed");

    clickAt(*modules[0], modules[0]->partRect(RackModule::Part::moveDown).center());
    EXPECT_EQ(engine.loadedPlugins()[1].id, first) << "moving the first down lands it second";
    modules = modulesOf(view);
    clickAt(*modules[1], modules[1]->partRect(RackModule::Part::remove).center());
    EXPECT_EQ(engine.loadedPlugins().size(), 1u);
    EXPECT_EQ(modulesOf(view).size(), 1u);
    // The view's own list could drop a module whose widget still exists. Searching the children
    // shows that the widget went as well.
    EXPECT_EQ(view.findChildren<RackModule*>().size(), 1) << "the removed module is gone";

    // The rack's title and counts are one heading; the catalogue's title is a heading too.
    QStringList headings;
    for (QWidget* widget : view.findChildren<QWidget*>()) {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
        if (element != nullptr && element->role() == QAccessible::Heading)
            headings << element->text(QAccessible::Name);
    }
    // The equaliser was bypassed, moved to second place and removed there. What remains is one
    // active plug-in of one loaded, so both numbers in the heading are 1.
    EXPECT_TRUE(
        headings.contains(localized("plugins.rack.title") + QStringLiteral(", ")
                          + localizedFormat("plugins.rack.count", {std::int64_t{1}, std::int64_t{1}})))
        << headings.join(u'|').toStdString();
    EXPECT_TRUE(headings.contains(localized("plugins.catalogue"))) << headings.join(u'|').toStdString();
}

// A change remakes only what it touches, so that a long rack and a full catalogue stay quick.
TEST_F(PluginViewsTest, TheRackAndTheCatalogueKeepWhatAChangeDoesNotTouch)
{
    ExternalPluginsView view(engine, thumbnails, nullptr);
    view.resize(1000, 620);
    view.show();
    const auto rows = settled<CatalogueRow>(view);
    ASSERT_GT(rows.size(), 2);
    // Guarded pointers turn null when their widget is deleted. Held from here to the end of the
    // test, they show whether a row was remade, which a fresh search of the children could not
    // tell.
    const std::vector<QPointer<CatalogueRow>> made(rows.begin(), rows.end());
    ASSERT_TRUE(load(eq));
    const QPointer<RackModule> first = modulesOf(view).at(0);
    ASSERT_TRUE(load(test::swhAmp));
    auto modules = modulesOf(view);
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0], first.data()) << "a load keeps the modules already there";
    EXPECT_TRUE(first->state().canMoveDown) << "and tells them their new neighbours";

    const QUuid id = engine.loadedPlugins()[0].id;
    // The same module is clicked twice, and the second click has to switch the bypass off. A
    // button that had kept the state from when the module was made would ask for a bypass again
    // and leave it on.
    clickAt(*first, first->partRect(RackModule::Part::power).center());
    EXPECT_EQ(modulesOf(view)[0], first.data());
    EXPECT_TRUE(first->state().bypassed);
    clickAt(*first, first->partRect(RackModule::Part::power).center());
    EXPECT_FALSE(engine.loadedPlugins()[0].bypass) << "a kept module's power button reads the bypass anew";
    clickAt(*first, first->partRect(RackModule::Part::moveDown).center());
    EXPECT_EQ(engine.loadedPlugins()[1].id, id);
    modules = modulesOf(view);
    EXPECT_EQ(modules[1], first.data()) << "a move only reorders the modules";
    // The index in the state counts from one, so second place reads 2.
    EXPECT_EQ(first->state().index, 2);
    // A screen reader meets the modules in the chain's order, the panel under them last.
    const auto spokenOrder = [&] {
        std::vector<QObject*> order;
        QAccessibleInterface* rack = QAccessible::queryAccessibleInterface(first->parentWidget());
        // The rack may hold other accessible children, so the list takes in just the modules and
        // the panel; their order among themselves is what matters.
        for (int index = 0; index < rack->childCount(); ++index)
            if (QObject* child = rack->child(index)->object();
                dynamic_cast<RackModule*>(child) || dynamic_cast<RackBlank*>(child))
                order.push_back(child);
        return order;
    };
    const auto order = spokenOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], modules[0]);
    EXPECT_EQ(order[1], modules[1]);
    EXPECT_NE(dynamic_cast<RackBlank*>(order[2]), nullptr);
    // The module was made for first place and now stands second. Moving up from there must bring
    // it back to the front, which a place remembered from its making would not do.
    clickAt(*first, first->partRect(RackModule::Part::moveUp).center());
    EXPECT_EQ(engine.loadedPlugins()[0].id, id) << "a kept module moves from where it is now";

    view.searchField().setText("dj eq");
    const auto shown = shownRows(view);
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), rows.size());
    view.searchField().setText({});
    EXPECT_EQ(shownRows(view).size(), rows.size());
    for (const auto& row : made)
        EXPECT_FALSE(row.isNull()) << "loads and searches keep every catalogue row";
    // Rows that survived must also have followed the engine: exactly the two plug-ins loaded above
    // are marked, one row for each.
    EXPECT_EQ(std::count_if(made.begin(), made.end(), [](const auto& row) { return row->isLoaded(); }), 2);
}

TEST_F(PluginViewsTest, TheStripShowsTheActiveLinksAndADragCommitsOnce)
{
    // Starts from a chain with nothing switched on, so that the strip shows exactly what the test
    // enables. Entries that are off keep their places in the engine's order and are merely left
    // out of the strip.
    engine.disableAllEffects();
    engine.setEffectEnabled("Noise Gate", true);
    engine.setEffectEnabled("Overdrive", true);
    ASSERT_TRUE(load(eq));
    PedalboardView strip(engine);
    strip.resize(900, 140);
    strip.show();
    settled<QWidget>(strip);
    // A plug-in appears among the entries under its token, next to the pedals, which appear under
    // their names.
    const std::string plugin = engine.loadedPlugins()[0].token();
    ASSERT_EQ(strip.shownEntries(), (std::vector<std::string>{"Noise Gate", "Overdrive", plugin}));
    EXPECT_EQ(settled<LoadedPluginChip>(strip).size(), 1);
    keepRender(strip, "chain-strip");

    QWidget* gate = strip.tile("Noise Gate");
    QSignalSpy published(&engine, &PedalboardEngine::chainOrderChanged);
    // An entry's place in the full chain, hidden entries included. The strip cannot show a move
    // past those, so the short drag is checked here and not by the shown entries alone.
    const auto at = [&](const std::string& entry) {
        const auto& order = engine.chainOrder();
        return std::find(order.begin(), order.end(), entry) - order.begin();
    };
    // A short drag: the tiles look the same, but the gate now stands behind the entries hidden
    // between it and Overdrive, the amplifier among them.
    const QPoint grab(40, 20);
    QTest::mousePress(gate, Qt::LeftButton, {}, grab);
    QTest::mouseMove(gate, grab + QPoint(10, 0));
    QTest::mouseRelease(gate, Qt::LeftButton, {}, grab + QPoint(10, 0));
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(at("Noise Gate") + 1, at("Overdrive"));
    EXPECT_LT(at("@amp"), at("Noise Gate"));
    EXPECT_LT(at("Compressor"), at("Noise Gate"));
    EXPECT_EQ(strip.shownEntries(), (std::vector<std::string>{"Noise Gate", "Overdrive", plugin}));
    // Released where it was picked up, nothing is sent.
    gate = strip.tile("Noise Gate");
    // The same gesture as before, but the gate already stands right before Overdrive. The order it
    // would give is the present one, so the count of published changes stays at 1.
    QTest::mousePress(gate, Qt::LeftButton, {}, grab);
    QTest::mouseMove(gate, grab + QPoint(10, 0));
    QTest::mouseRelease(gate, Qt::LeftButton, {}, grab + QPoint(10, 0));
    EXPECT_EQ(published.count(), 1);

    // Past the plug-in chip: after it in the strip, so after the cabinet's plug-in, before the cabinet.
    gate = strip.tile("Noise Gate");
    QWidget* chip = strip.tile(plugin);
    // Mouse events go to the gate, so the target is given in the gate's coordinates. It lies one
    // chip width right of the chip's middle, which is half a width beyond its right edge. It is
    // worked out before the press, while both tiles are at rest.
    const QPoint far =
        gate->mapFromGlobal(chip->mapToGlobal(chip->rect().center())) + QPoint(chip->width(), 0);
    QTest::mousePress(gate, Qt::LeftButton, {}, grab);
    QTest::mouseMove(gate, grab + QPoint(4, 0));
    QTest::mouseMove(gate, far);
    EXPECT_EQ(strip.dragging(), std::optional<std::string>("Noise Gate"));
    // The tile being dragged stays in the layout and is made fully transparent, which keeps the
    // gap open; what the user sees under the pointer is a separate widget.
    const auto* invisible = qobject_cast<QGraphicsOpacityEffect*>(gate->graphicsEffect());
    ASSERT_NE(invisible, nullptr);
    EXPECT_EQ(invisible->opacity(), 0.0) << "the held tile's place stays open";
    // The lifted copy is the board's: silent, under the pointer at its grip, with its shadow.
    const auto* held = strip.findChild<HeldPedal*>();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->isVisible());
    // The lifted copy lies under the pointer. Letting mouse events through it keeps it from taking
    // those meant for the strip.
    EXPECT_TRUE(held->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_NE(qobject_cast<QGraphicsDropShadowEffect*>(held->graphicsEffect()), nullptr);
    EXPECT_TRUE(held->geometry().contains(strip.mapFromGlobal(gate->mapToGlobal(far))));
    QTest::mouseRelease(gate, Qt::LeftButton, {}, far);
    EXPECT_FALSE(held->isVisible());
    // The whole drag, however many moves it had, adds one published change, at the release.
    EXPECT_EQ(published.count(), 2);
    EXPECT_GT(at("Noise Gate"), at("Overdrive"));
    EXPECT_LT(at("Noise Gate"), at("@cab"));
    // The pointer was let go beyond the chip, yet the gate is shown before it: the plug-in stands
    // behind the cabinet, and the gate was placed in front of the cabinet.
    EXPECT_EQ(strip.shownEntries(), (std::vector<std::string>{"Overdrive", "Noise Gate", plugin}));

    // The accessibility actions move a tile one place among the chain's active entries: the
    // plug-in behind the cabinet first comes in front of it, with no change in the strip.
    for (const auto& shown : {std::vector<std::string>{"Overdrive", "Noise Gate", plugin},
                              std::vector<std::string>{"Overdrive", plugin, "Noise Gate"}}) {
        auto* chipAccess = dynamic_cast<TileAccessibility*>(strip.tile(plugin));
        ASSERT_NE(chipAccess, nullptr);
        ASSERT_FALSE(chipAccess->accessibleNamedActions().empty());
        // Action 0 moves the chip one place earlier. The first turn takes it from behind the
        // cabinet to just before it, which the strip does not show; the second takes it past the
        // gate, which it does.
        chipAccess->accessibleNamedAction(0);
        settled<QWidget>(strip);
        EXPECT_EQ(strip.shownEntries(), shown);
    }
    EXPECT_EQ(at(plugin) + 1, at("Noise Gate"));

    // A plain press on the power button switches the pedal off and its tile leaves.
    QWidget* overdrive = strip.tile("Overdrive");
    clickAt(*overdrive, QPointF(16, overdrive->height() / 2.0));
    EXPECT_FALSE(engine.isEffectEnabled("Overdrive"));
    settled<QWidget>(strip);
    EXPECT_EQ(strip.shownEntries(), (std::vector<std::string>{plugin, "Noise Gate"}));
}

// While a drag reorders the strip, the tiles it passes slide to their new places; the order a
// drop gives is read from the places, not from where a sliding tile happens to be.
TEST_F(PluginViewsTest, TheTilesADragPassesSlideToTheirPlaces)
{
    engine.disableAllEffects();
    engine.setEffectEnabled("Noise Gate", true);
    engine.setEffectEnabled("Overdrive", true);
    PedalboardView strip(engine);
    strip.resize(900, 140);
    strip.show();
    settled<QWidget>(strip);
    // The animation switch is shared by the whole program, so its value is kept and put back
    // before the last checks. It is turned on here because without animation the tile would be in
    // its new place at once.
    const bool animated = BrandMotion::animationsEnabled();
    BrandMotion::setAnimationsEnabled(true);
    QWidget* gate = strip.tile("Noise Gate");
    QWidget* overdrive = strip.tile("Overdrive");
    const QPoint from = overdrive->pos();
    const QPoint grab(20, 20);
    // Overdrive's right edge in the gate's coordinates, taken before the drag moves anything.
    // Reaching it puts the pointer past the whole tile, and so the gate behind Overdrive.
    const QPoint past = gate->mapFromGlobal(overdrive->mapToGlobal(QPoint(overdrive->width(), grab.y())));
    QTest::mousePress(gate, Qt::LeftButton, {}, grab);
    QTest::mouseMove(gate, grab + QPoint(4, 0));
    QTest::mouseMove(gate, past);
    ASSERT_EQ(strip.shownEntries(), (std::vector<std::string>{"Overdrive", "Noise Gate"}));
    // The order has already changed, but the tile's position has not: the two checks together show
    // that places and drawn positions are separate during the slide.
    EXPECT_EQ(overdrive->pos(), from) << "it starts from where it stood";
    EXPECT_TRUE(QTest::qWaitFor([&] { return overdrive->x() == 0; }, 2000)) << "and settles at the front";
    QTest::mouseRelease(gate, Qt::LeftButton, {}, past);
    BrandMotion::setAnimationsEnabled(animated);
    const auto& order = engine.chainOrder();
    EXPECT_LT(std::find(order.begin(), order.end(), "Overdrive"),
              std::find(order.begin(), order.end(), "Noise Gate"));
}

// A change makes anew only the tiles it touches, so that a long chain stays quick to show.
TEST_F(PluginViewsTest, TheStripMakesAnewOnlyTheTilesThatChanged)
{
    engine.disableAllEffects();
    engine.setEffectEnabled("Noise Gate", true);
    ASSERT_TRUE(load(eq));
    PedalboardView strip(engine);
    strip.resize(900, 140);
    strip.show();
    settled<QWidget>(strip);
    const auto plugin = engine.loadedPlugins()[0];
    // The pointers go null if their tiles are deleted, which is how the test tells a kept tile
    // from one made anew under the same entry.
    QPointer<QWidget> gate = strip.tile("Noise Gate");
    QPointer<QWidget> chip = strip.tile(plugin.token());
    ASSERT_TRUE(gate && chip);
    // A screen reader meets the tiles in the strip's order, those made later included.
    const auto spokenInStripOrder = [&] {
        QAccessibleInterface* content = QAccessible::queryAccessibleInterface(gate->parentWidget());
        std::vector<QObject*> spoken;
        std::vector<QObject*> shown;
        for (const auto& entry : strip.shownEntries())
            shown.push_back(strip.tile(entry));
        // Keeps the accessible children that are tiles, in the order a screen reader meets them,
        // and compares them with the tiles in the strip's order. A tile missing on the accessible
        // side fails the comparison too.
        for (int index = 0; index < content->childCount(); ++index)
            if (std::find(shown.begin(), shown.end(), content->child(index)->object()) != shown.end())
                spoken.push_back(content->child(index)->object());
        return spoken == shown;
    };
    engine.setEffectEnabled("Overdrive", true);
    settled<QWidget>(strip);
    EXPECT_EQ(strip.shownEntries(), (std::vector<std::string>{"Noise Gate", "Overdrive", plugin.token()}));
    EXPECT_TRUE(spokenInStripOrder()) << "a pedal switched on between two tiles";
    EXPECT_FALSE(gate.isNull());
    EXPECT_FALSE(chip.isNull());
    // The gate stands first, so a move to a later place is the one action it can offer.
    EXPECT_EQ(dynamic_cast<TileAccessibility*>(gate.data())->accessibleNamedActions().size(), 1)
        << "the move actions follow the new neighbours";
    engine.setPluginBypass(plugin.id, true);
    settled<QWidget>(strip);
    // The chip shows the bypass, so a bypass remakes it; the gate shows nothing of it and must
    // stay.
    EXPECT_TRUE(chip.isNull()) << "a tile whose face changed is made anew";
    EXPECT_FALSE(gate.isNull());
    EXPECT_TRUE(spokenInStripOrder()) << "a chip made anew on a bypass";
}

TEST_F(PluginViewsTest, ThePluginsWindowTellsTheAmpPageWhileItIsOnScreen)
{
    {
        // The flag lives in an object shared by the whole program, so the window has to give it
        // back on both ways out: when it is closed, and when it is destroyed while still on
        // screen. The second show sets up the latter, with the end of the block as the
        // destruction.
        PluginsWindowView window(engine);
        EXPECT_EQ(window.minimumSize(), QSize(920, 520));
        EXPECT_FALSE(AmpWindows::shared().pluginsOpen());
        window.show();
        EXPECT_TRUE(AmpWindows::shared().pluginsOpen());
        window.close();
        EXPECT_FALSE(AmpWindows::shared().pluginsOpen());
        window.show();
    }
    EXPECT_FALSE(AmpWindows::shared().pluginsOpen()) << "a window deleted while shown clears the flag";
}

TEST_F(PluginViewsTest, AnEmptyChainShowsItsTextInsteadOfTiles)
{
    engine.disableAllEffects();
    PedalboardView strip(engine);
    strip.resize(600, 140);
    strip.show();
    settled<QWidget>(strip);
    EXPECT_TRUE(strip.shownEntries().empty());
    // Asked relative to the strip, so the answer is about the tile area being hidden and not about
    // the window around it.
    EXPECT_FALSE(strip.stripContent()->isVisibleTo(&strip));
    QStringList headings;
    for (QWidget* widget : strip.findChildren<QWidget*>()) {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
        if (element != nullptr && element->role() == QAccessible::Heading)
            headings << element->text(QAccessible::Name);
    }
    // An equal list, not a contained title: the text shown in place of the tiles must not be
    // announced as another heading.
    EXPECT_EQ(headings, QStringList{localized("pedalboard.chain.title")});
    engine.setEffectEnabled("Wah", true);
    settled<QWidget>(strip);
    EXPECT_EQ(strip.shownEntries(), std::vector<std::string>{"Wah"});
    EXPECT_TRUE(strip.stripContent()->isVisibleTo(&strip));
}

TEST_F(PluginViewsTest, AStripBuiltBeforeAnAppearanceChangeLooksLikeOneBuiltAfterIt)
{
    engine.disableAllEffects();
    BrandAppearance::setAdaptive(true);
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    PedalboardView before(engine);
    // Both strips go through the same size, showing and settling, so that a difference between two
    // images can come from the colours alone.
    const auto image = [](PedalboardView& strip) {
        strip.resize(600, 140);
        strip.show();
        settled<QWidget>(strip);
        return strip.grab().toImage();
    };
    const QImage dark = image(before);
    BrandAppearance::apply(BrandAppearance::Mode::light);
    PedalboardView after(engine);
    const QImage light = image(after);
    // This check gives the next one its meaning: if light and dark looked alike, a strip that
    // ignored the change would match as well.
    EXPECT_NE(light, dark);
    EXPECT_EQ(image(before), light) << "the title, the rule and the empty text follow the scheme";
    // The appearance is shared by the whole program, so the test leaves it dark and no longer
    // adaptive for those that run after it.
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    BrandAppearance::setAdaptive(false);
}

// Asks the provider for an editor and returns what it hands over. The answer has to come before
// requestEditor returns, as nothing waits for it here. A null result with an answer is valid and
// means that the plug-in has no editor. The provider goes away on return, so the editor must work
// without it.
std::unique_ptr<QWidget> editorOf(PedalboardEngine& engine, const QUuid& plugin)
{
    EngineEditorProvider provider(engine);
    std::unique_ptr<QWidget> editor;
    bool answered = false;
    provider.requestEditor(plugin, [&](std::unique_ptr<QWidget> made) {
        editor = std::move(made);
        answered = true;
    });
    EXPECT_TRUE(answered);
    return editor;
}

TEST_F(PluginViewsTest, TheGenericEditorChangesWhatThePluginPlays)
{
    // The level without any plug-in, measured first as the reference for the ratio below.
    const float before = peak(play(0.3), 7200);
    ASSERT_TRUE(load(test::swhAmp));
    const QUuid id = engine.loadedPlugins()[0].id;
    auto editor = editorOf(engine, id);
    ASSERT_TRUE(editor);
    auto sliders = editor->findChildren<QSlider*>();
    ASSERT_EQ(sliders.size(), 1) << "one slider for the gain, none for the audio ports";
    // A reference into the running plug-in, to be used before the unload further down and not
    // after it.
    const auto& gain = engine.loadedPlugins()[0].host->instance().controlPorts().front();
    EXPECT_EQ(sliders[0]->value(), GenericPluginEditor::positionOf(gain, 0.0f))
        << "it opens on the current value";
    sliders[0]->setValue(GenericPluginEditor::positionOf(gain, -20.0f));
    EXPECT_NEAR(*engine.loadedPlugins()[0].host->instance().controlValue("gain"), -20.0f, 0.1f);
    // -20 dB is a factor of 10^(-20 / 20) = 0.1, so the sound must come out at a tenth of the
    // level measured before. This shows that the slider reaches the audio and not just the stored
    // control value.
    EXPECT_NEAR(peak(play(0.3), 7200) / before, 0.1f, 0.01f);

    engine.unloadPlugin(id);
    sliders[0]->setValue(0); // an editor that outlived its plug-in changes nothing
    ASSERT_TRUE(load("http://plugin.org.uk/swh-plugins/dcRemove"));
    // The provider still answers in this case, which editorOf checks, but with a null editor.
    EXPECT_FALSE(editorOf(engine, engine.loadedPlugins()[0].id))
        << "a plug-in without controls has no editor";
}

// A port with just its range set; the tests add the logarithmic or integer flag where they need
// it.
PluginControlPort ranged(float minimum, float maximum)
{
    PluginControlPort port;
    port.minimum = minimum;
    port.maximum = maximum;
    return port;
}

TEST(GenericPluginEditorScale, MapsSliderPositionsOntoTheRange)
{
    const PluginControlPort linear = ranged(-70.0f, 6.0f);
    EXPECT_FLOAT_EQ(GenericPluginEditor::valueAt(linear, 0), -70.0f);
    EXPECT_FLOAT_EQ(GenericPluginEditor::valueAt(linear, 1000), 6.0f);
    EXPECT_EQ(GenericPluginEditor::positionOf(linear, 100.0f), 1000) << "values outside are clamped";
    PluginControlPort frequency = ranged(20.0f, 20000.0f);
    frequency.isLogarithmic = true;
    // On a logarithmic port the middle position gives the geometric mean of the ends: √(20 ·
    // 20000) = 632.46, where a linear scale would give 10010. The next line takes the same value
    // back to 500.
    EXPECT_NEAR(GenericPluginEditor::valueAt(frequency, 500), 632.46f, 0.01f);
    EXPECT_EQ(GenericPluginEditor::positionOf(frequency, 632.46f), 500);
    PluginControlPort steps = ranged(0.0f, 4.0f);
    steps.isInteger = true;
    // An integer port has one position per whole value instead of the 1000 of a continuous one. A
    // range of 0 to 4 makes 4 steps, and position 3 is the value 3 itself.
    EXPECT_EQ(GenericPluginEditor::steps(steps), 4);
    EXPECT_FLOAT_EQ(GenericPluginEditor::valueAt(steps, 3), 3.0f);
}

} // namespace
} // namespace qv
