// Reading any bytes as a Standard MIDI File must end in a file or a read error, never in a
// crash, undefined behaviour or a read beyond the bytes; what it reads must hold only
// channel messages in tick order, and the drum take built from it must keep to the loop.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   StandardMIDIFileFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenBacking/fuzz/corpus/StandardMIDIFile.
#include "QuorvalenBacking/Drums/DrumPerformance.h"
#include "QuorvalenBacking/Drums/LibraryFill.h"
#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto result = qv::StandardMIDIFile::parse(std::span(data, size));
    const auto* file = std::get_if<qv::StandardMIDIFile>(&result);
    if (file == nullptr) {
        return 0;
    }
    if (file->division < 1 || file->division > 32767) {
        std::abort();
    }
    std::int64_t previous = 0;
    for (const auto& event : file->events) {
        if (event.status < 0x80 || event.status > 0xEF || event.tick < previous) {
            std::abort();
        }
        previous = event.tick;
    }
    const qv::DrumPerformance take = qv::DrumPerformance::fromMIDI(*file, 2, 4, true);
    for (const auto& hit : take.hits) {
        if (hit.tick < 0 || hit.tick >= take.loopTicks() || hit.velocity == 0) {
            std::abort();
        }
    }
    for (const auto& hit : take.ending) {
        if (hit.tick < 0 || hit.tick >= file->division) {
            std::abort();
        }
    }
    (void)qv::LibraryFill::fromMIDI(*file, "fuzz.mid");
    return 0;
}
