#include "QuorvalenModels/Interchange/GuitarPro/GuitarProContainer.h"

#include "LittleEndian.h"
#include "TextDecoding.h"

#include <algorithm>

namespace qv::GuitarProContainer {

namespace {

constexpr std::size_t sectorSize = 4096;
constexpr std::size_t nameOffset = 4;
constexpr std::size_t nameEnd = 131;
constexpr std::size_t sizeOffset = 140;
constexpr std::size_t blocksOffset = 148;

// Block lists run from an entry's sector into whatever follows it. For every 4-byte word
// of the data this holds the first word at or after it that ends a list (a block number
// of 0) or spoils it (a block beyond the data), so each entry's list is checked in
// constant time and the whole lookup stays linear in the data's length.
class BlockLists {
public:
    explicit BlockLists(ByteView data) : data_(data), words_(data.size() / 4), stops_(words_ + 1)
    {
        stops_[words_] = words_;
        for (std::size_t w = words_; w-- > 0;) {
            stops_[w] = isStop(w) ? w : stops_[w + 1];
        }
    }

    // The words [first, end) of the list starting at byte `offset`; none when a block
    // number in it lies beyond the data.
    std::optional<std::pair<std::size_t, std::size_t>> list(std::size_t offset) const
    {
        const std::size_t first = std::min(offset / 4, words_);
        const std::size_t limit = std::min(words_, first + maximumBlockCount);
        const std::size_t stop = stops_[first];
        if (stop < limit && block(stop) != 0) {
            return std::nullopt;
        }
        return std::pair{first, std::min(stop, limit)};
    }

    std::uint32_t block(std::size_t word) const { return GuitarProBytes::u32(data_, word * 4); }

private:
    bool isStop(std::size_t word) const
    {
        const std::uint64_t n = block(word);
        return n == 0 || n * sectorSize >= data_.size();
    }

    ByteView data_;
    std::size_t words_;
    std::vector<std::size_t> stops_;
};

std::string entryName(ByteView data, std::size_t sector)
{
    const std::size_t start = std::min(sector + nameOffset, data.size());
    const std::size_t end = std::min(sector + nameEnd, data.size());
    const auto name = data.subspan(start, end - start);
    const auto zero = std::find(name.begin(), name.end(), std::uint8_t{0});
    return GuitarProText::utf8Lossy(name.first(static_cast<std::size_t>(zero - name.begin())));
}

// The file's blocks, cut to its size. A legitimate file never holds more bytes than the
// whole data, so a list that names one block over and over cannot grow past that either.
Bytes gather(ByteView data, const BlockLists& lists, std::pair<std::size_t, std::size_t> words,
             std::size_t fileSize)
{
    const std::size_t wanted = std::min(fileSize, data.size());
    Bytes contents;
    for (std::size_t w = words.first; w < words.second && contents.size() < wanted; ++w) {
        const std::size_t offset = std::size_t{lists.block(w)} * sectorSize;
        const std::size_t length = std::min({sectorSize, data.size() - offset, wanted - contents.size()});
        contents.insert(contents.end(), data.begin() + offset, data.begin() + offset + length);
    }
    return contents;
}

} // namespace

std::optional<Bytes> sectorFile(std::string_view name, ByteView data)
{
    if (data.size() < 4100) {
        return std::nullopt;
    }
    const BlockLists lists(data);
    for (std::size_t sector = sectorSize; sector + 4 <= data.size(); sector += sectorSize) {
        if (GuitarProBytes::u32(data, sector) != 2) {
            continue;
        }
        const auto words = lists.list(sector + blocksOffset);
        if (!words) {
            return std::nullopt;
        }
        if (entryName(data, sector) == name) {
            return gather(data, lists, *words, GuitarProBytes::u32(data, sector + sizeOffset));
        }
    }
    return std::nullopt;
}

} // namespace qv::GuitarProContainer
