#pragma once

#include "QuorvalenBacking/Brass/BrassComposition.h"

#include "Strings/StringsChart.h"

#include <cmath>

namespace qv::test {

/// The places of the fixture chart: a verse of eight bars, a chorus of four, a bridge of two
/// and the last three odd bars as a second chorus.
inline std::vector<SectionPlace> fixturePlaces(const BackingChart& chart)
{
    std::vector<SectionPlace> places;
    const std::size_t count = chart.bars.size();
    for (std::size_t i = 0; i < count; ++i) {
        SectionPlace place;
        if (i < 8) {
            place = {SectionRole::verse, static_cast<std::int64_t>(i)};
        } else if (i < 12) {
            place = {SectionRole::chorus, static_cast<std::int64_t>(i - 8)};
        } else if (i < 14) {
            place = {SectionRole::bridge, static_cast<std::int64_t>(i - 12)};
        } else {
            place = {SectionRole::chorus, static_cast<std::int64_t>(i - 14)};
        }
        place.leadsOn = i == 7 || i == 11 || i == 13;
        place.turn = place.leadsOn;
        place.last = i + 1 == count;
        places.push_back(place);
    }
    return places;
}

/// A brass request over a chart with straight timing and no drum grid.
inline BrassComposeRequest brassRequest(const BackingChart& chart, const BrassSchool& school)
{
    BrassComposeRequest request;
    request.school = school;
    request.take = 1;
    request.bars = chart.bars;
    request.played = chart.played;
    request.segments = chart.segments;
    request.segment = [segments = chart.segments](std::int64_t tick) -> std::optional<std::size_t> {
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < segments.size() && segments[i].start <= tick; ++i) {
            found = i;
        }
        return found;
    };
    request.tempo = 112;
    request.places = fixturePlaces(chart);
    request.division = BackingChart::division;
    request.end = chart.endTick;
    request.place = [](std::int64_t start, std::int64_t perPulse, double beat) {
        return start + std::llround(beat * static_cast<double>(perPulse));
    };
    request.accents = [](std::size_t) { return std::optional<DrumAccents>{}; };
    return request;
}

} // namespace qv::test
