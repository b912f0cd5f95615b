#include "Interchange/InterchangeTestSupport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::noteAt;
using Kind = MusicXMLExport::Failure::Kind;

std::string exported(const Score& score, const MusicXMLExport::HarmonyFunction& harmony = {},
                     const std::optional<std::string>& drums = std::nullopt)
{
    auto result = MusicXMLExport::exportScore(score, test::exportDate(), std::nullopt, harmony, {}, drums);
    if (const auto* failure = std::get_if<MusicXMLExport::Failure>(&result)) {
        ADD_FAILURE() << failure->message();
        return {};
    }
    return std::get<std::string>(result);
}

TEST(MusicXmlExportTest, Smoke)
{
    const std::string text = exported(test::richScore());
    test::writeTestOutput("rich.musicxml", text);
    EXPECT_NE(text.find("<part-abbreviation>B.</part-abbreviation>"), std::string::npos);
}

} // namespace
} // namespace qv
