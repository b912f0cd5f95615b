// Reading any bytes as a score document must end in a score or an error: never a crash,
// a hang or unbounded memory. Built only with clang and -DQV_BUILD_FUZZ=ON; run as
//   ScoreDocumentFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenModels/tests/data/ScoreStore.
#include "QuorvalenModels/Score/PitchSpelling.h"
#include "QuorvalenModels/Score/ScorePlayedOrder.h"
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenModels/Storage/ScoreStore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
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
