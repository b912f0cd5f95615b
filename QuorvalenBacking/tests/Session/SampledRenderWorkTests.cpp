/*
 * Checks the path from a request to real drum takes and instruments. SessionArranger turns a
 * request into an arrangement or a RenderError, and most tests compare the drum hits of two
 * requests that differ in one choice. SampledRenderWork then renders with the sampled instruments
 * and remembers the notes of its last full render, against which later requests are compared.
 * Tests that need those instruments skip themselves when the rendered folder lacks its marker
 * file.
 */
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenBacking/Session/SampledRenderWork.h"
#include "QuorvalenBacking/Session/SessionArranger.h"

#include "Drums/DrumResources.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Drums/StyleDrumVersion.h"

#include <TestSupport/TemporaryFolder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

namespace qv {
namespace {

// Four bars of four beats at 120 bpm last 2 seconds each, so the loop is 8 seconds; the render
// test relies on these numbers. The meter can be changed to get a chart that parses but cannot be
// arranged.
BackingRequest bluesRequest(Meter meter = Meter::fourFour)
{
    BackingRequest request;
    request.chart = std::get<ChordChart>(parseChartText("| F7 | Bb7 | F7 | C7 |", "", meter));
    request.style = BackingStyle::blues();
    request.tempo = 120;
    request.sampleRate = 48000;
    return request;
}

TEST(SessionArrangerTest, TakesAreKeptUnderEverythingThatCutsThem)
{
    BackingStyle style = BackingStyle::blues();
    style.take = "blues 1";
    style.takeFirstBar = 2;
    style.takeBars = 8;
    // The key joins take name, first bar, bar count and derivation, here with nothing after the
    // tilde. Two cuts of one take that differ in any of these must not share a key.
    EXPECT_EQ(SessionArranger::takeKey(style), "blues 1@2+8~");
    style.takeDerivation = DrumDerivation::crossStick;
    EXPECT_EQ(SessionArranger::takeKey(style), "blues 1@2+8~crossStick");
}

// Builds a song of alternating C and F bars, so 3 bars read "| C | F | C |". A null version leaves
// the request's drum version at its default. An unknown style name throws from value().
BackingRequest versionRequest(const std::string& style, const char* version, std::int64_t seed, int bars)
{
    std::string chart;
    for (int i = 0; i < bars; ++i)
        chart += i % 2 == 0 ? "| C " : "| F ";
    BackingRequest request;
    request.chart = std::get<ChordChart>(parseChartText(chart + "|", "", Meter::fourFour));
    request.style = BackingStyle::named(style).value();
    request.tempo = 100;
    request.sampleRate = 44100;
    if (version != nullptr)
        request.sound.drumPlay = version;
    request.sound.drumSeed = seed;
    return request;
}

// Returns the drum hits from the song start on. A failed arrangement gives an empty list, so a
// caller comparing two lists must first make sure that one of them has hits, or two failures would
// pass as equal.
std::vector<DrumHit> songDrums(SessionArranger& arranger, const BackingRequest& request)
{
    auto arranged = arranger.arrange(request);
    auto* arrangement = std::get_if<BackingArrangement>(&arranged);
    if (arrangement == nullptr)
        return {};
    // Drops the count-in, whose hits would otherwise enter the counts and comparisons.
    std::erase_if(arrangement->drums, [&](const DrumHit& hit) { return hit.tick < arrangement->songStart; });
    return arrangement->drums;
}

std::int64_t countOf(const std::vector<DrumHit>& hits, DrumVoice voice)
{
    return std::count_if(hits.begin(), hits.end(),
                         [voice](const DrumHit& hit) { return hit.voice == voice; });
}

// A drum version's derivation is played: the cross-stick versions turn the take's snares into
// cross-sticks, the two-beat keeps only its accents.
TEST(SessionArrangerTest, DrumVersionsPlayTheirDerivation)
{
    SessionArranger arranger(test::backingResources());
    for (const std::string style : {"popBallad", "neoSoul", "hipHop", "trainBeat", "chaCha"}) {
        const auto plain = songDrums(arranger, versionRequest(style, nullptr, 0, 8));
        const auto crossed = songDrums(arranger, versionRequest(style, "crossStick", 0, 8));
        ASSERT_FALSE(plain.empty()) << style;
        // Both counts matter: more cross-sticks alone could be added hits, and fewer snares alone
        // could be dropped ones. Together they show that strokes changed voice.
        EXPECT_GT(countOf(crossed, DrumVoice::crossStick), countOf(plain, DrumVoice::crossStick)) << style;
        EXPECT_LT(countOf(crossed, DrumVoice::snare), countOf(plain, DrumVoice::snare)) << style;
    }
    const auto train = songDrums(arranger, versionRequest("trainBeat", "train", 0, 8));
    const auto twoBeat = songDrums(arranger, versionRequest("trainBeat", "twoBeat", 0, 8));
    EXPECT_LT(countOf(twoBeat, DrumVoice::snare), countOf(train, DrumVoice::snare));
    // Equal kicks show that the derivation thins the snare and leaves the rest of the beat's
    // foundation alone.
    EXPECT_EQ(countOf(twoBeat, DrumVoice::kick), countOf(train, DrumVoice::kick));
}

// A section asks for a drum version by name: one the style has no version of, or the one the
// whole song already plays, changes nothing; another of the style's versions plays there.
TEST(SessionArrangerTest, SectionDrumChoicesPlayOnlyAnotherVersionOfTheStyle)
{
    SessionArranger arranger(test::backingResources());
    const auto withSection = [](std::optional<std::string> play) {
        BackingRequest request = versionRequest("soul", "backbeat", 0, 8);
        SectionDrums drums;
        drums.setPlay(std::move(play), SectionInstrument::drums);
        // The fifth of eight bars opens section B, so a version that takes effect there changes
        // the second part of the song.
        request.chart.bars[4].section = "B";
        request.chart.bars[4].drums = drums;
        return request;
    };
    // This request has the same section and an empty drum choice, so the requests compared with it
    // differ in the version name alone.
    const auto plain = songDrums(arranger, withSection(std::nullopt));
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(songDrums(arranger, withSection("noSuchVersion")), plain);
    EXPECT_EQ(songDrums(arranger, withSection("backbeat")), plain);
    EXPECT_NE(songDrums(arranger, withSection("motown")), plain);
}

// The jazz waltz take only colours the jazz songs in three: without it they arrange over the
// style's own take.
TEST(SessionArrangerTest, AJazzSongArrangesWithoutItsWaltzTake)
{
    test::TemporaryFolder folder;
    // Works on a copy, so removing the waltz take leaves the shared resources untouched. With its
    // default options, copy() takes the files directly inside the folder and does not descend into
    // subfolders.
    std::filesystem::copy(test::backingResources() / "takes", folder / "takes");
    std::filesystem::remove(folder / "takes" / "valse150.mid");
    BackingRequest waltz = versionRequest("jazz", nullptr, 0, 8);
    // Replaces the eight bars in four made by versionRequest() with four bars in three, where the
    // waltz take applies.
    waltz.chart = std::get<ChordChart>(parseChartText("| C | F | G | C |", "", Meter{3, 4, 3, 1}));
    SessionArranger withWaltz(test::backingResources());
    SessionArranger without(folder.path());
    const auto played = songDrums(withWaltz, waltz);
    const auto plain = songDrums(without, waltz);
    ASSERT_FALSE(played.empty());
    ASSERT_FALSE(plain.empty());
    // Without this difference the test would also pass if the waltz take were never used at all.
    EXPECT_NE(plain, played);
}

TEST(SessionArrangerTest, TheSequencerOnlyPlaysSequences)
{
    for (const KeysPlay play : allKeysPlays) {
        BackingRequest request;
        request.keysPlay = play;
        // The sequencer overrides whatever play was asked for; the piano below serves as the
        // control and keeps it.
        request.keys = BackingResources::Keys::sequencer;
        EXPECT_EQ(SessionArranger::optionsOf(request).keysPlay, KeysPlay::sequence);
        request.keys = BackingResources::Keys::piano;
        EXPECT_EQ(SessionArranger::optionsOf(request).keysPlay, play);
    }
}

// A variant loop that ends early loses its closing crash, which the restart's crash would
// double; the loop it replaces is still played on the passes that choose the main take.
TEST(SessionArrangerTest, AVariantThatEndsEarlyDropsItsClosingCrash)
{
    SessionArranger arranger(test::backingResources());
    const BackingStyle soul = withDrumVersion(BackingStyle::named("soul").value(), "backbeat");
    for (const std::int64_t seed : {2, 3}) {
        // variantForLoop() counts variants from 1, hence the subtraction. The seeds must be ones
        // that pick a variant, since a result of 0 would wrap round to a huge index.
        const auto variant = takeVariants(soul)[static_cast<std::size_t>(
            variantForLoop(static_cast<std::int64_t>(takeVariants(soul).size()), seed) - 1)];
        // Makes sure that the seed still picks a variant of the kind under test; with another one,
        // the check for a missing crash would say nothing about early endings.
        ASSERT_TRUE(variant.endsEarly) << seed;
        auto arranged = arranger.arrange(versionRequest("soul", "backbeat", seed, 12));
        const auto& arrangement = std::get<BackingArrangement>(arranged);
        // A sixteenth of a beat, so with 480 ticks a beat the last 30 ticks before the end are
        // searched. A crash on the end tick itself lies outside the window.
        const std::int64_t near = arrangement.division / 16;
        for (const DrumHit& hit : arrangement.drums)
            EXPECT_FALSE(hit.voice == DrumVoice::crash && hit.tick >= arrangement.endTick - near
                         && hit.tick < arrangement.endTick)
                << seed << " at " << hit.tick;
    }
}

TEST(SessionArrangerTest, FailuresNameWhatIsMissing)
{
    test::TemporaryFolder empty;
    // The rows fail at successive stages: no folder at all, a folder without takes, and a complete
    // folder with a meter that cannot be arranged.
    const struct {
        const char* name;
        std::optional<std::filesystem::path> folder;
        BackingRequest request;
        RenderError::Kind kind;
    } cases[] = {
        {"no folder", std::nullopt, bluesRequest(), RenderError::Kind::resources},
        {"no take", empty.path(), bluesRequest(), RenderError::Kind::take},
        {"meter", test::backingResources(), bluesRequest(Meter{9, 4, 9, 1}), RenderError::Kind::meter},
    };
    for (const auto& c : cases) {
        SessionArranger arranger(c.folder);
        const auto arranged = arranger.arrange(c.request);
        ASSERT_TRUE(std::holds_alternative<RenderError>(arranged)) << c.name;
        EXPECT_EQ(std::get<RenderError>(arranged).kind, c.kind) << c.name;
    }
    // The control: the request used in the first two rows succeeds with real resources, so their
    // errors came from the folder.
    SessionArranger arranger(test::backingResources());
    EXPECT_TRUE(std::holds_alternative<BackingArrangement>(arranger.arrange(bluesRequest())));
}

TEST(SampledRenderWorkTest, RendersWithTheRealInstrumentsAndComparesNotesWithTheLastRender)
{
    const std::filesystem::path rendered = QV_RENDERED_BACKING_DIR;
    SampledRenderWork work(rendered);
    // Placed before the skip because it needs no instruments: with no earlier render, nothing can
    // count as unchanged.
    EXPECT_FALSE(work.notesUnchanged(bluesRequest()));
    if (!std::filesystem::exists(rendered / ".rendered"))
        GTEST_SKIP() << "the backing instruments are not rendered (target backing-samples)";
    const auto early = work.renderHead(bluesRequest(), 0);
    ASSERT_TRUE(std::holds_alternative<HeadRender>(early));
    EXPECT_FALSE(std::get<HeadRender>(early).sameNotes) << "no full render to compare with";
    const auto outcome = work.render(bluesRequest());
    ASSERT_TRUE(std::holds_alternative<BackingRender>(outcome));
    const auto& render = std::get<BackingRender>(outcome);
    EXPECT_EQ(render.prepared.sampleRate, 48000);
    EXPECT_EQ(render.barStarts, (std::vector<double>{0, 2, 4, 6}));
    EXPECT_EQ(render.loopSeconds, 8);
    EXPECT_FALSE(render.hasBass);
    EXPECT_GT(render.prepared.loop.frames(), 0);

    // One request changes the bass line and the other just the room on the keys, so the first must
    // count as new notes and the second must not.
    BackingRequest otherLine = bluesRequest();
    otherLine.bassVersion = 3;
    BackingRequest wetter = bluesRequest();
    wetter.sound.keysRoom = 40;
    EXPECT_TRUE(work.notesUnchanged(bluesRequest()));
    EXPECT_TRUE(work.notesUnchanged(wetter));
    // Strings and percussion are swapped in without a new render of the rest.
    BackingRequest fuller = bluesRequest();
    fuller.sound.strings = true;
    fuller.sound.percussion = true;
    {
        // Proves that the fuller request really yields strings and percussion. Otherwise the
        // "unchanged" answer below could simply mean that the settings had no effect.
        SessionArranger arranger(rendered);
        auto arranged = arranger.arrange(fuller);
        ASSERT_TRUE(std::holds_alternative<BackingArrangement>(arranged));
        EXPECT_FALSE(std::get<BackingArrangement>(arranged).strings.empty());
        EXPECT_FALSE(std::get<BackingArrangement>(arranged).percussion.empty());
    }
    EXPECT_TRUE(work.notesUnchanged(fuller));
    EXPECT_FALSE(work.notesUnchanged(otherLine));

    // Asks for the changed line from bar 2, while the notes to compare with are still those of the
    // full render.
    const auto head = work.renderHead(otherLine, 2);
    ASSERT_TRUE(std::holds_alternative<HeadRender>(head));
    EXPECT_FALSE(std::get<HeadRender>(head).sameNotes);
    EXPECT_EQ(std::get<HeadRender>(head).head.firstBar, 2);
    // At least 6 seconds at 48000 Hz, or 288000 frames, which is the length of three bars at this
    // tempo.
    EXPECT_GE(std::get<HeadRender>(head).head.frames(), 6 * 48000);
    // The timing covers the whole song and not just the part from bar 2, so it can be matched
    // directly with the full render's.
    EXPECT_EQ(std::get<HeadRender>(head).timing.barStarts, render.barStarts);
    // Neither the head nor the comparison moves the notes compared with.
    EXPECT_TRUE(work.notesUnchanged(bluesRequest()));
}

TEST(SampledRenderWorkTest, AnAbsurdRateIsAnErrorAndTheServiceRendersTheNextRequest)
{
    const std::filesystem::path rendered = QV_RENDERED_BACKING_DIR;
    if (!std::filesystem::exists(rendered / ".rendered"))
        GTEST_SKIP() << "the backing instruments are not rendered (target backing-samples)";
    BackingRenderService service(std::make_unique<SampledRenderWork>(rendered));
    // Blocks until the service answers, which also keeps the local promise alive for the callback
    // that refers to it.
    const auto renderAt = [&](double rate) {
        BackingRequest request = bluesRequest();
        request.sampleRate = rate;
        std::promise<BackingRenderService::Outcome> done;
        service.render(request,
                       [&](BackingRenderService::Outcome outcome) { done.set_value(std::move(outcome)); });
        return done.get_future().get();
    };
    for (const double rate : {1e12, 1e9, 2e8}) {
        const auto refused = renderAt(rate);
        ASSERT_TRUE(std::holds_alternative<RenderError>(refused)) << rate;
        EXPECT_EQ(std::get<RenderError>(refused).kind, RenderError::Kind::sampleRate) << rate;
    }
    // Uses the same service that has just refused three requests, so a worker stopped or left in a
    // bad state by them would show here.
    const auto next = renderAt(48000);
    ASSERT_TRUE(std::holds_alternative<BackingRender>(next));
    EXPECT_GT(std::get<BackingRender>(next).prepared.loop.frames(), 0);
}

} // namespace
} // namespace qv
