/*
 * Resolves the access that pedal knobs use: an installed one wins, otherwise a fallback asks for
 * the shared engine at every call, so it keeps no engine pointer that could outlive the engine.
 */
#include "Pedals/PedalRackAccess.h"

#include "Pedalboard/PedalboardEngine.h"

#include "QuorvalenAudio/Pedalboard/EffectRack.h"

namespace qv {
namespace {

class EngineRackAccess final : public PedalRackAccess {
public:
    EffectRack* liveRack() override
    {
        PedalboardEngine* engine = PedalboardEngine::shared();
        return engine ? &engine->rack() : nullptr;
    }

    void parametersChanged() override
    {
        if (PedalboardEngine* engine = PedalboardEngine::shared()) {
            emit engine->effectsChanged();
            emit engine->stateChanged();
        }
    }
};

// Not owned; null makes current() fall back to the engine access.
PedalRackAccess* installed = nullptr;

} // namespace

PedalRackAccess& PedalRackAccess::current()
{
    static EngineRackAccess engineAccess;
    return installed ? *installed : engineAccess;
}

void PedalRackAccess::install(PedalRackAccess* access)
{
    installed = access;
}

const EffectRack& pristineRack()
{
    static const EffectRack rack;
    return rack;
}

} // namespace qv
