#include "Plugins/EngineEditorProvider.h"

#include "Pedalboard/PedalboardEngine.h"
#include "Plugins/GenericPluginEditor.h"
#include "Plugins/X11PluginEditor.h"

namespace qv {

void EngineEditorProvider::requestEditor(const QUuid& plugin, Answer answer)
{
    if (auto own = X11PluginEditor::make(engine_, plugin)) {
        answer(std::move(own));
        return;
    }
    const auto* loaded = engine_.loadedPlugin(plugin);
    if (!loaded || loaded->host->instance().controlPorts().empty()) {
        answer(nullptr);
        return;
    }
    answer(std::make_unique<GenericPluginEditor>(engine_, plugin));
}

} // namespace qv
