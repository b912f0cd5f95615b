#pragma once

#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/Score.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// The editable state of a written score: the score, a write cursor (seconds), the figure
/// of the next entry, the velocity of entered notes and an undo history of whole-score
/// snapshots. Every edit records one history entry before it changes the score and stamps
/// the draft after; an edit that would change nothing records and stamps nothing. Refusals
/// are returned as values. [main thread; a plain value]
class ScoreDraft {
public:
    static constexpr std::size_t historyLimit = 100;

    struct Snapshot {
        Score score;
        double cursor = 0;
    };

    /// Why notes cannot be grouped as a tuplet.
    struct TupletRefusal {
        enum class Kind { wrongDuration, notConsecutive, empty };
        Kind kind = Kind::empty;
        std::int64_t needed = 0;
        RhythmicValue unit = RhythmicValue::eighth;
        double found = 0;

        friend bool operator==(const TupletRefusal&, const TupletRefusal&) = default;
    };

    /// The cursor goes to the end of the score; the gaps of a written score become rests.
    ScoreDraft(Score score, NotatedDuration figure);

    Score score;
    double cursor = 0;
    NotatedDuration figure;
    float velocity = 0.8f;
    std::vector<Snapshot> history;
    std::vector<Snapshot> future;
    std::int64_t revision = 0;

    // Cursor and history.
    double figureDuration() const;
    double cursorInBeats() const;
    double cursorInUnits() const;
    /// 1-based measure and fractional beat of the cursor.
    std::pair<std::int64_t, double> cursorPosition() const { return positionAt(cursor); }
    /// 1-based measure and fractional beat of a cursor at `time`.
    std::pair<std::int64_t, double> positionAt(double time) const;
    bool canUndo() const { return !history.empty(); }
    bool canRedo() const { return !future.empty(); }
    void undo();
    void redo();
    double placeCursor(double time);
    /// Where `placeCursor` of `time` would put the cursor.
    double cursorFor(double time) const;
    void moveCursor(std::int64_t steps);
    void moveCursorToEnd();
    void recordHistory();
    void sortNotesByOnset();
    /// The largest note end; 0 without notes.
    double endOfScore() const;

    // Entering and deleting at the cursor.
    std::optional<Uuid> enterNote(std::int64_t string, std::int64_t fret, bool insert);
    std::optional<Uuid> enterDeadNote(std::int64_t string, std::int64_t fret, bool insert);
    Uuid enterRest(bool insert);
    void deleteBackward();
    void setNotePosition(std::int64_t string, std::int64_t fret, const Uuid& id);
    std::optional<TranscribedNote> noteBeforeCursor() const;
    void snapCursorToNoteStart();
    /// Writes over [start, start + length): cut-off tails become rests.
    void clearSpan(double start, double length);

    // Score-wide settings.
    void setTempo(double bpm, const TimeSignature& signature);
    void setTimeSignature(const TimeSignature& signature);
    void setSignatureChange(const TimeSignature& signature, std::int64_t measure);
    void setKeySignature(const KeySignature& key);
    void setTuning(const Tuning& tuning);

    // Figures and tuplets of a selection.
    void applyFigure(const NotatedDuration& figure, const std::set<Uuid>& ids);
    void applyFigureToNote(const NotatedDuration& figure, const Uuid& id);
    std::optional<TupletRefusal> setTuplet(const std::optional<Tuplet>& tuplet, const std::set<Uuid>& ids);
    std::optional<Tuplet> sharedTuplet(const std::set<Uuid>& ids) const;
    std::optional<NotatedDuration> figureOfNote(const Uuid& id) const;
    static std::optional<TupletRefusal> tupletLengthRefusal(const std::vector<double>& lengths,
                                                            std::int64_t count);

    // Decorations of selected notes; rests never receive any.
    void setArticulation(const Articulation& articulation, const std::set<Uuid>& selection);
    void setLink(NoteLink link, const std::set<Uuid>& selection);
    /// Indices of the selected notes a link reaches: with `all` false, in each run of
    /// neighbouring selected notes all but the first.
    static std::vector<std::size_t> linkTargets(const std::set<Uuid>& selection,
                                                const std::vector<TranscribedNote>& notes, bool all);
    void setTechnique(PlayingTechniques techniques, bool on, const std::set<Uuid>& selection);
    void setBend(const std::optional<Bend>& bend, const std::set<Uuid>& selection);
    void setGrace(std::int64_t offset, bool remove, NoteLink link, const std::set<Uuid>& selection);
    /// Only the first selected note takes the dynamic.
    void setDynamic(const std::optional<Dynamic>& dynamic, const std::set<Uuid>& selection);

    // What lies beside the notes. Each returns whether it changed the score.
    /// Sets the trimmed title without a history entry; a blank title is ignored.
    void rename(std::string_view title);
    void setCredits(const ScoreCredits& credits);
    bool addScale(const ScaleChoice& choice);
    bool removeScale(const ScaleChoice& choice);
    bool setActiveScale(const std::optional<ScaleChoice>& choice);
    template <typename Mutation> bool editScales(Mutation mutation)
    {
        ScalePalette copy = score.scales;
        if (!mutation(copy)) {
            return false;
        }
        recordHistory();
        score.scales = std::move(copy);
        stamp();
        return true;
    }
    /// Nothing when the lines keep their texts and anchors, identifiers aside.
    bool setLyrics(const Lyrics& lyrics);
    /// Nothing when the grid holds the same chords at the same places, identifiers aside.
    bool setGrid(const HarmonicGrid& grid);
    bool setSections(const ScoreSections& sections);
    bool setMarks(const ScoreMarks& marks);

    // Deleting and pasting.
    void deleteNote(const Uuid& id, bool closingGap);
    std::size_t deleteNotes(const std::set<Uuid>& ids, bool closingGaps);
    /// Copies laid end to end at the cursor; their new ids in order.
    std::vector<Uuid> paste(const std::vector<TranscribedNote>& notes);
    void clearNotes();

    // Moving, transposing, restringing and muting.
    bool moveNote(const Uuid& moved, const Uuid& target);
    bool moveNoteBy(const Uuid& id, std::int64_t offset);
    std::size_t shiftSteps(const std::set<Uuid>& ids, std::int64_t steps);
    bool moveToString(const Uuid& id, std::int64_t string);
    void setMuted(bool muted, const Uuid& id);

private:
    // The indices of selected notes that are not rests, in list order.
    std::vector<std::size_t> selectedNotes(const std::set<Uuid>& selection) const;
    // One edit giving each index the note `change` makes of it, when any differs.
    template <typename Change> bool rewrite(const std::vector<std::size_t>& indices, Change change);
    template <typename Field> bool replace(Field ScoreContent::*field, const Field& value);
    std::optional<std::size_t> indexOf(const Uuid& id) const;
    // One note removed at `index`, closing its gap or leaving a rest.
    void removeAt(std::size_t index, bool closingGap);
    void fillGapsWithRests();
    void stamp();
    void pushHistory(Snapshot snapshot);
    std::optional<Uuid> enter(std::optional<TabPosition> position, bool insert);
};

/// `pitch` moved by diatonic steps of the key; none once it would leave 0…127.
std::optional<std::int64_t> pitchShiftedBySteps(std::int64_t pitch, std::int64_t steps, std::int64_t fifths);
/// False when two separate runs of notes carry the same tuplet.
bool tupletRunsAreUnique(const std::vector<TranscribedNote>& notes);

} // namespace qv
