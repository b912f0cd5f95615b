/*
 * Checks the cabinet simulation in two ways: by its measured response to sines, and sample by
 * sample against PlainCabinet, a chain of seven filters designed from its own table. The later
 * tests deal with what happens to the design and the running state when the type or sample rate
 * changes, on reset, and while direct input is selected. The processor picks up its type and rate
 * inside process, so the tests simply assign or pass them and run the next buffer.
 */
#include "QuorvalenAudio/Effects/CabinetDSP.h"

#include "Effects/TestSignals.h"
#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace qv {
namespace {

using test::rate;

// Level change of a steady sine in decibels. The cabinet comes by reference and is not reset, so
// successive calls on one instance continue from its state. The low amplitude of 0.1 cancels out
// in the ratio.
double gainAt(CabinetDSP& cab, float frequency)
{
    const std::vector<float> in = test::sine(frequency, rate, 24000, 0.1f);
    const std::vector<float> out = test::runBlocks(cab, in, rate);
    return test::decibels(test::rms(out, 12000) / test::rms(in, 12000));
}

TEST(CabinetDSPTest, DirectInputAndDisabledLeaveTheBufferUnchanged)
{
    const std::vector<float> in = test::bassPhrase(rate);
    CabinetDSP di;
    di.currentType = CabType::di;
    // Equality is exact, so direct input has to bypass the filters rather than run them with flat
    // settings.
    EXPECT_EQ(test::runBlocks(di, in, rate), in);
    CabinetDSP off;
    off.isEnabled = false;
    EXPECT_EQ(test::runBlocks(off, in, rate), in);
}

TEST(CabinetDSPTest, SpeakersRollOffTheTopAndKeepTheLowEnd)
{
    for (CabType type : {CabType::bass4x10, CabType::bass1x15, CabType::bass8x10, CabType::combo1x12}) {
        CabinetDSP cab;
        cab.currentType = type;
        EXPECT_LT(gainAt(cab, 12000.0f), -15.0) << rawValue(type);
        EXPECT_GT(gainAt(cab, 100.0f), 0.0) << rawValue(type);
    }
}

TEST(CabinetDSPTest, FollowsATypeChangeAtTheNextBuffer)
{
    CabinetDSP cab;
    const double tight = gainAt(cab, 1500.0f);
    // Only the type is assigned, with no reset or other call, so the difference shows that process
    // itself notices the change.
    cab.currentType = CabType::bass1x15;
    const double round = gainAt(cab, 1500.0f);
    EXPECT_GT(tight - round, 6.0);
}

// The seven sections of a cabinet designed and run one sample at a time in the order of its signal
// path, the resonance second.
struct PlainCabinet {
    BiquadFilter lowShelf, resonance, lowMid, highMid, highShelf, highpass, lowpass;

    // Sets coefficients only and leaves the state of the sections alone, as the processor must
    // when the rate changes mid-signal.
    void design(CabType type, float sr)
    {
        struct Row {
            float shelf, shelfDB, res, resQ, resDB, lm, lmQ, lmDB, hm, hmQ, hmDB, top, topDB, hp, lp;
        };
        const std::array<Row, 4> rows{{
            {80, 4, 90, 2.5f, 3, 250, 1, 2, 1500, 1.2f, 4, 5000, -4, 50, 5000},
            {50, 7, 60, 3, 5, 200, 0.9f, 3, 800, 1, -3, 2500, -10, 35, 3000},
            {45, 6, 80, 2, 4, 250, 1, 3, 1800, 1.3f, 5, 4000, -5, 35, 3500},
            {100, 2, 110, 2, 2, 300, 1, 1, 2500, 1, 5, 5500, -3, 70, 6500},
        }};
        // The enumerator's value picks the row, so the rows have to stay in the order of the enum.
        // Direct input must not be passed here; the tests design only the four speaker types.
        const Row& r = rows[static_cast<std::size_t>(type)];
        lowShelf.setLowShelf(r.shelf, r.shelfDB, sr);
        resonance.setPeak(r.res, r.resQ, r.resDB, sr);
        lowMid.setPeak(r.lm, r.lmQ, r.lmDB, sr);
        highMid.setPeak(r.hm, r.hmQ, r.hmDB, sr);
        highShelf.setHighShelf(r.top, r.topDB, sr);
        highpass.setHighPass(r.hp, 0.7f, sr);
        lowpass.setLowPass(r.lp, 0.7f, sr);
    }

    void process(float* buffer, int n)
    {
        for (int i = 0; i < n; ++i) {
            float x = buffer[i];
            // Sections in series have the same steady response in any order, but not the same
            // samples once the coefficients change under running state, so the order is part of
            // what is compared.
            for (BiquadFilter* section :
                 {&lowShelf, &resonance, &lowMid, &highMid, &highShelf, &highpass, &lowpass}) {
                x = section->process(x);
            }
            buffer[i] = x;
        }
    }
};

// Every cabinet in uneven buffers, with a change of sample rate half-way: the sections are designed
// anew for the new rate and carry their running state on.
TEST(CabinetDSPTest, GivesTheSamplesOfItsSectionsInSignalOrderAcrossARateChange)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    const std::vector<float> input(phrase.begin(), phrase.begin() + 24000);
    constexpr int block = 77;
    for (CabType type : {CabType::bass4x10, CabType::bass1x15, CabType::bass8x10, CabType::combo1x12}) {
        CabinetDSP cab;
        cab.currentType = type;
        PlainCabinet plain;
        std::vector<float> expected = input;
        std::vector<float> actual = input;
        // No real rate is zero, so the first buffer always triggers a design.
        float designedRate = 0;
        for (std::size_t start = 0; start < input.size(); start += block) {
            // The switch falls on a buffer boundary: 12000 is not a multiple of 77, so the first
            // buffer at 44100 starts at sample 12012.
            const float sr = start < input.size() / 2 ? rate : 44100.0f;
            if (sr != designedRate) {
                plain.design(type, sr);
                designedRate = sr;
            }
            const int n = static_cast<int>(std::min<std::size_t>(block, input.size() - start));
            plain.process(expected.data() + start, n);
            cab.process(actual.data() + start, n, sr);
        }
        for (std::size_t i = 0; i < input.size(); ++i) {
            ASSERT_NEAR(actual[i], expected[i], 1e-6f) << rawValue(type) << " at " << i;
        }
    }
}

TEST(CabinetDSPTest, ResetDesignsAgainAndClearsTheSections)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    const std::vector<float> head(phrase.begin(), phrase.begin() + 4800);
    CabinetDSP used;
    used.currentType = CabType::combo1x12;
    // Running at another rate first leaves a design that would be wrong for the comparison below,
    // so a reset that cleared only the state could not pass on that basis alone.
    test::runBlocks(used, phrase, 44100.0f);
    used.reset();
    CabinetDSP fresh;
    fresh.currentType = CabType::combo1x12;
    EXPECT_EQ(test::runBlocks(used, head, rate), test::runBlocks(fresh, head, rate));
}

TEST(CabinetDSPTest, DirectInputBetweenTwoBuffersKeepsTheDesignAndState)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    const std::vector<float> first(phrase.begin(), phrase.begin() + 4800);
    const std::vector<float> second(phrase.begin() + 4800, phrase.begin() + 9600);
    CabinetDSP through;
    CabinetDSP switched;
    through.currentType = switched.currentType = CabType::bass8x10;
    test::runBlocks(through, first, rate);
    test::runBlocks(switched, first, rate);
    switched.currentType = CabType::di;
    // The direct buffer comes back untouched even at another rate, and neither that rate nor its
    // samples may leave a trace in the sections.
    EXPECT_EQ(test::runBlocks(switched, second, 44100.0f), second);
    switched.currentType = CabType::bass8x10;
    // The other cabinet was not run during the direct buffer, so equality means the switched one
    // resumed exactly where its filters had stopped.
    EXPECT_EQ(test::runBlocks(switched, second, rate), test::runBlocks(through, second, rate));
}

} // namespace
} // namespace qv
