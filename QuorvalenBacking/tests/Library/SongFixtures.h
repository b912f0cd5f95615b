/*
 * Builds the dates, charts and songs the song tests start from. Dates count from one fixed second,
 * so equal offsets compare equal, while a sample song gets a random ID on creation.
 */
#pragma once

#include <QuorvalenBacking/Chart/ChartText.h>
#include <QuorvalenBacking/Library/BackingSong.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>

namespace qv::test {

inline Timestamp fixedDate(std::int64_t seconds)
{
    return Timestamp(std::chrono::seconds(1'780'000'000 + seconds));
}

// Text that fails to parse records a test failure and yields an empty chart; testing the variant
// first keeps std::get from throwing.
inline ChordChart chartFromText(std::string_view text, Meter meter = Meter::fourFour)
{
    auto parsed = parseChartText(text, {}, meter);
    EXPECT_TRUE(std::holds_alternative<ChordChart>(parsed)) << text;
    return std::holds_alternative<ChordChart>(parsed) ? std::get<ChordChart>(parsed) : ChordChart{};
}

/// A small blues in F with every required field set and no optional one.
inline BackingSong sampleSong(std::string title = "Blues in F")
{
    BackingSong song;
    song.id = Uuid::random();
    song.title = std::move(title);
    song.chart = chartFromText("[A] | F7 | Bb7 | F7 | F7 | [B] | C7 | Bb7 | F7 | C7 |");
    song.style = "blues";
    song.tempo = 112;
    song.key = KeySignature(-1);
    song.keys = "rhodes";
    song.created = fixedDate(0);
    song.modified = fixedDate(60);
    return song;
}

} // namespace qv::test
