/*
 * Finds the folder holding the onset network, loads the network with its decision threshold, and
 * keeps one copy for the whole process. shared() starts from the running executable's path,
 * locate() picks the first candidate folder that exists, and load() reads both files from it.
 * Failures do not surface as errors: without a network the result is empty, and an unusable
 * threshold file gives defaultThreshold.
 */
#include "QuorvalenAudio/Transcription/OnsetNetworkFiles.h"

#include "QuorvalenModels/Storage/AtomicFile.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace qv::OnsetNetworkFiles {

namespace {

constexpr std::size_t largestThresholdBytes = 4096;

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view space = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

std::vector<std::filesystem::path> candidateFolders(const std::filesystem::path& executableFolder)
{
    // Order matters, as locate() takes the first match: resources beside the executable win over
    // the installed share folder, which for prefix/bin is prefix/share/quorvalen/Transcription.
    return {executableFolder / "resources" / "Transcription",
            executableFolder.parent_path() / "share" / "quorvalen" / "Transcription"};
}

std::optional<std::filesystem::path> locate(const std::filesystem::path& executableFolder)
{
    for (const std::filesystem::path& candidate : candidateFolders(executableFolder)) {
        // With an error code, a folder that cannot be examined counts as absent instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

float readThreshold(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readWholeFile(path, largestThresholdBytes);
    } catch (const std::system_error&) {
        return defaultThreshold;
    }
    std::string_view text = trimmed({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    // from_chars refuses a leading plus sign, so it is removed first.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    float value = 0;
    // from_chars reads the C locale's decimal point whatever the user's locale is.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "0.5 x" is refused. The finite test is needed because
    // from_chars also accepts "inf" and "nan".
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return defaultThreshold;
    return value;
}

Shipped load(const std::optional<std::filesystem::path>& folder)
{
    if (!folder)
        return {};
    Shipped shipped{OnsetMLP::load(*folder / "onset.bin"), 0};
    if (shipped.network)
        shipped.threshold = readThreshold(*folder / "onset.seuil");
    return shipped;
}

const Shipped& shared()
{
    // Initialised once, even when several threads call together; later calls do not touch the
    // disk.
    static const Shipped network = [] {
        std::error_code error;
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
        return load(error ? std::nullopt : locate(executable.parent_path()));
    }();
    return network;
}

} // namespace qv::OnsetNetworkFiles
