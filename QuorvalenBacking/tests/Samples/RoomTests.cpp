#include "QuorvalenBacking/Percussion/BackingSound.h"
#include "QuorvalenBacking/Samples/Room.h"

#include "Samples/EchoRoom.h"
#include "Samples/SampleFixtures.h"

#include <TestSupport/AllocationCounter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace qv {
namespace {

constexpr double roomRate = 44100;

// A short decaying click at the start, then silence.
std::vector<float> roomClick(std::size_t frames, float level = 0.8F)
{
    std::vector<float> samples(frames);
    for (std::size_t j = 0; j < std::min<std::size_t>(frames, 64); ++j) {
        samples[j] = level * std::exp(-0.1F * static_cast<float>(j));
    }
    return samples;
}

double tailEnergy(const std::vector<float>& samples, std::size_t from)
{
    double sum = 0;
    for (std::size_t j = from; j < samples.size(); ++j) {
        sum += static_cast<double>(samples[j]) * samples[j];
    }
    return sum;
}

TEST(Room, kindsAreReadFromTheirExactNames)
{
    for (const Room::Kind kind : Room::allKinds) {
        EXPECT_EQ(roomKindFromRawValue(rawValue(kind)), kind);
    }
    EXPECT_EQ(rawValue(Room::Kind::largeHall), "largeHall");
    for (const std::string_view text : {"MediumRoom", "Dry", "hall", ""}) {
        EXPECT_FALSE(roomKindFromRawValue(text)) << text;
    }
}

TEST(Room, leavesTheInputAloneWhenThereIsNoRoomToAdd)
{
    const std::vector<float> left = roomClick(500);
    const std::vector<float> right = roomClick(500, 0.4F);
    struct Case {
        Room::Kind kind;
        float amount;
        std::vector<float> left;
        std::vector<float> right;
    };
    const Case cases[] = {
        {Room::Kind::dry, 50, left, right},         {Room::Kind::mediumRoom, 0, left, right},
        {Room::Kind::mediumRoom, -10, left, right}, {Room::Kind::mediumRoom, std::nanf(""), left, right},
        {Room::Kind::cathedral, 50, {}, {}},        {Room::Kind::plate, 50, left, roomClick(499)},
    };
    for (const Case& c : cases) {
        const Stem out = Room::apply(c.left, c.right, c.kind, roomRate, c.amount);
        EXPECT_EQ(out.left, c.left) << rawValue(c.kind) << " " << c.amount;
        EXPECT_EQ(out.right, c.right) << rawValue(c.kind) << " " << c.amount;
    }
}

TEST(Room, keepsTheLengthAndGivesTheSameOutputForTheSameInput)
{
    // A hit at the very end: its tail is cut, the length stays.
    std::vector<float> left(3000);
    left[2990] = 1;
    const Stem first = Room::apply(left, left, Room::Kind::cathedral, roomRate, 40);
    const Stem second = Room::apply(left, left, Room::Kind::cathedral, roomRate, 40);
    EXPECT_EQ(first.left.size(), left.size());
    EXPECT_EQ(first.right.size(), left.size());
    EXPECT_EQ(first, second);
}

TEST(Room, fullyWetHoldsOnlyTheRoomAndLargerRoomsRingLonger)
{
    const std::vector<float> in = roomClick(static_cast<std::size_t>(roomRate));
    const Stem wet = Room::apply(in, in, Room::Kind::mediumRoom, roomRate, 100);
    // Nothing of the click itself: silence until the first reflection returns.
    for (std::size_t j = 0; j < 1000; ++j) {
        ASSERT_EQ(wet.left[j], 0.0F) << j;
    }
    EXPECT_GT(tailEnergy(wet.left, 1000), 0.0);

    const auto tail = [&](Room::Kind kind) {
        return tailEnergy(Room::apply(in, in, kind, roomRate, 100).left,
                          static_cast<std::size_t>(0.5 * roomRate));
    };
    EXPECT_LT(tail(Room::Kind::smallRoom), tail(Room::Kind::mediumRoom));
    EXPECT_LT(tail(Room::Kind::mediumRoom), tail(Room::Kind::largeHall));
    EXPECT_LT(tail(Room::Kind::largeHall), tail(Room::Kind::cathedral));
    for (const float value : wet.left) {
        ASSERT_TRUE(std::isfinite(value));
        ASSERT_LT(std::abs(value), 1.0F);
    }
}

TEST(Room, sendsSplitEachBusBetweenDryAndOneSharedRoom)
{
    const std::vector<float> a = roomClick(2000);
    const std::vector<float> b = roomClick(800, 0.3F);
    const std::vector<float> longer = roomClick(2500, 0.5F);
    const auto plainSum = [](std::vector<float> sum, const std::vector<float>& add) {
        for (std::size_t j = 0; j < std::min(sum.size(), add.size()); ++j) {
            sum[j] += add[j];
        }
        return sum;
    };
    // No room at all: the plain sum, the shorter bus over its own length, the longer cut.
    const std::vector<float> expected = plainSum(plainSum(a, b), longer);
    const Room::Reverb room;
    const auto frames = static_cast<std::int64_t>(a.size());
    for (const auto& [kind, wet] :
         {std::pair{Room::Kind::mediumRoom, 0.0F}, std::pair{Room::Kind::dry, 60.0F}}) {
        Stem first{a, a};
        Stem second{b, b};
        Stem third{longer, longer};
        const std::array sends{RoomSend{&first, wet}, RoomSend{&second, wet}, RoomSend{&third, wet}};
        const Stem out = mixRoomSends(sends, frames, kind, roomRate, &room);
        EXPECT_EQ(out.left, expected);
        EXPECT_EQ(out.right, expected);
    }
    // One bus fully in the room reaches the output only through it, as does one whose wet is
    // not a number; a bus nothing reached and a shorter first bus are summed as silence and
    // over their own length.
    for (const float fullyWet : {100.0F, std::numeric_limits<float>::quiet_NaN()}) {
        Stem whole{a, a};
        Stem unused;
        EXPECT_EQ(mixRoomSends(std::array{RoomSend{&unused, 0}, RoomSend{&whole, fullyWet}}, frames,
                               Room::Kind::plate, roomRate, &room),
                  Room::apply(a, a, Room::Kind::plate, roomRate, 100))
            << fullyWet;
    }
    Stem shortFirst{b, b};
    Stem full{a, a};
    EXPECT_EQ(mixRoomSends(std::array{RoomSend{&shortFirst, 0}, RoomSend{&full, 0}}, frames, Room::Kind::dry,
                           roomRate, &room)
                  .left,
              plainSum(a, b));
    EXPECT_EQ(mixRoomSends({}, 5, Room::Kind::plate, roomRate, &room), Stem::silence(5));
}

TEST(Room, sendsOfASongsLengthAreMixedInTheirOwnBuffers)
{
    // Two whole buses and one that nothing reached, as the guitar's are: the sum is the one the
    // sends give summed one after another into a bus of their own, yet no buffer of the song's
    // length is made for it.
    const auto frames = static_cast<std::int64_t>(roomRate);
    std::vector<float> a = roomClick(static_cast<std::size_t>(frames));
    std::vector<float> b = roomClick(static_cast<std::size_t>(frames), 0.3F);
    std::reverse(b.begin(), b.end());
    const float wetA = 22;
    const float wetB = 3;
    const double wa = wetA / 100.0;
    const double wb = wetB / 100.0;
    Stem bus = Stem::silence(frames);
    bus.addAt(Stem{a, a}, 0, static_cast<float>(std::sqrt(wa)));
    bus.addAt(Stem{b, b}, 0, static_cast<float>(std::sqrt(wb)));
    Stem expected{a, a};
    for (std::vector<float>* channel : {&expected.left, &expected.right}) {
        for (float& x : *channel)
            x = static_cast<float>(std::sqrt(1 - wa)) * x;
    }
    expected.addAt(Stem{b, b}, 0, static_cast<float>(std::sqrt(1 - wb)));
    expected.addAt(Room::apply(bus.left, bus.right, Room::Kind::largeHall, roomRate, 100), 0, 1.0F);

    const Room::Reverb room;
    Stem first{a, a};
    Stem unused;
    Stem second{b, b};
    const std::array sends{RoomSend{&first, wetA}, RoomSend{&unused, 50}, RoomSend{&second, wetB}};
    Stem out;
    std::size_t largest = 0;
    {
        const test::AllocationGuard guard;
        out = mixRoomSends(sends, frames, Room::Kind::largeHall, roomRate, &room);
        largest = guard.largestAllocation();
    }
    EXPECT_EQ(out, expected);
    EXPECT_LT(largest, static_cast<std::size_t>(frames) * sizeof(float));
}

TEST(Room, aLoneSendOfASongsLengthMeetsTheRoomInItsOwnBuffer)
{
    // One whole bus and one that nothing reached, as a brass section of one kind: its dry share
    // plus the room of its wet share, yet no buffer of the song's length is made for it. The
    // length is odd, so the room's last step takes one frame.
    constexpr std::size_t frames = 44101;
    const std::vector<float> a = roomClick(frames);
    std::vector<float> b = roomClick(frames, 0.3F);
    std::reverse(b.begin(), b.end());
    const double w = 0.22;
    Stem bus = Stem::silence(frames);
    bus.addAt(Stem{a, b}, 0, static_cast<float>(std::sqrt(w)));
    Stem expected{a, b};
    for (std::vector<float>* channel : {&expected.left, &expected.right}) {
        for (float& x : *channel)
            x = static_cast<float>(std::sqrt(1 - w)) * x;
    }
    expected.addAt(Room::apply(bus.left, bus.right, Room::Kind::largeHall, roomRate, 100), 0, 1.0F);

    const Room::Reverb room;
    Stem unused;
    Stem only{a, b};
    const std::array sends{RoomSend{&unused, 50}, RoomSend{&only, 22}};
    Stem out;
    long large = 0;
    {
        const test::AllocationGuard guard(frames * sizeof(float));
        out = mixRoomSends(sends, frames, Room::Kind::largeHall, roomRate, &room);
        large = guard.largeAllocations();
    }
    EXPECT_EQ(out, expected);
    EXPECT_EQ(large, 0);
}

// A bus handed to the room block by block, a lone frame, an odd length or the whole at once,
// adds what the room applied to the whole bus adds: the reverb's own stream, and the form that
// keeps the bus for a room without one.
TEST(Room, aStreamInBlocksAddsWhatTheWholeBusAdds)
{
    constexpr std::size_t frames = 9001;
    const std::vector<float> busLeft = roomClick(frames);
    std::vector<float> busRight = roomClick(frames, 0.3F);
    busRight[4000] = 0.5F;
    const std::vector<float> dry(frames, 0.25F);
    const Room::Reverb reverb;
    const test::EchoRoom echo;
    for (const RoomSource* room :
         {static_cast<const RoomSource*>(&reverb), static_cast<const RoomSource*>(&echo)}) {
        for (const Room::Kind kind : {Room::Kind::smallRoom, Room::Kind::cathedral}) {
            Stem expected{dry, dry};
            expected.addAt(room->apply(Stem{busLeft, busRight}, kind, roomRate, 100), 0, 1.0F);
            for (const std::size_t block : {std::size_t{1}, std::size_t{37}, std::size_t{4096}, frames}) {
                Stem out{dry, dry};
                const auto stream = room->stream(kind, roomRate, frames);
                for (std::size_t from = 0; from < frames; from += block) {
                    const std::size_t n = std::min(block, frames - from);
                    stream->add(std::span(busLeft).subspan(from, n), std::span(busRight).subspan(from, n),
                                static_cast<std::int64_t>(from), out.left, out.right);
                }
                stream->finish(out.left, out.right);
                EXPECT_EQ(out, expected) << rawValue(kind) << ", blocks of " << block;
            }
        }
    }
}

TEST(Room, aClickInAMediumRoomRendersAsItsReference)
{
    const std::vector<float> in = roomClick(22050);
    const Stem out = Room::apply(in, roomClick(22050, 0.5F), Room::Kind::mediumRoom, roomRate, 30);
    std::vector<float> both = out.left;
    both.insert(both.end(), out.right.begin(), out.right.end());
    test::expectMatchesSampleReference("room-medium-click", both, 101);
}

} // namespace
} // namespace qv
