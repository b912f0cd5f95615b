// Reading any bytes as a MusicXML document must end in a score or one of the two refusals:
// never a crash, a hang or unbounded memory. A score that comes out must also go through the
// writers that a user can send it to next.
// Built only with clang and -DQV_BUILD_FUZZ=ON; tools/fuzz.sh builds and runs it from the
// seeds in fuzz/corpus/MusicXmlImport.
#include "QuorvalenModels/Interchange/AsciiTab/AsciiTabExport.h"
#include "QuorvalenModels/Interchange/Midi/MidiExport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = std::span(reinterpret_cast<const std::byte*>(data), size);
    const auto result = qv::MusicXMLImport::importScore(bytes, "fuzz", qv::Timestamp{}, {});
    if (const auto* score = std::get_if<qv::Score>(&result)) {
        (void)qv::MusicXMLExport::exportScore(*score, score->created, std::nullopt, {}, {}, std::nullopt);
        (void)qv::MIDIExport::exportScore(*score, std::nullopt, std::nullopt);
        (void)qv::ASCIITabExport::exportScore(*score, 76, std::nullopt);
    }
    return 0;
}
