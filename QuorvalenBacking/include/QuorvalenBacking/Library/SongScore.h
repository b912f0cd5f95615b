#pragma once

#include "QuorvalenBacking/Library/BackingSong.h"

#include <QuorvalenModels/Score/Score.h>

#include <optional>
#include <string>

namespace qv {

/// The score a backing song becomes: its chords on a harmonic grid, measure by written bar,
/// in the chart's metre and tempo. When the song has its own bass line, that score is the
/// starting point and keeps its id, notes and dates; it takes the song's title and chords.
/// Repeats, sections and the form stay in the song. [any thread]
Score scoreFromSong(const BackingSong& song, const std::string& tuningID,
                    const std::optional<Score>& bassLine, Timestamp now);

/// The chords of the chart on a score grid for `beats` beats a measure.
HarmonicGrid gridFromChart(const ChordChart& chart, std::int64_t beats);

/// The chart a score's chord symbols make: titled like the score, in its metre, at its tempo
/// counted in the chart's pulses, one bar per measure up to the last chord, each chord on the
/// pulse of its beat. The chart stops at the most bars the backing plays (`playedBarLimit`);
/// chords of later measures are left out. None when the score has no chords, when its time
/// signature is no chart metre or when the chart would not validate. [any thread]
std::optional<ChordChart> chartFromScore(const Score& score);

/// The chords `chartFromScore` leaves out because their measures lie past the bar limit.
std::int64_t chordsPastBarLimit(const Score& score);

/// Why a score cannot become a backing song: the text key of the refusal, none when it can.
std::optional<std::string> backTrackProblem(const Score& score);

/// What a backing song made from a score takes from outside the score.
struct BackTrackOrigin {
    /// The linked song it replaces, which keeps its identity and sound; none for a new song.
    std::optional<BackingSong> replaced;
    /// Style and keys instrument of a new song.
    std::string style;
    std::string keys;
    /// The title when the score has none.
    std::string untitled;
    /// The score's copy in the bass-line store that the song plays.
    Uuid bassLineID;
    /// Whether the song carries the link to the score (false for a copy made while another
    /// song holds the link).
    bool linked = true;
};

/// The backing song of a score with the chart `chartFromScore` made of it: its chords, tempo
/// (the chart's, else the score's rounded) and key, playing the score as its own bass line.
BackingSong songFromScore(const Score& score, const ChordChart& chart, const BackTrackOrigin& origin,
                          Timestamp now);

} // namespace qv
