// Saving and restoring an instance's state as text.
#include "PluginInstanceImpl.h"

namespace qv {

namespace {

constexpr const char* stateSubject = "urn:quorvalen:plugin-state";

// Lilv calls this while a state is made, once per port symbol it wants to store. Unknown symbols
// and output controls answer null with size and type 0, so just input controls end up in the saved
// text.
const void* portValue(const char* symbol, void* userData, std::uint32_t* size, std::uint32_t* type)
{
    auto* impl = static_cast<PluginInstance::Impl*>(userData);
    const auto* control = impl->findControl(symbol);
    if (!control || !control->isInput) {
        *size = 0;
        *type = 0;
        return nullptr;
    }
    *size = sizeof(float);
    *type = impl->floatType;
    // Points into the control itself rather than at a copy, so the value has to stay in place
    // while lilv reads it.
    return &control->value;
}

void setPortValue(const char* symbol, void* userData, const void* value, std::uint32_t size,
                  std::uint32_t type)
{
    auto* impl = static_cast<PluginInstance::Impl*>(userData);
    auto* control = impl->findControl(symbol);
    if (control && control->isInput && type == impl->floatType && size == sizeof(float)) {
        control->value = *static_cast<const float*>(value);
        // The pointer difference is the control's index, which is also its slot in requested.
        // Storing the value there too keeps a later takeRequestedControls from putting an older
        // request back over the restored one.
        impl->requested[static_cast<std::size_t>(control - impl->controls.data())].store(control->value);
    }
}

} // namespace

std::string PluginInstance::saveState()
{
    auto& impl = *impl_;
    auto& urids = impl.world.urids();
    // Values asked for but not yet taken over by a run would otherwise be missing from the saved
    // state.
    impl.takeRequestedControls();
    LilvState* state = lilv_state_new_from_instance(
        impl.plugin, impl.instance, urids.mapFeature(), nullptr, nullptr, nullptr, nullptr, portValue, &impl,
        LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, impl.features.data());
    if (!state)
        return {};
    char* text = lilv_state_to_string(impl.world.world(), urids.mapFeature(), urids.unmapFeature(), state,
                                      stateSubject, nullptr);
    // An empty string stands for failure here, and restoreState refuses it in turn.
    std::string result = text ? text : "";
    lilv_free(text);
    lilv_state_free(state);
    return result;
}

bool PluginInstance::restoreState(const std::string& text)
{
    auto& impl = *impl_;
    if (text.empty())
        return false;
    LilvState* state =
        lilv_state_new_from_string(impl.world.world(), impl.world.urids().mapFeature(), text.c_str());
    if (!state)
        return false;
    const LilvNode* plugin = lilv_state_get_plugin_uri(state);
    // The URI node belongs to the state, so the comparison has to come before the free. A state
    // saved from another plug-in leaves this instance untouched.
    const bool matches = plugin && impl.uri == lilv_node_as_uri(plugin);
    if (matches)
        lilv_state_restore(state, impl.instance, setPortValue, &impl, 0, impl.features.data());
    lilv_state_free(state);
    return matches;
}

} // namespace qv
