/*
 * Models a time signature: its beats, its unit and, when it departs from the usual one, the way
 * its beats are grouped. The constructor normalizes its input, and the other methods rely on that.
 * Family decides the default grouping, which in turn feeds the beat length, the offered choices
 * and the test that drops a redundant custom grouping. Labels and the hash are built from the
 * normalized fields.
 */
#include "QuorvalenModels/Notation/TimeSignature.h"

#include <algorithm>
#include <functional>

namespace qv {

namespace {

constexpr int minimumBeats = 1;
constexpr int maximumBeats = 32;

// Parts come from documents, so they may be huge: stop summing as soon as the total
// can no longer equal a valid beat count.
bool isValidGrouping(const std::vector<int>& grouping, int beats)
{
    if (grouping.empty()) {
        return false;
    }
    long long sum = 0;
    for (int part : grouping) {
        if (part < 1) {
            return false;
        }
        sum += part;
        if (sum > beats) {
            return false;
        }
    }
    return sum == beats;
}

// Depth-first search over parts of 2 and 3. The shared prefix is restored by pop_back after each
// branch, and a remainder of 1 leads to no result. For 5 it yields 2+3, then 3+2.
void appendGroupings(int left, std::vector<int>& prefix, std::vector<std::vector<int>>& out)
{
    if (left == 0) {
        out.push_back(prefix);
        return;
    }
    for (int part : {2, 3}) {
        if (part <= left) {
            prefix.push_back(part);
            appendGroupings(left - part, prefix, out);
            prefix.pop_back();
        }
    }
}

// Puts threes first and fills up with twos: 11 gives 3+3+3+2 and 13 gives 3+3+3+2+2. Only 5 and 7
// start with the twos.
std::vector<int> asymmetricShortGrouping(int beats)
{
    if (beats == 5) {
        return {2, 3};
    }
    if (beats == 7) {
        return {2, 2, 3};
    }
    const int remainder = beats % 3;
    const int twos = remainder == 0 ? 0 : (remainder == 2 ? 1 : 2);
    std::vector<int> groups(static_cast<std::size_t>((beats - 2 * twos) / 3), 3);
    groups.insert(groups.end(), static_cast<std::size_t>(twos), 2);
    return groups;
}

} // namespace

TimeSignature::TimeSignature(int beats, RhythmicValue unit, std::optional<std::vector<int>> grouping)
    : beats_(std::clamp(beats, minimumBeats, maximumBeats)),
      unit_(unit == RhythmicValue::doubleWhole ? RhythmicValue::quarter : unit)
{
    // Checks against the clamped members, not the raw arguments. An invalid grouping is dropped
    // silently, and so is one equal to the default, so 7/8 with 2+2+3 is stored as plain 7/8.
    if (grouping && isValidGrouping(*grouping, beats_) && *grouping != defaultGrouping(beats_, unit_)) {
        grouping_ = std::move(grouping);
    }
}

const std::vector<TimeSignature>& TimeSignature::common()
{
    using enum RhythmicValue;
    static const std::vector<TimeSignature> list{
        {4, quarter}, {3, quarter}, {2, quarter}, {2, half},    {3, half},    {4, half},      {6, quarter},
        {2, eighth},  {6, eighth},  {9, eighth},  {12, eighth}, {3, eighth},  {6, sixteenth}, {12, sixteenth},
        {5, quarter}, {7, quarter}, {5, eighth},  {7, eighth},  {11, eighth}, {13, eighth},
    };
    return list;
}

TimeSignature TimeSignature::withGrouping(std::optional<std::vector<int>> grouping) const
{
    return {beats_, unit_, std::move(grouping)};
}

TimeSignature::Family TimeSignature::family() const
{
    return family(beats_, unit_);
}

// The unit matters as well as the count: 6/8 and 3/8 are compound, but 6/4 is simple. 9/4 is
// simple too, because a multiple of 3 is never asymmetric.
TimeSignature::Family TimeSignature::family(int beats, RhythmicValue unit)
{
    if (beats >= 3 && beats % 3 == 0 && unit <= RhythmicValue::eighth) {
        return Family::compound;
    }
    if (beats % 2 != 0 && beats % 3 != 0 && beats >= 5) {
        return Family::asymmetric;
    }
    return Family::simple;
}

std::vector<int> TimeSignature::defaultGrouping() const
{
    return defaultGrouping(beats_, unit_);
}

std::vector<int> TimeSignature::defaultGrouping(int beats, RhythmicValue unit)
{
    return groupingForFamily(family(beats, unit), beats, unit);
}

std::vector<int> TimeSignature::groupingForFamily(Family family, int beats, RhythmicValue unit)
{
    // Guards the conversion to an unsigned size against a negative count.
    const auto count = static_cast<std::size_t>(std::max(beats, 0));
    switch (family) {
    case Family::compound:
        return std::vector<int>(count / 3, 3);
    case Family::asymmetric:
        if (unit <= RhythmicValue::eighth) {
            return asymmetricShortGrouping(beats);
        }
        // With a unit longer than an eighth, each beat stands alone, so 5/4 gives five groups of
        // 1.
        return std::vector<int>(count, 1);
    case Family::simple:
        break;
    }
    return std::vector<int>(count, 1);
}

// The number of results grows exponentially with the beats, so the upper bound also limits the
// work. One beat has no grouping into twos and threes.
std::vector<std::vector<int>> TimeSignature::enumerateGroupings(int beats)
{
    std::vector<std::vector<int>> out;
    if (beats < 2 || beats > maximumBeats) {
        return out;
    }
    std::vector<int> prefix;
    appendGroupings(beats, prefix, out);
    return out;
}

std::vector<int> TimeSignature::groups() const
{
    return grouping_ ? *grouping_ : defaultGrouping();
}

// Ignores a custom grouping when the unit is longer than an eighth. For 5/4 set to 2+3, groups
// returns 2+3 but this returns five ones, so the beat remains a quarter.
std::vector<int> TimeSignature::beatGroups() const
{
    if (grouping_ && unit_ <= RhythmicValue::eighth) {
        return *grouping_;
    }
    return defaultGrouping();
}

// The default comes first and is not repeated: 6/8 offers 3+3, then 2+2+2.
std::vector<std::vector<int>> TimeSignature::groupingChoices() const
{
    const std::vector<int> standard = defaultGrouping();
    std::vector<std::vector<int>> choices{standard};
    for (auto& way : enumerateGroupings(beats_)) {
        if (way != standard) {
            choices.push_back(std::move(way));
        }
    }
    return choices;
}

// The beat minimum excludes 4/4, although groupingChoices would offer 2+2 for it.
bool TimeSignature::hasGroupingChoices() const
{
    return beats_ >= 5 && groupingChoices().size() >= 2;
}

// Measures the first group only, so 6/8 gives 1.5 quarters and 7/8 gives 1, from the leading 2 of
// 2+2+3.
double TimeSignature::beatLength() const
{
    const std::vector<int> groups = beatGroups();
    const int first = groups.empty() ? 1 : groups.front();
    return lengthInQuarters(unit_) * first;
}

std::string TimeSignature::label() const
{
    return std::to_string(beats_) + "/" + std::to_string(denominator(unit_).value_or(4));
}

// Only a stored grouping is appended, so 7/8 in its default form is "7/8" and a custom one reads
// "7/8 3+2+2".
std::string TimeSignature::id() const
{
    if (!grouping_) {
        return label();
    }
    return label() + " " + groupingLabel(*grouping_);
}

std::string TimeSignature::groupingLabel(const std::vector<int>& groups)
{
    std::string text;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) {
            text += '+';
        }
        text += std::to_string(groups[i]);
    }
    return text;
}

std::string_view rawValue(TimeSignature::Family family)
{
    switch (family) {
    case TimeSignature::Family::simple:
        return "simple";
    case TimeSignature::Family::compound:
        return "compound";
    case TimeSignature::Family::asymmetric:
        return "asymmetric";
    }
    return {};
}

std::optional<TimeSignature::Family> timeSignatureFamilyFromRaw(std::string_view raw)
{
    using Family = TimeSignature::Family;
    for (Family family : {Family::simple, Family::compound, Family::asymmetric}) {
        if (rawValue(family) == raw) {
            return family;
        }
    }
    return std::nullopt;
}

std::string_view fallbackName(TimeSignature::Family family)
{
    switch (family) {
    case TimeSignature::Family::simple:
        return "mesure simple";
    case TimeSignature::Family::compound:
        return "mesure composée";
    case TimeSignature::Family::asymmetric:
        return "mesure asymétrique";
    }
    return {};
}

} // namespace qv

// Equal signatures must hash alike. The constructor helps by dropping default groupings, so both
// spellings of 7/8 give the same hash. Mixing depends on order, which lets 2+3 and 3+2 differ.
std::size_t std::hash<qv::TimeSignature>::operator()(const qv::TimeSignature& signature) const noexcept
{
    std::size_t seed = std::hash<int>{}(signature.beats());
    auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<int>{}(qv::rawValue(signature.unit())));
    mix(signature.grouping() ? 1 : 0);
    if (const auto& grouping = signature.grouping()) {
        mix(grouping->size());
        for (int part : *grouping) {
            mix(std::hash<int>{}(part));
        }
    }
    return seed;
}
