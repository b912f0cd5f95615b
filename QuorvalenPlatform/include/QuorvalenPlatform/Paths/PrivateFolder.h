#pragma once

#include <filesystem>
#include <optional>

namespace qv {

// A folder that only this user may enter, for what other users of the machine must neither
// read nor put there: the socket that hands opened files to a running instance, the files a
// plug-in keeps for its state.
// [any thread]
struct PrivateFolder {
    // Why a folder is not used.
    enum class Refusal {
        missing,      // not there (for ensure(): and it cannot be made)
        notAFolder,   // a file or a link stands at its place
        othersOwnIt,  // another user owns it
        openToOthers, // this user's, but others may enter or change it
    };

    // Makes the folder with mode 0700 when it is missing (its parent must be there); none when
    // it is then a folder of this user's own that nobody else may enter, else why it is
    // refused. A folder that is there is never changed: one left open to others may already
    // hold what another user put in it.
    static std::optional<Refusal> ensure(const std::filesystem::path& folder);
    // The same for a folder that something else makes (the session's runtime folder).
    static std::optional<Refusal> check(const std::filesystem::path& folder);

    // This user's folder in the system's temporary folder, "quorvalen-<user id>". Only named
    // here: ensure() makes it.
    static std::filesystem::path temporaryFolder();
};

} // namespace qv
