#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace qv::test {

// A fresh, empty folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return root_ / relative; }

    // Writes bytes to a file below the folder, creating its parent folders.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes) const;
    // Reads a whole file below the folder (or an absolute path) as bytes.
    std::string read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path root_;
};

// Fixture form for tests that want the folder as a member.
class TemporaryFolderTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
};

} // namespace qv::test
