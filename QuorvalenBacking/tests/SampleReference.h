#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv {

/// Compares every `stride`-th sample with the committed reference `name` under tests/data/keys,
/// bit for bit. QV_WRITE_REFERENCE_KEYS=1 rewrites the reference from the code as it is.
inline void expectSamplesMatchReference(const std::string& name, const std::vector<float>& samples,
                                        std::size_t stride)
{
    const std::filesystem::path path = std::filesystem::path(QV_TEST_DATA_DIR) / "keys" / (name + ".txt");
    std::vector<float> made;
    for (std::size_t i = 0; i < samples.size(); i += stride) {
        made.push_back(samples[i]);
    }
    if (std::getenv("QV_WRITE_REFERENCE_KEYS") != nullptr) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path);
        for (const float value : made) {
            char text[32];
            out << std::string(text, std::to_chars(text, text + sizeof text, value).ptr) << '\n';
        }
        GTEST_SKIP() << "reference written";
    }
    std::ifstream in(path);
    ASSERT_TRUE(in.is_open()) << path;
    std::vector<float> expected;
    for (std::string line; std::getline(in, line);) {
        float value = 0;
        std::from_chars(line.data(), line.data() + line.size(), value);
        expected.push_back(value);
    }
    ASSERT_EQ(made.size(), expected.size()) << name;
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_EQ(made[i], expected[i]) << name << " sample " << i * stride;
    }
}

} // namespace qv
