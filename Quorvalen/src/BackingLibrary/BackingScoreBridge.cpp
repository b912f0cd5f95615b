/*
 * Converts between library scores and backing songs and stores the result on the other side.
 * Making a song first saves the score as a bass line, then the song that names this line; writing
 * a score feeds the song's bass line back into the conversion. The link is held by the song, so a
 * song is found by searching the list and a score by its ID.
 */
#include "BackingLibrary/BackingScoreBridge.h"

#include "Backing/BackingSongLibrary.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenBacking/Library/SongScore.h>

#include <algorithm>

namespace qv::bridge {

const BackingSong* linkedSong(const Uuid& scoreID, const std::vector<BackingSong>& songs)
{
    const auto found = std::ranges::find(songs, std::optional(scoreID), &BackingSong::linkedScoreID);
    return found == songs.end() ? nullptr : &*found;
}

const Score* linkedScore(const BackingSong& song, const ScoreLibrary& scores)
{
    return song.linkedScoreID ? scores.score(*song.linkedScoreID) : nullptr;
}

std::optional<BackingSong> makeBackTrack(const Score& score, bool replace, const Band& band,
                                         BackingSongLibrary& songs, ScoreLibrary& bassLines)
{
    const auto chart = chartFromScore(score);
    if (!chart)
        return std::nullopt;
    const BackingSong* linked = linkedSong(score.id(), songs.songs());
    // A copy, because linked points into the library's own list, which the save below may change.
    const std::optional<BackingSong> existing = replace && linked ? std::optional(*linked) : std::nullopt;
    // A replaced song keeps its bass-line ID, so the new line is saved under the same one.
    const Uuid lineID = existing && existing->bassLineID ? *existing->bassLineID : Uuid::random();
    if (!bassLines.save(Score(lineID, score)))
        return std::nullopt;
    // The last value tells whether the song takes the link: true on replace or when no song is
    // linked yet, false for a further copy.
    const BackTrackOrigin origin{existing,  band.style,
                                 band.keys, localized("backing.untitled").toStdString(),
                                 lineID,    existing || !linked};
    return songs.save(songFromScore(score, *chart, origin, bassLines.now()));
}

std::variant<WrittenScore, OpenProblem> writeScore(const BackingSong& song, bool replace,
                                                   const std::string& tuningID, ScoreLibrary& scores,
                                                   const ScoreLibrary& bassLines,
                                                   const std::function<bool(const Uuid&)>& isOpen)
{
    const Score* linked = linkedScore(song, scores);
    const Score* target = replace ? linked : nullptr;
    // Only an overwrite can clash with an open editor; a copy gets an ID of its own.
    if (target && isOpen && isOpen(target->id()))
        return OpenProblem::editing;
    const Timestamp now = scores.now();
    const Score* line = song.bassLineID ? bassLines.score(*song.bassLineID) : nullptr;
    ScoreContent content = scoreFromSong(song, tuningID, line ? std::optional(*line) : std::nullopt, now);
    content.created = target ? target->created : now;
    const Uuid id = target ? target->id() : Uuid::random();
    if (!scores.save(Score(id, std::move(content))))
        return OpenProblem::notSaved;
    const Score* written = scores.score(id);
    // A copy made beside a linked score returns no link, so the song stays tied to the first. A
    // link whose score is gone counts as none, and the new ID is returned.
    return WrittenScore{written ? *written : Score(id, ScoreContent{}),
                        linked ? std::nullopt : std::optional(id)};
}

} // namespace qv::bridge
