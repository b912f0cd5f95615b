#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class PluginWorld;

// The three codes a saved plug-in carries, derived stably from its URI: the kind ('aufx' for an
// effect, 'aumf' for a music effect), a hash of the whole URI and a hash of its authority (the
// maker's site).
struct PluginCodes {
    std::uint32_t type = 0;
    std::uint32_t subType = 0;
    std::uint32_t manufacturer = 0;
    bool operator==(const PluginCodes&) const = default;
};

// An effect plug-in on the machine: at least one audio input and one audio output. A music effect
// also takes events (an atom input), which the host feeds with empty sequences.
struct PluginDescription {
    std::string uri;
    std::string name;
    // The maker as the plug-in names its author; empty when it does not say.
    std::string maker;
    int audioInputs = 0;
    int audioOutputs = 0;
    bool isMusicEffect = false;
    PluginCodes codes;
};

std::uint32_t fourCharacterCode(const char (&text)[5]);
PluginCodes pluginCodes(const std::string& uri, bool isMusicEffect);

// Plug-ins read so far, of how many.
using ListingProgress = std::function<void(std::size_t done, std::size_t total)>;

// The valid effect plug-ins of the world, sorted by lower-cased name (stable: effects before music
// effects otherwise in the world's order). Reading each description takes a while on a machine with
// many plug-ins: `progress` hears after each one. [any thread]
std::vector<PluginDescription> listEffectPlugins(const PluginWorld& world,
                                                 const ListingProgress& progress = {});

} // namespace qv
