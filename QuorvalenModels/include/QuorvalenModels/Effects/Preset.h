#pragma once

#include "QuorvalenModels/Storage/IsoDate.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// One built-in effect inside a preset: the pedal id (the name the engine switches by), whether it
/// is on, and its parameters by key in the units of the processor's field of the same name. Keys
/// that no processor knows are kept and ignored when applied.
struct EffectState {
    std::string name;
    bool enabled = false;
    std::map<std::string, float> parameters;

    friend bool operator==(const EffectState&, const EffectState&) = default;
};

/// One external plug-in inside a preset: its component codes (four characters packed big-endian),
/// its name at capture, its bypass flag and its saved state, if it had one.
struct PluginState {
    std::uint32_t type = 0;
    std::uint32_t subType = 0;
    std::uint32_t manufacturer = 0;
    std::string name;
    bool bypass = false;
    std::optional<std::vector<std::uint8_t>> state;
    /// The plug-in's identity on this platform; the three codes are derived from it. Empty in files
    /// written before it was stored.
    std::string uri;

    friend bool operator==(const PluginState&, const PluginState&) = default;
};

/// The moment a preset is made, to the microsecond, so that both stored date forms read it back
/// exactly (the file form keeps whole seconds only).
Timestamp presetTimestampNow();

/// A complete setting of the amplifier page. The seven amplifier controls are knob positions from 0
/// to 1, stored as given; model and cabinet are stored names, resolved only when the preset is
/// applied. In `chain`, a plug-in token is "@plugin:" followed by the plug-in's position in
/// `plugins`; no chain means the default order.
struct Preset {
    Uuid id = Uuid::random();
    std::string name;
    bool isFactory = false;
    Timestamp createdAt = presetTimestampNow();
    std::string ampModel = "Thunder";
    float ampGain = 0.5f;
    float ampBass = 0.5f;
    float ampMid = 0.5f;
    float ampTreble = 0.5f;
    float ampDrive = 0.3f;
    float ampMaster = 0.7f;
    float ampBlend = 0.5f;
    bool cabEnabled = true;
    std::string cabType = "4×10 Tight";
    std::vector<EffectState> effects;
    std::optional<std::vector<PluginState>> plugins;
    std::optional<bool> pluginsBeforeBuiltIn;
    std::optional<std::vector<std::string>> chain;

    friend bool operator==(const Preset&, const Preset&) = default;
};

} // namespace qv
