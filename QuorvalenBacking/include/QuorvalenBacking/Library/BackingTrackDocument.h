#pragma once

#include "QuorvalenBacking/Library/BackingSong.h"

#include <QuorvalenModels/Score/Score.h>
#include <QuorvalenModels/Storage/QuorvalenFileCodec.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The exchange file of one backing song: the song with the score of its own bass line, framed
/// like every other document and told apart from scores only by its kind.
struct BackingTrackDocument {
    static constexpr std::string_view kind = "quorvalen.backtrack";
    static constexpr std::int64_t currentFormatVersion = 1;

    BackingSong song;
    std::optional<Score> bassLine{};
    /// The song's values that could not be used as written and were brought within reach
    /// ("drums.vol"), so that the user can be told; never written.
    std::vector<std::string> adjusted{};

    /// Why a document could not be opened.
    enum class ReadError {
        /// No backing-track document this build can decode.
        unreadable,
        /// Written by a newer version of the program.
        tooNew,
    };

    /// Thrown by `read`.
    struct ReadFailure : std::exception {
        explicit ReadFailure(ReadError error) : error(error) {}
        const char* what() const noexcept override;
        ReadError error;
    };

    /// The framed document. Throws JsonWriteError or QuorvalenFileCodec::CompressionError.
    static Bytes encode(const BackingSong& song, const std::optional<Score>& bassLine);
    /// The document with its song normalised; the versions are probed before the content is
    /// decoded, so a newer document is told as such even when its content changed shape. A
    /// version that is not a whole number is unreadable.
    /// Throws ReadFailure. [any thread]
    static BackingTrackDocument read(const Bytes& data);
    /// Whether the data is a backing-track document, of any version. Never throws.
    static bool isBackingFile(const Bytes& data);
};

} // namespace qv
