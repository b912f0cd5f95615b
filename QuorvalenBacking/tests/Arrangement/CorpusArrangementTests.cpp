#include "Arrangement/ArrangementReferences.h"
#include "Arrangement/CorpusSongs.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

// Every corpus song in every style stays what it was when the references were made (remade with
// QV_WRITE_REFERENCE_ARRANGEMENTS=1). Where the engine's tests run under the sanitizers, this
// check runs in a program of its own over an uninstrumented copy of the engine: a thousand
// arrangements take seconds there and minutes under the sanitizers, which see a sample of them
// (ArrangerFixtureTest).
TEST(CorpusArrangementTest, CorpusSongsArrangeInEveryStyle)
{
    if (!std::filesystem::exists(test::corpusPlaylists())) {
        GTEST_SKIP() << "the shared corpora are not beside the project (" << test::corpusPlaylists() << ")";
    }
    test::ArrangementReferences references(test::corpusReferences(), "QV_WRITE_REFERENCE_ARRANGEMENTS");
    for (const test::CorpusSong& song : test::corpusSongs()) {
        test::expectCorpusSongAsItWas(song, references);
    }
    references.finish();
}

} // namespace
} // namespace qv
