// The application's editor windows: generic editors over the engine, the no-editor alert and the
// snapshots of the shared thumbnail store.
#include "Pedalboard/PedalboardEngine.h"
#include "Plugins/EngineEditorProvider.h"
#include "Plugins/PluginCatalogueSections.h"
#include "Plugins/PluginThumbnailStore.h"
#include "Plugins/PluginWindowController.h"
#include "Shell/Localization/Localizer.h"

#include <QMessageBox>
#include <QPointer>

namespace qv {

namespace {

// Blocks until the alert is dismissed, because exec runs its own event loop. The plug-in's name
// appears only in the informative text.
void tellNoEditor(const QString& name)
{
    QMessageBox box(QMessageBox::Information, localized("plugins.alert.no_ui.title"),
                    localized("plugins.alert.no_ui.title"));
    box.setInformativeText(localizedFormat("plugins.alert.no_ui.message", {name.toStdString()}));
    box.addButton(localized("common.ok"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

// Builds the shared controller around this engine. It can be called again, in which case the new
// controller takes the place of the old one.
void PluginWindowController::makeShared(PedalboardEngine& engine)
{
    // The hooks are called after this function has returned, so they hold a QPointer that turns
    // null once the engine is destroyed. They then answer false, an empty pair or no snapshot.
    // Each also looks the plug-in up by id at call time, so one unloaded meanwhile gets the same
    // answers.
    QPointer<PedalboardEngine> kept(&engine);
    Hooks hooks;
    hooks.isLoaded = [kept](const QUuid& id) { return kept && kept->loadedPlugin(id) != nullptr; };
    hooks.names = [kept](const QUuid& id) -> std::pair<QString, QString> {
        const auto* plugin = kept ? kept->loadedPlugin(id) : nullptr;
        if (!plugin)
            return {};
        return {QString::fromStdString(plugin->name), makerOf(*plugin, kept->availablePlugins())};
    };
    hooks.noEditor = tellNoEditor;
    hooks.snapshot = [kept](QWidget& editor, const QUuid& id) {
        if (const auto* plugin = kept ? kept->loadedPlugin(id) : nullptr)
            PluginThumbnailStore::shared().capture(editor, componentCodes(*plugin, kept->availablePlugins()));
    };
    // Deleting null does nothing, so the first call needs no special case.
    delete sharedSlot().data();
    sharedSlot() =
        new PluginWindowController(std::make_unique<EngineEditorProvider>(engine), std::move(hooks), &engine);
}

} // namespace qv
