#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Render/HeadBacking.h"
#include "QuorvalenBacking/Samples/BackingInstruments.h"
#include "QuorvalenBacking/Samples/BackingResources.h"
#include "QuorvalenBacking/Samples/RecordedBass.h"

#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qv {
namespace {

using BackingRenderer::Group;

// Two sections of four bars: enough for fills, comping changes and a section level.
constexpr std::string_view styleRenderChart = "| [A] C | Am | Dm7 G7 | C | [B] F | Fm6 | C/E A7 | Dm7 G7 |";
// The song rendered again on instruments that rendered others first.
constexpr std::string_view renderedAgainChart = "| [A] C | Am | Dm7 G7 | C |";

double stemRmsDecibels(const Stem& stem)
{
    double sum = 0;
    for (std::size_t i = 0; i < stem.left.size(); ++i)
        sum += static_cast<double>(stem.left[i]) * stem.left[i]
               + static_cast<double>(stem.right[i]) * stem.right[i];
    const double frames = static_cast<double>(std::max<std::size_t>(stem.left.size(), 1));
    return 10 * std::log10(sum / (2 * frames) + 1e-20);
}

// The bass notes of this build's recordings; none when they are not rendered.
std::optional<BassNoteRenderer> recordedBass(const std::filesystem::path& rendered)
{
    const auto bass = RecordedBass::open(BackingResources::bassFolder(rendered));
    if (!bass)
        return std::nullopt;
    return RecordedBass::renderer(std::make_shared<const RecordedBass>(*bass));
}

// The three checks below render with the real instruments, each in every built-in style: a case
// per style, so that the test program's shards share the renders out between them.
class StyleRenderTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(rendered / ".rendered"))
            GTEST_SKIP() << "the backing instruments are not rendered (target backing-samples)";
    }

    const BackingStyle& style() const
    {
        const auto& styles = BackingStyle::builtIn();
        return *std::find_if(styles.begin(), styles.end(),
                             [&](const BackingStyle& style) { return style.id == GetParam(); });
    }

    const std::filesystem::path rendered = QV_RENDERED_BACKING_DIR;
};

std::vector<std::string> builtInStyleIds()
{
    std::vector<std::string> ids;
    for (const BackingStyle& style : BackingStyle::builtIn())
        ids.push_back(style.id);
    return ids;
}

std::string caseName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; },
        '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, StyleRenderTest, testing::ValuesIn(builtInStyleIds()), caseName);

// A chart goes through the arranger and the renderer with the real instruments and bass
// recordings of this build: every part the style plays sounds, the mix never clips, and a
// second render with fresh instruments gives the same samples.
TEST_P(StyleRenderTest, everyStyleRendersItsPartsWithTheRealInstruments)
{
    const auto bassNote = recordedBass(rendered);
    ASSERT_TRUE(bassNote) << "the bass recordings are not rendered (target bass-samples)";
    const ChordChart chart = test::chartOf(styleRenderChart);
    const BackingStyle& style = this->style();
    const ArrangedParts parts = ArrangedParts::of(test::arranged(chart, style.id, test::standardOptions()));
    const auto renderOnce = [&] {
        const auto instruments =
            BackingInstruments::open(rendered, BackingInstruments::keysFor(parts), *bassNote);
        EXPECT_EQ(instruments->missing(), std::vector<std::string>{});
        return BackingRenderer::render(parts, instruments->sources(), 44100, BackingMix::standard(), nullptr);
    };
    const PreparedBacking backing = renderOnce();
    ASSERT_EQ(backing.loop.groups.size(), static_cast<std::size_t>(BackingRenderer::groupCount));
    std::string levels;
    for (const Group group : BackingRenderer::allGroups) {
        const Stem stem = backing.loop.groups[static_cast<std::size_t>(index(group))].copy();
        const double rms = stemRmsDecibels(stem);
        levels += std::string(BackingRenderer::groupName(group)) + " " + std::to_string(rms) + " dB  ";
        if (parts.plays(group)) {
            EXPECT_GT(rms, -50) << BackingRenderer::groupName(group);
        }
    }
    const Stem mix = backing.loop.mix(backing.gains);
    float peak = 0;
    for (std::size_t i = 0; i < mix.left.size(); ++i)
        peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    std::printf("%-12s peak %.3f  %s\n", style.id.c_str(), static_cast<double>(peak), levels.c_str());
    EXPECT_TRUE(renderOnce() == backing);
}

// The instruments keep notes, files and round-robin places between renders: none of it may
// reach the samples. In every style, and so in every group, a song renders to the same samples
// on instruments that rendered another song and a head first as on fresh ones.
TEST_P(StyleRenderTest, aRenderGivesTheSameSamplesWhateverWasRenderedBefore)
{
    const auto bassNote = recordedBass(rendered);
    ASSERT_TRUE(bassNote) << "the bass recordings are not rendered (target bass-samples)";
    const ChordChart song = test::chartOf(renderedAgainChart);
    const ChordChart edited = test::chartOf("| [A] C | A7 | Dm7 G7 | C |");
    const ChordChart other =
        test::chartOf("| [A] Eb | Cm7 | Fm7 Bb7 | Ebmaj7 | [B] Ab | Abm6 | Eb/G C7 | Fm7 Bb7 |");
    const BackingStyle& style = this->style();
    const ArrangedParts parts = ArrangedParts::of(test::arranged(song, style.id, test::standardOptions()));
    const auto renderOn = [&](BackingInstruments& instruments, const ArrangedParts& p) {
        return BackingRenderer::render(p, instruments.sources(), 44100, BackingMix::standard(), nullptr);
    };
    const auto fresh = BackingInstruments::open(rendered, BackingInstruments::keysFor(parts), *bassNote);
    const PreparedBacking first = renderOn(*fresh, parts);
    const auto used = BackingInstruments::open(rendered, BackingInstruments::keysFor(parts), *bassNote);
    (void)renderOn(*used, ArrangedParts::of(test::arranged(other, style.id, test::standardOptions(), 97)));
    const ArrangedParts head = ArrangedParts::of(test::arranged(edited, style.id, test::standardOptions()));
    (void)HeadBacking::render(head, 1, used->sources(), 6, 44100);
    const PreparedBacking last = renderOn(*used, parts);
    for (const Group group : BackingRenderer::allGroups) {
        const auto g = static_cast<std::size_t>(index(group));
        EXPECT_TRUE(last.loop.groups[g] == first.loop.groups[g]) << groupName(group);
        EXPECT_TRUE(last.countIn.groups[g] == first.countIn.groups[g]) << "count-in: " << groupName(group);
    }
    EXPECT_EQ(last.gains, first.gains);
}

// Between them the styles play every group in the song rendered again, so that what each
// group's instruments keep between renders is checked.
TEST(StyleRender, theStylesTogetherPlayEveryGroupOfTheSongRenderedAgain)
{
    std::vector<bool> covered(BackingRenderer::groupCount, false);
    for (const BackingStyle& style : BackingStyle::builtIn()) {
        const ArrangedParts parts = ArrangedParts::of(
            test::arranged(test::chartOf(renderedAgainChart), style.id, test::standardOptions()));
        for (const Group group : BackingRenderer::allGroups) {
            if (parts.plays(group))
                covered[static_cast<std::size_t>(index(group))] = true;
        }
    }
    EXPECT_EQ(covered, std::vector<bool>(BackingRenderer::groupCount, true));
}

// The mix of a render's groups at `gains` over frames from … to.
Stem mixed(const PreparedBacking& backing, const std::vector<double>& gains, std::int64_t from,
           std::int64_t to)
{
    Stem out = Stem::silence(to - from);
    for (std::size_t g = 0; g < backing.loop.groups.size(); ++g)
        backing.loop.groups[g].addTo(out.left, out.right, from, static_cast<float>(gains[g]));
    return out;
}

// The player's mix around a head: the playing render up to the head's bar, the head at its
// gains, then the new full render where the head ends, its gains moving from the head's over
// the player's ramp.
struct HeadReplay {
    const PreparedBacking& playing;
    const HeadBacking& head;
    const PreparedBacking& next;
    std::int64_t swapIn = 0;
    std::int64_t takeOver = 0;
    std::int64_t ramp = 0;

    // The frames from … to of what the player plays.
    Stem window(std::int64_t from, std::int64_t to) const
    {
        Stem out = Stem::silence(to - from);
        if (from < swapIn)
            out.addAt(mixed(playing, playing.gains, from, std::min(to, swapIn)), 0, 1.0f);
        const std::int64_t headFrom = std::clamp(from, swapIn, takeOver);
        const std::int64_t headTo = std::clamp(to, swapIn, takeOver);
        for (std::size_t g = 0; headFrom < headTo && g < head.groups.size(); ++g) {
            const Stem& group = head.groups[g];
            const std::int64_t end = std::min(headTo - swapIn, group.frames());
            if (headFrom - swapIn < end)
                out.addAt(group.slice(headFrom - swapIn, end), headFrom - from,
                          static_cast<float>(head.gains[g]));
        }
        // Through the ramp each group plays at head + (next - head) × w of its gain: the mix
        // at the head's gains, plus w times the mix at the moves.
        const std::int64_t rampFrom = std::max(from, takeOver);
        if (rampFrom < to) {
            std::vector<double> moves(next.gains.size());
            for (std::size_t g = 0; g < moves.size(); ++g)
                moves[g] = next.gains[g] - head.gains[g];
            const Stem atHead = mixed(next, head.gains, rampFrom, to);
            const Stem moving = mixed(next, moves, rampFrom, to);
            for (std::int64_t j = rampFrom; j < to; ++j) {
                const auto k = static_cast<std::size_t>(j - rampFrom);
                const auto w = static_cast<float>(
                    std::min(static_cast<double>(j - takeOver) / static_cast<double>(ramp), 1.0));
                out.left[static_cast<std::size_t>(j - from)] += atHead.left[k] + w * moving.left[k];
                out.right[static_cast<std::size_t>(j - from)] += atHead.right[k] + w * moving.right[k];
            }
        }
        return out;
    }
};

// A chord edited while the song plays, in every style: the head joins at the song's balance and
// its level over its bars is the playing render's there within 1 dB; through the full render's
// ramp and after it the mix is the new render's played straight within 1 dB. Levels are taken
// over the head's bars and over the ramp: shorter windows weigh which recorded take of a hit
// sounds, which the kit's round robin picks for a head apart from the full render.
TEST_P(StyleRenderTest, aHeadJoinsTheSongAtItsBalance)
{
    constexpr double rate = 44100;
    const std::string ending = " C | F | G7 | C |";
    const ChordChart song = test::chartOf(std::string(styleRenderChart) + ending);
    const ChordChart edited =
        test::chartOf("| [A] C | Am | Dm7 G7 | C | [B] F | Db7 | C/E A7 | Dm7 G7 |" + ending);
    const BackingStyle& style = this->style();
    const ArrangedParts parts = ArrangedParts::of(test::arranged(song, style.id, test::standardOptions()));
    const ArrangedParts editedParts =
        ArrangedParts::of(test::arranged(edited, style.id, test::standardOptions()));
    const auto instruments = BackingInstruments::open(rendered, BackingInstruments::keysFor(parts));
    const PreparedBacking playing =
        BackingRenderer::render(parts, instruments->sources(), rate, BackingMix::standard(), nullptr);
    const PreparedBacking next =
        BackingRenderer::render(editedParts, instruments->sources(), rate, BackingMix::standard(), nullptr);
    // The head from the fifth bar of the song, over the edited chord of the sixth; the full
    // render takes over where the head ends.
    const auto firstSongBar = static_cast<std::int64_t>(
        std::find_if(editedParts.barStarts.begin(), editedParts.barStarts.end(),
                     [&](std::int64_t start) { return start >= editedParts.songStart; })
        - editedParts.barStarts.begin());
    const std::int64_t bar = firstSongBar + 4;
    const auto loopFrame = [&](std::int64_t b) {
        return editedParts.frameOf(editedParts.barStarts[static_cast<std::size_t>(b)], rate)
               - editedParts.frameOf(editedParts.songStart, rate);
    };
    const HeadBacking head = HeadBacking::render(editedParts, bar, instruments->sources(), 6, rate);
    const std::int64_t s = loopFrame(bar);
    const std::int64_t t = s + head.frames();
    const auto ramp = static_cast<std::int64_t>(0.6 * rate);
    ASSERT_LE(t + 2 * ramp, playing.loop.frames());
    const auto largestMove = [&](const HeadBacking& h) {
        const HeadReplay replay{playing, h, next, s, t, ramp};
        return std::max({std::fabs(stemRmsDecibels(replay.window(s, t))
                                   - stemRmsDecibels(mixed(playing, playing.gains, s, t))),
                         std::fabs(stemRmsDecibels(replay.window(t, t + ramp))
                                   - stemRmsDecibels(mixed(next, next.gains, t, t + ramp))),
                         std::fabs(stemRmsDecibels(replay.window(t + ramp, t + 2 * ramp))
                                   - stemRmsDecibels(mixed(next, next.gains, t + ramp, t + 2 * ramp)))});
    };
    const HeadBacking joined = head.joining(playing.loop, playing.gains, s);
    EXPECT_EQ(joined.gains, playing.gains);
    const double largest = largestMove(joined);
    std::printf("%-12s level moved by a head: %.2f dB joined, %.2f dB at its own balance\n", style.id.c_str(),
                largest, largestMove(head));
    EXPECT_LE(largest, 1.0);
}

// Without the folder nothing opens, the drums' absence is reported, and the rest still
// renders rather than failing.
TEST(StyleRender, aMissingFolderIsReportedAndNeverFatal)
{
    const auto instruments = BackingInstruments::open(std::nullopt, BackingResources::Keys::organ);
    EXPECT_EQ(instruments->missing(), std::vector<std::string>{"Backing"});
    const ArrangedParts parts =
        ArrangedParts::of(test::arranged(test::chartOf("| C | F |"), "rock", test::standardOptions()));
    const auto outcome = BackingRenderer::renderArrangement(parts, instruments->sources(), 44100,
                                                            BackingMix::standard(), nullptr);
    // Every group that plays in the rock song and has no instrument is named.
    EXPECT_EQ(outcome.missing, (std::vector<BackingRenderer::Group>{BackingRenderer::Group::drums,
                                                                    BackingRenderer::Group::keys,
                                                                    BackingRenderer::Group::guitar}));
    EXPECT_TRUE(outcome.backing);
}

// The renderer's record carries every part of the arrangement, bar by bar.
TEST(StyleRender, theRenderedPartsAreTheArrangement)
{
    BackingSound sound;
    sound.room = RoomKind::plate;
    auto options = test::standardOptions();
    options.sound = sound;
    const BackingArrangement arrangement = test::arranged(test::chartOf(styleRenderChart), "funk", options);
    EXPECT_EQ(arrangement.sound, sound);
    const ArrangedParts parts = ArrangedParts::of(arrangement);
    ASSERT_EQ(parts.barStarts.size(), arrangement.bars.size());
    for (std::size_t i = 0; i < parts.barStarts.size(); ++i)
        EXPECT_EQ(parts.barStarts[i], arrangement.bars[i].start);
    EXPECT_EQ(parts.sound, sound);
    EXPECT_EQ(parts.style, arrangement.style);
    EXPECT_EQ(parts.drums, arrangement.drums);
    EXPECT_EQ(parts.comping, arrangement.comping);
    EXPECT_EQ(parts.guitar, arrangement.guitar);
    EXPECT_EQ(parts.brass, arrangement.brass);
    EXPECT_EQ(parts.strings, arrangement.strings);
    EXPECT_FALSE(parts.brass.empty());
    EXPECT_EQ(parts.sectionLevels, arrangement.sectionLevels);
    EXPECT_EQ(parts.songStart, arrangement.songStart);
    EXPECT_EQ(parts.endTick, arrangement.endTick);
}

} // namespace
} // namespace qv
