/*
 * Tests preset files from their bytes up to the import and export commands. The first tests encode
 * and read amplifier presets and pedal boards and pin down which content is refused, with which
 * error, and which values are brought into range. The transfer tests write real files to the
 * fixture's folder and run the commands with scripted dialog answers, then check the notices, the
 * stored presets and the navigation. The last test passes mixed files to PresetServices, which
 * sorts them by content.
 */
#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioFixtures.h"
#include "Audio/AudioHostService.h"
#include "Pedalboard/PedalboardEngine.h"
#include "PresetFixture.h"

#include "Presets/AmpPresetFile.h"
#include "Presets/AmpPresetTransfer.h"
#include "Presets/PedalBoardFile.h"
#include "Presets/PedalBoardTransfer.h"
#include "Presets/PresetNames.h"
#include "Presets/PresetServices.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Navigation/Navigator.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include "QuorvalenModels/Effects/FactoryPresets.h"
#include "QuorvalenModels/Effects/PresetJson.h"
#include "QuorvalenModels/Storage/AtomicFile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace qv::test {
namespace {

std::string text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Gives the JSON without the frame that encode() adds; the readers accept this form as well.
Bytes plain(const nlohmann::json& json)
{
    const std::string dumped = json.dump();
    return Bytes(dumped.begin(), dumped.end());
}

// Passing std::nullopt as the version leaves the key out altogether, which is a different case
// from version 0.
nlohmann::json document(const char* kind, nlohmann::json preset, std::optional<int> version = 1)
{
    nlohmann::json json{{"kind", kind}, {"preset", std::move(preset)}};
    if (version)
        json["formatVersion"] = *version;
    return json;
}

Preset samplePreset(const std::string& name)
{
    Preset preset;
    preset.name = name;
    preset.effects = {{"Delay", true, {{"time", 0.4f}}}};
    return preset;
}

PedalBoardPreset sampleBoard()
{
    return {Uuid::random(),
            "Board",
            presetTimestampNow(),
            {{"Fuzz", true, {{"fuzz", 0.7f}}}},
            std::vector<std::string>{"EQ"}};
}

TEST(PresetFiles, BothKindsRoundTripFramedAndPlainAndTellEachOtherApart)
{
    Preset amp = samplePreset("Warm");
    amp.plugins = std::vector<PluginState>{{1, 2, 3, "Verb", true, Bytes{1, 2}, {}}};
    amp.pluginsBeforeBuiltIn = true;
    const Bytes ampBytes = AmpPresetFile::encode(amp);
    EXPECT_TRUE(QuorvalenFileCodec::hasMagic(ampBytes));
    const Preset ampBack = AmpPresetFile::read(ampBytes);
    EXPECT_EQ(ampBack.name, amp.name);
    EXPECT_EQ(ampBack.plugins, amp.plugins);
    // Dates are written in whole seconds, so the fraction of the original time has to be cut off
    // before comparing.
    EXPECT_EQ(ampBack.createdAt, std::chrono::floor<std::chrono::seconds>(amp.createdAt));

    const PedalBoardPreset board = sampleBoard();
    const Bytes boardBytes = PedalBoardFile::encode(board);
    const std::string boardText = text(QuorvalenFileCodec::decode(boardBytes));
    // The position of the keys in the text is checked too: the version comes before the kind. The
    // next check looks for a date that ends in Z.
    EXPECT_LT(boardText.find("\"formatVersion\""), boardText.find("\"kind\""));
    EXPECT_NE(boardText.find("Z\""), std::string::npos);
    const PedalBoardPreset boardBack = PedalBoardFile::read(boardBytes);
    EXPECT_EQ(boardBack.effects, board.effects);
    EXPECT_EQ(boardBack.chain, PedalChain::normalizedOrder(board.chain));
    EXPECT_EQ(PedalBoardFile::read(QuorvalenFileCodec::decode(boardBytes)).id, board.id) << "plain JSON";

    EXPECT_TRUE(AmpPresetFile::isAmpPresetFile(ampBytes));
    EXPECT_FALSE(AmpPresetFile::isAmpPresetFile(boardBytes));
    EXPECT_TRUE(PedalBoardFile::isPedalBoardFile(boardBytes));
    EXPECT_FALSE(PedalBoardFile::isPedalBoardFile(ampBytes));
    EXPECT_FALSE(PedalBoardFile::isPedalBoardFile(plain(nlohmann::json::array())));
    // One byte is too short for a frame and is no JSON either; the answer must be false and not an
    // exception.
    EXPECT_FALSE(AmpPresetFile::isAmpPresetFile(Bytes{'x'}));
}

// A preset whose "preset" member opens `depth` arrays, as a hostile file would.
Bytes nested(const char* kind, std::size_t depth)
{
    // A depth of 3 gives "preset":[[[]]]. The brackets balance, so the text is well-formed JSON
    // however deep it is.
    const std::string text = std::string(R"({"formatVersion":1,"kind":")") + kind + R"(","preset":)"
                             + std::string(depth, '[') + std::string(depth, ']') + "}";
    return Bytes(text.begin(), text.end());
}

TEST(PresetFiles, VersionKindAndDateRulesDecideTheError)
{
    using Kind = PresetFileError::Kind;
    const nlohmann::json amp = toJson(samplePreset("A"), PresetDateForm::iso8601);
    nlohmann::json board = toJson(sampleBoard(), PresetDateForm::iso8601);
    // pedalBoard picks the reader, and an empty error means that reading must succeed.
    struct Case {
        const char* what;
        Bytes bytes;
        bool pedalBoard;
        std::optional<Kind> error;
    };
    // Both copies start from a valid board and differ from it just in the date: one has a fraction
    // of a second, the other is a number instead of text.
    nlohmann::json fractional = board, numeric = board;
    fractional["createdAt"] = "2026-01-02T03:04:05.5Z";
    numeric["createdAt"] = 12.0;
    // The version is judged before the preset: 5 is no preset, yet version 2 has to give tooNew
    // and not unreadable. Version 0 is accepted while a missing version is not, and the kind must
    // match in its exact case. The deeply nested files must end in an ordinary error, since
    // walking hundreds of thousands of levels by recursion could exhaust the stack.
    const Case cases[] = {
        {"too new, broken preset", plain(document("quorvalen.amppreset", 5, 2)), false, Kind::tooNew},
        {"no version", plain(document("quorvalen.amppreset", amp, std::nullopt)), false, Kind::unreadable},
        {"version 0", plain(document("quorvalen.amppreset", amp, 0)), false, std::nullopt},
        {"kind in other case", plain(document("Quorvalen.AmpPreset", amp)), false, Kind::unreadable},
        {"board as amp", plain(document("quorvalen.pedalboard", board)), false, Kind::unreadable},
        {"not json", Bytes{'{', 'x'}, false, Kind::unreadable},
        {"board too new", plain(document("quorvalen.pedalboard", "x", 2)), true, Kind::tooNew},
        {"fractional date", plain(document("quorvalen.pedalboard", fractional)), true, Kind::unreadable},
        {"numeric date", plain(document("quorvalen.pedalboard", numeric)), true, Kind::unreadable},
        {"amp as board", plain(document("quorvalen.amppreset", amp)), true, Kind::unreadable},
        {"amp nested deep", nested("quorvalen.amppreset", 300'000), false, Kind::unreadable},
        {"board nested deep", nested("quorvalen.pedalboard", 20'000), true, Kind::unreadable},
    };
    for (const Case& c : cases) {
        std::optional<Kind> error;
        // Just PresetFileError is caught, so an exception of another type leaves the loop and
        // fails the test.
        try {
            if (c.pedalBoard)
                PedalBoardFile::read(c.bytes);
            else
                AmpPresetFile::read(c.bytes);
        } catch (const PresetFileError& e) {
            error = e.kind();
        }
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(PresetFiles, ReadValuesAreCleanedBeforeTheyCanReachTheEngine)
{
    nlohmann::json amp = toJson(samplePreset("Loud"), PresetDateForm::iso8601);
    // The gain of 1.7 is limited to 1 and the bass of -0.2 to 0. The factory mark is not taken
    // over from a file.
    amp["ampGain"] = 1.7;
    amp["ampBass"] = -0.2;
    amp["isFactory"] = true;
    // 1e300 fits a double but lies far beyond the largest float, about 3.4e38, so a plain
    // conversion could not give a finite value.
    amp["effects"][0]["parameters"]["feedback"] = 1e300;
    const Preset read = AmpPresetFile::read(plain(document("quorvalen.amppreset", amp)));
    EXPECT_EQ(read.ampGain, 1.0f);
    EXPECT_EQ(read.ampBass, 0.0f);
    EXPECT_FALSE(read.isFactory);
    // Brought into the float range here, limited to its knob when applied.
    EXPECT_TRUE(std::isfinite(read.effects[0].parameters.at("feedback")));

    std::string overflowing = document("quorvalen.amppreset", amp).dump();
    // The number is written as "1e+300", six characters, and is exchanged in the text because
    // 1e999 does not fit a double and could not be put in as a value. Here the whole file is
    // refused, not adjusted.
    overflowing.replace(overflowing.find("1e+300"), 6, "1e999");
    EXPECT_THROW(AmpPresetFile::read(Bytes(overflowing.begin(), overflowing.end())), PresetFileError);

    nlohmann::json board = toJson(sampleBoard(), PresetDateForm::iso8601);
    // A pedal with an unknown name is dropped and the rest of the board is kept, so two effects
    // become one.
    board["effects"].push_back(
        {{"name", "Unknown Pedal"}, {"enabled", true}, {"parameters", nlohmann::json::object()}});
    EXPECT_EQ(PedalBoardFile::read(plain(document("quorvalen.pedalboard", board))).effects.size(), 1u);
}

class PresetTransferTest : public PresetTest {
protected:
    QString write(const std::string& name, const Bytes& bytes)
    {
        const auto path = folder / name;
        writeFileAtomically(path, bytes);
        return QString::fromStdString(path.string());
    }
    // Here a plug-in counts as present if its name is "Installed".
    AmpPresetTransfer amp{*manager, dialogs, [](const PluginState& p) { return p.name == "Installed"; }};
    PedalBoardTransfer boards{*boardPresets, dialogs};
};

TEST_F(PresetTransferTest, AMultiFileImportReportsEachFailureAndAppliesTheLastGoodPreset)
{
    QSignalSpy tabs(&Navigator::shared(), &Navigator::navigateToTab);
    Preset withPlugins = samplePreset("Practice clean"); // a factory name in another case
    withPlugins.plugins = std::vector<PluginState>{{1, 2, 3, "Verb", false, std::nullopt, {}},
                                                   {1, 2, 4, "Installed", false, std::nullopt, {}},
                                                   {1, 2, 5, "Comp", false, std::nullopt, {}}};
    // In order: a good preset, one of a version that is too new, a path without a file, a good
    // preset with plug-ins, and a pedal board, which is no amplifier preset. A failure does not
    // stop the files after it.
    const QStringList paths{write("a.quorvalen", AmpPresetFile::encode(samplePreset("First"))),
                            write("b.quorvalen", plain(document("quorvalen.amppreset", 1, 3))),
                            QString::fromStdString((folder / "missing.quorvalen").string()),
                            write("c.quorvalen", AmpPresetFile::encode(withPlugins)),
                            write("d.quorvalen", PedalBoardFile::encode(sampleBoard()))};
    const std::optional<Preset> last = amp.importFiles(paths);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name, copyName("Practice clean", PresetNameForms::localized()));
    // The notices follow the order of the files, and the first file causes none. The third names
    // the two absent plug-ins and leaves out the installed one.
    ASSERT_EQ(dialogs.notices.size(), 4);
    EXPECT_TRUE(dialogs.notices[0].endsWith(localized("presets.file.tooNew")));
    EXPECT_TRUE(dialogs.notices[1].endsWith(localized("presets.file.unreadable")));
    EXPECT_TRUE(dialogs.notices[2].contains("Verb, Comp"));
    EXPECT_TRUE(dialogs.notices[3].endsWith(localized("presets.file.unreadable")));
    EXPECT_EQ(manager->userPresets().size(), 2u);
    EXPECT_EQ(manager->currentPreset()->id, last->id);
    // The import changes the tab once, not once per file.
    EXPECT_EQ(tabs.count(), 1);
}

// At launch a preset file may be opened while the machine's plug-ins are still being listed.
TEST_F(PresetTransferTest, PluginsAreJudgedMissingOnlyOnceThePluginsAreListed)
{
    // Holds the step that the transfer hands over, so the test decides when the listing is
    // finished.
    std::function<void()> pending;
    // The lambda below captures this set by reference, so filling it later changes what counts as
    // installed.
    std::set<std::string> installed;
    AmpPresetTransfer waiting{*manager, dialogs,
                              [&](const PluginState& p) { return installed.count(p.name) > 0; },
                              [&](std::function<void()> step) { pending = std::move(step); }};
    Preset preset = samplePreset("Later");
    preset.plugins = std::vector<PluginState>{{1, 2, 3, "Verb", false, std::nullopt, {}},
                                              {1, 2, 5, "Comp", false, std::nullopt, {}}};
    ASSERT_TRUE(waiting.importFiles({write("p.quorvalen", AmpPresetFile::encode(preset))}));
    EXPECT_TRUE(dialogs.notices.isEmpty()) << "nothing is judged before the listing";
    // Verb turns up before the step runs, so Comp alone may be reported as missing.
    installed = {"Verb"};
    // Calling an empty std::function would throw, so the test stops here if no step was handed
    // over.
    ASSERT_TRUE(pending);
    pending();
    ASSERT_EQ(dialogs.notices.size(), 1);
    EXPECT_TRUE(dialogs.notices[0].endsWith(AmpPresetTransfer::missingPluginsNotice({"Comp"})));
}

// A file may name thousands of missing plug-ins, or one with a huge name: the notice stays a few
// lines long.
TEST(PresetFiles, AMissingPluginsNoticeNamesAFewAndCountsTheRest)
{
    std::vector<std::string> names;
    // The remainder gives 9000 different names and 1000 repeats. With the long name that makes
    // 9001, and the five that are named leave 8996 to count.
    for (int i = 0; i < 10000; ++i)
        names.push_back("Plug " + std::to_string(i % 9000));
    names.push_back(std::string(100000, 'x'));
    const QString notice = AmpPresetTransfer::missingPluginsNotice(names);
    const std::string others = localizedCount("presets.file.missingPlugins.others", 8996);
    EXPECT_EQ(notice, localizedFormat("presets.file.missingPlugins",
                                      {"Plug 0, Plug 1, Plug 2, Plug 3, Plug 4 " + others}));
    // A repeated name appears once, at the place where it came first.
    EXPECT_EQ(AmpPresetTransfer::missingPluginsNotice({"Verb", "Comp", "Verb"}),
              localizedFormat("presets.file.missingPlugins", {"Verb, Comp"}));
    const QString longName = AmpPresetTransfer::missingPluginsNotice({std::string(100000, 'x')});
    // The limit covers the whole notice, so the single name has to be cut, which the ellipsis
    // shows.
    EXPECT_LT(longName.size(), 200);
    EXPECT_TRUE(longName.contains(QChar(0x2026)));
}

TEST_F(PresetTransferTest, ConflictsAreAskedAndAnsweredPerFile)
{
    const Preset stored = samplePreset("Mine");
    manager->save(stored);
    Preset sameButOlder = stored;
    // A different creation date alone is no conflict: the stored preset is returned and nothing is
    // asked.
    sameButOlder.createdAt -= std::chrono::hours(24);
    EXPECT_EQ(amp.add(sameButOlder)->id, stored.id);
    EXPECT_TRUE(dialogs.conflicts.isEmpty());

    // The copy keeps the id of the stored preset, and the same id with other content is what
    // brings up the question.
    Preset changed = stored;
    changed.name = "Mine, changed";
    changed.ampGain = 0.9f;
    // Each add() below uses one answer: cancel returns nothing, keepBoth returns a preset with a
    // new id, and replace returns the stored id.
    dialogs.conflictAnswers = {ConflictChoice::cancel, ConflictChoice::keepBoth, ConflictChoice::replace};
    EXPECT_FALSE(amp.add(changed));
    const std::optional<Preset> both = amp.add(changed);
    EXPECT_NE(both->id, stored.id);
    EXPECT_EQ(amp.add(changed)->id, stored.id);
    ASSERT_EQ(manager->userPresets().size(), 2u);
    // The replaced preset keeps its place at the front, and the one from keepBoth stays behind it.
    EXPECT_EQ(manager->userPresets()[0].name, "Mine, changed");
    EXPECT_EQ(manager->userPresets()[1].id, both->id);

    QSignalSpy tabs(&Navigator::shared(), &Navigator::navigateToTab);
    dialogs.conflictAnswers = {ConflictChoice::cancel};
    Preset other = manager->userPresets()[0];
    other.ampGain = 0.2f;
    // If the one file is cancelled, the import has no last preset and must not change the tab.
    EXPECT_FALSE(amp.importFiles({write("x.quorvalen", AmpPresetFile::encode(other))}));
    EXPECT_EQ(tabs.count(), 0);
}

TEST_F(PresetTransferTest, ExportWritesWhereTheUserChoseAndReportsAFailedWrite)
{
    const Preset preset = samplePreset("Out");
    // Exporting a factory preset ends before a file name is proposed.
    amp.exportPreset(factoryPresets().front());
    EXPECT_TRUE(dialogs.proposedNames.isEmpty());

    const QString target = QString::fromStdString((folder / "out.quorvalen").string());
    // The second path lies in a folder that does not exist, so the second export fails to write
    // and has to give a notice.
    dialogs.saveAnswers = {target, QString::fromStdString((folder / "no/such/folder/x.quorvalen").string())};
    amp.exportPreset(preset);
    EXPECT_EQ(dialogs.proposedNames.value(0), "Out.quorvalen");
    EXPECT_EQ(AmpPresetFile::read(readWholeFile(target.toStdString(), 1 << 20)).id, preset.id);
    amp.exportPreset(preset);
    EXPECT_EQ(dialogs.notices.size(), 1);

    const PedalBoardPreset board = boardPresets->saveNew("Live");
    // The target already holds the amplifier preset, so this also shows that an export replaces an
    // existing file.
    dialogs.saveAnswers = {target};
    boards.exportPreset(board);
    EXPECT_TRUE(PedalBoardFile::isPedalBoardFile(readWholeFile(target.toStdString(), 1 << 20)));
}

TEST_F(PresetTransferTest, PedalBoardCommandsAskFirstAndImportsApplyTheLastBoard)
{
    const PedalBoardPreset gig = boardPresets->saveNew("Gig");
    // The missing first answer stands for a cancelled prompt, the second is the new name.
    dialogs.nameAnswers = {std::nullopt, QString("Show")};
    boards.renamePreset(gig.id);
    EXPECT_EQ(boardPresets->presets()[0].name, "Gig") << "a cancelled prompt renames nothing";
    boards.renamePreset(gig.id);
    // The prompt is given the current name of the board.
    EXPECT_EQ(dialogs.prompts.last(), "Gig");
    EXPECT_EQ(boardPresets->presets()[0].name, "Show");

    const PedalBoardPreset imported = sampleBoard();
    // The unreadable file comes last on purpose of the check: it gives a notice, and the board
    // read before it is still the one returned and applied.
    const QStringList paths{write("new.quorvalen", PedalBoardFile::encode(imported)),
                            write("bad.quorvalen", plain(document("quorvalen.pedalboard", 1, 9)))};
    EXPECT_EQ(boards.importFiles(paths)->id, imported.id);
    EXPECT_EQ(dialogs.notices.size(), 1);
    EXPECT_EQ(boardPresets->currentID(), imported.id);
    EXPECT_TRUE(engine.isEffectEnabled("Fuzz"));

    dialogs.confirmAnswers = {false, true};
    // The result tells whether the board was deleted: the refused question gives false, the
    // confirmed one true. The imported board is what remains.
    EXPECT_FALSE(boards.deletePreset(gig.id));
    EXPECT_TRUE(boards.deletePreset(gig.id));
    EXPECT_EQ(boardPresets->presets().size(), 1u);
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

TEST_F(PresetTransferTest, OpenedFilesArePresetsByTheirContentAndTheRestIsLeftToTheScores)
{
    // Each object below is built from ones above it and is destroyed before them, so this order
    // has to be kept.
    std::vector<AudioDeviceDescription> devices;
    AudioDeviceManager deviceManager{*defaults, std::make_unique<FakeAudioSystem>(devices)};
    AudioHostService host{deviceManager};
    PedalboardEngine amplifier{{host, deviceManager, *defaults}};
    PresetServices services(*defaults, amplifier);
    // All three files have the same extension, so the content alone can tell them apart.
    const QStringList paths{write("amp.quorvalen", AmpPresetFile::encode(samplePreset("Opened"))),
                            write("board.quorvalen", PedalBoardFile::encode(sampleBoard())),
                            write("score.quorvalen", plain(nlohmann::json{{"kind", "quorvalen.score"}}))};
    // The paths that hold no preset are returned, which leaves them to the caller.
    EXPECT_EQ(services.importPresetFiles(paths), QStringList{paths[2]});
    EXPECT_EQ(services.manager.userPresets().back().name, "Opened");
    EXPECT_EQ(services.boardPresets.current()->name, "Board");
}

} // namespace
} // namespace qv::test
