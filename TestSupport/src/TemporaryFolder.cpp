/*
 * Gives a test a new folder of its own under the system's temporary directory, writes and reads
 * files in it as raw bytes, and deletes it with its contents when the object is destroyed. Failing
 * to make the folder or to open a file for reading throws.
 */
#include "TestSupport/TemporaryFolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace qv::test {

namespace {

std::filesystem::path uniqueFolder()
{
    std::random_device device;
    std::mt19937_64 generator(device());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("quorvalen-test-" + std::to_string(generator()));
        // Returns false for a folder that already exists, so a name in use leads to another
        // attempt, never to a shared folder.
        if (std::filesystem::create_directory(candidate)) {
            return candidate;
        }
    }
    throw std::runtime_error("could not create a temporary folder");
}

} // namespace

TemporaryFolder::TemporaryFolder() : root_(uniqueFolder()) {}

TemporaryFolder::~TemporaryFolder()
{
    // Without it remove_all could throw, and an exception leaving a destructor ends the program.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TemporaryFolder::write(const std::filesystem::path& relative,
                                             std::string_view bytes) const
{
    const auto target = root_ / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("could not write " + target.string());
    }
    return target;
}

std::string TemporaryFolder::read(const std::filesystem::path& relative) const
{
    std::ifstream in(root_ / relative, std::ios::binary);
    if (!in) {
        throw std::runtime_error("could not read " + (root_ / relative).string());
    }
    std::ostringstream bytes;
    // An empty file sets failbit on bytes here, but str() still returns an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace qv::test
