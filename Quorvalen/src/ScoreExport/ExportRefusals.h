#pragma once

#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Interchange/AsciiTab/AsciiTabExport.h"
#include "QuorvalenModels/Interchange/Midi/MidiExport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"

#include <QString>

namespace qv {

/// The text of a writer's refusal: the translation of the refusal's key filled with its
/// number, else the writer's own French text. Formats that refuse for the same reason
/// share one key. [main thread]
QString refusalText(const MusicXMLExport::Failure& failure, const Localizer& localizer = Localizer::shared());
QString refusalText(const MIDIExport::Failure& failure, const Localizer& localizer = Localizer::shared());
/// The unplayable refusal is counted: its plural forms, with no French text of its own.
QString refusalText(const ASCIITabExport::Failure& failure, const Localizer& localizer = Localizer::shared());

} // namespace qv
