#include "QuorvalenBacking/Render/StemView.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace qv {
namespace {

// Left counts 0, 1, 2…; right is its negative.
std::shared_ptr<const Stem> rampBody(std::int64_t frames)
{
    Stem stem = Stem::silence(frames);
    std::iota(stem.left.begin(), stem.left.end(), 0.0f);
    for (std::size_t i = 0; i < stem.right.size(); ++i)
        stem.right[i] = -stem.left[i];
    return std::make_shared<const Stem>(std::move(stem));
}

TEST(StemViewTest, ReadsTheHeadThenTheSharedBodyFromItsOffset)
{
    const auto body = rampBody(10);
    const Stem head{{100, 101}, {-100, -101}};
    const struct {
        const char* name;
        StemView view;
        std::vector<float> left; // what the view reads, frame by frame
    } cases[] = {
        {"whole", StemView(body, 0, 10), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"offset", StemView(body, 3, 4), {3, 4, 5, 6}},
        {"head over the body", StemView(body, 3, 4, head), {100, 101, 5, 6}},
        {"past the body", StemView(body, 8, 4), {8, 9, 0, 0}},
        {"head longer than the view", StemView(body, 0, 1, head), {100}},
        {"no body", StemView(nullptr, 0, 3, head), {100, 101, 0}},
        {"silence", StemView::silence(2), {0, 0}},
        {"owned stem", StemView(Stem{{7, 8}, {-7, -8}}), {7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = static_cast<std::int64_t>(c.left.size());
        ASSERT_EQ(c.view.frames(), frames);
        std::vector<float> right(c.left.size());
        for (std::size_t i = 0; i < c.left.size(); ++i)
            right[i] = -c.left[i];
        for (std::int64_t j = 0; j < frames; ++j) {
            EXPECT_EQ(c.view.at(0, j), c.left[static_cast<std::size_t>(j)]) << j;
            EXPECT_EQ(c.view.at(1, j), right[static_cast<std::size_t>(j)]) << j;
        }
        EXPECT_EQ(c.view.at(0, -1), 0.0f);
        EXPECT_EQ(c.view.at(0, frames), 0.0f);
        // A copy, the pieces and a mix into buffers read the same samples.
        const Stem copy = c.view.copy();
        EXPECT_EQ(copy.left, c.left);
        EXPECT_EQ(copy.right, right);
        std::vector<float> joined;
        for (const auto piece : c.view.pieces(0))
            joined.insert(joined.end(), piece.begin(), piece.end());
        joined.resize(c.left.size(), 0.0f);
        EXPECT_EQ(joined, c.left);
        std::vector<float> left(c.left.size(), 1.0f), rightMix(c.left.size(), 1.0f);
        c.view.addTo(left, rightMix, 0, 2.0f);
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(left[i], 1.0f + 2.0f * c.left[i]) << i;
            EXPECT_EQ(rightMix[i], 1.0f + 2.0f * right[i]) << i;
        }
        EXPECT_EQ(c.view, StemView(copy));
        EXPECT_EQ(c.view.silent(), std::all_of(c.left.begin(), c.left.end(), [](float x) { return x == 0; }));
    }
}

TEST(StemViewTest, MixesAStretchAcrossTheHeadAndTheBody)
{
    const StemView view(rampBody(10), 2, 6, Stem{{50, 51, 52}, {-50, -51, -52}});
    // Frames 1 … 4 of the view: two of the head, two of the body (body frames 5 and 6).
    std::vector<float> left(4, 0.0f), right(4, 0.0f);
    view.addTo(left, right, 1, 1.0f);
    EXPECT_EQ(left, (std::vector<float>{51, 52, 5, 6}));
    EXPECT_EQ(right, (std::vector<float>{-51, -52, -5, -6}));
    // Past the view's end nothing is added.
    std::vector<float> tail(4, 0.0f), tailRight(4, 0.0f);
    view.addTo(tail, tailRight, 4, 1.0f);
    EXPECT_EQ(tail, (std::vector<float>{6, 7, 0, 0}));
    // Views differ by their samples, not by how they hold them.
    EXPECT_NE(view, StemView(rampBody(10), 2, 6));
    EXPECT_NE(view, StemView(view.copy().slice(0, 5)));
}

// Views compare by their samples, wherever their heads, bodies and silences split them.
TEST(StemViewTest, EqualWhenTheirSamplesAreWhateverPiecesHoldThem)
{
    const auto body = rampBody(10);
    const StemView whole(body, 2, 6); // 2 … 7
    const struct {
        const char* name;
        StemView other;
        bool equal;
    } cases[] = {
        {"owned copy", StemView(Stem{{2, 3, 4, 5, 6, 7}, {-2, -3, -4, -5, -6, -7}}), true},
        {"head of its first samples", StemView(body, 2, 6, Stem{{2, 3, 4}, {-2, -3, -4}}), true},
        {"window of a longer view", StemView(body, 0, 10).window(2, 6), true},
        {"another first sample", StemView(body, 2, 6, Stem{{9}, {-2}}), false},
        {"another right sample in the head", StemView(body, 2, 6, Stem{{2, 3}, {-2, 3}}), false},
        {"another last sample", StemView(Stem{{2, 3, 4, 5, 6, 8}, {-2, -3, -4, -5, -6, -7}}), false},
        {"one frame shorter", StemView(body, 2, 5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(whole == c.other, c.equal);
        EXPECT_EQ(c.other == whole, c.equal);
    }
    // Past its body a view reads silence, which equals zeros that are held.
    const StemView pastTheBody(rampBody(3), 1, 5);
    EXPECT_EQ(pastTheBody, StemView(Stem{{1, 2, 0, 0, 0}, {-1, -2, 0, 0, 0}}));
    EXPECT_FALSE(pastTheBody == StemView(Stem{{1, 2, 0, 0, 1}, {-1, -2, 0, 0, 0}}));
    EXPECT_EQ(StemView::silence(4), StemView(nullptr, 0, 4, Stem{{0, 0}, {0, 0}}));
    EXPECT_FALSE(StemView::silence(4) == StemView(nullptr, 0, 4, Stem{{0, 0}, {0, 1}}));
}

TEST(StemViewTest, AMonoBodyIsReadOnBothSidesAndViewsOfABodyShareIt)
{
    const auto ramp = std::make_shared<const std::vector<float>>(std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7});
    const Stem head{{100, 101}, {-100, -101}};
    const StemView song = StemView::monoBody(ramp, 0, 8);
    const struct {
        const char* name;
        StemView view;
        std::vector<float> left;
        std::vector<float> right;
    } cases[] = {
        {"mono", StemView::monoBody(ramp, 2, 4, head), {100, 101, 4, 5}, {-100, -101, 4, 5}},
        {"window", song.window(5, 4, head), {100, 101, 7, 0}, {-100, -101, 7, 0}},
        {"with a head",
         StemView::monoBody(ramp, 1, 3, head).withHead(Stem{{9}, {-9}}),
         {9, 2, 3},
         {-9, 2, 3}},
        {"window of a stereo body", StemView(rampBody(6), 0, 6).window(3, 2), {3, 4}, {-3, -4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = static_cast<std::int64_t>(c.left.size());
        ASSERT_EQ(c.view.frames(), frames);
        for (std::int64_t j = 0; j < frames; ++j) {
            EXPECT_EQ(c.view.at(0, j), c.left[static_cast<std::size_t>(j)]) << j;
            EXPECT_EQ(c.view.at(1, j), c.right[static_cast<std::size_t>(j)]) << j;
        }
        EXPECT_EQ(c.view.copy(), (Stem{c.left, c.right}));
        EXPECT_EQ(c.view.slice(1, 3), (Stem{c.left, c.right}).slice(1, 3));
        std::vector<float> left(c.left.size(), 0.0f), right(c.left.size(), 0.0f);
        c.view.addTo(left, right, 0, 1.0f);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
    EXPECT_TRUE(song.mono());
    EXPECT_TRUE(song.window(2, 3).mono());
    EXPECT_FALSE(StemView(rampBody(4), 0, 4).mono());
}

} // namespace
} // namespace qv
