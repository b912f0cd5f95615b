#include "QuorvalenBacking/Samples/AttackFileLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

TEST(AttackFileLevelsTest, TheAttackWindowIsBroughtToMinusEighteenDecibels)
{
    struct Case {
        const char* what;
        std::vector<float> samples;
        double rate;
        double level;
    };
    // 50 to 350 ms at 1 kHz are samples 50 to 349.
    std::vector<float> clickThenQuarter(400, 0.25F);
    std::fill_n(clickThenQuarter.begin(), 50, 1.0F);
    const double quarterLevel = 10 * std::log10(16.0) - 18;
    const std::vector<Case> cases{
        {"a quarter of full scale", std::vector<float>(20000, 0.25F), 44100, quarterLevel},
        {"the click before 50 ms does not count", clickThenQuarter, 1000, quarterLevel},
        {"a file ending at 200 ms counts to its end", std::vector<float>(200, 0.25F), 1000, quarterLevel},
        {"shorter than 50 ms", std::vector<float>(49, 1.0F), 1000, 0},
        {"silence is raised by the most", std::vector<float>(20000, 0.0F), 44100, 24},
        {"full scale", std::vector<float>(20000, 1.0F), 44100, -18},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AttackFileLevels::levelOf(c.samples, c.rate), c.level, 1e-6) << c.what;
    }
}

TEST(AttackFileLevelsTest, EachFileIsMeasuredOnceUnderItsFoldersName)
{
    std::vector<std::filesystem::path> reads;
    AttackFileLevels levels([&reads](const std::filesystem::path& path) {
        reads.push_back(path);
        if (path.filename() == "broken.wav") {
            return std::optional<AttackFileLevels::Audio>{};
        }
        const float value = path.parent_path().filename() == "tuba" ? 0.25F : 1.0F;
        return std::optional<AttackFileLevels::Audio>{{std::vector<float>(20000, value), 44100}};
    });
    const double quarterLevel = 10 * std::log10(16.0) - 18;
    EXPECT_NEAR(levels.fileLevel("a.wav", "/res/brass/tuba"), quarterLevel, 1e-6);
    EXPECT_NEAR(levels.fileLevel("a.wav", "/res/brass/horn"), -18, 1e-6);
    EXPECT_NEAR(levels.fileLevel("a.wav", "/res/brass/tuba"), quarterLevel, 1e-6);
    EXPECT_EQ(levels.fileLevel("broken.wav", "/res/brass/horn"), 0);
    EXPECT_EQ(levels.fileLevel("broken.wav", "/res/brass/horn"), 0);
    EXPECT_EQ(reads, (std::vector<std::filesystem::path>{"/res/brass/tuba/a.wav", "/res/brass/horn/a.wav",
                                                         "/res/brass/horn/broken.wav"}));
}

// Render jobs of one set measure at once: every job gets the level, and a file is read at most
// once by each job that found it unmeasured.
TEST(AttackFileLevelsTest, ConcurrentJobsShareTheLevels)
{
    std::mutex readsLock;
    int reads = 0;
    AttackFileLevels levels([&](const std::filesystem::path&) {
        const std::lock_guard lock(readsLock);
        ++reads;
        return std::optional<AttackFileLevels::Audio>{{std::vector<float>(20000, 1.0F), 44100}};
    });
    std::vector<std::thread> jobs;
    for (int i = 0; i < 4; ++i) {
        jobs.emplace_back([&levels] {
            for (int k = 0; k < 20; ++k)
                EXPECT_NEAR(levels.fileLevel("b" + std::to_string(k) + ".wav", "/res/strings/violins-sus"),
                            -18, 1e-6);
        });
    }
    for (std::thread& job : jobs)
        job.join();
    EXPECT_GE(reads, 20);
    EXPECT_LE(reads, 80);
}

} // namespace
} // namespace qv
