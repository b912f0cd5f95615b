#pragma once

#include "QuorvalenModels/Score/GrooveHit.h"
#include "QuorvalenModels/Score/HarmonicGrid.h"
#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Score/Lyrics.h"
#include "QuorvalenModels/Score/MeasureMap.h"
#include "QuorvalenModels/Score/ScoreCredits.h"
#include "QuorvalenModels/Score/ScoreMarks.h"
#include "QuorvalenModels/Score/ScoreSections.h"
#include "QuorvalenModels/Score/Tempo.h"
#include "QuorvalenModels/Score/TranscribedNote.h"
#include "QuorvalenModels/Storage/IsoDate.h"
#include "QuorvalenModels/Storage/Uuid.h"
#include "QuorvalenModels/Theory/ScalePalette.h"
#include "QuorvalenModels/Theory/Tuning.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Everything of a score but its identity. Every field may be assigned; an assignment
/// stores exactly what is given, so code that edits notes, hits or changes in place keeps
/// them ordered itself.
struct ScoreContent {
    enum class Origin { played, written };

    std::string title;
    ScoreCredits credits;
    std::string tuningID = "standard";
    Tempo tempo;
    std::vector<SignatureChange> signatureChanges;
    KeySignature keySignature;
    double referenceA4 = 440;
    Lyrics lyrics;
    ScalePalette scales;
    HarmonicGrid grid;
    ScoreSections sections;
    ScoreMarks marks;
    Origin origin = Origin::written;
    std::vector<TranscribedNote> notes;
    std::vector<GrooveHit> drums;
    Timestamp created;
    Timestamp modified;
    std::int64_t formatVersion = 1;
    /// Read from a document with no marks member: it was written before marks existed, so
    /// its sections may still hold its repeats. Every document written now carries marks,
    /// even empty ones, so this stays false for them wherever their file goes.
    bool writtenBeforeMarks = false;
};

/// One score document: notes and rests at sounding pitch, in seconds from the start, with
/// its tempo, metre, key, tuning, chords, lyrics, form and marks. [any thread]
class Score : public ScoreContent {
public:
    static constexpr std::int64_t currentFormatVersion = 1;

    /// Sorts notes and drum hits by onset (stable) and normalises the signature changes.
    Score(Uuid id, ScoreContent content);

    const Uuid& id() const { return id_; }

    /// The latest end over all notes and rests; 0 without notes.
    double endTime() const;
    /// The measures the notes reach, at most `maximumMeasureNumber`.
    std::int64_t measureCount() const;
    /// Whether notes reach past measure `maximumMeasureNumber`, the last one a score holds:
    /// what lies beyond it is neither counted nor shown.
    bool reachesPastLastMeasure() const;
    bool isEmpty() const { return notes.empty(); }
    /// The named tuning, or the standard four-string tuning when the id names none.
    Tuning tuning() const;
    MeasureMap measureMap() const { return MeasureMap(tempo, signatureChanges); }
    /// 0 to 3: how far below standard the tuning lies.
    int tuningTransposition() const;
    KeySignature displayedKeySignature() const;
    std::vector<TranscribedNote> writtenNotes() const;

    /// A written copy of a played score, its onsets on a rhythmic grid; none when no grid
    /// fits or there are fewer than two notes.
    std::optional<Score> writtenCopy(std::optional<std::string> title, Timestamp now) const;

    /// Marks built from the song-form sections of older documents.
    static ScoreMarks marksFromSections(std::int64_t measureCount,
                                        const std::vector<ScoreSections::Section>& sections);
    /// The score moved over to marks; none when it has no sections or already has marks.
    std::optional<Score> migratedSectionsToMarks() const;

private:
    Uuid id_;
};

std::string_view rawValue(ScoreContent::Origin origin);

} // namespace qv
