#pragma once

#include "QuorvalenAudio/Effects/AmpModelDSP.h"
#include "QuorvalenAudio/Effects/BassChorusDSP.h"
#include "QuorvalenAudio/Effects/BoostDSP.h"
#include "QuorvalenAudio/Effects/CabinetDSP.h"
#include "QuorvalenAudio/Effects/CompressorDSP.h"
#include "QuorvalenAudio/Effects/DelayDSP.h"
#include "QuorvalenAudio/Effects/DistortionDSP.h"
#include "QuorvalenAudio/Effects/EQDSP.h"
#include "QuorvalenAudio/Effects/EnvelopeFilterDSP.h"
#include "QuorvalenAudio/Effects/FlangerDSP.h"
#include "QuorvalenAudio/Effects/FractureDSP.h"
#include "QuorvalenAudio/Effects/FuzzDSP.h"
#include "QuorvalenAudio/Effects/IOGainDSP.h"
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

#include <array>
#include <string_view>

namespace qv {

/// Every built-in processor of the amplifier page, owned for the engine's life: the 22 pedals, the
/// amplifier, the cabinet and the input and output level stages. Fields are the live processors that
/// knobs write into.
class EffectRack {
public:
    static constexpr int pedalCount = 22;
    /// The pedals' display names in the fixed order of `allEffects`.
    static constexpr std::array<std::string_view, pedalCount> pedalNames{
        "Noise Gate", "Compressor", "Octaver", "Wah",    "Envelope Filter", "Boost",
        "Overdrive",  "Distortion", "Fuzz",    "Chorus", "Flanger",         "Phaser",
        "Tremolo",    "Delay",      "Reverb",  "EQ",     "Swarm",           "Plasma",
        "Fracture",   "Warp",       "Synth",   "Tape"};

    /// The compressor and the EQ on, every other pedal off. [main thread]
    EffectRack();
    EffectRack(const EffectRack&) = delete;
    EffectRack& operator=(const EffectRack&) = delete;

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
    AmpModelDSP amp;
    CabinetDSP cabinet;
    IOGainDSP inputStage;
    IOGainDSP outputStage;

    /// The 22 pedals in the order of `pedalNames`. [any thread]
    [[nodiscard]] const std::array<DSPEffect*, pedalCount>& allEffects() const noexcept { return all_; }
    /// The pedal of a display name (exact match); the EQ for any other name.
    [[nodiscard]] DSPEffect& effectForName(std::string_view name) noexcept;
    /// The pedal of a display name, none for any other name.
    [[nodiscard]] DSPEffect* findEffect(std::string_view name) noexcept;

    /// Sizes every processor for the rate the stream really runs at. [main thread, not rendering]
    void prepare(float sampleRate, int maximumBlock);
    /// Clears the 22 pedals' audio state. [audio thread, or main thread while not rendering]
    void resetPedals() noexcept;
    /// Runs chain entry 0...23 (the default order's positions) on one buffer. [audio thread]
    /// QV_REALTIME
    void runEntry(int entry, float* buffer, int frames, float sampleRate) noexcept;

private:
    std::array<DSPEffect*, pedalCount> all_;
    std::array<DSPEffect*, 24> byEntry_{}; // null at the amplifier's and the cabinet's positions
};

} // namespace qv
