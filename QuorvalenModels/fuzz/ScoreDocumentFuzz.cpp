// Reading any bytes as a score document must end in a score or an error: never a crash,
// a hang or unbounded memory. The document parser must also accept exactly what
// nlohmann::json accepts, short of nesting beyond the limit, and read the same values.
// Built only with clang and -DQV_BUILD_FUZZ=ON; tools/fuzz.sh builds and runs it from the
// hostile seeds in fuzz/corpus/ScoreDocument and the documents of the tests.
#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Score/PitchSpelling.h"
#include "QuorvalenModels/Score/ScorePlayedOrder.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Where the document parser refuses to go on by design; the reference parser is not
// asked to agree there.
constexpr std::string_view beyondLimits[] = {"the document nests values too deeply",
                                             "the document holds a text too long"};
constexpr int maximumDepth = 64;

struct TooDeepForReference {};

// The reference parser's values are dumped and destroyed recursively: it stops at the
// document parser's depth limit (with a margin for their counting), so that the harness
// itself cannot overflow its stack on deep documents.
std::optional<std::string> referenceText(std::string_view text)
{
    const nlohmann::json::parser_callback_t depthLimit = [](int depth, nlohmann::json::parse_event_t,
                                                            nlohmann::json&) {
        if (depth > maximumDepth + 2) {
            throw TooDeepForReference();
        }
        return true;
    };
    return nlohmann::json::parse(text, depthLimit).dump();
}

void compareWithReferenceParser(std::string_view text)
{
    std::optional<std::string> reference, read;
    try {
        reference = referenceText(text);
    } catch (const nlohmann::json::exception&) {
    } catch (const TooDeepForReference&) {
        return;
    }
    try {
        read = qv::parseDocumentJson(text, maximumDepth).dump();
    } catch (const qv::JsonReadError& error) {
        for (const std::string_view limit : beyondLimits) {
            if (error.what() == limit) {
                return;
            }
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
