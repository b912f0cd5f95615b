#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <QString>

#include <optional>

namespace qv {

// What reading one document file found, off the main thread: where the document goes, and
// the score when it is one. The main thread then routes it, tells a failure, or adds the
// score, without reading the file again (a backing track is read by its own importer).
struct DocumentReading {
    enum class Outcome {
        missing,
        unreadable,
        // A document that declares a kind other than a backing track: presets, or a kind of
        // a later version.
        otherKind,
        backingTrack,
        tooNew,
        score,
    };

    QString path;
    Outcome outcome = Outcome::unreadable;
    std::optional<Score> score{};
};

} // namespace qv
