#include "Interchange/MusicXml/Reader.h"

#include "Interchange/MusicXml/XmlNumbers.h"
#include "Interchange/SaturatingMath.h"

#include <array>
#include <cmath>
#include <numeric>
#include <tuple>

namespace qv::musicxml {

namespace {

/// The sum of a beats text, plain ("5") or composite ("3+2"); none when a piece is not
/// an integer of 1 or more.
std::optional<std::int64_t> compositeBeats(std::string_view text)
{
    std::int64_t sum = 0;
    while (true) {
        const std::size_t plus = text.find('+');
        const auto piece = integerValue(trimmed(text.substr(0, plus)));
        if (!piece || *piece < 1) {
            return std::nullopt;
        }
        sum = interchange::saturatingAdd(sum, *piece);
        if (plus == std::string_view::npos) {
            return sum;
        }
        text.remove_prefix(plus + 1);
    }
}

/// Quarter notes in a metronome's beat unit.
std::optional<double> quartersOfBeatUnit(std::string_view unit)
{
    static constexpr std::array<std::pair<std::string_view, double>, 14> units{{
        {"maxima", 32},
        {"long", 16},
        {"breve", 8},
        {"whole", 4},
        {"half", 2},
        {"quarter", 1},
        {"eighth", 0.5},
        {"16th", 0.25},
        {"32nd", 0.125},
        {"64th", 0.0625},
        {"128th", 1.0 / 32},
        {"256th", 1.0 / 64},
        {"512th", 1.0 / 128},
        {"1024th", 1.0 / 256},
    }};
    for (const auto& [name, quarters] : units) {
        if (name == unit) {
            return quarters;
        }
    }
    return std::nullopt;
}

// Beat types above this are no note value; their sums are not made.
constexpr std::int64_t largestBeatType = 1024;

} // namespace

void Reader::endTime(std::string_view name, std::string_view text)
{
    if (name == "time") {
        applyTime();
        timeParts_.clear();
        pendingBeats_.reset();
        return;
    }
    // The time relation inside <interchangeable> is another reading of the same bars.
    if (!inside("time") || inside("interchangeable")) {
        return;
    }
    if (name == "beats") {
        pendingBeats_ = compositeBeats(text).value_or(4);
        return;
    }
    const auto value = integerValue(text);
    if (value && *value < 1) {
        invalidBeatType = true;
    }
    timeParts_.emplace_back(pendingBeats_.value_or(4), value.value_or(4));
    pendingBeats_.reset();
}

// Several beats and beat-type pairs in one signature (3/8 + 2/4) add up over their common
// beat type (7/8), so bar lines fall where the file puts them.
void Reader::applyTime()
{
    if (timeParts_.empty() || invalidBeatType) {
        return;
    }
    std::int64_t type = 1;
    for (const auto& part : timeParts_) {
        type = part.second <= largestBeatType ? std::lcm(type, part.second) : largestBeatType + 1;
        if (type > largestBeatType) {
            break;
        }
    }
    std::int64_t sum = 0;
    if (type > largestBeatType) {
        std::tie(sum, type) = timeParts_.back();
    } else {
        for (const auto& [partBeats, partType] : timeParts_) {
            sum =
                interchange::saturatingAdd(sum, interchange::saturatingMultiply(partBeats, type / partType));
        }
    }
    if (!signatureSeen_) {
        beats = sum;
        beatType = type;
        signatureSeen_ = true;
    } else {
        laterBeats_ = sum;
        if (measureNumber >= 2) {
            laterSignature(type);
        }
    }
}

void Reader::readTempo(std::string_view name, const Attributes& attributes)
{
    if (name == "sound") {
        if (const auto tempo = realValue(attributeValue(attributes, "tempo")); tempo && *tempo > 0) {
            offerTempo(*tempo);
        }
    } else if (name == "metronome") {
        beatUnit_.reset();
        beatUnitCount_ = 0;
        beatUnitDots_ = 0;
    }
}

// A metronome mark counts its beat unit a minute (a dotted quarter = 126 is 189 quarters).
void Reader::endTempo(std::string_view name, std::string_view text)
{
    if (!inside("metronome")) {
        return;
    }
    if (name == "beat-unit") {
        ++beatUnitCount_;
        if (beatUnitCount_ == 1) {
            beatUnit_ = quartersOfBeatUnit(text);
        }
    } else if (name == "beat-unit-dot" && beatUnitCount_ == 1) {
        ++beatUnitDots_;
    } else if (name == "per-minute") {
        const auto value = realValue(text);
        if (value && *value > 0) {
            const double dots = 2.0 - std::pow(0.5, std::min(beatUnitDots_, 8));
            offerTempo(*value * beatUnit_.value_or(1.0) * dots);
        }
    }
}

// The earliest tempo of any part is the score's: a tempo written only in another part
// than the one imported still applies to it.
void Reader::offerTempo(double quartersPerMinute)
{
    const std::int64_t measure = partCount_ <= 1 ? measureNumber : otherPartMeasure_;
    if (!tempoMeasure_ || measure < *tempoMeasure_) {
        bpm = quartersPerMinute;
        tempoMeasure_ = measure;
    }
}

} // namespace qv::musicxml
