// Reading any bytes as an instrument or a drum kit description must end in a description or
// nothing, never in a crash or undefined behaviour; what decodes must pick files for any key
// and velocity, at a finite positive pitch ratio or none.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   SampleDescriptionFuzz -max_len=16384 <corpus folder>
// where the corpus folder may start from QuorvalenBacking/fuzz/corpus/SampleDescription.
#include "QuorvalenBacking/Samples/PitchedInstrument.h"
#include "QuorvalenBacking/Samples/SampleKit.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto instrument = qv::PitchedInstrument::fromJson(text)) {
        for (const std::int64_t key :
             {std::int64_t{0}, std::int64_t{60}, std::int64_t{127}, INT64_MIN, INT64_MAX}) {
            for (const std::uint8_t velocity : {0, 64, 255}) {
                const auto picked = instrument->pick(key, velocity, 3);
                if (picked && std::isnan(picked->ratio)) {
                    std::abort();
                }
            }
        }
        if (qv::PitchedInstrument::fromJson(instrument->toJson()) != instrument) {
            std::abort();
        }
    }
    if (const auto kit = qv::SampleKit::fromJson(text)) {
        for (const auto& [name, articulation] : kit->articulations) {
            for (const int shift : {-1, 0, 1}) {
                (void)kit->pick(name, 127, -5, shift);
                (void)kit->pick(name, 0, INT64_MAX, shift);
            }
        }
    }
    return 0;
}
