// Zip packages must open, or be refused, within memory and time bounded by their size;
// input that starts as XML is read as the GPIF document itself. Seeds in
// fuzz/corpus/GuitarProGP7.
#include "GuitarProFuzzImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    if (size > 0 && data[0] == '<') {
        qv::fuzz::importGPIF(bytes);
    } else {
        qv::fuzz::importFile(bytes);
    }
    return 0;
}
