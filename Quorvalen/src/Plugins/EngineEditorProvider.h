#pragma once

#include "Plugins/PluginEditorProvider.h"

namespace qv {

class PedalboardEngine;

// The editors of the engine's plug-ins: the plug-in's own X11 editor when it has one that starts on
// this display, else the generic editor of its control inputs, or none for a plug-in without any.
// [main thread]
class EngineEditorProvider : public PluginEditorProvider {
public:
    explicit EngineEditorProvider(PedalboardEngine& engine) : engine_(engine) {}

    void requestEditor(const QUuid& plugin, Answer answer) override;

private:
    PedalboardEngine& engine_;
};

} // namespace qv
