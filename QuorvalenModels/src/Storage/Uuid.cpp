/*
 * Creates, reads, writes and hashes 16-byte UUIDs. Text is the 36-character hyphenated form,
 * written in upper case and read in either case, so lower-case input comes back in capitals.
 * Random ids draw on one generator shared by the whole process.
 */
#include "QuorvalenModels/Storage/Uuid.h"

#include <mutex>
#include <random>

namespace qv {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// The value of each hexadecimal digit (either case), −1 for any other byte: a table, as
// documents hold thousands of identifiers and digits and letters mix at random.
constexpr std::array<std::int8_t, 256> hexValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 10; ++i) {
        values['0' + i] = static_cast<std::int8_t>(i);
    }
    for (int i = 0; i < 6; ++i) {
        values['a' + i] = values['A' + i] = static_cast<std::int8_t>(10 + i);
    }
    return values;
}();

// Where each byte's two digits start in the 36-character form.
constexpr std::array<std::size_t, 16> digitPositions{0,  2,  4,  6,  9,  11, 14, 16,
                                                     19, 21, 24, 26, 28, 30, 32, 34};

} // namespace

Uuid Uuid::random()
{
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    {
        // The engine changes with every draw and is shared between threads, so both draws for an
        // id happen under the lock.
        const std::lock_guard lock(mutex);
        for (std::size_t i = 0; i < bytes.size(); i += 8) {
            std::uint64_t word = engine();
            for (std::size_t j = 0; j < 8; ++j) {
                bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
            }
        }
    }
    // Marks the id as version 4, random, in the upper half of this byte: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to 10, the standard variant: 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text)
{
    // The length is tested first, which keeps these indexes and all digit positions below within
    // the text.
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
        return std::nullopt;
    }
    std::array<std::uint8_t, 16> bytes{};
    // Gathers errors instead of testing each digit: a -1 from the table sets the sign bit, and
    // later digits cannot clear it.
    int invalid = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = hexValues[static_cast<unsigned char>(text[digitPositions[i]])];
        const int low = hexValues[static_cast<unsigned char>(text[digitPositions[i] + 1])];
        invalid |= high | low; // negative when either is not a digit
        // The digits "7F" give (7 << 4) | 15 = 127.
        bytes[i] = static_cast<std::uint8_t>((high << 4) | (low & 0x0F));
    }
    if (invalid < 0) {
        return std::nullopt;
    }
    return Uuid(bytes);
}

std::string Uuid::toString() const
{
    std::string text;
    appendTo(text);
    return text;
}

void Uuid::appendTo(std::string& text) const
{
    std::array<char, 36> digits{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Hyphens before these bytes land at characters 8, 13, 18 and 23, where parse() expects
        // them.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            digits[at++] = '-';
        }
        digits[at++] = hexDigits[bytes_[i] >> 4];
        digits[at++] = hexDigits[bytes_[i] & 0x0F];
    }
    text.append(digits.data(), digits.size());
}

} // namespace qv

std::size_t std::hash<qv::Uuid>::operator()(const qv::Uuid& id) const noexcept
{
    std::size_t seed = 0;
    for (std::uint8_t byte : id.bytes()) {
        // Mixes in each byte by position, so swapped bytes change the result: a final 1, 2 after
        // zeros gives 133, and 2, 1 gives 263. Overflow simply wraps, as the type is unsigned.
        seed = seed * 131 + byte;
    }
    return seed;
}
