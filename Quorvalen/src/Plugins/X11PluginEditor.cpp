/*
 * Embeds a plug-in's own X11 interface in a Qt widget and keeps it in step with the plug-in
 * instance. Changes made in the interface reach the instance through a callback, and a timer
 * carries the instance's values back and gives the interface its idle time.
 */
#include "Plugins/X11PluginEditor.h"

#include "Pedalboard/PedalboardEngine.h"

#include <QGuiApplication>
#include <QPointer>

namespace qv {

X11PluginEditor::X11PluginEditor(PedalboardEngine& engine, const QUuid& plugin)
    : engine_(engine), plugin_(plugin)
{
    // The embedded interface needs a real window id as its parent. The second attribute keeps the
    // ancestors from becoming native windows as well.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
}

std::unique_ptr<X11PluginEditor> X11PluginEditor::make(PedalboardEngine& engine, const QUuid& plugin)
{
    const auto* loaded = engine.loadedPlugin(plugin);
    // Without the xcb platform, winId would not name an X11 window.
    if (!loaded || !loaded->host->instance().x11Ui()
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    std::unique_ptr<X11PluginEditor> editor(new X11PluginEditor(engine, plugin));
    QPointer<PedalboardEngine> kept(&engine);
    std::map<std::uint32_t, std::string> symbols;
    // The interface reports port indices but setControlValue takes symbols, so the callback
    // carries its own map.
    for (const auto& port : loaded->host->instance().controlPorts())
        symbols[port.index] = port.symbol;
    editor->ui_ = PluginUi::embed(loaded->host->instance(), editor->winId(),
                                  [kept, plugin, symbols](std::uint32_t port, float value) {
                                      const auto symbol = symbols.find(port);
                                      const auto* target = kept ? kept->loadedPlugin(plugin) : nullptr;
                                      if (target && symbol != symbols.end())
                                          target->host->instance().setControlValue(symbol->second, value);
                                  });
    if (!editor->ui_)
        return nullptr;
    connect(&editor->timer_, &QTimer::timeout, editor.get(), &X11PluginEditor::tick);
    editor->timer_.start(33);
    return editor;
}

QSize X11PluginEditor::sizeHint() const
{
    if (const auto size = ui_ ? ui_->requestedSize() : std::nullopt)
        return {size->first, size->second};
    return {600, 400};
}

void X11PluginEditor::tick()
{
    const auto* loaded = engine_.loadedPlugin(plugin_);
    // Once the plug-in is unloaded the timer stops, and ui_ is not touched.
    if (!loaded) {
        timer_.stop();
        return;
    }
    for (const auto& port : loaded->host->instance().controlPorts()) {
        const auto value = loaded->host->instance().controlValue(port.symbol);
        auto& shown = shown_[port.index];
        // Only values that differ from the last one shown are sent on.
        if (value && *value != shown) {
            shown = *value;
            ui_->showControl(port.index, *value);
        }
    }
    if (!ui_->idle() && window())
        window()->close();
}

} // namespace qv
