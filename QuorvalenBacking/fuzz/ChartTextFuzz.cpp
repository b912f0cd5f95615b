// Reading any text as a chart must end in a valid chart or a chart error, never in a crash or
// undefined behaviour; a chart read must write back to text that reads to the same bars.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   ChartTextFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenBacking/fuzz/corpus/ChartText.
#include "QuorvalenBacking/Chart/ChartText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = qv::parseChartText(text, "t", qv::Meter{});
    if (const auto* chart = std::get_if<qv::ChordChart>(&parsed)) {
        const auto again = qv::parseChartText(qv::chartText(*chart), "t", qv::Meter{});
        const auto* reread = std::get_if<qv::ChordChart>(&again);
        if (reread == nullptr || qv::chartText(*reread) != qv::chartText(*chart)) {
            std::abort();
        }
    }
    return 0;
}
