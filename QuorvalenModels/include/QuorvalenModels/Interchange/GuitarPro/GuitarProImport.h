#pragma once

#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProContainer.h"
#include "QuorvalenModels/Interchange/GuitarPro/Outcome.h"
#include "QuorvalenModels/Interchange/ImportWarnings.h"
#include "QuorvalenModels/Score/GrooveHit.h"
#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Storage/IsoDate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

/// Imports one track of a Guitar Pro document as a score, with the drum hits of a
/// percussion track beside it. Pure functions of their arguments. [any thread]
namespace qv::GuitarProImport {

struct Failure {
    enum class Kind {
        container,  ///< the file is not a readable Guitar Pro container (`container` says why)
        unreadable, ///< the GPIF bytes are not a document
        noTrack,    ///< the requested track does not exist
        empty,      ///< the track has no notes
        tooLarge,   ///< the document holds more than a score can
    };
    Kind kind = Kind::unreadable;
    std::optional<GuitarProContainer::Failure> container;

    static Failure of(Kind kind) { return {kind, std::nullopt}; }
    static Failure of(GuitarProContainer::Failure reason) { return {Kind::container, reason}; }
    friend bool operator==(const Failure&, const Failure&) = default;
};

/// One importable track. `tuning` lists the strings' MIDI notes lowest first. A track is
/// a bass when its instrument says so, or when its strings are a bass's, or when its name
/// says so and it declares no other instrument.
struct Track {
    std::int64_t index = 0;
    std::string name;
    std::vector<std::int64_t> tuning;
    bool isBass = false;
    bool isPercussion = false;
    /// The file declares the track's instrument a bass.
    bool hasBassInstrument = false;
    /// Beats of the track's first voice that hold a note: the notes its line would keep.
    /// Counted only for the basses that the automatic choice cannot tell apart otherwise;
    /// 0 for every other track.
    std::int64_t noteCount = 0;

    friend bool operator==(const Track&, const Track&) = default;
};

/// One (measure, numerator, denominator) for every bar after the first.
using SignatureList = std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>>;

/// The container opened and its GPIF document parsed.
Outcome<GPIF, Failure> open(GuitarProContainer::ByteView bytes);

std::vector<Track> tracks(const GPIF& document);
Track makeTrack(const XMLTree& track, std::int64_t index);
/// The track to import without asking; none when the user must choose. Among several
/// basses, those whose instrument says bass win over the others, then those tuned as a
/// bass (four to six strings, the lowest at E1 or below), then a name saying bass, then
/// the one with the most notes.
std::optional<std::int64_t> automaticTrackIndex(const std::vector<Track>& tracks);
std::optional<std::int64_t> firstPercussionTrackIndex(const std::vector<Track>& tracks);

/// The track as a score; the drum hits of the track itself when it is percussion, else of
/// `drumTrackIndex` when given. What was cut to make the score is added to `warnings`.
Outcome<Score, Failure> importTrack(const GPIF& document, std::int64_t trackIndex,
                                    std::optional<std::int64_t> drumTrackIndex,
                                    const std::string& fallbackTitle, Timestamp date,
                                    const GPIF::TextTransform& transform = {},
                                    ImportWarnings* warnings = nullptr);

/// The track's first voice as a score, without drums (`noTrack`, `empty`). Each bar keeps
/// its notes within its length: a beat past the bar's end is cut and counted in `warnings`.
Outcome<Score, Failure> readTrack(const GPIF& document, std::int64_t trackIndex, bool isPercussion,
                                  const std::string& fallbackTitle, Timestamp date,
                                  const GPIF::TextTransform& transform = {},
                                  ImportWarnings* warnings = nullptr);

struct ScoreParts {
    std::vector<GPIF::Event> events;
    ScoreMarks marks;
    std::vector<std::int64_t> tuning;
    std::int64_t numerator = 4;
    std::int64_t denominator = 4;
    SignatureList signatures;
    std::int64_t keyAccidentals = 0;
    bool isMinor = false;
    ImportWarnings warnings;
};

/// Texts cut to their limit are told in `warnings`.
Score buildScore(const ScoreParts& parts, const std::string& fallbackTitle, Timestamp date,
                 const GPIF& document, ImportWarnings& warnings);

/// Every note of every voice of the track as drum hits, onsets in quarter notes.
std::vector<GrooveHit> readDrumHits(const GPIF& document, std::int64_t trackIndex);

/// Where the track's first staff sits in a master bar's list of bars.
std::int64_t staffOffset(const GPIF& document, std::int64_t trackIndex);

} // namespace qv::GuitarProImport
