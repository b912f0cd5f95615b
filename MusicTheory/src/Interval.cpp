/*
 * Computes the size, validity, reduction, inversion and short name of an interval held as a
 * diatonic number and a quality. The number is 1-based, so the arithmetic runs on number - 1,
 * split into whole octaves and a degree class from 0 to 6. That class decides which qualities are
 * allowed and how far a diminished interval shrinks.
 */
#include "MusicTheory/Interval.h"

#include "MusicTheory/Hashing.h"
#include "MusicTheory/PitchClass.h"

#include <cassert>

namespace qv {

namespace {

// Classes 0, 3 and 4 are the unison, fourth and fifth, along with their compounds such as the
// octave.
constexpr bool isPerfectClass(int degreeClass)
{
    return degreeClass == 0 || degreeClass == 3 || degreeClass == 4;
}

Quality mirrored(Quality quality)
{
    switch (quality) {
    case Quality::diminished:
        return Quality::augmented;
    case Quality::minor:
        return Quality::major;
    case Quality::perfect:
        return Quality::perfect;
    case Quality::major:
        return Quality::minor;
    case Quality::augmented:
        return Quality::diminished;
    }
    return quality;
}

} // namespace

std::string_view abbreviation(Quality quality)
{
    // Indexed by the enum value, so the order must stay that of Quality's declaration.
    constexpr std::array<std::string_view, 5> abbreviations{"d", "m", "P", "M", "A"};
    return abbreviations[static_cast<std::size_t>(quality)];
}

int Interval::semitones() const
{
    constexpr std::array<int, 7> majorScale{0, 2, 4, 5, 7, 9, 11};
    const int degreeClass = positiveModulo(number - 1, 7);
    const int octaves = floorDivide(number - 1, 7);
    int adjustment = 0;
    switch (quality) {
    case Quality::perfect:
    case Quality::major:
        break;
    case Quality::minor:
        adjustment = -1;
        break;
    case Quality::augmented:
        adjustment = 1;
        break;
    case Quality::diminished:
        // Diminished is one below perfect but two below major: a fifth gives 7 - 1 = 6, a seventh
        // 11 - 2 = 9.
        adjustment = isPerfectClass(degreeClass) ? -1 : -2;
        break;
    }
    return 12 * octaves + majorScale[static_cast<std::size_t>(degreeClass)] + adjustment;
}

bool Interval::isValid() const
{
    if (number < 1) {
        return false;
    }
    const bool perfectClass = isPerfectClass(positiveModulo(number - 1, 7));
    const bool perfectQuality = quality == Quality::perfect;
    const bool imperfectQuality = quality == Quality::minor || quality == Quality::major;
    // Diminished and augmented pass for both classes; a perfect third or a major fifth does not.
    return perfectClass ? !imperfectQuality : !perfectQuality;
}

Interval Interval::simple() const
{
    assert(isValid());
    // The octave stays an octave, while 9 becomes 2 and 15 becomes 1.
    if (number <= 8) {
        return *this;
    }
    return Interval{positiveModulo(number - 1, 7) + 1, quality};
}

Interval Interval::inverted() const
{
    assert(isValid());
    const Interval reduced = simple();
    // The reduced number is 1 to 8, so 9 minus it stays in that range: a major third becomes a
    // minor sixth.
    const Interval result{9 - reduced.number, mirrored(reduced.quality)};
    assert(result.isValid());
    return result;
}

std::string Interval::shortName() const
{
    return std::string(abbreviation(quality)) + std::to_string(number);
}

} // namespace qv

std::size_t std::hash<qv::Interval>::operator()(const qv::Interval& interval) const noexcept
{
    std::size_t seed = 0;
    qv::hashCombine(seed, interval.number);
    qv::hashCombine(seed, static_cast<int>(interval.quality));
    return seed;
}
