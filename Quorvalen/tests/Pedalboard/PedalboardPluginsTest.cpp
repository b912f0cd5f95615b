/*
 * Loads real LV2 plug-ins into the pedalboard engine and checks their place in the chain order,
 * their effect on the rendered sound, and how they come through stops, restarts and presets. Loads
 * finish asynchronously on the main thread, so the tests run the event loop with qWaitFor() until
 * a result shows. To learn whether a plug-in is heard, they compare the rendered peak with one
 * taken before it was loaded. The live chain order names a plug-in by its token(), a preset's
 * order by its index, such as @plugin:0.
 */
#include "PedalboardFixture.h"
#include "Plugins/SwhAmp.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using test::swhAmp;
constexpr const char* equaliser = "http://plugin.org.uk/swh-plugins/dj_eq";

// The engine with the machine's swh plug-ins, on the offline host.
class PedalboardPluginsTest : public test::PedalboardFixture {
protected:
    // Each test begins with a running engine and a filled plug-in list. The list arrives later
    // than the start, hence the wait; without the swh amplifier the test body is skipped, in
    // derived fixtures too.
    void SetUp() override
    {
        engine.start();
        ASSERT_TRUE(engine.isRunning());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !engine.availablePlugins().empty(); }, 10000));
        bool found = false;
        for (const auto& plugin : engine.availablePlugins())
            found = found || plugin.uri == swhAmp;
        if (!found)
            GTEST_SKIP() << "swh-lv2 is not installed";
    }

    // Turns the callback into a plain result by running the event loop until it fires. A load that
    // has not answered after ten seconds fails the test and counts as not loaded.
    bool load(const char* uri)
    {
        std::optional<bool> result;
        engine.loadPlugin(uri, [&](bool loaded) { result = loaded; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        return result.value_or(false);
    }

    bool waitForPlugins(std::size_t count)
    {
        // Waits for exactly this count, so it returns at once when that many are loaded already; a
        // test that replaces one plug-in with another must wait for something else.
        return QTest::qWaitFor([&] { return engine.loadedPlugins().size() == count; }, 10000);
    }

    void quieten(std::size_t index)
    {
        // At -20 dB the amplifier scales the signal by 10^(-20/20) = 0.1, a drop easy to tell from
        // a signal that passes unchanged.
        engine.loadedPlugins()[index].host->instance().setControlValue("gain", -20.0f);
    }
};

TEST_F(PedalboardPluginsTest, ALoadedPluginJoinsTheChainAfterTheCabinetAndSounds)
{
    // The first 7200 samples are left out of each peak, so that the steady level is compared and
    // not the transition after a change.
    const float before = peak(play(0.3), 7200);
    ASSERT_TRUE(load(swhAmp));
    ASSERT_EQ(engine.loadedPlugins().size(), 1u);
    EXPECT_EQ(engine.chainOrder().back(), engine.loadedPlugins()[0].token());
    quieten(0);
    const float after = peak(play(0.3), 7200);
    EXPECT_NEAR(after / before, 0.1f, 0.01f);

    engine.setPluginBypass(engine.loadedPlugins()[0].id, true);
    EXPECT_NEAR(peak(play(0.3), 7200) / before, 1.0f, 0.01f) << "a bypassed plug-in lets the signal pass";
}

TEST_F(PedalboardPluginsTest, TheBypassSetterAlwaysReachesTheAudioAndPublishesOnlyChanges)
{
    const float before = peak(play(0.3), 7200);
    ASSERT_TRUE(load(swhAmp));
    quieten(0);
    const auto id = engine.loadedPlugins()[0].id;
    QSignalSpy published(&engine, &PedalboardEngine::loadedPluginsChanged);
    // Something else switched the instance behind the flag's back: setting the same flag mends it.
    engine.loadedPlugins()[0].host->instance().setBypassed(true);
    engine.setPluginBypass(id, false);
    EXPECT_NEAR(peak(play(0.3), 7200) / before, 0.1f, 0.01f);
    EXPECT_EQ(published.count(), 0) << "an unchanged flag publishes nothing";
    engine.setPluginBypass(id, true);
    engine.setPluginBypass(id, true);
    EXPECT_EQ(published.count(), 1);
    EXPECT_TRUE(engine.loadedPlugins()[0].bypass);
    EXPECT_NEAR(peak(play(0.3), 7200) / before, 1.0f, 0.01f);
}

TEST_F(PedalboardPluginsTest, AChainOrderNamingAPluginNoLongerLoadedDropsItsEntry)
{
    ASSERT_TRUE(load(swhAmp));
    const auto kept = engine.loadedPlugins()[0].token();
    const auto gone = LoadedPlugin{}.token();
    auto order = PedalChain::defaultOrderList();
    order.insert(order.begin(), gone);
    // With the unknown token in front, the order is gone, d0, d1, d2; inserting at 3 gives gone,
    // d0, d1, kept. Dropping the unknown entry moves the loaded plug-in to index 2, where the
    // check looks for it.
    order.insert(order.begin() + 3, kept);
    engine.setChainOrder(order);
    const auto& chain = engine.chainOrder();
    EXPECT_EQ(std::count(chain.begin(), chain.end(), gone), 0);
    EXPECT_EQ(chain[2], kept) << "the loaded plug-in keeps its place";
}

TEST_F(PedalboardPluginsTest, AFailedLoadIsReportedWithItsReasonAndChangesNothing)
{
    QSignalSpy failures(&engine, &PedalboardEngine::pluginLoadFailed);
    EXPECT_FALSE(load("urn:quorvalen:test:nowhere"));
    EXPECT_TRUE(engine.loadedPlugins().empty());
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures[0][1].toString(), localized("plugins.refusal.notFound"));
    EXPECT_FALSE(load("urn:quorvalen:test:needs-unknown-feature"));
    EXPECT_EQ(engine.lastLoadRefusal(),
              localizedFormat("plugins.refusal.unsupported", {"urn:quorvalen:test:unknown-feature"}));
    engine.unloadPlugin(QUuid::createUuid());
    EXPECT_EQ(engine.chainOrder(), PedalChain::defaultOrderList());
}

TEST_F(PedalboardPluginsTest, MovesFollowTheRackActions)
{
    ASSERT_TRUE(load(swhAmp));
    ASSERT_TRUE(load(equaliser));
    // The same plug-in may be loaded twice: the first and third share a URI and differ by id.
    ASSERT_TRUE(load(swhAmp));
    const auto a = engine.loadedPlugins()[0].id, b = engine.loadedPlugins()[1].id,
               c = engine.loadedPlugins()[2].id;
    const auto ids = [this] {
        std::vector<QUuid> result;
        for (const auto& plugin : engine.loadedPlugins())
            result.push_back(plugin.id);
        return result;
    };
    // The second argument is a gap in the list as it stands before the move, so a move down lands
    // one place lower than its number: 0 to 2 takes a out and puts it between b and c. Three
    // plug-ins have the gaps 0 to 3.
    engine.moveLoadedPlugin(0, 2);
    EXPECT_EQ(ids(), (std::vector<QUuid>{b, a, c}));
    engine.moveLoadedPlugin(1, 3);
    EXPECT_EQ(ids(), (std::vector<QUuid>{b, c, a}));
    engine.moveLoadedPlugin(2, 0);
    EXPECT_EQ(ids(), (std::vector<QUuid>{a, b, c}));
    // Moving a plug-in to its own gap changes nothing, and 4 lies past the last gap of three
    // plug-ins, so that move is ignored.
    engine.moveLoadedPlugin(1, 1);
    engine.moveLoadedPlugin(0, 4);
    EXPECT_EQ(ids(), (std::vector<QUuid>{a, b, c}));
    const auto preset = engine.presetChainOrder();
    EXPECT_EQ(std::vector<std::string>(preset.end() - 3, preset.end()),
              (std::vector<std::string>{"@plugin:0", "@plugin:1", "@plugin:2"}));
}

TEST_F(PedalboardPluginsTest, APresetsPluginsComeBackWithTheirStateAfterAStop)
{
    ASSERT_TRUE(load(swhAmp));
    quieten(0);
    engine.setPluginBypass(engine.loadedPlugins()[0].id, false);
    const auto states = engine.pluginStates();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].uri, swhAmp);
    ASSERT_TRUE(states[0].state);
    auto order = engine.presetChainOrder();
    order.erase(order.end() - 1);
    order.insert(order.begin() + 1, "@plugin:0"); // right after the noise gate
    engine.applyPresetPlugins(states, false, order);
    // The earlier plug-in already makes the count one, so waiting for one plug-in could end before
    // the preset is applied; the second place in the order shows that it has been.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.chainOrder()[1] != "Compressor"; }, 10000));

    engine.stop();
    EXPECT_TRUE(engine.loadedPlugins().empty());
    for (const auto& token : engine.chainOrder())
        EXPECT_FALSE(PedalChain::isPluginToken(token));
    // The stop unloads the plug-ins and removes their tokens, but the preset is remembered, so the
    // next start puts the plug-in back in its place with the saved gain of -20 dB.
    engine.start();
    ASSERT_TRUE(waitForPlugins(1));
    EXPECT_EQ(engine.chainOrder()[1], engine.loadedPlugins()[0].token());
    EXPECT_EQ(engine.loadedPlugins()[0].host->instance().controlValue("gain"), -20.0f);
}

// A preset's order names its plug-ins by their place in its list: one that cannot be installed
// leaves no token behind, and the others still stand where the order puts them.
TEST_F(PedalboardPluginsTest, APresetsOrderPlacesItsPluginsByIndexAndDropsOneThatIsMissing)
{
    const PluginState missing{0, 0, 0, "Gone", false, std::nullopt, "urn:quorvalen:test:absent"};
    const PluginState present{0, 0, 0, "A", false, std::nullopt, swhAmp};
    auto order = PedalChain::defaultOrderList();
    order.insert(order.begin() + 1, "@plugin:1"); // right after the noise gate
    // The list is missing, present: index 0 before the EQ belongs to the absent plug-in and
    // vanishes, while index 1 after the gate becomes the token of the one that loads.
    order.insert(std::find(order.begin(), order.end(), "EQ"), "@plugin:0");
    engine.applyPresetPlugins({missing, present}, false, order);
    ASSERT_TRUE(waitForPlugins(1));
    // One loaded plug-in does not mean that both loads are finished; the order is checked after
    // the failing one has come back too.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !engine.isLoadingPlugins(); }, 10000));

    ASSERT_EQ(engine.loadedPlugins().size(), 1u);
    EXPECT_EQ(engine.loadedPlugins()[0].uri, swhAmp);
    auto expected = PedalChain::defaultOrderList();
    expected.insert(expected.begin() + 1, engine.loadedPlugins()[0].token());
    EXPECT_EQ(engine.chainOrder(), expected);
    EXPECT_EQ(engine.client().box().stages().size(), 1u);
}

TEST_F(PedalboardPluginsTest, AnAutomaticRestartKeepsTheLoadedPlugins)
{
    ASSERT_TRUE(load(equaliser));
    const auto id = engine.loadedPlugins()[0].id;
    engine.restart();
    scheduler->advance(0.5);
    ASSERT_TRUE(engine.isRunning());
    ASSERT_EQ(engine.loadedPlugins().size(), 1u);
    EXPECT_EQ(engine.loadedPlugins()[0].id, id);

    // A stream at another rate brings the same plug-in back, made for that rate.
    hostService.host().startOffline(96000.0, 64);
    engine.restart();
    scheduler->advance(0.5);
    // The plug-in is made anew with another id, so the wait looks for that; the count alone could
    // still be met by the old one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return engine.loadedPlugins().size() == 1 && engine.loadedPlugins()[0].id != id; }, 10000));
    EXPECT_EQ(engine.loadedPlugins()[0].host->instance().sampleRate(), 96000.0);
}

TEST_F(PedalboardPluginsTest, ALaterPresetWinsOverOneStillInstalling)
{
    PluginState first{0, 0, 0, "A", false, std::nullopt, swhAmp};
    PluginState second{0, 0, 0, "B", false, std::nullopt, equaliser};
    // Both calls come before the event loop runs again, so the first preset's two loads are still
    // open when the second preset replaces it.
    engine.applyPresetPlugins({first, first}, true, std::nullopt);
    engine.applyPresetPlugins({second}, true, std::nullopt);
    ASSERT_TRUE(waitForPlugins(1));
    // The first preset's loads come back too, and must change nothing.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !engine.isLoadingPlugins(); }, 10000));
    ASSERT_EQ(engine.loadedPlugins().size(), 1u);
    EXPECT_EQ(engine.loadedPlugins()[0].uri, equaliser);
    EXPECT_EQ(engine.chainOrder().front(), engine.loadedPlugins()[0].token()) << "before the built-ins";
}

// A preset chosen while the engine is on, its plug-in still loading when a device change restarts
// the engine: the plug-in arrives during the restart and the restarted engine plays it.
TEST_F(PedalboardPluginsTest, APresetsPluginArrivingDuringAnAutomaticRestartIsInstalled)
{
    engine.applyPresetPlugins({PluginState{0, 0, 0, "A", false, std::nullopt, swhAmp}}, false, std::nullopt);
    engine.restart(); // before the load's result can come back to the main thread
    ASSERT_FALSE(engine.isRunning());
    // The scheduler has not been advanced, so the engine is still stopped here while the plug-in
    // arrives.
    ASSERT_TRUE(waitForPlugins(1)) << "kept for the restart";
    scheduler->advance(0.5);
    ASSERT_TRUE(engine.isRunning());
    ASSERT_EQ(engine.loadedPlugins().size(), 1u);
    EXPECT_EQ(engine.chainOrder().back(), engine.loadedPlugins()[0].token());
    EXPECT_EQ(engine.client().box().stages().size(), 1u) << "in the render chain";

    // A preset chosen during a restart replaces what the restart would have kept.
    engine.restart();
    engine.applyPresetPlugins({PluginState{0, 0, 0, "B", false, std::nullopt, equaliser}}, false,
                              std::nullopt);
    scheduler->advance(0.5);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return engine.loadedPlugins().size() == 1 && engine.loadedPlugins()[0].uri == equaliser; },
        10000));
}

TEST_F(PedalboardPluginsTest, NothingLeavesTheChainBeyondFullScale)
{
    ASSERT_TRUE(load("urn:quorvalen:test:hot"));
    // The added 12 dB, about a factor of 4, pushes an already hot signal further. The lower bound
    // below matters as well: a muted output would meet the upper one.
    engine.setOutputGain(12.0f);
    const auto output = play(0.2);
    EXPECT_LE(peak(output), 1.0f);
    EXPECT_GT(peak(output), 0.99f);
}

TEST_F(PedalboardPluginsTest, AChainHoldsAtMostTheCapAndSaysSo)
{
    QSignalSpy notices(&engine, &PedalboardEngine::pluginNotice);
    const std::int64_t cap = PedalboardEngine::maximumPlugins;
    engine.applyPresetPlugins(
        std::vector<PluginState>(static_cast<std::size_t>(cap) + 8,
                                 PluginState{0, 0, 0, "A", false, std::nullopt, swhAmp}),
        false, std::nullopt);
    // The surplus is reported before the event loop has run: cap + 8 are asked for, cap are
    // accepted, and one notice gives both numbers.
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices[0][1].toString(), localizedFormat("plugins.notice.full.message", {cap + 8, cap}));
    ASSERT_TRUE(waitForPlugins(static_cast<std::size_t>(cap)));
    EXPECT_FALSE(load(swhAmp));
    EXPECT_EQ(engine.lastLoadRefusal(), localizedFormat("plugins.refusal.full", {cap}));
    EXPECT_EQ(engine.loadedPlugins().size(), static_cast<std::size_t>(cap));
}

// The plug-ins in use are on record until the engine ends cleanly; what a run that did not end
// cleanly left on record is not installed again without the user's word.
TEST_F(PedalboardPluginsTest, PluginsInUseWhenTheAppWentDownAreHeldBackUntilTheUserAllowsThem)
{
    ASSERT_TRUE(load(swhAmp));
    // The record follows the loaded plug-ins: it is written on a load, and its key vanishes when
    // the last one is unloaded.
    EXPECT_EQ(defaults.textList(PedalboardEngine::pluginsInUseKey), std::vector<std::string>{swhAmp});
    engine.unloadPlugin(engine.loadedPlugins()[0].id);
    EXPECT_FALSE(defaults.contains(PedalboardEngine::pluginsInUseKey));
    engine.stop();

    defaults.setTextList(PedalboardEngine::pluginsInUseKey, {swhAmp}); // left by a crash
    auto* restartScheduler = new test::FakeScheduler;
    // A second engine on the same defaults plays the part of the next run: it finds the record
    // left there and has a scheduler of its own.
    auto next = std::make_unique<PedalboardEngine>(
        PedalboardEngine::Dependencies{hostService, deviceManager, defaults, nullptr},
        std::unique_ptr<Scheduler>(restartScheduler), std::make_unique<MicrophoneAccess>(), clock);
    QSignalSpy asked(next.get(), &PedalboardEngine::pluginsHeldBack);
    next->storePresetPlugins({PluginState{0, 0, 0, "Suspect", false, std::nullopt, swhAmp},
                              PluginState{0, 0, 0, "Innocent", false, std::nullopt, equaliser}},
                             false, std::nullopt);
    // The stored preset waits for this start, which installs what the record does not name and
    // asks about the rest.
    next->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.count() == 1; }, 10000));
    EXPECT_EQ(asked[0][0].toString(), "Suspect");
    ASSERT_EQ(next->loadedPlugins().size(), 1u);
    EXPECT_EQ(next->loadedPlugins()[0].uri, equaliser);

    next->allowHeldBackPlugins();
    ASSERT_TRUE(QTest::qWaitFor([&] { return next->loadedPlugins().size() == 2; }, 10000));
    EXPECT_EQ(asked.count(), 1) << "asked once";
    // Destroying the engine counts as a clean end and removes the record, although both plug-ins
    // were still loaded.
    next.reset();
    EXPECT_FALSE(defaults.contains(PedalboardEngine::pluginsInUseKey)) << "a clean end";
}

// One fault to provoke: the test plug-in that shows it and the text key of the reason the user is
// given.
struct Misbehaviour {
    const char* uri;
    const char* reasonKey;
};

class MisbehavingPlugins : public PedalboardPluginsTest, public testing::WithParamInterface<Misbehaviour> {};

// The render thread judges, the meter timer reports: the plug-in is bypassed, the user told which
// and why, and the sound comes back as if the plug-in were not there.
TEST_P(MisbehavingPlugins, AreTakenOutOfTheSoundAndNamed)
{
    const float clean = peak(play(0.3), 7200);
    ASSERT_TRUE(load(GetParam().uri));
    QSignalSpy reports(&engine, &PedalboardEngine::pluginNotice);
    play(1.0);
    engine.tickMeters();
    ASSERT_EQ(reports.count(), 1);
    const auto& plugin = engine.loadedPlugins()[0];
    EXPECT_EQ(reports[0][0].toString(), localizedFormat("plugins.takenOut.title", {plugin.name}));
    EXPECT_EQ(reports[0][1].toString(), localized(GetParam().reasonKey));
    EXPECT_TRUE(plugin.bypass);
    EXPECT_NEAR(peak(play(0.3), 7200) / clean, 1.0f, 0.01f);
    engine.tickMeters();
    EXPECT_EQ(reports.count(), 1) << "told once";

    // Switched on again, it gets another chance, and is judged again.
    engine.setPluginBypass(plugin.id, false);
    play(1.0);
    engine.tickMeters();
    EXPECT_EQ(reports.count(), 2);
}

// The expected reason differs for each fault, so a plug-in that is taken out for the wrong reason
// fails the test too.
INSTANTIATE_TEST_SUITE_P(OnePerFault, MisbehavingPlugins,
                         testing::Values(Misbehaviour{"urn:quorvalen:test:hot", "plugins.takenOut.loud"},
                                         Misbehaviour{"urn:quorvalen:test:not-a-number",
                                                      "plugins.takenOut.notANumber"},
                                         Misbehaviour{"urn:quorvalen:test:slow", "plugins.takenOut.slow"}));

} // namespace
} // namespace qv
