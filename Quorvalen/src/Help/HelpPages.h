#pragma once

#include "Help/HelpNavigation.h"

#include <QString>
#include <QWidget>

namespace qv {

// The page of each help section, stacked from the help blocks.
// [main thread]
namespace HelpPages {

// A column of blocks, each tagged with what it shows (HelpBlocks::blockTag).
QWidget* page(HelpSection section, QWidget* parent = nullptr);

// The key of a built-in pedal's line on the amplifier page: "guide.amp.pedal." and the
// pedal's id in lower case without spaces ("Noise Gate": "guide.amp.pedal.noisegate").
QString pedalHelpKey(const QString& pedalId);

} // namespace HelpPages

} // namespace qv
