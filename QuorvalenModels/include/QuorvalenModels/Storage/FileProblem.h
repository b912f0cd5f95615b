#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace qv {

/// Why a file could not be read or written, as values that the app words in the user's
/// language: what parsers and the system say of a failure is English, and is never shown.
struct FileProblem {
    enum class Kind {
        /// The system refused the read or the write; `number` is the errno value.
        system,
        /// The text is not well-formed; `number` is the byte offset where reading stopped.
        syntax,
        /// The document's framing or compressed data is damaged.
        damaged,
        /// Larger than its reader takes, or inflating beyond it.
        tooLarge,
        /// Well-formed, but a value is missing, of the wrong type or unknown.
        content,
        /// Written by a newer version: `number` is its format version, `supported` ours.
        tooNew,
        /// Another file of the folder holds the same score.
        duplicate,
        /// The file a save would replace holds another score.
        holdsAnother,
        /// The document holds a value that cannot be written.
        unwritable,
        /// None of these.
        other,
    };
    Kind kind = Kind::other;
    std::int64_t number = 0;
    std::int64_t supported = 0;
    bool operator==(const FileProblem&) const = default;
};

/// An error of a document reader or store that knows its problem.
class FileProblemError : public std::runtime_error {
public:
    FileProblemError(const std::string& what, FileProblem problem)
        : std::runtime_error(what), problem_(problem)
    {
    }
    const FileProblem& problem() const { return problem_; }

private:
    FileProblem problem_;
};

/// The problem `error` stands for: its own for a FileProblemError, the errno of a system
/// error, the offset of a parser's syntax error, the kind of a document codec's error; a
/// value the JSON library could not convert is `content`; any other error is `otherwise`.
/// [any thread]
FileProblem fileProblemOf(const std::exception& error,
                          FileProblem::Kind otherwise = FileProblem::Kind::other);

} // namespace qv
