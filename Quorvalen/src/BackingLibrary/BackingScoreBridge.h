#pragma once

#include <QuorvalenBacking/Library/BackingSong.h>
#include <QuorvalenModels/Score/Score.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv {

class BackingSongLibrary;
class ScoreLibrary;

// A score of the library made into a backing song and a backing song made into a score. The
// song keeps the link to its score; the score's bass part travels as the song's own bass
// line, a copy kept in the bass-line library. [main thread]
namespace bridge {

// The first song of the library (newest first) that carries the score's link.
const BackingSong* linkedSong(const Uuid& scoreID, const std::vector<BackingSong>& songs);
// The score the song's link names, when it is still in the library.
const Score* linkedScore(const BackingSong& song, const ScoreLibrary& scores);

// What a new song takes from the band that plays now.
struct Band {
    std::string style;
    std::string keys;
};

// The score's backing song, stored; with `replace` the linked song is overwritten (same id,
// style and sound), otherwise a new song is made, linked to the score unless another song
// already is. None when the score makes no chart or a library could not write (each library
// tells its own error).
std::optional<BackingSong> makeBackTrack(const Score& score, bool replace, const Band& band,
                                         BackingSongLibrary& songs, ScoreLibrary& bassLines);

enum class OpenProblem {
    // The score to replace is open in an editor window.
    editing,
    // The score library could not write (it tells its own error).
    notSaved,
};

struct WrittenScore {
    Score score;
    // The link the song should now record; none when its link stays as it is.
    std::optional<Uuid> link;
};

// Writes the song as a score of the library: over its linked score with `replace`, else as a
// new score. `isOpen` tells the scores open in editor windows.
std::variant<WrittenScore, OpenProblem> writeScore(const BackingSong& song, bool replace,
                                                   const std::string& tuningID, ScoreLibrary& scores,
                                                   const ScoreLibrary& bassLines,
                                                   const std::function<bool(const Uuid&)>& isOpen);

} // namespace bridge
} // namespace qv
