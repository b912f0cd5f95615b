/*
 * Turns lengths counted in quarter notes into written figures, each a rhythmic value with up to
 * two dots and perhaps a tuplet, and back. Two tables, built on first use and sorted longest
 * first, serve the searches: the nearest figure, and the splitting of a length into several. The
 * rest finds a unit shared by several lengths, names figures in French and spaces out times.
 * Lengths that make no sense mostly give an empty result rather than an error.
 */
#include "QuorvalenModels/Notation/NotatedDuration.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The distance is in powers of two, so a length twice the figure and one half of it both give 1.
// The length must be above zero.
double logError(double length, const NotatedDuration& figure)
{
    return std::fabs(std::log2(length / figure.quarterLength()));
}

// The stable sort keeps figures of equal length in the order they were added, which settles which
// one a search meets first.
std::vector<NotatedDuration> sortedLongestFirst(std::vector<NotatedDuration> figures)
{
    std::stable_sort(figures.begin(), figures.end(), [](const NotatedDuration& a, const NotatedDuration& b) {
        return a.quarterLength() > b.quarterLength();
    });
    return figures;
}

std::string dottedName(std::string name, int dots, bool isRest)
{
    // "soupir" and "bâton" are masculine, the note names and "pause" feminine.
    const bool masculine = isRest && (name.find("soupir") != std::string::npos || name.find("bâton") == 0);
    if (dots == 1) {
        name += masculine ? " pointé" : " pointée";
    } else if (dots == 2) {
        name += masculine ? " doublement pointé" : " doublement pointée";
    }
    return name;
}

} // namespace

// Dots outside 0 to 2 are brought to the nearest bound, so dotFactor() covers each stored count.
NotatedDuration::NotatedDuration(RhythmicValue value, int dots, std::optional<Tuplet> tuplet)
    : value_(value), dots_(std::clamp(dots, 0, 2)), tuplet_(std::move(tuplet))
{
}

// One dot adds a half, a second adds half of that: 1 + 0.5 + 0.25 = 1.75.
double NotatedDuration::dotFactor(int dots)
{
    switch (dots) {
    case 1:
        return 1.5;
    case 2:
        return 1.75;
    default:
        return 1.0;
    }
}

// A dotted quarter in a tuplet of ratio 2/3 lasts 1 * 1.5 * 2/3 = 1 quarter.
double NotatedDuration::quarterLength() const
{
    return lengthInQuarters(value_) * dotFactor(dots_) * (tuplet_ ? tuplet_->ratio() : 1.0);
}

double NotatedDuration::lengthInUnits(RhythmicValue unit) const
{
    return quarterLength() / lengthInQuarters(unit);
}

// In percent of the written figure: a length of 1.1 against a quarter gives about 10. Zero and
// negative lengths give 0.
double NotatedDuration::relativeError(double length) const
{
    return length > 0 ? std::fabs(length / quarterLength() - 1.0) * 100.0 : 0.0;
}

// Holds figures with no dot or one dot; double dots are left to allFigures(), so nearest() without
// tuplets and decompose() do not produce them.
const std::vector<NotatedDuration>& NotatedDuration::plainFigures()
{
    static const std::vector<NotatedDuration> figures = [] {
        std::vector<NotatedDuration> list;
        for (RhythmicValue value : allRhythmicValues) {
            list.emplace_back(value, 1);
            list.emplace_back(value, 0);
        }
        return sortedLongestFirst(std::move(list));
    }();
    return figures;
}

const std::vector<NotatedDuration>& NotatedDuration::allFigures()
{
    static const std::vector<NotatedDuration> figures = [] {
        std::vector<NotatedDuration> list;
        for (RhythmicValue value : allRhythmicValues) {
            for (int dots = 0; dots <= 2; ++dots) {
                list.emplace_back(value, dots);
                for (const Tuplet& tuplet : Tuplet::common()) {
                    list.emplace_back(value, dots, tuplet);
                }
            }
        }
        return sortedLongestFirst(std::move(list));
    }();
    return figures;
}

NotatedDuration NotatedDuration::nearest(double length, bool allowTuplets)
{
    // Keeps zero and negative lengths out of the logarithm; they end up at the shortest figure.
    const double m = std::max(length, 1e-9);
    const NotatedDuration* best = nullptr;
    double bestError = 0;
    // The figures run longest first, so the error falls to its least and then only grows:
    // the first figure that does worse than the best ends the search.
    for (const NotatedDuration& figure : plainFigures()) {
        const double error = logError(m, figure);
        if (best != nullptr && error > bestError) {
            break;
        }
        if (best == nullptr || bestError > error) {
            // Pointing into the table is sound because both tables are static and never change.
            best = &figure;
            bestError = error;
        }
    }
    if (allowTuplets) {
        // A tuplet figure is taken only when its error is under a quarter of the best so
        // far; the log is worked out only for lengths inside that bound (with a margin far
        // above its rounding), and an exact plain figure leaves nothing to beat.
        double bound = 0.25 * bestError;
        // The error is |log2(ratio)|, so being under the bound means a ratio between 2^-bound and
        // 2^bound. If 0.375 is the nearest plain figure to 1/3, its error is 0.17 and the bound
        // 0.042; an eighth in a 2/3 tuplet matches almost exactly and is taken.
        double lowest = std::exp2(-bound) * (1 - 1e-9);
        double highest = std::exp2(bound) * (1 + 1e-9);
        for (const NotatedDuration& figure : allFigures()) {
            if (!(bound > 0)) {
                break;
            }
            if (!figure.tuplet()) {
                continue;
            }
            const double ratio = m / figure.quarterLength();
            if (ratio <= lowest || ratio >= highest) {
                continue;
            }
            const double error = logError(m, figure);
            if (error < bound) {
                best = &figure;
                bestError = error;
                // The bound shrinks with each tuplet taken, so a later one must in turn be over
                // four times nearer; of two close candidates the longer, met first, is kept.
                bound = 0.25 * bestError;
                lowest = std::exp2(-bound) * (1 - 1e-9);
                highest = std::exp2(bound) * (1 + 1e-9);
            }
        }
    }
    return *best;
}

NotatedDuration NotatedDuration::nearestWithTuplet(double length, const std::optional<Tuplet>& tuplet,
                                                   bool allowTuplets)
{
    if (tuplet && tuplet->ratio() > 0 && std::isfinite(length) && length > 0) {
        // Dividing by the ratio gives the length as written: 1/3 in a 2/3 tuplet is searched as
        // 0.5, and the tuplet is put back on the result. allowTuplets counts just when there is no
        // usable tuplet or length.
        const NotatedDuration plain = nearest(length / tuplet->ratio(), false);
        return {plain.value(), plain.dots(), tuplet};
    }
    return nearest(length, allowTuplets);
}

// Takes the longest figure that fits, again and again: 2.5 gives 2, then 0.5. A length beyond the
// longest figure repeats it.
std::vector<NotatedDuration> NotatedDuration::decompose(double length)
{
    std::vector<NotatedDuration> figures;
    if (!std::isfinite(length) || length <= 0) {
        return figures;
    }
    double remainder = length;
    // A rest of 0.1 quarter or less is dropped, so the figures may add up to slightly less than
    // the length.
    while (remainder > 0.1) {
        const auto& table = plainFigures();
        const auto fit = std::find_if(table.begin(), table.end(), [remainder](const NotatedDuration& figure) {
            // The tolerance lets a figure fit when earlier subtractions have left the remainder a
            // hair too short.
            return remainder + 1e-9 >= figure.quarterLength();
        });
        if (fit == table.end()) {
            break;
        }
        figures.push_back(*fit);
        remainder -= fit->quarterLength();
    }
    return figures;
}

// Returns the first value, in the order of allRhythmicValues, that goes a whole number of times
// into each length. For 1.5 and 1, a quarter fails on 1.5 while an eighth gives 3 and 2.
std::optional<RhythmicValue> NotatedDuration::commonUnit(const std::vector<double>& lengths)
{
    if (lengths.empty()) {
        return std::nullopt;
    }
    const double smallest = *std::min_element(lengths.begin(), lengths.end());
    if (!(smallest > 0)) {
        return std::nullopt;
    }
    for (RhythmicValue unit : allRhythmicValues) {
        const double unitLength = lengthInQuarters(unit);
        // A unit longer than the smallest length cannot divide it, so the full test is spared.
        if (unitLength > smallest + 1e-9) {
            continue;
        }
        const bool divides = std::all_of(lengths.begin(), lengths.end(), [unitLength](double length) {
            const double units = length / unitLength;
            const double whole = std::round(units);
            return std::fabs(units - whole) < 1e-6 && whole >= 1;
        });
        if (divides) {
            return unit;
        }
    }
    return std::nullopt;
}

// For 1.5 and 1 the unit is an eighth, and the count 2.5 / 0.5 = 5.
std::optional<double> NotatedDuration::unitCount(const std::vector<double>& lengths)
{
    const auto unit = commonUnit(lengths);
    if (!unit) {
        return std::nullopt;
    }
    double sum = 0;
    for (double length : lengths) {
        sum += length;
    }
    return sum / lengthInQuarters(*unit);
}

std::string NotatedDuration::frenchName(bool isRest) const
{
    std::string name =
        dottedName(std::string(isRest ? fallbackRestName(value_) : fallbackName(value_)), dots_, isRest);
    if (tuplet_) {
        name += " (" + Tuplet::frenchName(tuplet_->count(), tuplet_->inTimeOf()) + ")";
    }
    return name;
}

std::vector<double> stepTimes(double limit, double step)
{
    std::vector<double> times;
    // The negated comparisons also refuse NaN, and the quotient test refuses an infinite limit and
    // keeps the list under about ten thousand times.
    if (!(step > 0) || !std::isfinite(step) || !(limit > 0) || limit < step || !(limit / step < 10000)) {
        return times;
    }
    // Starts at one step, not at 0: a limit of 1 and a step of 0.25 give 0.25, 0.5, 0.75 and 1.
    for (double t = step; t <= limit; t += step) {
        times.push_back(t);
    }
    return times;
}

std::vector<double> evenBarlineTimes(double duration, double measureLength)
{
    std::vector<double> times;
    if (!(measureLength > 0) || !std::isfinite(measureLength) || !(duration >= measureLength)
        || !(duration / measureLength < 10000)) {
        return times;
    }
    // Multiplying by k keeps rounding errors from adding up over a long piece. A duration of 9
    // with measures of 4 gives 4 and 8; a barline falling exactly on the end is included.
    for (int k = 1; k * measureLength <= duration; ++k) {
        times.push_back(k * measureLength);
    }
    return times;
}

} // namespace qv

std::size_t std::hash<qv::NotatedDuration>::operator()(const qv::NotatedDuration& figure) const noexcept
{
    std::size_t seed = static_cast<std::size_t>(qv::rawValue(figure.value())) * 31 + figure.dots();
    // The presence of a tuplet is mixed in before its own hash, which is read just when there is
    // one.
    seed = seed * 31 + (figure.tuplet() ? 1 : 0);
    if (figure.tuplet()) {
        seed = seed * 31 + std::hash<qv::Tuplet>{}(*figure.tuplet());
    }
    return seed;
}
