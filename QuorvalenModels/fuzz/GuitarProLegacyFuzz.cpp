// Reading any bytes as a version 3-5 Guitar Pro file must end in a song or a refusal, and
// the GPIF tree built for a song must import: never a crash, a hang or unbounded memory.
// Seeds in fuzz/corpus/GuitarProLegacy (files written by the reader's test fixture).
#include "GuitarProFuzzImport.h"
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProLegacy.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const auto song = qv::GuitarProLegacy::parse(bytes);
    (void)qv::GuitarProLegacy::diagnose(bytes);
    if (song) {
        const auto document = qv::GPIF::fromTree(qv::GuitarProLegacy::gpifTree(song.value()));
        if (!document && document.failure() == qv::GPIF::Refusal::notGPIF) {
            std::abort(); // the tree built for a song is always a document
        }
        if (document) {
            qv::fuzz::importEveryTrack(document.value());
        }
    }
    return 0;
}
