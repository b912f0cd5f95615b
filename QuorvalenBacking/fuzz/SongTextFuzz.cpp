// Reading any text as a song must end in a song or nothing, never in a crash or undefined
// behaviour, and the song read must hold values the session plays: a finite tempo and a
// chart that writes back as song text that reads again.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   SongTextFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenBacking/fuzz/corpus/SongText.
#include "QuorvalenBacking/Library/SongTextForm.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qv::songtext::Defaults defaults{"Untitled", "swing", 120, "piano"};
    if (const auto song = qv::songtext::read(text, defaults, qv::Timestamp{})) {
        if (!std::isfinite(song->tempo)
            || !qv::songtext::read(qv::songtext::write(*song), defaults, qv::Timestamp{})) {
            std::abort();
        }
    }
    return 0;
}
