#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace qv {

class PluginInstance;

// A plug-in's own X11 editor, made by the plug-in's UI library inside a native parent window. The
// editor talks to the host only through control values: what it writes goes to `write`, and the
// host tells it the current values. It never reaches the running instance itself.
// [main thread] for every function.
class PluginUi {
public:
    using Write = std::function<void(std::uint32_t port, float value)>;

    // The editor inside the X11 window `parent`; null when the plug-in has no X11 editor or its
    // library cannot be loaded or refuses to start.
    static std::unique_ptr<PluginUi> embed(PluginInstance& instance, std::uintptr_t parent, Write write);
    ~PluginUi();
    PluginUi(const PluginUi&) = delete;
    PluginUi& operator=(const PluginUi&) = delete;

    // Tells the editor a control's value.
    void showControl(std::uint32_t port, float value);
    // Gives the editor its idle time; false once it asks to be closed.
    bool idle();
    // The size the editor asked for, if it did.
    std::optional<std::pair<int, int>> requestedSize() const;

    struct Parts;

private:
    explicit PluginUi(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts_;
};

} // namespace qv
