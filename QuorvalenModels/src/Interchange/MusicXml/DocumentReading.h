#pragma once

#include "Interchange/MusicXml/Reader.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"

#include <pugixml.hpp>

#include <optional>

namespace qv::musicxml {

/// Hands `document` to `reader` as element starts, character runs and element ends in
/// document order, and tells what makes it no score: more than a score holds, a metre or
/// timing that cannot be placed, or no note or rest of the line. [any thread]
std::optional<MusicXMLImport::Failure> readDocument(const pugi::xml_document& document, Reader& reader);

} // namespace qv::musicxml
