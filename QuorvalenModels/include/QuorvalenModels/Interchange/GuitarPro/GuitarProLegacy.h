#pragma once

#include "QuorvalenModels/Interchange/GuitarPro/Outcome.h"
#include "QuorvalenModels/Interchange/GuitarPro/XMLTree.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

/// The binary Guitar Pro files of versions 3, 4 and 5: read into a small record of the
/// song, then built into a GPIF element tree so that the rest of the import only reads GPIF.
/// Pure functions. [any thread]
namespace qv::GuitarProLegacy {

using ByteView = std::span<const std::uint8_t>;

struct Header {
    std::int64_t numerator = 4;
    std::int64_t denominator = 4;
    bool repeatStart = false;
    std::int64_t repeatPlays = 0; ///< 0 when no repeat closes here
    std::vector<std::int64_t> endings;
    std::optional<std::string> marker;
    std::vector<std::string> targets;
    std::optional<std::string> jump;
};

struct Track {
    std::string name;
    bool isPercussion = false;
    std::vector<std::int64_t> tuning; ///< MIDI notes, string 1 (the highest) first
};

struct BendValues {
    std::int64_t origin = 0;
    std::int64_t middle = 0;
    std::int64_t destination = 0;
};

struct GraceValues {
    std::int64_t fret = 0;
    std::int64_t transition = 0; ///< 0 none, 1 slide, 2 bend, 3 hammer-on
};

struct Note {
    std::int64_t string = 1; ///< 1 is the highest string
    std::int64_t fret = 0;
    bool isTie = false;
    bool isDead = false;
    bool ghost = false;
    bool accent = false;
    bool heavyAccent = false;
    bool staccato = false;
    bool palmMute = false;
    bool vibrato = false;
    bool hammer = false;
    std::optional<std::int64_t> slide; ///< 1 shift slide, 2 legato slide
    std::optional<std::string> harmonic;
    std::optional<BendValues> bend;
    std::optional<GraceValues> grace;
    std::optional<std::int64_t> dynamic; ///< 1 ppp … 8 fff
};

struct Beat {
    bool isRest = false;
    std::int64_t value = 0; ///< −2 whole … 4 sixty-fourth
    bool dotted = false;
    std::optional<std::int64_t> tuplet;
    std::vector<Note> notes;
    std::optional<std::int64_t> dynamic;
    std::optional<std::int64_t> slap; ///< 1 tapping, 2 slapping, 3 popping
    bool vibrato = false;
};

struct Song {
    std::string title;
    std::string artist;
    std::string album;
    std::string words;
    std::string music;
    std::string wordsAndMusic;
    std::int64_t tempo = 120;
    std::int64_t key = 0;
    std::vector<Header> headers;
    std::vector<Track> tracks;
    /// By measure, then by track: the beats of the track's first voice.
    std::vector<std::vector<std::vector<Beat>>> measures;
};

enum class Failure {
    truncated,   ///< the data ends before what the layout requires
    unsupported, ///< a version or a count this reader refuses
};

std::string_view name(Failure failure);

/// The 19 navigation fields of a version 5 file, in file order: (name, is a jump).
extern const std::array<std::pair<std::string_view, bool>, 19> directionNames;

/// True when the bytes carry a version 3, 4 or 5 header.
bool hasLegacyHeader(ByteView bytes);

Outcome<Song, Failure> parse(ByteView bytes);
/// None when the file reads; otherwise what failed, where and at which stage.
std::optional<std::string> diagnose(ByteView bytes);

/// The song as the element tree of a GPIF document, built directly from the parsed song
/// (every track, every bar), so that the rest of the import reads one structure.
XMLTree gpifTree(const Song& song);

} // namespace qv::GuitarProLegacy
