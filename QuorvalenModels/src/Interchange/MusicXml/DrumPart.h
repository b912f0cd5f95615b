#pragma once

#include "Interchange/MusicXml/ExportPlan.h"

#include <map>
#include <string>
#include <vector>

namespace qv::musicxml {

struct DrumFigure {
    NotatedDuration figure;
    std::int64_t ticks;
};

/// A tuplet ratio of the drum part: `actual` notes in the time of `normal`.
struct DrumRatio {
    std::int64_t actual;
    std::int64_t normal;
};

/// The figures that notate `length` ticks, plainly or under a ratio; empty when impossible.
std::vector<DrumFigure> drumFigures(std::int64_t length, std::optional<DrumRatio> ratio,
                                    std::int64_t divisions);

/// The whole drum part "P2": one unpitched staff, hands up in voice 1 and feet down in voice 2,
/// with the barlines the bass part wrote in each measure.
std::string drumPart(const std::vector<DrumEvent>& events, const std::vector<std::int64_t>& measureLengths,
                     std::int64_t divisions, const MeasureMap& measureMap,
                     const std::map<std::int64_t, std::string>& leftBarlines,
                     const std::map<std::int64_t, std::string>& rightBarlines);

} // namespace qv::musicxml
