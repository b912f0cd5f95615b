#pragma once

#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"
#include "QuorvalenModels/Score/ScoreMarks.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv::musicxml {

/// The navigation marks of one measure as MusicXML text: a left barline, directions above
/// the staff and a right barline, each empty or made of whole lines.
struct MarksMeasure {
    std::string left;
    std::string directions;
    std::string right;
};

std::map<std::int64_t, MarksMeasure> marksMeasures(const ScoreMarks& marks, std::int64_t measureCount,
                                                   const MusicXMLExport::SectionNameFunction& sectionName);
/// A direction above the staff holding `content`, with a sound of `sound` attributes.
std::string markDirection(std::string_view content, std::optional<std::string_view> sound);
std::string_view jumpWords(ScoreMarks::Jump jump);
/// The jump that a words text names ("D.S. al Coda", "Da Capo" …); none for other words.
std::optional<ScoreMarks::Jump> jumpFromWords(std::string_view text);

} // namespace qv::musicxml
