#pragma once

#include "Plugins/PluginEditorProvider.h"

namespace qv {

class PedalboardEngine;

// The editors of the engine's plug-ins: the generic editor of the control inputs, or none for a
// plug-in without any. [main thread]
class EngineEditorProvider : public PluginEditorProvider {
public:
    explicit EngineEditorProvider(PedalboardEngine& engine) : engine_(engine) {}

    void requestEditor(const QUuid& plugin, Answer answer) override;

private:
    PedalboardEngine& engine_;
};

} // namespace qv
