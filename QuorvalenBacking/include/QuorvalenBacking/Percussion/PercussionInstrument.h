/*
 * Packs a selection of percussion instruments into one 16-bit mask, with each enumerator's
 * position as its bit number. Enum, array and set therefore depend on each other: reordering the
 * enum changes what a mask means. The operators build new sets from combined masks, while insert
 * and erase change a set in place.
 */
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace qv {

/// The nine hand-percussion instruments, in the order the composer walks them and the
/// sample loader reads them. Stored by their raw texts.
enum class PercussionInstrument { shaker, cabasa, agogo, cowbell, claves, guiro, bongos, tambourine, congas };

// Must list every enumerator once, because all() takes its number of bits from this size.
inline constexpr std::array<PercussionInstrument, 9> allPercussionInstruments{
    PercussionInstrument::shaker,  PercussionInstrument::cabasa,     PercussionInstrument::agogo,
    PercussionInstrument::cowbell, PercussionInstrument::claves,     PercussionInstrument::guiro,
    PercussionInstrument::bongos,  PercussionInstrument::tambourine, PercussionInstrument::congas};

std::string_view rawValue(PercussionInstrument instrument);
/// Exactly one of the nine texts, case-sensitive; none for anything else.
std::optional<PercussionInstrument> percussionInstrumentFromRawValue(std::string_view text);

/// A set of instruments; iterating follows the instruments' order.
class PercussionInstrumentSet {
public:
    PercussionInstrumentSet() = default;
    PercussionInstrumentSet(std::initializer_list<PercussionInstrument> instruments)
    {
        for (const PercussionInstrument instrument : instruments) {
            // A duplicate in the list sets the same bit again, so it has no effect.
            insert(instrument);
        }
    }
    // Nine entries give (1 << 9) - 1 = 511, which is bits 0 to 8.
    static PercussionInstrumentSet all() { return fromMask((1U << allPercussionInstruments.size()) - 1); }

    bool contains(PercussionInstrument instrument) const { return (mask_ & bit(instrument)) != 0; }
    bool empty() const { return mask_ == 0; }
    void insert(PercussionInstrument instrument) { mask_ |= bit(instrument); }
    void erase(PercussionInstrument instrument) { mask_ &= ~bit(instrument); }
    PercussionInstrumentSet operator|(PercussionInstrumentSet other) const
    {
        return fromMask(mask_ | other.mask_);
    }
    PercussionInstrumentSet operator&(PercussionInstrumentSet other) const
    {
        return fromMask(mask_ & other.mask_);
    }
    PercussionInstrumentSet operator-(PercussionInstrumentSet other) const
    {
        // The complement also sets bits above the instruments; the AND with this mask clears them.
        // Shaker and claves (17) minus claves (16) leaves shaker (1).
        return fromMask(mask_ & ~other.mask_);
    }
    bool operator==(const PercussionInstrumentSet&) const = default;

private:
    static std::uint16_t bit(PercussionInstrument instrument)
    {
        // Bongos, at position 6, gives 64. A position above 15 would be lost in the cast.
        return static_cast<std::uint16_t>(1U << static_cast<unsigned>(instrument));
    }
    static PercussionInstrumentSet fromMask(unsigned mask)
    {
        PercussionInstrumentSet set;
        set.mask_ = static_cast<std::uint16_t>(mask);
        return set;
    }
    std::uint16_t mask_ = 0;
};

} // namespace qv
