// Reading any bytes as an amplifier preset, in either date form, must end in a preset
// or a read error: never a crash, undefined behaviour or an exception of the JSON
// library. A preset read must also be writable again.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   PresetFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenModels/fuzz/corpus/Preset.
#include "QuorvalenModels/Effects/PresetJson.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const qv::PresetDateForm form :
         {qv::PresetDateForm::secondsSince2001, qv::PresetDateForm::iso8601}) {
        try {
            const qv::Preset preset = qv::presetFromJson(qv::parseDocumentJson(text), form);
            (void)qv::writeDocumentJson(qv::toJson(preset, form));
        } catch (const qv::JsonReadError&) {
        }
    }
    return 0;
}
