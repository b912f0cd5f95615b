/*
 * Loads a family's drum fills from MIDI files, splits them into short and long lists and picks one
 * by index. DrumFillLibrary::read skips files that cannot be read or turned into a fill, and gives
 * no library when none remain. DrumFillLibraryCache::load wraps it with a lock and keeps the
 * libraries it has loaded. fillFamily names the folder for a style, or none for styles without
 * one.
 */
#include "QuorvalenBacking/Drums/DrumFillLibrary.h"

#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace qv {
namespace {

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

const LibraryFill* DrumFillLibrary::pick(bool isLong, std::int64_t index) const
{
    const std::vector<LibraryFill>& wanted = isLong ? longFills : shortFills;
    // Falls back to the other length when the wanted list is empty, so null means both are. The
    // returned pointer stays valid while that list is unchanged.
    const std::vector<LibraryFill>& list = !wanted.empty() ? wanted : (isLong ? shortFills : longFills);
    if (list.empty()) {
        return nullptr;
    }
    const auto m = static_cast<std::int64_t>(list.size());
    // A step of 3 shares no factor with a size that 3 does not divide, so successive indexes reach
    // all fills before repeating: 5 fills come in the order 0, 3, 1, 4, 2. Other sizes step by 1.
    const std::int64_t multiplier = m % 3 != 0 ? 3 : 1;
    // Adding m brings negative indexes into range: index -1 with 5 fills gives -3, then 2.
    const std::int64_t position = ((index * multiplier) % m + m) % m;
    return &list[static_cast<std::size_t>(position)];
}

std::optional<DrumFillLibrary> DrumFillLibrary::read(const std::filesystem::path& backingFolder,
                                                     std::string_view family)
{
    std::error_code error;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator entry(backingFolder / "fills" / family, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.ends_with(".mid")) {
            names.push_back(name);
        }
    }
    // A missing folder or a listing that fails midway gives no library, even if some names were
    // found.
    if (error) {
        return std::nullopt;
    }
    // Directory order is unspecified; sorting makes the same index pick the same fill for the same
    // files.
    std::sort(names.begin(), names.end());
    DrumFillLibrary library;
    for (const std::string& name : names) {
        const auto bytes = readBytes(backingFolder / "fills" / family / name);
        if (!bytes) {
            continue;
        }
        const auto parsed = StandardMIDIFile::parse(*bytes);
        const auto* midi = std::get_if<StandardMIDIFile>(&parsed);
        auto fill = midi != nullptr ? LibraryFill::fromMIDI(*midi, name) : std::nullopt;
        // Two-beat fills count as short, all others as long.
        if (fill) {
            (fill->beats == 2 ? library.shortFills : library.longFills).push_back(std::move(*fill));
        }
    }
    if (library.shortFills.empty() && library.longFills.empty()) {
        return std::nullopt;
    }
    return library;
}

std::optional<std::string_view> fillFamily(std::optional<StyleKind> style)
{
    if (!style) {
        return std::nullopt;
    }
    switch (*style) {
    case StyleKind::metal:
        return "metal";
    case StyleKind::rock:
    case StyleKind::funk:
    case StyleKind::disco:
    case StyleKind::soul:
    case StyleKind::popBallad:
    case StyleKind::punk:
    case StyleKind::trainBeat:
    case StyleKind::hipHop:
    case StyleKind::neoSoul:
        return "rock";
    // With no default case, compilers can warn when a new style is left out.
    case StyleKind::blues:
    case StyleKind::bossa:
    case StyleKind::jazz:
    case StyleKind::chaCha:
    case StyleKind::reggae:
    case StyleKind::samba:
        break;
    }
    return std::nullopt;
}

std::optional<DrumFillLibrary> DrumFillLibraryCache::load(std::string_view family)
{
    // Held during the file reading too, so two threads asking for one family do not both load it,
    // though requests for other families wait.
    const std::lock_guard lock(mutex_);
    if (const auto found = libraries_.find(family); found != libraries_.end()) {
        return found->second;
    }
    auto library = DrumFillLibrary::read(backingFolder_, family);
    // A failed read is not remembered, so the next call tries the folder again.
    if (library) {
        libraries_.emplace(std::string(family), *library);
    }
    return library;
}

} // namespace qv
