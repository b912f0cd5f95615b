/*
 * Exercises the capture chain from raw samples to notes, levels and log text. The tests build
 * pipelines through one helper or the factory itself, feed them blocks with process or a whole
 * take with transcribe, then read back the decimated signal, the envelope and the snapshots. A
 * pipeline carries state from one block to the next, so the order of the calls is part of what is
 * checked. No pipeline is shared between tests.
 */
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/CapturePipeline.h"

#include <gtest/gtest.h>

#include <array>

namespace qv {
namespace {

constexpr NoteSegmenter::PitchRange bassRange{28, 67};

// Gives null when create refuses the rate, so tests that dereference the result directly must pass
// an accepted one.
std::unique_ptr<CapturePipeline> pipeline(double rate, std::int64_t channel = 0, bool skipsSettling = false)
{
    return CapturePipeline::create(channel, bassRange, 440, std::nullopt, skipsSettling, rate);
}

TEST(CapturePipelineTest, DecimatesTowardEightKilohertz)
{
    struct Case {
        double rate;
        std::int64_t factor;
        double decimatedRate;
        std::int64_t envelopeBlock;
    };
    // The factors match the rate over 8000, rounded and at least 1: 44100 / 8000 = 5.51 gives 6,
    // and 44100 / 6 = 7350. Envelope blocks last 5 ms with the fraction dropped, so 220.5 samples
    // become 220.
    const Case cases[] = {
        {8000, 1, 8000, 40},   {11025, 1, 11025, 55},  {22050, 3, 7350, 110}, {44100, 6, 7350, 220},
        {48000, 6, 8000, 240}, {96000, 12, 8000, 480}, {12000, 2, 6000, 60},  {4000, 1, 4000, 20},
    };
    for (const Case& c : cases) {
        const auto capture = pipeline(c.rate);
        ASSERT_TRUE(capture) << c.rate;
        EXPECT_EQ(capture->decimationFactor(), c.factor) << c.rate;
        EXPECT_DOUBLE_EQ(capture->decimatedRate(), c.decimatedRate) << c.rate;
        EXPECT_EQ(capture->envelopeBlock(), c.envelopeBlock) << c.rate;
    }
    EXPECT_FALSE(pipeline(0));
    EXPECT_FALSE(pipeline(std::numeric_limits<double>::quiet_NaN()));
    // Apart from the 390 Hz reference these are the helper's own arguments at an accepted rate, so
    // the refusal comes from the reference.
    EXPECT_FALSE(CapturePipeline::create(0, bassRange, 390, std::nullopt, false, 48000));
    EXPECT_EQ(pipeline(48000, -3)->selectedChannel(), 0);
    EXPECT_DOUBLE_EQ(pipeline(48000)->latency(), 0.23);
}

TEST(CapturePipelineTest, SettlingIsSkippedOnRequestOrWithAGrid)
{
    EXPECT_DOUBLE_EQ(CapturePipeline::segmenterConfiguration(bassRange, 442, false).settlingTime, 0.15);
    EXPECT_DOUBLE_EQ(CapturePipeline::segmenterConfiguration(bassRange, 442, true).settlingTime, 0);
    EXPECT_EQ(CapturePipeline::segmenterConfiguration(bassRange, 442, true).pitchRange, bassRange);
    // The skip flag is false here, so the zero settling time comes from the grid alone.
    const auto gridded =
        CapturePipeline::create(0, bassRange, 440, OnsetDSP::Grid{0.5, 0.03, 0.5f, 1.2f, 2, 0}, false, 48000);
    EXPECT_DOUBLE_EQ(gridded->segmenter().configuration().settlingTime, 0);
    EXPECT_DOUBLE_EQ(pipeline(48000)->segmenter().configuration().settlingTime, 0.15);
}

TEST(CapturePipelineTest, BoxesAndEnvelopeBlocksCarryOverBetweenBlocks)
{
    // Six input samples make one decimated sample at 48000 Hz. Five leave the box open; the sixth
    // closes it with the mean 21 / 6 = 3.5, and 7 to 10 wait for more input.
    const auto capture = pipeline(48000);
    const std::array<float, 5> first{1, 2, 3, 4, 5};
    const std::array<float, 5> second{6, 7, 8, 9, 10};
    capture->process(first);
    EXPECT_TRUE(capture->decimatedSignal().empty());
    capture->process(second);
    ASSERT_EQ(capture->decimatedSignal().size(), 1u);
    EXPECT_FLOAT_EQ(capture->decimatedSignal()[0], 3.5f);

    const auto envelope = pipeline(48000);
    const std::vector<float> block(100, 0.5f);
    // An envelope block takes 240 samples: 100 and 200 are too few, 300 completes one and leaves
    // 60 over.
    for (const std::size_t expected : {0u, 0u, 1u}) {
        envelope->process(block);
        EXPECT_EQ(envelope->envelope().size(), expected);
    }
    EXPECT_FLOAT_EQ(envelope->envelope()[0], 0.5f);
    // An empty block must leave the last level standing instead of dropping it to zero.
    envelope->process(std::span<const float>{});
    EXPECT_FLOAT_EQ(envelope->snapshot().level, 0.5f);
}

TEST(CapturePipelineTest, ALiveBufferGivesItsSelectedChannelOrTheLast)
{
    std::array<std::vector<float>, 4> channels;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        channels[c].assign(256, 0.1f * static_cast<float>(c + 1));
    }
    const std::array<const float*, 4> pointers{channels[0].data(), channels[1].data(), channels[2].data(),
                                               channels[3].data()};
    // Channel 7 does not exist among the four, so the last one, at 0.4, is read. The 256 frames
    // exceed the 240 of an envelope block, so one call is enough to set the level.
    for (const auto& [selected, level] : {std::pair{1, 0.2f}, std::pair{7, 0.4f}}) {
        const auto capture = pipeline(48000, selected);
        capture->process(pointers, 256);
        EXPECT_FLOAT_EQ(capture->snapshot().level, level) << selected;
        capture->process(std::span<const float* const>{}, 256);
        capture->process(pointers, 0);
        EXPECT_FLOAT_EQ(capture->snapshot().level, level) << selected;
    }
}

TEST(CapturePipelineTest, TranscribesATakeAndKeepsItsMaterial)
{
    const std::vector<takes::Pluck> plucks{{33, 0.5}, {40, 1.0}, {45, 1.5}, {38, 2.0}, {43, 2.5}};
    const auto samples = takes::take(48000, 3.2, plucks);
    const auto capture = pipeline(48000);
    const auto notes = capture->transcribe(samples);
    ASSERT_EQ(notes.size(), plucks.size()) << capture->diagnostics();
    for (std::size_t i = 0; i < plucks.size(); ++i) {
        EXPECT_EQ(notes[i].midiNote(), static_cast<std::int64_t>(plucks[i].midi)) << i;
        EXPECT_NEAR(notes[i].onset(), plucks[i].start, 0.04) << i;
    }
    // Both divisions round down, since an unfinished block or box yields no value.
    EXPECT_EQ(capture->envelope().size(), samples.size() / 240);
    EXPECT_EQ(capture->decimatedSignal().size(), samples.size() / 6);
    EXPECT_FALSE(capture->decimatedSignalTruncated());
    EXPECT_EQ(capture->onsetCount(), static_cast<std::int64_t>(capture->detectedOnsets().size()));
    EXPECT_GE(capture->detectedOnsets().size(), plucks.size());
    ASSERT_TRUE(capture->medianCents());
    EXPECT_LE(std::abs(*capture->medianCents()), 5);
    EXPECT_GT(capture->highestBandEnergy(), 0.0f);
    // A backward search from position 0 can match at the start alone, which makes this a prefix
    // test and leaves the later figures free.
    EXPECT_EQ(capture->diagnostics().rfind("attaques perdues 0 · reattaques ", 0), 0u);
}

TEST(CapturePipelineTest, PollsHandOutEachNoteOnce)
{
    const auto samples = takes::take(48000, 2.0, {{40, 0.5}, {45, 1.0}});
    const auto capture = pipeline(48000);
    std::vector<TranscribedNote> polled;
    for (std::size_t at = 0; at < samples.size(); at += 512) {
        capture->process(std::span(samples).subspan(at, std::min<std::size_t>(512, samples.size() - at)));
        for (auto& note : capture->snapshot().notes) {
            polled.push_back(std::move(note));
        }
    }
    // No audio goes in between these two snapshots, so a change in level, flux or onset total
    // could come from the polling alone.
    const auto first = capture->snapshot();
    const auto second = capture->snapshot();
    EXPECT_TRUE(second.notes.empty());
    EXPECT_EQ(second.level, first.level);
    EXPECT_EQ(second.flux, first.flux);
    EXPECT_EQ(second.onsetTotal, first.onsetTotal);
    // Both notes were measured live; the end adds nothing.
    ASSERT_EQ(polled.size(), 2u);
    EXPECT_TRUE(capture->finish(2.0).empty());
}

TEST(CapturePipelineTest, StopsKeepingTheSignalAtItsCap)
{
    // At 8000 Hz the factor is 1, so samples fed and decimated samples kept can be compared
    // directly.
    const auto capture = pipeline(8000);
    const std::vector<float> block(100'000, 0.0f);
    std::size_t fed = 0;
    // Stops after 47 blocks, 4,700,000 samples, because one more would pass the target; the call
    // below adds the remaining 89,990.
    while (fed + block.size() <= 4'799'990) {
        capture->process(block);
        fed += block.size();
    }
    capture->process(std::span(block).first(4'799'990 - fed));
    ASSERT_EQ(capture->decimatedSignal().size(), 4'799'990u);
    // These 683 samples do not fit, and the block is dropped whole instead of being cut at the
    // cap.
    capture->process(std::span(block).first(683));
    EXPECT_TRUE(capture->decimatedSignalTruncated());
    EXPECT_EQ(capture->decimatedSignal().size(), 4'799'990u);
    // A later block that would fit is left out too: the kept signal stays unbroken.
    capture->process(std::span(block).first(5));
    EXPECT_EQ(capture->decimatedSignal().size(), 4'799'990u);
    // The envelope goes on past the cap: 4,800,678 / 40 gives 120,016 blocks, against 119,999 if
    // the last two calls had been ignored.
    EXPECT_EQ(capture->envelope().size(), (4'799'990u + 688u) / 40);
}

TEST(CapturePipelineTest, DescribesItselfInItsLogLines)
{
    EXPECT_EQ(pipeline(48000)->configurationDescription(),
              "natif 48000 Hz → décimé 8000 Hz (÷6) · la3 = 440 Hz · plage MIDI 28–67 · analyse alignée sur "
              "la note");
    EXPECT_EQ(pipeline(88200)->configurationDescription().rfind("natif 88200 Hz → décimé 8018 Hz (÷11)", 0),
              0u);
}

TEST(CapturePipelineTest, MixesAFileToMono)
{
    // The channels are averaged, not summed: 0 and 1 give 0.5.
    const std::vector<std::vector<float>> stereo{std::vector<float>(4, 0.0f), std::vector<float>(4, 1.0f)};
    const auto take = CapturePipeline::mixToMono(stereo, 44100);
    EXPECT_EQ(take.samples, std::vector<float>(4, 0.5f));
    EXPECT_DOUBLE_EQ(take.sampleRate, 44100);
    EXPECT_TRUE(CapturePipeline::mixToMono({}, 44100).samples.empty());
}

} // namespace
} // namespace qv
