/*
 * Relates a song's written key and chart to what is shown after transposition, and makes blank
 * songs. Offsets are first reduced to 0 to 11 semitones, a missing one counting as 0. At 0 the
 * written key and chart come back unchanged, spelling included; otherwise transposedSimplest picks
 * the key and the chart is transposed to match it.
 */
#include "QuorvalenBacking/Editing/SongKeys.h"

#include "QuorvalenBacking/Editing/ChartTransposition.h"

#include <QuorvalenBacking/Chart/ChartText.h>
#include <QuorvalenBacking/Core/BackingStyle.h>

#include <array>

namespace qv {

namespace {

std::int64_t wrappedPitchClass(std::int64_t value)
{
    // The remainder in C++ keeps the sign of the dividend, so 12 is added before the second one:
    // -1 becomes 11.
    return ((value % 12) + 12) % 12;
}

// Each fifth is seven semitones, and a minor tonic lies nine above its relative major. Three flats
// give -21, which wraps to 3 (E♭) in major and to 0 (C) in minor.
std::int64_t tonicPitchOf(std::int64_t fifths, bool minor)
{
    // Reduced first: a stored key may hold any count.
    return wrappedPitchClass((fifths % 12) * 7 + (minor ? 9 : 0));
}

} // namespace

KeySignature transposedSimplest(const KeySignature& key, std::int64_t semitones)
{
    // Fewest accidentals come first, and -6 stands before 6, so C major raised by six semitones
    // becomes G♭ and not F♯. These counts reach all twelve pitch classes.
    static constexpr std::array<std::int64_t, 13> order{0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, -6, 6};
    const auto target = wrappedPitchClass(tonicPitchOf(key.fifths(), key.isMinor()) + semitones);
    for (const auto fifths : order)
        if (tonicPitchOf(fifths, key.isMinor()) == target)
            return {fifths, key.isMinor()};
    return key;
}

std::int64_t normalizedTransposition(std::optional<std::int64_t> transposition)
{
    return wrappedPitchClass(transposition.value_or(0));
}

KeySignature shownKey(const BackingSong& song)
{
    const auto t = normalizedTransposition(song.transposition);
    return t == 0 ? song.key : transposedSimplest(song.key, t);
}

ChordChart shownChart(const BackingSong& song)
{
    const auto t = normalizedTransposition(song.transposition);
    if (t == 0)
        return song.chart;
    return ChartTransposition::transposed(song.chart, static_cast<int>(t), shownKey(song));
}

BackingSong makeBlankSong(Timestamp now)
{
    BackingSong song;
    song.id = Uuid::random();
    song.created = now;
    song.modified = now;
    const auto made = ChordChart::make({}, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                       Meter::fourFour, std::vector<ChartBar>(4, ChartBar{}), std::nullopt);
    const auto fallback = [] { return parseChartText("| % |", {}, Meter::fourFour); };
    // Four empty bars are the first choice. The parsed one-bar chart stands in if they are
    // refused, and if that fails too the song keeps its default chart.
    if (const auto* chart = std::get_if<ChordChart>(&made))
        song.chart = *chart;
    else if (const auto parsed = fallback(); std::holds_alternative<ChordChart>(parsed))
        song.chart = std::get<ChordChart>(parsed);
    song.style = BackingStyle::blues().id;
    song.tempo = BackingStyle::blues().nativeTempo;
    song.key = KeySignature::cMajor();
    song.keys = "piano";
    song.bass = "style";
    song.bassVersion = 0;
    song.transposition = 0;
    return song;
}

} // namespace qv
