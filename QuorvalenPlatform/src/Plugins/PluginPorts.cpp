/*
 * Sorts a plug-in's ports by asking lilv which classes they belong to. PortClasses turns the LV2
 * URIs into lilv nodes once, and countPorts reuses those nodes for each port it looks at. The
 * nodes are made from a world, so a PortClasses has to be destroyed before that world is freed.
 */
#include "PluginPorts.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/port-props/port-props.h>

#include <cstdint>
#include <initializer_list>

namespace qv {

PortClasses::PortClasses(LilvWorld* world)
    : input(lilv_new_uri(world, LV2_CORE__InputPort)), output(lilv_new_uri(world, LV2_CORE__OutputPort)),
      audio(lilv_new_uri(world, LV2_CORE__AudioPort)), control(lilv_new_uri(world, LV2_CORE__ControlPort)),
      cv(lilv_new_uri(world, LV2_CORE__CVPort)), atom(lilv_new_uri(world, LV2_ATOM__AtomPort)),
      optional(lilv_new_uri(world, LV2_CORE__connectionOptional)),
      enabled(lilv_new_uri(world, LV2_CORE__enabled)), toggled(lilv_new_uri(world, LV2_CORE__toggled)),
      integer(lilv_new_uri(world, LV2_CORE__integer)),
      enumeration(lilv_new_uri(world, LV2_CORE__enumeration)),
      logarithmic(lilv_new_uri(world, LV2_PORT_PROPS__logarithmic))
{
}

PortClasses::~PortClasses()
{
    // Each node made in the constructor is owned here and needs its place in this list; one added
    // there alone would leak.
    for (LilvNode* node : {input, output, audio, control, cv, atom, optional, enabled, toggled, integer,
                           enumeration, logarithmic})
        lilv_node_free(node);
}

PortCounts countPorts(const LilvPlugin* plugin, const PortClasses& classes)
{
    PortCounts counts;
    const auto ports = lilv_plugin_get_num_ports(plugin);
    for (std::uint32_t index = 0; index < ports; ++index) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, index);
        const bool isInput = lilv_port_is_a(plugin, port, classes.input);
        // Any audio port that is not an input counts as an output. Control, CV and atom output
        // ports add to no count, so a plug-in with two audio inputs, two audio outputs, one atom
        // input and three controls gives 2, 2 and 1.
        if (lilv_port_is_a(plugin, port, classes.audio))
            ++(isInput ? counts.audioInputs : counts.audioOutputs);
        else if (isInput && lilv_port_is_a(plugin, port, classes.atom))
            ++counts.atomInputs;
    }
    return counts;
}

} // namespace qv
