// Compressed (BCFZ) and plain (BCFS) sector files must open, or be refused, within memory
// and time bounded by their size. Input without one of the two tags is read as the sector
// data itself, so that the fuzzer reaches the block lists without finding a tag first.
// Seeds in fuzz/corpus/GuitarProGPX.
#include "GuitarProFuzzImport.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string_view head(reinterpret_cast<const char*>(data), size < 4 ? size : 4);
    if (head == "BCFZ" || head == "BCFS") {
        qv::fuzz::importFile(bytes);
    } else if (const auto gpif = qv::GuitarProContainer::sectorFile("score.gpif", bytes)) {
        qv::fuzz::importGPIF(*gpif);
    }
    return 0;
}
