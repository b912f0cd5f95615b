/*
 * Shared helpers that turn the fixture chart into brass requests and judge the notes that come
 * back. The places and the request feed the composer, the hash reduces its notes to one number for
 * the reference files, and the last helper checks that players could perform them. The request
 * leaves level, activity, ornaments and formation to the caller.
 */
#pragma once

#include "QuorvalenBacking/Brass/BrassComposition.h"

#include "Strings/StringsChart.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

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
            // Bars count from 0 within their section, so bar 8 of the chart is bar 0 of the
            // chorus. These assignments replace the whole place, so the flags have to be set after
            // them.
            place = {SectionRole::verse, static_cast<std::int64_t>(i)};
        } else if (i < 12) {
            place = {SectionRole::chorus, static_cast<std::int64_t>(i - 8)};
        } else if (i < 14) {
            place = {SectionRole::bridge, static_cast<std::int64_t>(i - 12)};
        } else {
            place = {SectionRole::chorus, static_cast<std::int64_t>(i - 14)};
        }
        // Bars 7, 11 and 13 are the ones just before a new section. The closing bar leads nowhere
        // and is marked `last` instead.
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
    // The lambda owns a copy of the segments and so may outlive the chart. It returns the last
    // segment that starts at or before the tick, which needs them sorted by start: with starts 0,
    // 1920 and 3840, tick 2000 gives index 1. A tick before the first start gives nothing, and
    // segment ends are not looked at.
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
    // Straight timing: beat 2.5 from tick 1920 at 480 ticks per pulse lands on 3120. Rounding puts
    // fractions such as thirds on the nearest tick.
    request.place = [](std::int64_t start, std::int64_t perPulse, double beat) {
        return start + std::llround(beat * static_cast<double>(perPulse));
    };
    request.accents = [](std::size_t) { return std::optional<DrumAccents>{}; };
    return request;
}

/// A 64-bit hash of every field of every note.
inline std::uint64_t brassNotesHash(const std::vector<BrassNote>& notes)
{
    // FNV-1a over eight bytes per value, lowest byte first, so the result does not depend on the
    // machine's byte order. The order and choice of fields below are part of the hash: changing
    // either changes the recorded references.
    std::uint64_t h = 14695981039346656037ULL;
    const auto add = [&h](std::uint64_t value) {
        for (int b = 0; b < 8; ++b) {
            h = (h ^ ((value >> (8 * b)) & 0xFF)) * 1099511628211ULL;
        }
    };
    const auto addOptional = [&add](const std::optional<double>& value) {
        // The exact bits are hashed, so even a tiny change in a value shows. The marker keeps an
        // absent value apart from 0.0, whose bits are all zero.
        add(value ? std::bit_cast<std::uint64_t>(*value) : 0xFFFF);
    };
    for (const BrassNote& note : notes) {
        add(static_cast<std::uint64_t>(note.tick));
        add(static_cast<std::uint64_t>(note.duration));
        add(static_cast<std::uint64_t>(note.midi));
        add(note.velocity);
        add(static_cast<std::uint64_t>(note.instrument));
        // Each flag has its own bit, so no two combinations collide: sustained and lead together
        // give 65.
        add((note.sustained ? 1U : 0U) | (note.swell ? 2U : 0U) | (note.shake ? 4U : 0U)
            | (note.rip ? 8U : 0U) | (note.vibrato ? 16U : 0U) | (note.fp ? 32U : 0U)
            | (note.lead ? 64U : 0U));
        addOptional(note.fall);
        addOptional(note.scoop);
        addOptional(note.doit);
        add(note.mute ? static_cast<std::uint64_t>(*note.mute) : 0xFF);
        add(note.tubaBelow ? static_cast<std::uint64_t>(*note.tubaBelow) : 0xFF);
    }
    return h;
}

/// Every note within its player's reach, well formed and sorted, and no player sounding one
/// pitch twice at once (notes starting within 15 ticks sound together).
inline void expectPlayableBrass(const std::string& name, const std::vector<BrassNote>& notes)
{
    // An empty part would pass the loop below unnoticed. The assertion leaves only this helper,
    // and the calling test goes on to its next case.
    ASSERT_FALSE(notes.empty()) << name;
    EXPECT_TRUE(std::ranges::is_sorted(notes, {}, &BrassNote::tick)) << name;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const BrassNote& note = notes[i];
        const BrassRange range = brassPlayableRange(note.instrument);
        EXPECT_TRUE(note.midi >= range.low && note.midi <= range.high)
            << name << " instrument " << static_cast<int>(note.instrument) << " " << note.midi;
        EXPECT_TRUE(note.velocity >= 1 && note.velocity <= 127) << name;
        EXPECT_GE(note.duration, 1) << name;
        EXPECT_GE(note.tick, 0) << name;
        // The sorted order lets the search stop at the first note more than 15 ticks later, so a
        // note at tick 100 is compared with those up to 115. Two different instruments may share a
        // pitch.
        for (std::size_t j = i + 1; j < notes.size() && notes[j].tick <= note.tick + 15; ++j) {
            EXPECT_FALSE(notes[j].instrument == note.instrument && notes[j].midi == note.midi)
                << name << " doubles " << note.midi << " at " << note.tick << " and " << notes[j].tick;
        }
    }
}

} // namespace qv::test
