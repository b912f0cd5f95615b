/*
 * Embeds a plug-in's X11 interface in a parent window through suil. Parts holds whatever the
 * running interface points back to, and its address serves as the handle in both callbacks.
 * Control changes made in the interface leave through the write function, while showControl
 * carries values the other way. The owner has to call idle repeatedly for an interface that offers
 * the idle extension, and can read requestedSize after the interface has asked for a size.
 */
#include "QuorvalenPlatform/Plugins/PluginUi.h"

#include "PluginInstanceImpl.h"

#include <lv2/ui/ui.h>
#include <suil/suil.h>

#include <array>

namespace qv {

struct PluginUi::Parts {
    Write write;
    SuilHost* host = nullptr;
    SuilInstance* instance = nullptr;
    const LV2UI_Idle_Interface* idle = nullptr;
    LV2UI_Resize resize{};
    std::array<LV2_Feature, 4> features{};
    std::array<const LV2_Feature*, 5> featureList{};
    std::optional<std::pair<int, int>> size;

    // The instance was made from the host, so it goes first. Members are destroyed after this
    // body, so write, the features and the resize struct still exist if the interface calls back
    // during its cleanup.
    ~Parts()
    {
        if (instance)
            suil_instance_free(instance);
        if (host)
            suil_host_free(host);
    }
};

namespace {

void writePort(SuilController controller, std::uint32_t port, std::uint32_t size, std::uint32_t protocol,
               const void* buffer)
{
    auto* parts = static_cast<PluginUi::Parts*>(controller);
    // Only plain control values (protocol 0) are taken; events would need the instance itself.
    if (protocol == 0 && size == sizeof(float))
        parts->write(port, *static_cast<const float*>(buffer));
}

// Just records the wish, the latest one replacing any before it; whoever owns the parent window
// reads it through requestedSize. Returning 0 tells the interface that the request was accepted.
int resizeWindow(LV2UI_Feature_Handle handle, int width, int height)
{
    auto* parts = static_cast<PluginUi::Parts*>(handle);
    parts->size = std::pair{width, height};
    return 0;
}

} // namespace

std::unique_ptr<PluginUi> PluginUi::embed(PluginInstance& instance, std::uintptr_t parent, Write write)
{
    const auto& impl = *instance.impl_;
    if (!impl.x11Ui || parent == 0)
        return nullptr;
    auto parts = std::make_unique<Parts>();
    // Set before the instance is made, because an interface may write a port while it is still
    // being built.
    parts->write = std::move(write);
    parts->host = suil_host_new(writePort, nullptr, nullptr, nullptr);
    parts->resize = {parts.get(), resizeWindow};
    auto& urids = impl.world.urids();
    // These entries and the list below point into Parts, which therefore must stay at one heap
    // address; moving the unique_ptr later does not move it.
    parts->features = {LV2_Feature{LV2_UI__parent, reinterpret_cast<void*>(parent)},
                       LV2_Feature{LV2_URID__map, urids.mapFeature()},
                       LV2_Feature{LV2_URID__unmap, urids.unmapFeature()},
                       LV2_Feature{LV2_UI__resize, &parts->resize}};
    // Fills four of the five slots; the last stays null and ends the list, as LV2 requires.
    for (std::size_t i = 0; i < parts->features.size(); ++i)
        parts->featureList[i] = &parts->features[i];
    const auto& ui = *impl.x11Ui;
    parts->instance = suil_instance_new(parts->host, parts.get(), LV2_UI__X11UI, impl.uri.c_str(),
                                        ui.uri.c_str(), LV2_UI__X11UI, ui.bundlePath.c_str(),
                                        ui.binaryPath.c_str(), parts->featureList.data());
    // Leaving here destroys parts, which frees the host as well.
    if (!parts->instance)
        return nullptr;
    // Null when the interface has no idle extension; idle() then has nothing to call.
    parts->idle = static_cast<const LV2UI_Idle_Interface*>(
        suil_instance_extension_data(parts->instance, LV2_UI__idleInterface));
    std::unique_ptr<PluginUi> made(new PluginUi(std::move(parts)));
    // The interface does not know the instance's current values, so each editable control is sent
    // once before the caller gets the object.
    for (const auto& control : impl.editableControls) {
        const auto value = instance.controlValue(control.symbol);
        if (value)
            made->showControl(control.index, *value);
    }
    return made;
}

PluginUi::PluginUi(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

std::optional<std::pair<int, int>> PluginUi::requestedSize() const
{
    return parts_->size;
}

PluginUi::~PluginUi() = default;

void PluginUi::showControl(std::uint32_t port, float value)
{
    suil_instance_port_event(parts_->instance, port, sizeof(float), 0, &value);
}

// False means that the interface reported itself closed, by a non-zero result from its own idle
// call. One without the extension never reports this and gives true each time.
bool PluginUi::idle()
{
    if (!parts_->idle)
        return true;
    return parts_->idle->idle(suil_instance_get_handle(parts_->instance)) == 0;
}

} // namespace qv
