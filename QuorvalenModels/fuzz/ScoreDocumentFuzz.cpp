// Reading any bytes as a score document must end in a score or an error: never a crash,
// a hang or unbounded memory. The document parser must also accept exactly what
// nlohmann::json accepts, short of nesting beyond the limit, and read the same values.
// Built only with clang and -DQV_BUILD_FUZZ=ON; run as
//   ScoreDocumentFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenModels/tests/data/ScoreStore.
#include "QuorvalenModels/Score/PitchSpelling.h"
#include "QuorvalenModels/Score/ScorePlayedOrder.h"
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenModels/Storage/ScoreStore.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view tooDeep = "the document nests values too deeply";

void compareWithReferenceParser(std::string_view text)
{
    std::optional<std::string> reference, read;
    try {
        reference = nlohmann::json::parse(text).dump();
    } catch (const nlohmann::json::exception&) {
    }
    try {
        read = qv::parseDocumentJson(text).dump();
    } catch (const qv::JsonReadError& error) {
        if (std::string_view(error.what()) == tooDeep) {
            return;
        }
    }
    if (read != reference) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    compareWithReferenceParser(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const qv::Score score = qv::ScoreStore::decode(qv::Bytes(data, data + size));
        // What readers do next with a score must be bounded as well.
        (void)score.grid.text();
        (void)score.measureMap().barlineTimes(score.endTime());
        (void)qv::ScorePlayedOrder(score).segments();
        (void)score.migratedSectionsToMarks();
        (void)score.writtenCopy(std::nullopt, score.modified);
        (void)qv::PitchSpelling::spellPassage(score.writtenNotes(), score.displayedKeySignature().fifths(),
                                              score.keySignature.isMinor());
        (void)qv::ScoreStore::encode(score);
    } catch (const qv::ScoreStoreError&) {
    } catch (const qv::JsonWriteError&) {
    }
    return 0;
}
