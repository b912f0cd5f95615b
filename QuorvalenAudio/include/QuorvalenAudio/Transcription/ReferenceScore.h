#pragma once

#include "QuorvalenModels/Score/NoteLink.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::ReferenceScore {

/// One note a played take should contain: only what a take is compared with.
struct Note {
    /// Seconds from the start of the take, or quarter notes from the start of the first part
    /// for an untimed reference.
    double onset = 0;
    std::int64_t pitch = 0;
    bool isDead = false;
    /// MIDI note of the open string it is played on, and the fret, when the file gives them.
    std::optional<std::int64_t> openString{};
    std::optional<std::int64_t> fret{};
    /// Playing-style code taken from the file unchanged.
    std::optional<std::string> style{};
    NoteLink link = NoteLink::none;

    friend bool operator==(const Note&, const Note&) = default;
};

struct Reference {
    std::vector<Note> notes;
    /// Onsets in seconds (event list, text) rather than quarter notes (score).
    bool isTimed = true;
    /// The file's name with its extension.
    std::string name;
};

/// Files larger than this, XML nested deeper or holding more markup, and files giving more
/// notes than a score may hold are refused rather than trusted with the memory they ask.
inline constexpr std::size_t maximumBytes = std::size_t{32} << 20;
inline constexpr int maximumDepth = 256;
inline constexpr std::size_t maximumMarkup = 2'000'000;
/// The latest onset a reference may hold, in seconds or quarter notes: a day of music at
/// one beat a second. A reference with an onset before 0 or past this is refused whole.
inline constexpr double maximumOnset = 86'400;

/// The reference in the file, recognised by its content: an event list when its first
/// 8,192 bytes hold "<event>" and "<onsetSec>", else a score when its first 512 bytes hold
/// "<score-partwise" or "<?xml", else delimited text. The kind chosen is final. None when the
/// file cannot be read, is refused by its reader or gives no note. [any thread]
std::optional<Reference> load(const std::filesystem::path& path);

/// An XML event list: one `event` element per note with `onsetSec` and `pitch` children,
/// sorted by onset.
std::optional<Reference> readEventXML(std::span<const std::uint8_t> data, std::string name);
/// The first part of a partwise score: the first voice of staff 1, with string, fret and
/// link lent by a second (tablature) staff, in document order.
std::optional<Reference> readMusicXML(std::span<const std::uint8_t> data, std::string name);
/// One note per line: onset, then pitch (second field of two, else the third), fret in the
/// fifth, style in the sixth and "DN" for a dead note in the seventh; sorted by onset.
std::optional<Reference> readDelimitedText(std::string_view text, std::string name);

} // namespace qv::ReferenceScore
