// Reading any bytes as a reference score, in each of its three forms, must end in a
// reference or nothing, never in a crash or undefined behaviour; a reference read holds only
// onsets from 0 to the bound.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   ReferenceScoreFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenAudio/fuzz/corpus/ReferenceScore.
#include "QuorvalenAudio/Transcription/ReferenceScore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

namespace {

void checkOnsets(const std::optional<qv::ReferenceScore::Reference>& reference)
{
    if (!reference) {
        return;
    }
    for (const auto& note : reference->notes) {
        if (!(note.onset >= 0 && note.onset <= qv::ReferenceScore::maximumOnset)) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    checkOnsets(qv::ReferenceScore::readEventXML(bytes, "take.xml"));
    checkOnsets(qv::ReferenceScore::readMusicXML(bytes, "take.musicxml"));
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkOnsets(qv::ReferenceScore::readDelimitedText(text, "take.csv"));
    return 0;
}
