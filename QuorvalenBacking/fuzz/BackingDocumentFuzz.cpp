// Reading any bytes as a backing-track document must end in a document or a read failure,
// never in a crash or undefined behaviour.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   BackingDocumentFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenBacking/fuzz/corpus/BackingDocument.
#include "QuorvalenBacking/Library/BackingTrackDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const qv::Bytes bytes(data, data + size);
    (void)qv::BackingTrackDocument::isBackingFile(bytes);
    try {
        (void)qv::BackingTrackDocument::read(bytes);
    } catch (const qv::BackingTrackDocument::ReadFailure&) {
    }
    return 0;
}
