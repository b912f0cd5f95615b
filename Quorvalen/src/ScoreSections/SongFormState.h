#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Score/ScoreSections.h"
#include "ScoreSections/SongOrderDrag.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// What the song-form editor works on: one score's sections, the section in focus and
// every change the user can make. Each change runs one section operation on a copy of
// the score's sections and hands the copy to `apply` only when it differs, so an edit
// that changes nothing leaves no trace. The host hands the changed score back with
// `setScore`. [main thread]
class SongFormState {
public:
    using Block = ScoreSections::Block;
    using Apply = std::function<void(const ScoreSections&)>;

    // One entry of the add-to-song list: an existing label, or "+" and a standard name
    // for a section to create.
    struct Option {
        std::string value;
        QString label;
        QString note;
    };

    // One way of laying out a section's endings, with its title and the key of its help.
    struct EndingOption {
        std::optional<ScoreSections::EndingPattern> pattern;
        QString title;
        const char* key;
    };

    SongFormState(Score score, std::int64_t cursorMeasure, Apply apply);

    // The endings patterns offered for a section played `passes` times (2 or more): none,
    // one ending a pass ("1. 2. 3.") and, from 3 passes on, one for all but the last pass
    // ("1.2. 3."); with 2 passes that last one would be the second again.
    static std::vector<EndingOption> endingOptions(std::int64_t passes);

    void setScore(Score score, std::int64_t cursorMeasure);
    const Score& score() const { return score_; }
    const ScoreSections& sections() const { return score_.sections; }
    // The score's measure count, at least 1.
    std::int64_t measureCount() const;

    std::vector<Block> writtenBlocks() const;
    std::vector<Block> playedBlocks() const;
    bool isPlayed(const Block& block) const;
    std::optional<Block> focusedBlock() const;
    // The stored section of the focused block, when it is named.
    const ScoreSections::Section* focusedSection() const;
    std::optional<std::int64_t> newSectionMeasure() const;
    std::vector<Option> addToSongOptions() const;

    void selectWritten(const Block& block);
    void selectPlayed(const Block& block);

    // Changes; each returns whether the sections changed (and `apply` was called).
    bool pickName(const std::string& name);
    bool deleteFocused();
    bool setPasses(std::int64_t passes);
    bool setEndingPattern(std::optional<ScoreSections::EndingPattern> pattern);
    bool changeEndingLength(std::size_t index, std::int64_t bars);
    bool moveStartBy(std::int64_t bars);
    bool moveEndBy(std::int64_t bars);
    bool startHere(std::int64_t measure);
    bool endHere(std::int64_t measure);
    bool newSectionHere(std::int64_t measure);
    bool addToSong(const std::string& value);
    bool removeFromSong(std::int64_t index);
    bool moveInSong(std::int64_t from, std::int64_t to);
    // A dragged played row or section let go on played row `row` lands just before it;
    // let go after the last row (`row` none), it goes to the end.
    static bool acceptsDrop(const SongOrderDrag::Payload& payload, std::optional<std::int64_t> row);
    bool drop(const SongOrderDrag::Payload& payload, std::optional<std::int64_t> row);
    bool resetOrder();

private:
    bool edit(const std::function<void(ScoreSections&)>& operation);

    Score score_;
    std::int64_t cursorMeasure_;
    Apply apply_;
    std::optional<std::string> chosen_;
    std::optional<std::int64_t> chosenGap_;
};

} // namespace qv
