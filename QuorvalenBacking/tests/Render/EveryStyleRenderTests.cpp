#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Render/HeadBacking.h"
#include "QuorvalenBacking/Samples/BackingInstruments.h"
#include "QuorvalenBacking/Samples/BackingResources.h"
#include "QuorvalenBacking/Samples/RecordedBass.h"

#include "Arrangement/ArrangerFixtures.h"
#include "Render/StyleRenderCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qv {
namespace {

using BackingRenderer::Group;
using test::renderedAgainChart;
using test::styleRenderChart;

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

// The mix of a render's groups at `gains` over frames from … to.
Stem mixed(const PreparedBacking& backing, const std::vector<double>& gains, std::int64_t from,
           std::int64_t to)
{
    Stem out = Stem::silence(to - from);
    for (std::size_t g = 0; g < backing.loop.groups.size(); ++g)
        backing.loop.groups[g].addTo(out.left, out.right, from, static_cast<float>(gains[g]));
    return out;
}

// What a listener hears around a head, as the player mixes it: the playing render up to the
// swap, the head from there at the song's gains, and the new full render from the take-over,
// its gains moving from the head's over the player's ramp; each swap crossfades the sound over
// the player's 256 frames.
struct HeadReplay {
    const PreparedBacking& playing;
    const HeadBacking& head;
    const PreparedBacking& next;
    std::int64_t swapIn = 0;
    std::int64_t takeOver = 0;
    std::int64_t ramp = 0;

    static constexpr std::int64_t crossfade = 256;

    // The frames from … to of what the player plays.
    Stem window(std::int64_t from, std::int64_t to) const
    {
        const Stem before = mixed(playing, playing.gains, from, to);
        Stem headMix = Stem::silence(to - from);
        for (std::size_t g = 0; g < head.groups.size(); ++g)
            headMix.addAt(
                head.groups[g].slice(std::clamp<std::int64_t>(from - swapIn, 0, head.groups[g].frames()),
                                     std::clamp<std::int64_t>(to - swapIn, 0, head.groups[g].frames())),
                std::max<std::int64_t>(swapIn - from, 0), static_cast<float>(head.gains[g]));
        // Through the ramp each group plays at head + (next − head) × w of its gain: the new
        // render at the head's gains, plus w times it at the moves.
        std::vector<double> moves(next.gains.size());
        for (std::size_t g = 0; g < moves.size(); ++g)
            moves[g] = next.gains[g] - head.gains[g];
        const Stem atHead = mixed(next, head.gains, from, to);
        const Stem moving = mixed(next, moves, from, to);
        const auto share = [](std::int64_t j, std::int64_t at, std::int64_t length) {
            return static_cast<float>(
                std::clamp(static_cast<double>(j - at) / static_cast<double>(length), 0.0, 1.0));
        };
        Stem out = Stem::silence(to - from);
        for (std::int64_t j = from; j < to; ++j) {
            const auto k = static_cast<std::size_t>(j - from);
            const float a = j < swapIn ? 0 : share(j, swapIn, crossfade);
            const float b = j < takeOver ? 0 : share(j, takeOver, crossfade);
            const float w = j < takeOver ? 0 : share(j, takeOver, ramp);
            out.left[k] = (1 - b) * ((1 - a) * before.left[k] + a * headMix.left[k])
                          + b * (atHead.left[k] + w * moving.left[k]);
            out.right[k] = (1 - b) * ((1 - a) * before.right[k] + a * headMix.right[k])
                           + b * (atHead.right[k] + w * moving.right[k]);
        }
        return out;
    }

    // At the swap: how far the half second after it stands from the new arrangement at the
    // gains sounding, which is what the head stands for.
    double swapStep(std::int64_t halfSecond) const
    {
        const std::int64_t to = swapIn + halfSecond;
        return stemRmsDecibels(window(swapIn, to)) - stemRmsDecibels(mixed(next, head.gains, swapIn, to));
    }
    // At the take-over: how far the level heard moves beyond what the new render does there by
    // itself, the half second after it against the half second before, each measured against
    // the new render played straight.
    double takeOverStep(std::int64_t halfSecond) const
    {
        const auto heardOverNext = [&](std::int64_t from, std::int64_t to) {
            return stemRmsDecibels(window(from, to)) - stemRmsDecibels(mixed(next, next.gains, from, to));
        };
        return heardOverNext(takeOver, takeOver + halfSecond)
               - heardOverNext(takeOver - halfSecond, takeOver);
    }
};

// A chord edited while the song plays, in every style, the head joining at the fifth bar and
// the full render taking over two or three bars later: over the half second a listener hears
// after the swap the head is as loud as the new arrangement it stands for, and over the half
// seconds on either side of the take-over the level moves by no more than the new render moves
// it, within 1 dB: the brass's round robin still picks its own samples for a head, and the
// head's guitar stands at the levels of the song before the edit. The swap may stand a little
// further off: the head starts dry of what was struck before its lead (a held chord, a ring,
// the room's tail).
TEST_P(StyleRenderTest, aHeadKeepsTheLevelAListenerHearsAtItsSeams)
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
    const auto loopFrame = [&](std::int64_t b) {
        return editedParts.frameOf(editedParts.barStarts[static_cast<std::size_t>(b)], rate)
               - editedParts.frameOf(editedParts.songStart, rate);
    };
    constexpr std::int64_t bar = 4;
    // The head takes its guitar's peaks from the render playing, as the render service does.
    RenderSources sources = instruments->sources();
    sources.guitarPeaks = playing.guitarPeaks ? &*playing.guitarPeaks : nullptr;
    HeadBacking head = HeadBacking::render(editedParts, bar, sources, 6, rate);
    head.gains = playing.gains;
    const std::int64_t s = loopFrame(bar);
    const auto halfSecond = static_cast<std::int64_t>(0.5 * rate);
    for (const std::int64_t later : {2, 3}) {
        const std::int64_t t = std::min(loopFrame(bar + later), s + head.frames());
        ASSERT_LE(t + halfSecond, playing.loop.frames());
        const HeadReplay replay{playing, head, next, s, t, static_cast<std::int64_t>(0.6 * rate)};
        const double swap = replay.swapStep(halfSecond);
        const double takeOver = replay.takeOverStep(halfSecond);
        std::printf("%-12s head from bar 5, the full render %lld bars later: %+.2f dB at the swap, %+.2f dB "
                    "at the take-over\n",
                    style.id.c_str(), static_cast<long long>(later), swap, takeOver);
        EXPECT_LE(std::fabs(swap), 1.75) << later;
        EXPECT_LE(std::fabs(takeOver), 1.0) << later;
    }
}

// How a head's group stands against the full render's over the same frames: the correlation of
// the two and the head's level over the full render's, in dB.
struct Likeness {
    double correlation = 0;
    double decibels = 0;
};

Likeness likeness(const Stem& head, const StemView& full, std::int64_t fullFrom)
{
    double both = 0, own = 0, other = 0;
    for (std::int64_t k = 0; k < head.frames(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        for (int side = 0; side < 2; ++side) {
            const double a = side == 0 ? head.left[i] : head.right[i];
            const double b = full.at(side, fullFrom + k);
            both += a * b;
            own += a * a;
            other += b * b;
        }
    }
    if (own == 0 || other == 0)
        return {own == other ? 1.0 : 0.0, 0};
    return {both / std::sqrt(own * other), 10 * std::log10(own / other)};
}

// A head from the fifth bar plays the keys and the guitar the full render of the same song plays
// there, from its second bar on (the first still rings with less of what was struck before its
// lead): the organ's rotor, the phasers, choruses and tremolos stand where the song's do, the
// guitar's round robins and strum jitter have gone through the song's strums before it, and its
// drive, compression and restored level come from the song's peaks.
TEST_P(StyleRenderTest, aHeadPlaysTheKeysAndGuitarOfTheFullRender)
{
    constexpr double rate = 44100;
    const ChordChart song =
        test::chartOf("| [A] C | Am | Dm7 G7 | C | [B] F | Db7 | C/E A7 | Dm7 G7 | C | F | G7 | C |");
    const BackingStyle& style = this->style();
    const ArrangedParts parts = ArrangedParts::of(test::arranged(song, style.id, test::standardOptions()));
    const auto instruments = BackingInstruments::open(rendered, BackingInstruments::keysFor(parts));
    const PreparedBacking full =
        BackingRenderer::render(parts, instruments->sources(), rate, BackingMix::standard(), nullptr);
    ASSERT_TRUE(full.guitarPeaks);
    RenderSources sources = instruments->sources();
    sources.guitarPeaks = &*full.guitarPeaks;
    constexpr std::int64_t bar = 4;
    const HeadBacking head = HeadBacking::render(parts, bar, sources, 6, rate);
    const auto loopFrame = [&](std::int64_t b) {
        return parts.frameOf(parts.barStarts[static_cast<std::size_t>(b)], rate)
               - parts.frameOf(parts.songStart, rate);
    };
    const std::int64_t from = loopFrame(bar + 1) - loopFrame(bar);
    for (const Group group : {Group::keys, Group::guitar}) {
        const auto g = static_cast<std::size_t>(index(group));
        const Likeness l =
            likeness(head.groups[g].slice(from, head.frames()), full.loop.groups[g], loopFrame(bar) + from);
        std::printf("%-12s head's %-6s against the full render's: correlation %.4f, level %+.3f dB\n",
                    style.id.c_str(), std::string(groupName(group)).c_str(), l.correlation, l.decibels);
        EXPECT_GT(l.correlation, 0.99) << groupName(group);
        EXPECT_LT(std::fabs(l.decibels), 0.05) << groupName(group);
    }
}

} // namespace
} // namespace qv
