#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv::test {

/// Compares generated lines with a committed reference file, line by line; with the
/// environment variable `writeVariable` set, writes the file instead and skips. A reference
/// changes only on purpose.
inline void expectReferenceLines(const std::vector<std::string>& lines,
                                 const std::filesystem::path& referencePath, const char* writeVariable)
{
    if (std::getenv(writeVariable) != nullptr) {
        std::ofstream out(referencePath);
        for (const std::string& each : lines) {
            out << each << '\n';
        }
        ASSERT_TRUE(out.good()) << referencePath;
        GTEST_SKIP() << "references written";
    }
    std::ifstream in(referencePath);
    std::vector<std::string> expected;
    for (std::string each; std::getline(in, each);) {
        expected.push_back(each);
    }
    ASSERT_EQ(lines.size(), expected.size()) << referencePath;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]);
    }
}

} // namespace qv::test
