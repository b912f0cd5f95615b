#pragma once

#include <functional>

class QWidget;

namespace qv {

// The sections of the Amp page that other features build: the chain strip under the
// amplifier, and the contents of the pedal and plug-in docks. An empty factory places
// nothing. [main thread]
struct AmpPageParts {
    using Factory = std::function<QWidget*(QWidget* parent)>;
    Factory chainStrip;
    Factory pedalDockContent;
    Factory pluginDockContent;
};

} // namespace qv
