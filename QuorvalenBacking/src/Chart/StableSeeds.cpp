/*
 * Feeds text bytes, and a chord's symbol followed by its beat, into a running hash whose state
 * becomes the seed.
 */
#include "QuorvalenBacking/Chart/StableSeeds.h"

namespace qv {

void SeedHash::addText(std::string_view text)
{
    for (const char c : text) {
        // Without the cast, bytes above 127 would be negative where char is signed.
        add(static_cast<unsigned char>(c));
    }
}

void SeedHash::addChord(const ChartChord& chord)
{
    addText(chord.symbol);
    add(static_cast<std::uint64_t>(chord.beat + 31));
}

std::int64_t textSeed(std::string_view text)
{
    SeedHash hash(0x9e3779b97f4a7c15ULL);
    hash.addText(text);
    return hash.seed();
}

} // namespace qv
