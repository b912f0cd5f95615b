/*
 * Exercises the plug-in host against real LV2 bundles, from listing and loading through rendering,
 * saved state and editors to tearing an instance down. Every test shares the one world of
 * PluginTestWorld.h, whose first use sets LV2_PATH, and instances run at 48 kHz with synchronous
 * workers except in the worker test. Tests on the SwhPlugins fixture are skipped when that world
 * has no monoPlugin. The rendering test sends one signal through the host block by block and
 * through the lv2apply command as a WAV file, then compares the two results sample by sample.
 */
#include "PluginTestWorld.h"

#include "QuorvalenPlatform/Audio/AudioFile.h"
#include "QuorvalenPlatform/Paths/PrivateFolder.h"
#include "QuorvalenPlatform/Plugins/PluginCatalogue.h"
#include "QuorvalenPlatform/Plugins/PluginInstance.h"
#include "QuorvalenPlatform/Plugins/PluginUi.h"

#include <TestSupport/TemporaryFolder.h>

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>

namespace qv {
namespace {

// A failed load is recorded without ending the test, because a fatal assertion cannot be used in a
// function that returns a value; the caller then gets null. `maximumFrames` is the most frames one
// process call may carry.
std::unique_ptr<PluginInstance> loaded(const char* uri, int maximumFrames = 4096)
{
    auto result =
        PluginInstance::load(test::testPluginWorld(), uri, 48000.0, maximumFrames, WorkerMode::synchronous);
    // get_if yields a pointer into the variant, so the instance can be moved out of it; on the
    // error alternative it is null and the code falls through to the report.
    if (auto* instance = std::get_if<std::unique_ptr<PluginInstance>>(&result))
        return std::move(*instance);
    ADD_FAILURE() << "could not load " << uri << ": " << std::get<PluginLoadError>(result).detail;
    return nullptr;
}

// Two sines five octaves apart, 55 Hz at 0.4 and 1760 Hz at 0.2, so the sum stays within 0.6 of
// full scale. The result depends on `frames` alone, so two calls give identical samples.
std::vector<float> bassLine(std::size_t frames)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // Time comes from the index in double precision instead of being accumulated, so rounding
        // errors do not build up over the signal.
        const double t = static_cast<double>(i) / 48000.0;
        samples[i] = static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 55.0 * t)
                                        + 0.2 * std::sin(2 * std::numbers::pi * 1760.0 * t));
    }
    return samples;
}

TEST(PluginCatalogue, ListsValidEffectsSortedByNameWithStableCodes)
{
    const auto plugins = listEffectPlugins(*test::testPluginWorld());
    // Starting at 1 lets an empty or one-entry list pass. Neighbours may be equal, and case is
    // ignored by comparing lower-cased names.
    for (std::size_t i = 1; i < plugins.size(); ++i)
        EXPECT_LE(QString::fromStdString(plugins[i - 1].name).toLower().toStdString(),
                  QString::fromStdString(plugins[i].name).toLower().toStdString());
    // The tests' own folder only: nothing else the machine has installed is seen.
    const std::set<std::string> known{test::monoPlugin, test::stereoPlugin,
                                      "http://plugin.org.uk/swh-plugins/dj_eq_mono",
                                      "http://plugin.org.uk/swh-plugins/dcRemove"};
    for (const auto& plugin : plugins) {
        EXPECT_TRUE(known.count(plugin.uri) || plugin.uri.starts_with("urn:quorvalen:test:")) << plugin.uri;
        EXPECT_GT(plugin.audioInputs, 0) << plugin.uri;
        EXPECT_GT(plugin.audioOutputs, 0) << plugin.uri;
        // rfind with position 0 can match only at the very start: it returns 0 for a URI with this
        // prefix and npos for others.
        EXPECT_NE(plugin.uri.rfind("urn:quorvalen:test:missing-port", 0), 0u)
            << "an invalid bundle is not offered";
    }
    // The same URI must give the same codes on repeated calls. Between two plug-ins the type and
    // manufacturer do not tell them apart, so the subtype has to differ.
    const auto codes = pluginCodes(test::monoPlugin, false);
    EXPECT_EQ(codes, pluginCodes(test::monoPlugin, false));
    EXPECT_EQ(codes.type, 0x61756678u); // 'aufx'
    EXPECT_EQ(codes.manufacturer, pluginCodes(test::stereoPlugin, false).manufacturer);
    EXPECT_NE(codes.subType, pluginCodes(test::stereoPlugin, false).subType);
}

// One row of the failure table: the URI to load and the error expected back.
struct BrokenBundle {
    const char* uri;
    PluginLoadError::Kind kind;
    const char* detail; // how the detail ends: a name or a path, never the loader's English
};

class BrokenBundles : public testing::TestWithParam<BrokenBundle> {};

TEST_P(BrokenBundles, FailWithTheirReasonAndNeverCrash)
{
    auto result =
        PluginInstance::load(test::testPluginWorld(), GetParam().uri, 48000.0, 256, WorkerMode::synchronous);
    // Fatal, because std::get below throws when the variant holds an instance instead of an error.
    ASSERT_TRUE(std::holds_alternative<PluginLoadError>(result));
    const auto& error = std::get<PluginLoadError>(result);
    EXPECT_EQ(error.kind, GetParam().kind);
    // Only the end is compared, since a detail that is a path begins with a folder that differs
    // between machines.
    EXPECT_TRUE(error.detail.ends_with(GetParam().detail)) << error.detail;
}

// Each row becomes a test of its own. The bad-turtle and nowhere rows expect the same kind,
// notFound, whereas missing-port must be found first and then judged invalid.
INSTANTIATE_TEST_SUITE_P(
    OnePerFailure, BrokenBundles,
    testing::Values(
        BrokenBundle{"urn:quorvalen:test:missing-port", PluginLoadError::Kind::invalid, "missing-port"},
        BrokenBundle{"urn:quorvalen:test:bad-turtle", PluginLoadError::Kind::notFound, "bad-turtle"},
        BrokenBundle{"urn:quorvalen:test:no-binary", PluginLoadError::Kind::libraryNotLoaded,
                     "/no-binary.so"},
        BrokenBundle{"urn:quorvalen:test:nowhere", PluginLoadError::Kind::notFound, "nowhere"},
        BrokenBundle{"urn:quorvalen:test:needs-unknown-feature", PluginLoadError::Kind::unsupported,
                     "urn:quorvalen:test:unknown-feature"}));

// The files of a plug-in's state go to a folder of this user's alone: where the folder is there
// and open to others (or another user's), no plug-in is loaded, and the refusal names it.
TEST(PluginInstanceTest, TheFolderOfStateFilesIsThisUsersAlone)
{
    test::TemporaryFolder temporary;
    const char* saved = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer getenv returned. From here on `saved`
    // only tells whether the variable was set at all.
    const std::string kept = saved ? saved : "";
    ::setenv("TMPDIR", temporary.path().c_str(), 1);
    // Run twice, once before and once after the folder is opened to others, so that the
    // permissions are the only difference between the two loads.
    const auto load = [] {
        return PluginInstance::load(test::testPluginWorld(), "urn:quorvalen:test:hot", 48000.0, 256,
                                    WorkerMode::synchronous);
    };
    // Asked for only after TMPDIR points into the test's own folder, so the permission change
    // below does not touch the user's real one.
    const auto parent = PrivateFolder::temporaryFolder();
    // The instance is a temporary that is destroyed within this statement, so the folder checked
    // next has to be created by loading alone and to outlive the instance.
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<PluginInstance>>(load()));
    EXPECT_TRUE(std::filesystem::is_directory(parent / "plugin-state"));
    // An exact comparison with 0700: a single group or other bit would fail it.
    EXPECT_EQ(std::filesystem::status(parent / "plugin-state").permissions(),
              std::filesystem::perms::owner_all);

    // `add` keeps the bits already set, so a mode of 0700 becomes 0755. Only the parent changes;
    // plugin-state inside it is left as it was, and the load must still be refused.
    std::filesystem::permissions(parent,
                                 std::filesystem::perms::group_read | std::filesystem::perms::group_exec
                                     | std::filesystem::perms::others_read
                                     | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    const auto refused = load();
    // The environment is put back before the assertions, because a failing ASSERT returns at once
    // and would leave later tests in this process with a TMPDIR that no longer exists.
    if (saved)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_TRUE(std::holds_alternative<PluginLoadError>(refused));
    EXPECT_EQ(std::get<PluginLoadError>(refused).kind, PluginLoadError::Kind::stateFolderRefused);
    // The detail names the parent whose permissions were widened, not plugin-state below it.
    EXPECT_EQ(std::get<PluginLoadError>(refused).detail, parent.string());
    EXPECT_EQ(std::get<PluginLoadError>(refused).folderRefusal, PrivateFolder::Refusal::openToOthers);
}

// A plug-in's worker job may still run when the plug-in is removed, replaced or the app quits: the
// instance waits for it before the plug-in is cleaned up and its library unloaded. This plug-in's
// job holds the worker for 200 ms, and cleaning the plug-in up while it runs aborts the run.
TEST(PluginWorker, AJobUnderWayEndsBeforeThePluginIsCleanedUp)
{
    // Threaded mode gives the job a thread of its own, so it can still be running when process
    // returns.
    auto result = PluginInstance::load(test::testPluginWorld(), "urn:quorvalen:test:blocking-worker", 48000.0,
                                       256, WorkerMode::threaded);
    auto* instance = std::get_if<std::unique_ptr<PluginInstance>>(&result);
    ASSERT_TRUE(instance);
    std::vector<float> samples(256, 0.25f);
    (*instance)->process(samples.data(), 256); // returns once the job has begun
    // The plug-in copies its input to its output, and 0.25 is exact in a float, so plain equality
    // holds.
    EXPECT_EQ(samples[0], 0.25f);
    // Destroys the instance while the 200 ms job is most likely still running. No assertion
    // follows: a cleanup that came too early would abort the whole program, so getting past this
    // line is the pass.
    instance->reset();
}

class SwhPlugins : public test::TemporaryFolderTest {
protected:
    // A skip in SetUp keeps the test body from running, so the tests below can load the swh
    // plug-ins without checking for them again.
    void SetUp() override
    {
        if (!test::hasSwhPlugins())
            GTEST_SKIP() << "swh-lv2 is not installed";
    }

    // The same input through lv2apply, as a mono or a two-channel file; the outputs averaged.
    std::vector<float> throughLv2apply(const char* uri, const std::vector<float>& input, int channels,
                                       const std::string& controls)
    {
        SampleBuffer buffer;
        buffer.sampleRate = 48000.0;
        buffer.channels.assign(static_cast<std::size_t>(channels), input);
        EXPECT_TRUE(AudioFile::writeWav(folder / "in.wav", buffer));
        // The paths are quoted for the shell, but `controls` is not, because it has to split into
        // separate arguments, as in -c gain -6.000000.
        const std::string command = "lv2apply -i '" + (folder / "in.wav").string() + "' -o '"
                                    + (folder / "out.wav").string() + "' " + controls + " " + uri
                                    + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        auto read = AudioFile::read(folder / "out.wav");
        // An unreadable output gives an empty vector, which the size check in expectClose then
        // reports.
        if (!read.buffer)
            return {};
        std::vector<float> averaged(read.buffer->frameCount(), 0.0f);
        for (const auto& channel : read.buffer->channels) {
            // Each channel adds its share: with two channels holding 0.2 and 0.4, the sum is 0.1 +
            // 0.2 = 0.3.
            for (std::size_t i = 0; i < averaged.size(); ++i)
                averaged[i] += channel[i] / static_cast<float>(read.buffer->channelCount());
        }
        return averaged;
    }

    // Renders in place, overwriting the input. `block` must be positive, or the loop would not
    // advance, and no larger than the maximum the instance was loaded with.
    static void process(PluginInstance& instance, std::vector<float>& samples, int block)
    {
        for (std::size_t offset = 0; offset < samples.size(); offset += static_cast<std::size_t>(block)) {
            // The last block may be short: 9600 samples in blocks of 4096 go as 4096, 4096 and
            // 1408.
            const auto frames =
                std::min<std::size_t>(static_cast<std::size_t>(block), samples.size() - offset);
            instance.process(samples.data() + offset, static_cast<int>(frames));
        }
    }

    // Comparing the sizes first is fatal to this helper, so the loop cannot read past the end of a
    // shorter reference.
    static void expectClose(const std::vector<float>& ours, const std::vector<float>& reference)
    {
        ASSERT_EQ(ours.size(), reference.size());
        float largest = 0.0f;
        for (std::size_t i = 0; i < ours.size(); ++i)
            largest = std::max(largest, std::fabs(ours[i] - reference[i]));
        // The limit is absolute: 1e-4 lies 80 dB below full scale. Testing the largest difference
        // gives one failure instead of one per sample.
        EXPECT_LT(largest, 1e-4f);
    }
};

// `channels` is both the input count the host must report and the channel count of the WAV file,
// while `control` is the port symbol handed to the host and to lv2apply alike.
struct ReferenceCase {
    const char* uri;
    int channels;
    const char* control;
    float value;
    int block;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SwhAgainstLv2apply : public SwhPlugins, public testing::WithParamInterface<ReferenceCase> {};

// The mono signal goes to every audio input and the outputs are averaged: lv2apply given the same
// signal on each channel, its outputs averaged, must sound the same.
TEST_P(SwhAgainstLv2apply, RendersAsLv2applyDoes)
{
    if (std::system("command -v lv2apply > /dev/null") != 0)
        GTEST_SKIP() << "lv2apply (lilv-utils) is not installed";
    const auto& param = GetParam();
    auto instance = loaded(param.uri);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->audioInputs(), param.channels);
    ASSERT_TRUE(instance->setControlValue(param.control, param.value));
    auto samples = bassLine(9600);
    // Taken before process, which overwrites `samples`: both renderings have to start from the
    // same input.
    const auto reference =
        throughLv2apply(param.uri, samples, param.channels,
                        std::string("-c ") + param.control + " " + std::to_string(param.value));
    process(*instance, samples, param.block);
    expectClose(samples, reference);
}

// The rows cover one and two audio inputs, and also two block sizes: 64 splits the signal into 150
// calls, while 4096 is exactly the maximum that loaded() asks for.
INSTANTIATE_TEST_SUITE_P(MonoAndStereo, SwhAgainstLv2apply,
                         testing::Values(ReferenceCase{test::monoPlugin, 1, "gain", -6.0f, 64},
                                         ReferenceCase{test::stereoPlugin, 2, "lo", -12.0f, 4096}));

TEST_F(SwhPlugins, StateRoundTripsAsText)
{
    auto first = loaded(test::stereoPlugin);
    ASSERT_TRUE(first);
    first->setControlValue("mid", 7.5f);
    const auto text = first->saveState();
    ASSERT_FALSE(text.empty());
    // A separate instance, so the value read back has to come from the text and not from what was
    // set on the first one.
    auto second = loaded(test::stereoPlugin);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->restoreState(text));
    EXPECT_EQ(second->controlValue("mid"), 7.5f);
    EXPECT_FALSE(second->restoreState("not a state"));
    auto other = loaded(test::monoPlugin);
    EXPECT_FALSE(other->restoreState(text)) << "another plug-in's state is refused";
}

// An editor builds its controls from these: the inputs with their ranges, never an output.
TEST_F(SwhPlugins, ControlPortsDescribeTheInputsAnEditorOffers)
{
    auto instance = loaded(test::stereoPlugin);
    ASSERT_TRUE(instance);
    std::vector<std::string> symbols;
    for (const auto& port : instance->controlPorts())
        symbols.push_back(port.symbol);
    // The vectors compare in order as well as content, so the ports must come as lo, mid, hi.
    EXPECT_EQ(symbols, (std::vector<std::string>{"lo", "mid", "hi"})) << "the latency output is not offered";
    const auto& lo = instance->controlPorts().front();
    EXPECT_FALSE(lo.name.empty());
    EXPECT_EQ(lo.minimum, -70.0f);
    EXPECT_EQ(lo.maximum, 6.0f);
    EXPECT_EQ(lo.defaultValue, 0.0f);
    EXPECT_FALSE(lo.isToggle);
    EXPECT_FALSE(instance->setControlValue("latency", 1.0f)) << "an output is not writable";

    const auto plugins = listEffectPlugins(*test::testPluginWorld());
    const auto eq = std::find_if(plugins.begin(), plugins.end(), [](const PluginDescription& plugin) {
        return plugin.uri == test::stereoPlugin;
    });
    // Fatal, because `eq` is dereferenced next.
    ASSERT_NE(eq, plugins.end());
    EXPECT_EQ(eq->maker, "Steve Harris");
}

TEST_F(SwhPlugins, AnX11EditorIsFoundAndOneThatCannotStartEmbedsNothing)
{
    auto withEditor = loaded(test::monoPlugin);
    ASSERT_TRUE(withEditor);
    ASSERT_TRUE(withEditor->x11Ui());
    EXPECT_EQ(withEditor->x11Ui()->uri, "urn:quorvalen:test:x11-editor");
    // Only the tail is compared, as the bundle's folder depends on where the test data lies.
    EXPECT_TRUE(withEditor->x11Ui()->binaryPath.ends_with("x11-editor.lv2/missing-editor.so"));
    EXPECT_FALSE(PluginUi::embed(*withEditor, 0x1234, [](std::uint32_t, float) {}))
        << "its library is missing";
    // This plug-in has no X11 editor at all, unlike the one above whose editor is listed but lacks
    // its library; embedding must fail in both cases.
    auto without = loaded(test::stereoPlugin);
    EXPECT_FALSE(without->x11Ui());
    EXPECT_FALSE(PluginUi::embed(*without, 0x1234, [](std::uint32_t, float) {}));
}

TEST_F(SwhPlugins, ABypassedPluginWithoutAnEnabledPortIsSkipped)
{
    auto instance = loaded(test::monoPlugin);
    ASSERT_TRUE(instance);
    EXPECT_FALSE(instance->hasEnabledPort());
    // Set so that running the plug-in would alter the samples; finding them unchanged afterwards
    // shows that the bypass skipped it.
    instance->setControlValue("gain", -20.0f);
    instance->setBypassed(true);
    auto samples = bassLine(256);
    const auto original = samples;
    instance->process(samples.data(), 256);
    EXPECT_EQ(samples, original);
    // 8192 is twice the 4096 frames that loaded() passes as its maximum.
    std::vector<float> tooLong(8192, 0.5f);
    instance->process(tooLong.data(), 8192);
    EXPECT_EQ(tooLong[0], 0.5f) << "more frames than prepared for are not rendered";
}

} // namespace
} // namespace qv
