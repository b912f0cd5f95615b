/*
 * Holds one processor object per built-in pedal and keeps all settings as plain state, so a preset
 * can be applied and read back with no audio running. Lookups by name go through findEffect, which
 * turns a position in builtInPedalIds into the processor at the same position of Processors::all.
 * Switching a pedal and asking for its state both rest on that lookup, so an unknown name changes
 * nothing and reads as off. Chain orders are normalised by PedalChain before they are kept, while
 * plug-in lists are kept as given.
 */
#include "Presets/OfflinePresetEngine.h"

#include "Presets/EffectParameters.h"

#include "QuorvalenAudio/Effects/BassChorusDSP.h"
#include "QuorvalenAudio/Effects/BoostDSP.h"
#include "QuorvalenAudio/Effects/CompressorDSP.h"
#include "QuorvalenAudio/Effects/DelayDSP.h"
#include "QuorvalenAudio/Effects/DistortionDSP.h"
#include "QuorvalenAudio/Effects/EQDSP.h"
#include "QuorvalenAudio/Effects/EnvelopeFilterDSP.h"
#include "QuorvalenAudio/Effects/FlangerDSP.h"
#include "QuorvalenAudio/Effects/FractureDSP.h"
#include "QuorvalenAudio/Effects/FuzzDSP.h"
#include "QuorvalenAudio/Effects/NoiseGateDSP.h"
#include "QuorvalenAudio/Effects/OctaverDSP.h"
#include "QuorvalenAudio/Effects/OverdriveDSP.h"
#include "QuorvalenAudio/Effects/PhaserDSP.h"
#include "QuorvalenAudio/Effects/PlasmaDSP.h"
#include "QuorvalenAudio/Effects/ReverbDSP.h"
#include "QuorvalenAudio/Effects/SwarmDSP.h"
#include "QuorvalenAudio/Effects/SynthDSP.h"
#include "QuorvalenAudio/Effects/TapeDSP.h"
#include "QuorvalenAudio/Effects/TremoloDSP.h"
#include "QuorvalenAudio/Effects/WahDSP.h"
#include "QuorvalenAudio/Effects/WarpDSP.h"
#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <array>

namespace qv {

// The pointers in `all` refer to members of this same object, so a copy would still point into the
// original; the object stays in one place behind processors_. A new pedal needs a member, an entry
// in `all` at the position its id has in builtInPedalIds, and a larger array size.
struct OfflinePresetEngine::Processors {
    NoiseGateDSP noiseGate;
    CompressorDSP compressor;
    OctaverDSP octaver;
    WahDSP wah;
    EnvelopeFilterDSP envelopeFilter;
    BoostDSP boost;
    OverdriveDSP overdrive;
    DistortionDSP distortion;
    FuzzDSP fuzz;
    BassChorusDSP chorus;
    FlangerDSP flanger;
    PhaserDSP phaser;
    TremoloDSP tremolo;
    DelayDSP delay;
    ReverbDSP reverb;
    EQDSP eq;
    SwarmDSP swarm;
    PlasmaDSP plasma;
    FractureDSP fracture;
    WarpDSP warp;
    SynthDSP synth;
    TapeDSP tape;

    // In the order of builtInPedalIds.
    std::array<DSPEffect*, 22> all{&noiseGate, &compressor, &octaver, &wah,    &envelopeFilter, &boost,
                                   &overdrive, &distortion, &fuzz,    &chorus, &flanger,        &phaser,
                                   &tremolo,   &delay,      &reverb,  &eq,     &swarm,          &plasma,
                                   &fracture,  &warp,       &synth,   &tape};
};

// Does not call resetToDefaults, so until that runs the on/off flags are the ones the processors
// are constructed with.
OfflinePresetEngine::OfflinePresetEngine()
    : processors_(std::make_unique<Processors>()), chainOrder_(PedalChain::defaultOrderList())
{
}

// Defaulted here, where Processors is a complete type; std::unique_ptr cannot delete it from the
// header, which only declares it.
OfflinePresetEngine::~OfflinePresetEngine() = default;

// Resets the switches and the amplifier only. Pedal parameters, the chain order and the stored
// plug-ins stay as they are.
void OfflinePresetEngine::resetToDefaults()
{
    for (DSPEffect* effect : processors_->all)
        effect->isEnabled = false;
    // These two must follow the loop, which would switch them off again.
    processors_->compressor.isEnabled = true;
    processors_->eq.isEnabled = true;
    amp_ = AmpControls{};
}

DSPEffect* OfflinePresetEngine::findEffect(std::string_view name)
{
    // Index 2, for example, gives all[2], the octaver. The engine keeps ownership of the returned
    // processor, so the pointer is valid only as long as the engine lives.
    for (std::size_t index = 0; index < builtInPedalIds.size(); ++index)
        if (builtInPedalIds[index] == name)
            return processors_->all[index];
    return nullptr;
}

void OfflinePresetEngine::setEffectEnabled(std::string_view name, bool enabled)
{
    if (DSPEffect* effect = findEffect(name))
        effect->isEnabled = enabled;
}

bool OfflinePresetEngine::isEffectEnabled(std::string_view name) const
{
    // The cast lets this const method share the non-const lookup; findEffect itself modifies
    // nothing, and the result is held as const.
    const DSPEffect* effect = const_cast<OfflinePresetEngine*>(this)->findEffect(name);
    return effect != nullptr && effect->isEnabled;
}

void OfflinePresetEngine::setChainOrder(const std::vector<std::string>& order)
{
    chainOrder_ = PedalChain::normalizedOrder(order);
}

void OfflinePresetEngine::applyPresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                                             std::optional<std::vector<std::string>> order)
{
    // With no plug-in host here, applying comes down to storing.
    storePresetPlugins(std::move(plugins), beforeBuiltIn, std::move(order));
}

void OfflinePresetEngine::storePresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                                             std::optional<std::vector<std::string>> order)
{
    presetPlugins_ = std::move(plugins);
    presetPluginsBeforeBuiltIn_ = beforeBuiltIn;
    presetPluginOrder_ = std::move(order);
}

} // namespace qv
