#pragma once

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// One place of the signal chain run: the "IN" and "OUT" labels, a cable piece, or a chain entry's
// chip. Cables carry no identifier.
struct RunItem {
    enum class Kind { end, cable, stage, plugin, pedal };
    Kind kind = Kind::cable;
    std::string id;
    QString text;
    QRectF frame;
};

// The run laid out left to right in its content space, centred on a 40-point strip: "IN", a cable
// and a chip for every entry (only a cable for an entry that is none of the four kinds), a last
// cable and "OUT". `pluginName` gives a loaded plug-in's name, none for any other identifier.
// [main thread]
std::vector<RunItem> layoutRun(const PedalChain::Order& order,
                               const std::function<std::optional<QString>(const std::string&)>& pluginName,
                               const std::function<bool(const std::string&)>& isOn);

// The fonts of the run's chips.
QFont runEndFont();
QFont runChipFont(bool isOn);

} // namespace qv
