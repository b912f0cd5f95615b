// Reading any text as a page of song links must end in songs, a refusal or nothing, never in a
// crash, undefined behaviour or a song the arranger refuses to hold; what is read must write
// back as song text that reads again.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   SongLinksFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenBacking/fuzz/corpus/SongLinks.
#include "QuorvalenBacking/Library/SongImport.h"
#include "QuorvalenBacking/Library/SongTextForm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qv::songtext::Defaults defaults{"Untitled", "swing", 120, "piano"};
    if (const auto read = qv::songimport::readLinks(text, defaults, qv::Timestamp{})) {
        for (const qv::BackingSong& song : read->accepted) {
            if (!qv::songtext::read(qv::songtext::write(song), defaults, qv::Timestamp{})) {
                std::abort();
            }
        }
    }
    return 0;
}
