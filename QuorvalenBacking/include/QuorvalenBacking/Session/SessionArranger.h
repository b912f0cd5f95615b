#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Drums/DrumFillLibrary.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"
#include "QuorvalenBacking/Session/BackingRequest.h"
#include "QuorvalenBacking/Session/RenderError.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace qv {

/// Arranges a session's requests over the drum takes of the "Backing" folder. The takes, the
/// jazz waltz and the fill libraries are read once and kept; a take that fails to read is
/// tried again by the next request. [one thread at a time]
class SessionArranger {
public:
    explicit SessionArranger(std::optional<std::filesystem::path> backing);

    /// The request's chart arranged in its style, over the drum version and take variant its
    /// sound chooses, with one count-in bar, one chorus and no ending.
    std::variant<BackingArrangement, RenderError> arrange(const BackingRequest& request);

    /// The options a request arranges with.
    static BackingArrangement::Options optionsOf(const BackingRequest& request);
    /// The key under which a take is kept: everything that cuts it from its file.
    static std::string takeKey(const BackingStyle& style);

private:
    /// The style's take as read, derived when the style says so.
    const DrumPerformance* mainTake(const BackingStyle& style);
    /// What the style plays on loop pass `seed`: its main take, or the variant the pass
    /// chooses fitted to it.
    const DrumPerformance* take(const BackingStyle& style, std::int64_t seed);
    std::map<std::string, DrumPerformance> sectionTakes(const BackingRequest& request);

    std::optional<std::filesystem::path> backing_;
    std::map<std::string, DrumPerformance> takes_;
    std::optional<DrumPerformance> waltz_;
    bool waltzTried_ = false;
    std::optional<DrumFillLibraryCache> fills_;
};

} // namespace qv
