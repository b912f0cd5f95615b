/*
 * Checks the levelling of attack samples: the decibels that bring a file's attack window to a
 * common loudness, and the cache that keeps the result for each file. The cache gets its audio
 * through a callback, so the tests supply synthetic samples and count the reads. The last part
 * calls one cache from four threads at once.
 */
#include "QuorvalenBacking/Parts/AttackFileLevels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace qv {
namespace {

// The target is −18 dB. At 1000 Hz samples 50 to 349 are the window, so 0.1 there measures −20 dB
// and needs +2, however loud the rest is. A file of 49 samples ends before the window and gets 0,
// as does a rate of 0. Silence and 1e-4 (−80 dB, which would need +62) both stop at the limit of
// +24.
TEST(AttackFileLevelsTest, AttackWindowLevels)
{
    struct Case {
        std::vector<float> samples;
        double rate;
        double level;
    };
    // A full-scale square wave measures 0 dB RMS: −18 dB brings it to the target.
    const std::vector<float> loud(1000, 1.0F);
    std::vector<float> quietAttack(1000, 1.0F);
    std::fill(quietAttack.begin() + 50, quietAttack.begin() + 350, 0.1F);
    for (const Case& c :
         {Case{loud, 1000, -18}, Case{quietAttack, 1000, 2}, Case{std::vector<float>(49, 1.0F), 1000, 0},
          Case{std::vector<float>(1000, 0.0F), 1000, 24}, Case{std::vector<float>(1000, 1e-4F), 1000, 24},
          Case{loud, 0, 0}}) {
        EXPECT_NEAR(AttackFileLevels::levelOf(c.samples, c.rate), c.level, 1e-4) << c.samples.size();
    }
    // Only the window counts: a loud tail after 350 ms changes nothing.
    std::vector<float> tail = quietAttack;
    tail.resize(5000, 1.0F);
    EXPECT_NEAR(AttackFileLevels::levelOf(tail, 1000), 2, 1e-4);
}

TEST(AttackFileLevelsTest, EachFileIsMeasuredOnceAndKeyedByItsFolder)
{
    // Atomic because the cache calls the reader from several threads below.
    std::atomic<int> reads = 0;
    AttackFileLevels levels([&reads](const std::filesystem::path& path) -> std::optional<AttackSampleAudio> {
        ++reads;
        if (path.filename() == "missing.wav") {
            return std::nullopt;
        }
        return AttackSampleAudio{
            std::vector<float>(1000, path.parent_path().filename() == "horn" ? 1.0F : 0.5F), 1000};
    });
    EXPECT_NEAR(levels.fileLevel("a.wav", "/samples/horn"), -18, 1e-4);
    // The same file name in a folder of the same name shares one entry, even under another parent.
    // With tuba and the missing file, whose failure is remembered too, that makes three reads.
    EXPECT_NEAR(levels.fileLevel("a.wav", "/other/horn"), -18, 1e-4);
    EXPECT_NEAR(levels.fileLevel("a.wav", "/samples/tuba"), -18 + 20 * std::log10(2.0), 1e-4);
    EXPECT_EQ(levels.fileLevel("missing.wav", "/samples/tuba"), 0);
    EXPECT_EQ(levels.fileLevel("missing.wav", "/samples/tuba"), 0);
    EXPECT_EQ(reads, 3);
    EXPECT_NEAR(levels.fileGain("a.wav", "/samples/horn"), std::pow(10.0, -18.0 / 20), 1e-6);

    std::vector<std::thread> jobs;
    for (int i = 0; i < 4; ++i) {
        jobs.emplace_back([&levels] {
            for (int k = 0; k < 20; ++k) {
                EXPECT_NEAR(levels.fileLevel("b" + std::to_string(k) + ".wav", "/samples/horn"), -18, 1e-4);
            }
        });
    }
    for (std::thread& job : jobs) {
        job.join();
    }
    // Twenty new names need at least 20 reads. Threads that miss the same name together may each
    // read it, hence up to 4 * 20 = 80.
    EXPECT_GE(reads, 3 + 20);
    EXPECT_LE(reads, 3 + 80);
}

} // namespace
} // namespace qv
