#pragma once

#include "MusicTheory/Chord.h"
#include "MusicTheory/LibraryScaleSpelling.h"
#include "MusicTheory/MusicScale.h"
#include "QuorvalenModels/Theory/DisplayMode.h"
#include "QuorvalenModels/Theory/FretNote.h"
#include "QuorvalenModels/Theory/Scale.h"
#include "QuorvalenModels/Theory/Tuning.h"
#include "Shell/State/ChordPosition.h"
#include "Shell/State/DisplaySizes.h"

#include <QObject>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

class DefaultsStore;

// The practice state behind the Scales tab and a few window-wide display
// preferences. Ten fields are restored from the defaults store at creation and
// written back at every assignment (also of an equal value); the others start
// from fixed values. Every assignment publishes changed() after the new value is
// in place.
//
// The queries compute from the current fields on each call; only the note
// spelling of root and scale is cached.
// [main thread] for everything.
class AppState : public QObject {
    Q_OBJECT

public:
    explicit AppState(DefaultsStore& defaults, QObject* parent = nullptr);

    int rootNote() const { return rootNote_; }
    const Scale& selectedScale() const { return selectedScale_; }
    const std::set<std::string>& favoriteScaleIDs() const { return favoriteScaleIDs_; }
    DisplayMode displayMode() const { return displayMode_; }
    const Tuning& tuning() const { return tuning_; }
    bool showFingering() const { return showFingering_; }
    bool showHarmonicGradient() const { return showHarmonicGradient_; }
    bool showChordExplorer() const { return showChordExplorer_; }
    std::optional<int> selectedDiatonicDegree() const { return selectedDiatonicDegree_; }
    bool showSeventhChords() const { return showSeventhChords_; }
    std::optional<int> selectedChordPosition() const { return selectedChordPosition_; }
    bool isLeftHanded() const { return isLeftHanded_; }
    TextSize textSize() const { return textSize_; }
    FretboardSize fretboardSize() const { return fretboardSize_; }

    void setRootNote(int rootNote);
    void setSelectedScale(const Scale& scale);
    void setFavoriteScaleIDs(std::set<std::string> ids);
    void setDisplayMode(DisplayMode mode);
    void setTuning(const Tuning& tuning);
    void setShowFingering(bool show);
    void setShowHarmonicGradient(bool show);
    // False also clears the selected degree (and with it the chord position).
    void setShowChordExplorer(bool show);
    // Followed by selectDiatonicDegree with the previous value.
    void setSelectedDiatonicDegree(std::optional<int> degree);
    void setShowSeventhChords(bool show);
    void setSelectedChordPosition(std::optional<int> position);
    void setIsLeftHanded(bool leftHanded);
    void setTextSize(TextSize size);
    void setFretboardSize(FretboardSize size);

    // Adds or removes a favourite (one assignment, one write).
    void toggleFavorite(const std::string& scaleID);
    // The library scales among the favourites, in library order.
    std::vector<Scale> favoriteScales() const;

    // Spelling and neck queries.
    const SpellingMap& spellingMap() const;
    bool prefersFlats() const;
    std::string noteName(int pitch) const;
    std::string scaleNotesText() const;
    int fingeringStartFret() const;
    std::vector<std::vector<FretNote>> fretNotes(int highestFret) const;
    std::vector<int> openStringMIDINotes() const;

    // Degree, chord and position queries.
    std::string fretNoteLabel(const FretNote& cell) const;
    std::string degreeLabel(const FretNote& cell) const;
    std::string diatonicDegreeName(int degree) const;
    HarmonicImportance harmonicImportance(const FretNote& cell) const;
    std::optional<std::string> chordToneLabel(const FretNote& cell) const;
    std::array<std::optional<Chord>, 7> diatonicChords() const;
    bool hasDiatonicChords() const;
    struct ChordPitchClasses {
        std::set<int> pitchClasses;
        int root = 0;
    };
    std::optional<ChordPitchClasses> chordPitchClasses(int degree) const;
    std::vector<ChordPosition> chordPositions(int degree) const;
    // Moves the chord position to the new degree's position nearest on the neck.
    void selectDiatonicDegree(std::optional<int> previousDegree);
    std::optional<std::vector<int>> selectedChordPositions() const;

signals:
    void changed();

private:
    struct SpellingCache {
        std::string key;
        SpellingMap map;
    };

    void restore();
    // Writes a persisted field's key, then publishes the change.
    void store(std::string_view key, nlohmann::json value);
    std::optional<MusicScale> musicScale() const;
    std::optional<Chord> chordOfDegree(int degree) const;
    std::optional<Chord> chordOfDegree(const std::optional<MusicScale>& scale, int degree) const;
    int root() const;

    DefaultsStore& defaults_;
    int rootNote_ = 9;
    Scale selectedScale_;
    std::set<std::string> favoriteScaleIDs_;
    DisplayMode displayMode_ = DisplayMode::intervals;
    Tuning tuning_;
    bool showFingering_ = true;
    bool showHarmonicGradient_ = false;
    bool showChordExplorer_ = true;
    std::optional<int> selectedDiatonicDegree_;
    bool showSeventhChords_ = false;
    std::optional<int> selectedChordPosition_;
    bool isLeftHanded_ = false;
    TextSize textSize_ = TextSize::normal;
    FretboardSize fretboardSize_ = FretboardSize::standard;
    mutable std::optional<SpellingCache> spellingCache_;
};

// The triad under a plain seventh chord (major 7 and dominant 7 give major, minor
// 7 and minor-major 7 minor, diminished 7 and half-diminished 7 diminished,
// augmented 7 and major 7 sharp 5 augmented), same root, no bass; none for any
// other symbol.
std::optional<Chord> seventhTriad(const Chord& chord);

} // namespace qv
