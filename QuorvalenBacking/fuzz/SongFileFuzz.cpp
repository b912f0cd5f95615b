// Reading any bytes as a stored song file must end in a song or a read error, never in a
// crash, undefined behaviour or an exception of the JSON library; a song read must write
// again.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   SongFileFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenBacking/fuzz/corpus/SongFile.
#include "QuorvalenBacking/Library/BackingSong.h"

#include <QuorvalenModels/Storage/DocumentJson.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const qv::BackingSong song = qv::backingSongFromJson(qv::parseDocumentJson(text)).normalized();
        (void)qv::writeDocumentJson(qv::toJson(song));
    } catch (const qv::JsonReadError&) {
    }
    return 0;
}
