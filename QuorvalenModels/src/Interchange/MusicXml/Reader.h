#pragma once

#include "QuorvalenModels/Notation/TabPosition.h"
#include "QuorvalenModels/Notation/Tuplet.h"
#include "QuorvalenModels/Score/Articulation.h"
#include "QuorvalenModels/Score/Bend.h"
#include "QuorvalenModels/Score/Dynamic.h"
#include "QuorvalenModels/Score/NoteLink.h"
#include "QuorvalenModels/Score/PlayingTechniques.h"
#include "QuorvalenModels/Score/ScoreCredits.h"
#include "QuorvalenModels/Score/ScoreMarks.h"
#include "QuorvalenModels/Score/ScoreSections.h"
#include "QuorvalenModels/Score/Tempo.h"
#include "QuorvalenModels/Theory/Tuning.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::musicxml {

using Attributes = std::map<std::string, std::string, std::less<>>;

struct StringFret {
    std::int64_t string = 0;
    std::int64_t fret = 0;
};

struct ReadGrace {
    std::int64_t pitch = 0;
    std::optional<std::int64_t> string{};
    std::optional<std::int64_t> fret{};
    bool muted = false;
    NoteLink link = NoteLink::none;
};

/// The attribute's value; empty when it is missing.
inline std::string_view attributeValue(const Attributes& attributes, std::string_view name)
{
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::string_view{} : std::string_view(found->second);
}

/// The onset in quarter notes × 1 000 000, halves away from zero.
std::int64_t onsetKey(double onset);

/// The state that reading a MusicXML document collects, element by element, in document
/// order. Only the first part is read: the bass line is staff 1 in the first voice met
/// there; the other staves hand over their string and fret by onset. [any thread]
class Reader {
public:
    struct Event {
        double onset = 0;
        double duration = 0;
        std::optional<std::int64_t> pitch{};
        bool isRest = false;
        std::optional<std::int64_t> string{};
        std::optional<std::int64_t> fret{};
        std::optional<Tuplet> tuplet{};
        bool muted = false;
        Articulation articulation;
        NoteLink link = NoteLink::none;
        bool tieStop = false;
        PlayingTechniques techniques;
        std::optional<Dynamic> dynamic{};
        std::optional<Bend> bend{};
        std::optional<ReadGrace> grace{};
    };

    /// The longest text kept of one element: longer texts are cut while reading, so a
    /// huge title costs no more than this before it is cut to a score's limits.
    static constexpr std::size_t maximumTextBytes = std::size_t{64} * 1024 + 1;

    void start(std::string_view name, const Attributes& attributes);
    void characters(std::string_view text)
    {
        if (text_.size() < maximumTextBytes) {
            text_.append(text.substr(0, maximumTextBytes - text_.size()));
        }
    }
    void end(std::string_view name);

    /// Takes back a clef's octave change when the pitches show it was already applied.
    void correctOctave();
    /// The transposition when the staff tuning was written at written pitch, else 0.
    std::int64_t tabTransposition() const;
    Tuning recognisedTuning(std::int64_t shift) const;

    // What the score is built from.
    std::vector<Event> events;
    std::map<std::int64_t, StringFret> tabByOnset;
    std::map<std::int64_t, StringFret> graceTabByOnset;
    std::string title;
    std::string workTitle;
    ScoreCredits credits;
    std::int64_t fifths = 0;
    bool minor = false;
    std::int64_t beats = 4;
    std::int64_t beatType = 4;
    /// A beat type below 1 was met: no measure length can be made from it.
    bool invalidBeatType = false;
    /// A note or rest of the line with a duration of 0 or less, or before the start.
    bool invalidTiming = false;
    /// More measures or notes than a score can hold; reading stopped collecting.
    bool tooLarge = false;
    std::vector<SignatureChange> timeChanges;
    /// Quarter notes per minute of the earliest tempo of any part (the imported part's
    /// when two parts give one in the same measure).
    std::optional<double> bpm;
    std::map<std::int64_t, std::int64_t> tuning;
    std::int64_t transposeSemitones = 0;
    std::int64_t transposeChromatic = 0;
    std::int64_t measureNumber = 0;
    std::optional<double> firstMeasureLength;
    std::vector<std::pair<std::int64_t, std::string>> rehearsals;
    std::vector<ScoreSections::Ending> endings;
    std::set<std::int64_t> forwards;
    std::map<std::int64_t, std::int64_t> backwards;
    std::set<std::int64_t> segnos;
    std::set<std::int64_t> codas;
    std::set<std::int64_t> toCodas;
    std::set<std::int64_t> fines;
    std::map<std::int64_t, ScoreMarks::Jump> jumps;
    std::map<std::int64_t, ScoreMarks::Jump> soundJumps;
    std::vector<std::pair<std::int64_t, std::string>> lyrics;
    /// A chord symbol of the line: its measure, its place in the measure in quarter notes
    /// and its text (the kind's text attribute, else one made of root, kind and bass).
    struct ReadHarmony {
        std::int64_t measure = 1;
        double quarters = 0;
        std::string symbol;
    };
    std::vector<ReadHarmony> harmonies;

private:
    bool inside(std::string_view name) const;
    std::string_view parent() const;
    void startInPart(std::string_view name, const Attributes& attributes);
    void endInPart(std::string_view name, std::string_view text);
    void startNoteContent(std::string_view name, const Attributes& attributes);
    void endNoteContent(std::string_view name, std::string_view text);
    void startMark(std::string_view name, const Attributes& attributes);
    void endMark(std::string_view name, std::string_view text);
    void endAttributes(std::string_view name, std::string_view text);
    void laterSignature(std::int64_t beatTypeValue);
    void endTime(std::string_view name, std::string_view text);
    void applyTime();
    void readTempo(std::string_view name, const Attributes& attributes);
    void endTempo(std::string_view name, std::string_view text);
    void offerTempo(double quartersPerMinute);
    void keepTime(std::string_view name, std::string_view text);
    void classifyWords(std::string_view text);
    void startHarmony(std::string_view name, const Attributes& attributes);
    void endHarmony(std::string_view name, std::string_view text);
    void finishNote();
    std::optional<std::int64_t> notePitch() const;
    /// True when the chord note being read sounds below the place kept for its chord.
    bool soundsBelow(const StringFret& kept) const;
    /// A note of a chord after its first: the line keeps the lowest.
    void readChordNote();
    NoteLink stopLink() const;
    bool pitchFromTablature(const Event& event) const;
    void resetNote();

    std::string creatorType_;
    std::string miscName_;
    bool signatureSeen_ = false;
    std::int64_t laterBeats_ = 4;
    std::int64_t transposeInterval_ = 0;
    std::int64_t clefOctaveShift_ = 0;
    bool clefShifted_ = false;
    bool readingTranspose_ = false;
    std::int64_t pendingChromatic_ = 0;
    std::int64_t pendingOctaves_ = 0;
    std::int64_t partCount_ = 0;
    std::int64_t otherPartMeasure_ = 0;
    std::optional<std::int64_t> tempoMeasure_;
    std::optional<std::int64_t> pendingBeats_;
    std::vector<std::pair<std::int64_t, std::int64_t>> timeParts_;
    std::optional<double> beatUnit_;
    int beatUnitCount_ = 0;
    int beatUnitDots_ = 0;
    std::string text_;
    std::vector<std::string> path_;
    double divisions_ = 1;
    double position_ = 0;
    double measureEnd_ = 0;
    double measureStart_ = 0;
    std::optional<double> measureRest_;
    bool isMeasureRest_ = false;
    double pendingShift_ = 0;
    double lastOnset_ = 0;
    std::optional<std::string> firstVoice_;
    std::optional<std::pair<std::int64_t, std::vector<std::int64_t>>> openEnding_;
    bool directionBelow_ = false;
    std::optional<ReadGrace> pendingGrace_;
    struct PendingHarmony {
        ReadHarmony read;
        std::string kindText;
        std::string kind;
        std::string rootStep;
        std::int64_t rootAlter = 0;
        std::string bassStep;
        std::int64_t bassAlter = 0;
    };
    std::optional<PendingHarmony> pendingHarmony_;
    std::optional<Dynamic> pendingDynamic_;
    std::optional<Dynamic> writtenDynamic_;
    std::int64_t tuningLine_ = 0;
    std::string tuningStep_;
    std::int64_t tuningAlter_ = 0;
    std::int64_t tuningOctave_ = 0;

    // The note being read.
    bool inNote_ = false;
    bool inBend_ = false;
    bool isRest_ = false;
    bool isChord_ = false;
    bool isGrace_ = false;
    bool tieStop_ = false;
    std::string step_;
    double alter_ = 0;
    std::int64_t octave_ = 0;
    double duration_ = 0;
    std::optional<std::int64_t> string_;
    std::optional<std::int64_t> fret_;
    std::string notehead_;
    std::int64_t staff_ = 1;
    std::string voice_ = "1";
    std::int64_t actual_ = 0;
    std::int64_t normal_ = 0;
    bool slurStop_ = false;
    bool slideStop_ = false;
    bool techniqueStop_ = false;
    Articulation articulation_;
    PlayingTechniques techniques_;
    std::vector<double> bendAlters_;
    bool bendPre_ = false;
    bool bendRelease_ = false;
};

/// Every integer of an ending's number attribute, cut at commas and spaces.
std::vector<std::int64_t> passNumbers(std::string_view text);

} // namespace qv::musicxml
