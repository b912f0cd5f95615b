#pragma once

#include "QuorvalenModels/Interchange/GuitarPro/GPIFIndex.h"
#include "QuorvalenModels/Interchange/GuitarPro/Outcome.h"
#include "QuorvalenModels/Interchange/GuitarPro/XMLTree.h"
#include "QuorvalenModels/Notation/Tuplet.h"
#include "QuorvalenModels/Score/Articulation.h"
#include "QuorvalenModels/Score/Bend.h"
#include "QuorvalenModels/Score/Dynamic.h"
#include "QuorvalenModels/Score/NoteLink.h"
#include "QuorvalenModels/Score/PlayingTechniques.h"
#include "QuorvalenModels/Score/ScoreMarks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qv {

/// A parsed GPIF document (the XML score of Guitar Pro files) with its bars, voices,
/// beats, notes and rhythms indexed by id, and the readers that turn its elements into
/// score values. The readers never fail: what is missing or unreadable takes a default.
/// [any thread]
struct GPIF {
    /// Elements of `root` by id. The document owns the elements; it moves but is never
    /// copied, so that these pointers stay valid.
    using Index = GPIFIndex;

    /// A grace note read from a beat's grace notes, waiting for its main note.
    struct Grace {
        std::int64_t pitch = 0;
        std::optional<std::int64_t> string;
        std::optional<std::int64_t> fret;
        NoteLink link = NoteLink::none;
        bool muted = false;
    };

    /// One note or rest of a track, in quarter notes from the start of the piece; no pitch
    /// makes a rest. `string` counts from the lowest string of the track's tuning.
    struct Event {
        double onset = 0;
        double duration = 0;
        std::optional<std::int64_t> pitch;
        std::optional<std::int64_t> string;
        std::optional<std::int64_t> fret;
        std::optional<Tuplet> tuplet;
        bool muted = false;
        Articulation articulation;
        NoteLink link = NoteLink::none;
        bool tieDestination = false;
        PlayingTechniques techniques;
        std::optional<Dynamic> dynamic;
        std::optional<Bend> bend;
        std::optional<Grace> grace;

        static Event rest(double onset, double duration, std::optional<Tuplet> tuplet = std::nullopt);
    };

    /// Maps a section name to the program's own words.
    using TextTransform = std::function<std::string(const std::string&)>;

    XMLTree root;
    Index bars;
    Index voices;
    Index beats;
    Index notes;
    Index rhythms;
    std::vector<const XMLTree*> trackNodes;

    GPIF() = default;
    GPIF(GPIF&&) = default;
    GPIF& operator=(GPIF&&) = default;
    GPIF(const GPIF&) = delete;
    GPIF& operator=(const GPIF&) = delete;

    /// More master bars than a score can hold: no real piece has them, and walking them
    /// would cost seconds before the import could refuse the file.
    static constexpr std::size_t maximumMasterBars = 100'000;
    static constexpr std::size_t maximumTracks = 1'000;

    enum class Refusal {
        notGPIF,  ///< not XML, or its root is not "GPIF"
        tooLarge, ///< beyond the limits of XMLTree::parse or the counts above
    };
    static Outcome<GPIF, Refusal> read(std::span<const std::uint8_t> bytes);
    /// The document of an element tree built without text (the binary files' songs).
    static Outcome<GPIF, Refusal> fromTree(XMLTree root);
    /// The document read, none when it is refused.
    static std::optional<GPIF> init(std::span<const std::uint8_t> bytes);
    /// The `item` children of the root's first `container` child, by their integer "id";
    /// the last of equal ids wins. The pointers are into `root`.
    static Index indexByID(std::string_view container, std::string_view item, const XMLTree& root);

    /// The first "Property" of the element's first "Properties" whose "name" is `name`.
    static const XMLTree* property(const XMLTree& element, std::string_view name);

    /// Quarter notes per minute from the master track's first tempo automation.
    static std::optional<double> tempo(const GPIF& document);
    /// MIDI notes of the track's strings as the document lists them (lowest first).
    static std::vector<std::int64_t> trackTuning(const XMLTree& track);
    /// Repeats, endings, section, targets and jumps of a master bar into `marks`.
    static void readMarks(const XMLTree& masterBar, std::int64_t measure, ScoreMarks& marks,
                          const TextTransform& transform = {});
    /// The beat's tuplet and its length in quarter notes.
    static std::pair<std::optional<Tuplet>, double> readRhythm(const XMLTree& beat, const GPIF& document);
    /// The note's pitch from its string and fret on `tuning`, else its MIDI number.
    static std::optional<std::int64_t> notePitch(const XMLTree& note, std::span<const std::int64_t> tuning);
    static Event readNote(const XMLTree& note, std::optional<Tuplet> tuplet,
                          std::span<const std::int64_t> tuning, double onset, double duration);
    /// How the note leads into the next one.
    static NoteLink outgoingLink(const XMLTree& note);
    /// Slap or pop on a beat, else none.
    static PlayingTechniques beatTechniques(const XMLTree& beat);
};

} // namespace qv
