// Reading any bytes as a version 3-5 Guitar Pro file must end in a song or a refusal, and
// the GPIF text written for a song must import: never a crash, a hang or unbounded memory.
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
        const std::string text = qv::GuitarProLegacy::writeGPIF(song.value());
        const std::span<const std::uint8_t> gpif(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                 text.size());
        if (!qv::GPIF::init(gpif)) {
            std::abort(); // the writer must always write a readable document
        }
        qv::fuzz::importGPIF(gpif);
    }
    return 0;
}
