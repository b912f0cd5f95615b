#include "QuorvalenModels/Theory/FretNote.h"

#include <algorithm>
#include <random>

namespace qv {

namespace {

FretNote::Identifier randomIdentifier()
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    FretNote::Identifier bytes{};
    for (std::size_t index = 0; index < bytes.size(); index += 8) {
        auto value = generator();
        for (std::size_t byte = 0; byte < 8; ++byte, value >>= 8) {
            bytes[index + byte] = static_cast<std::uint8_t>(value & 0xFF);
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return bytes;
}

} // namespace

FretNote::FretNote(int string, int fret, int note, bool isInScale, bool isRoot,
                   std::optional<std::string> degree, std::optional<int> interval)
    : id(randomIdentifier()), string(string), fret(fret), note(note), isInScale(isInScale), isRoot(isRoot),
      degree(std::move(degree)), interval(interval)
{
}

int FretNote::finger(int startFret) const
{
    if (fret == 0) {
        return 0;
    }
    const int offset = fret - startFret;
    return offset < 0 ? 1 : std::min(offset + 1, 4);
}

} // namespace qv
