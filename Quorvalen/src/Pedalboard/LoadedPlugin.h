#pragma once

#include "Pedalboard/PluginStage.h"

#include <QUuid>

#include <memory>
#include <string>

namespace qv {

// A plug-in instantiated in the chain. Its chain token is "@plugin:" followed by its identifier in
// upper-case hexadecimal with hyphens.
struct LoadedPlugin {
    QUuid id = QUuid::createUuid();
    std::string uri;
    std::string name;
    bool bypass = false;
    // Renders the plug-in on the render thread and owns its instance.
    std::shared_ptr<PluginStage> host;

    std::string token() const;
};

} // namespace qv
