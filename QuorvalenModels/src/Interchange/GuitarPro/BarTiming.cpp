/*
 * Finds the bars, voices and time signatures that a walk through a parsed document needs. A staff
 * position picks a bar id from the master bar's list, the bar's list gives a voice id, and the
 * document's indexes turn ids into elements. The pointers handed out refer to the document's own
 * tree, so it must outlive them. Missing parts come back as null, nullopt or an empty list.
 */
#include "BarTiming.h"
#include "QuorvalenModels/Text/DecimalInteger.h"

#include "QuorvalenModels/Score/ScoreLimits.h"

#include <algorithm>
#include <string_view>

namespace qv::GuitarProBars {

std::optional<std::pair<std::int64_t, std::int64_t>> timeSignature(const XMLTree& masterBar)
{
    const auto text = masterBar.textAt("Time");
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::int64_t> numbers;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view piece = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Empty or unreadable pieces are skipped without being counted, so 6/8 gives 6 and 8, and
        // so does 6//8.
        if (const auto n = piece.empty() ? std::nullopt : parseDecimalInteger(piece)) {
            numbers.push_back(*n);
        }
    }
    if (numbers.size() != 2 || numbers[0] <= 0 || numbers[1] <= 0) {
        return std::nullopt;
    }
    return std::pair{numbers[0], numbers[1]};
}

std::vector<const XMLTree*> masterBars(const GPIF& document)
{
    const XMLTree* holder = document.root.child("MasterBars");
    std::vector<const XMLTree*> bars =
        holder != nullptr ? holder->childrenNamed("MasterBar") : std::vector<const XMLTree*>{};
    if (bars.size() > static_cast<std::size_t>(maximumMeasureNumber)) {
        bars.resize(static_cast<std::size_t>(maximumMeasureNumber));
    }
    return bars;
}

const XMLTree* lookUp(const GPIF::Index& index, std::int64_t id)
{
    const auto found = index.find(id);
    return found != index.end() ? found->second : nullptr;
}

const XMLTree* firstVoice(const GPIF& document, const XMLTree& masterBar, std::int64_t staff,
                          WalkBudget& budget)
{
    // This list is read without charge to the budget; only the voice list further down is charged.
    const std::vector<std::int64_t> barIDs = masterBar.integersAt("Bars");
    if (staff < 0 || staff >= static_cast<std::int64_t>(barIDs.size())) {
        return nullptr;
    }
    const XMLTree* bar = lookUp(document.bars, barIDs[static_cast<std::size_t>(staff)]);
    return bar != nullptr ? firstVoiceOf(document, *bar, budget) : nullptr;
}

const XMLTree* firstVoiceOf(const GPIF& document, const XMLTree& bar, WalkBudget& budget)
{
    const std::vector<std::int64_t> voiceIDs = budget.ids(bar, "Voices");
    // Negative ids are passed over: of -1 4 7 the voice is 4. If 4 has no element the result is
    // null, and 7 is not tried.
    const auto voiceID =
        std::find_if(voiceIDs.begin(), voiceIDs.end(), [](std::int64_t id) { return id >= 0; });
    return voiceID != voiceIDs.end() ? lookUp(document.voices, *voiceID) : nullptr;
}

bool hasAnacrusis(const GPIF& document)
{
    const XMLTree* masterTrack = document.root.child("MasterTrack");
    // Only the element's presence counts, not its content.
    return masterTrack != nullptr && masterTrack->child("Anacrusis") != nullptr;
}

} // namespace qv::GuitarProBars
