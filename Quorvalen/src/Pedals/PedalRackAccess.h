#pragma once

namespace qv {

class EffectRack;

// Where the pedal knobs find the live processors and whom they tell after a write. The
// application's access reaches the amplifier engine; tests install their own. [main thread]
class PedalRackAccess {
public:
    virtual ~PedalRackAccess() = default;
    // The rack whose processors play, or null while there is no engine.
    virtual EffectRack* liveRack() = 0;
    // Sent once after every knob write.
    virtual void parametersChanged() = 0;

    // The access in force: the one installed, else the application engine's.
    static PedalRackAccess& current();
    // Installs an access (null restores the engine's); the caller keeps it alive while installed.
    static void install(PedalRackAccess* access);
};

// A rack of processors made once with their initial parameters and never processed or changed:
// the source of every knob's default value. [any thread]
const EffectRack& pristineRack();

} // namespace qv
