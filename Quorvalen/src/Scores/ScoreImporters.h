#pragma once

#include "QuorvalenModels/Interchange/ImportWarnings.h"
#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

// Why a reader could not make a score of a file.
enum class ImportFailure {
    unreadable, // not parseable, damaged or of an unknown format
    empty,      // nothing to import (no events, no track, or an empty track)
    locked,     // a protected file
    tooLarge,   // more than any score can hold, refused before it exhausts memory
};

// A score read from a file, with what the reader had to cut to make it.
struct ImportedScore {
    ImportedScore(Score read, ImportWarnings found = {}) : score(std::move(read)), warnings(found) {}
    Score score;
    ImportWarnings warnings;
};

// One track of a tablature file, as the track choice shows it.
struct GuitarProTrack {
    int index = 0; // position in the file, from 0
    std::string name;
    int stringCount = 0;
    bool isBass = false;
    bool isPercussion = false;
    bool hasBassInstrument = false; // the file declares a bass, not only its name
};

// The readers of other score formats, plugged in by the application. An empty
// reader means the format cannot be imported in this build; the user is told so.
struct ScoreImporters {
    // Called for every section label a reader takes from a file.
    using SectionLabels = std::function<std::string(std::string_view)>;
    using Result = std::variant<ImportedScore, ImportFailure>;
    using Tracks = std::variant<std::vector<GuitarProTrack>, ImportFailure>;

    std::function<Result(const Bytes& data, const std::string& title, Timestamp created,
                         const SectionLabels&)>
        musicXML;
    // Lists the tracks; the next guitarProTrack call with the same bytes reuses what was read.
    std::function<Tracks(const Bytes& data)> guitarProTracks;
    // The track to import when the choice is unambiguous.
    std::function<std::optional<int>(const std::vector<GuitarProTrack>& tracks)> guitarProCandidate;
    std::function<Result(const Bytes& data, int track, std::optional<int> drums, const std::string& title,
                         Timestamp created, const SectionLabels&)>
        guitarProTrack;
};

} // namespace qv
