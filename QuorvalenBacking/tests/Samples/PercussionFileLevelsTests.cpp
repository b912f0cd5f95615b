/*
 * Checks that a percussion level is the decibel change that brings the opening 120 ms of a file to
 * −18 dB, and that levels are kept per instrument and file. The first test hands sample vectors
 * straight to the calculation; the second injects a reader that logs each path, so the log shows
 * which requests caused a read and which were answered from memory.
 */
#include "QuorvalenBacking/Samples/PercussionFileLevels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TEST(PercussionFileLevelsTest, LevelsBringTheAttackToMinusEighteenDecibels)
{
    struct Case {
        const char* what;
        std::vector<float> samples;
        double rate;
        double level;
    };
    const float quarter = 0.25F;
    // A quarter of full scale is −12.04 dB: lowered by 5.96 dB.
    const double quarterLevel = 10 * std::log10(16.0) - 18;
    // The silent tail tells the window from the whole file: 0.5 is −6.02 dB and needs −11.98 dB,
    // while averaging the power of all 5000 samples would give about −5.78 dB.
    std::vector<float> loudThenSilent(1200, 0.5F);
    loudThenSilent.resize(5000, 0.0F);
    // Silence has no finite decibel value, yet its level must be 24; empty input or an unusable
    // rate gives 0, meaning no change.
    const std::vector<Case> cases{
        {"digital silence", std::vector<float>(8000, 0.0F), 44100, 24},
        {"full scale", std::vector<float>(8000, 1.0F), 44100, -18},
        {"minus twelve", std::vector<float>(8000, quarter), 44100, quarterLevel},
        {"short file, all of it", std::vector<float>(10, quarter), 44100, quarterLevel},
        {"no samples", {}, 44100, 0},
        // Only the first 120 ms count: 1200 of 1200 samples at 10 kHz are loud.
        {"first 120 ms", loudThenSilent, 10000, 10 * std::log10(4.0) - 18},
        {"no rate", std::vector<float>(10, quarter), 0, 0},
        {"NaN rate", std::vector<float>(10, quarter), std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PercussionFileLevels::levelOf(c.samples, c.rate), c.level, 1e-6) << c.what;
    }
}

TEST(PercussionFileLevelsTest, EachFileIsMeasuredOnceUnderItsInstrumentsName)
{
    std::vector<std::filesystem::path> reads;
    PercussionFileLevels levels("/res/percussion", [&reads](const std::filesystem::path& path) {
        reads.push_back(path);
        if (path.filename() == "broken.wav") {
            return std::optional<PercussionSampleAudio>{};
        }
        // The folder decides the loudness, so two instruments sharing one entry for "hit.wav"
        // would show up as a wrong level.
        const float value = path.parent_path().filename() == "congas" ? 0.25F : 1.0F;
        return std::optional<PercussionSampleAudio>{{std::vector<float>(100, value), 44100}};
    });
    const double quarterLevel = 10 * std::log10(16.0) - 18;
    EXPECT_NEAR(levels.fileLevel(PercussionInstrument::congas, "hit.wav"), quarterLevel, 1e-6);
    EXPECT_NEAR(levels.fileLevel(PercussionInstrument::shaker, "hit.wav"), -18, 1e-6);
    EXPECT_NEAR(levels.fileLevel(PercussionInstrument::congas, "hit.wav"), quarterLevel, 1e-6);
    EXPECT_EQ(levels.fileLevel(PercussionInstrument::claves, "broken.wav"), 0);
    // A failed read is remembered too: asking again must not add a second path to the log.
    EXPECT_EQ(levels.fileLevel(PercussionInstrument::claves, "broken.wav"), 0);
    // The gain is the level as an amplitude factor: −5.96 dB gives about 0.504.
    EXPECT_NEAR(levels.fileGain(PercussionInstrument::congas, "hit.wav"),
                std::pow(10.0F, static_cast<float>(quarterLevel) / 20), 1e-6F);
    // Six requests, three reads, in the order of first use.
    EXPECT_EQ(reads, (std::vector<std::filesystem::path>{"/res/percussion/congas/hit.wav",
                                                         "/res/percussion/shaker/hit.wav",
                                                         "/res/percussion/claves/broken.wav"}));
}

} // namespace
} // namespace qv
