// The engine's parameter setters and the built-in pedals' switches.
#include "Pedalboard/PedalboardEngine.h"

#include "Audio/AudioHostService.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr float lowestGainDecibels = -24.0f;
constexpr float highestGainDecibels = 12.0f;

} // namespace

void PedalboardEngine::setInputGain(float decibels)
{
    // The field keeps the raw request while the stage and the store get the limited one: a request
    // of 20 stays 20 here, but is saved as 12.
    inputGain_ = decibels;
    applyGain(rack().inputStage, decibels, inputGainKey);
    emit gainsChanged();
}

void PedalboardEngine::setOutputGain(float decibels)
{
    outputGain_ = decibels;
    applyGain(rack().outputStage, decibels, outputGainKey);
    emit gainsChanged();
}

void PedalboardEngine::applyGain(IOGainDSP& stage, float decibels, const char* key)
{
    // A NaN takes the lower end, like every other parameter that crosses to the render thread.
    const float limited =
        !(decibels >= lowestGainDecibels) ? lowestGainDecibels : std::min(decibels, highestGainDecibels);
    // Decibels become a linear factor: 0 gives 1.0 and -24 gives about 0.063. At the upper end the
    // stage's own maximum is used instead of the rounded result of the power.
    stage.targetGain =
        limited >= highestGainDecibels ? IOGainDSP::maximumGain : std::pow(10.0f, limited / 20.0f);
    if (key)
        defaults_.setNumber(key, limited);
}

void PedalboardEngine::applyAmp()
{
    auto& amp = rack().amp;
    amp.currentModel = amp_.model;
    amp.gain = amp_.gain;
    amp.bass = amp_.bass;
    amp.mid = amp_.mid;
    amp.treble = amp_.treble;
    amp.drive = amp_.drive;
    amp.master = amp_.master;
    amp.blend = amp_.blend;
    rack().cabinet.isEnabled = amp_.cabEnabled;
    rack().cabinet.currentType = amp_.cabType;
    emit ampChanged();
}

void PedalboardEngine::setAmp(const AmpSettings& settings)
{
    amp_ = settings;
    applyAmp();
}

void PedalboardEngine::setEffectEnabled(std::string_view name, bool enabled)
{
    // An unknown name switches nothing, yet both signals still go out.
    if (DSPEffect* effect = rack().findEffect(name))
        effect->isEnabled = enabled;
    emit effectsChanged();
    emit stateChanged();
}

bool PedalboardEngine::isEffectEnabled(std::string_view name) const
{
    const DSPEffect* effect = client_->rack().findEffect(name);
    return effect && effect->isEnabled;
}

void PedalboardEngine::disableAllEffects()
{
    for (DSPEffect* effect : rack().allEffects())
        effect->isEnabled = false;
    // The render thread clears their lines before its next cycle, so nothing is reset while it runs.
    client_->renderer().resetRequested = true;
    // With the host stopped no cycle will come to honour the request, so the client is told
    // directly.
    if (!host_.host().isRunning())
        client_->streamStopped();
    emit effectsChanged();
    emit stateChanged();
}

void PedalboardEngine::resetToDefaults()
{
    // This has to come first: run later, it would switch the compressor and the equalizer off
    // again.
    disableAllEffects();
    rack().compressor.isEnabled = true;
    rack().eq.isEnabled = true;
    // The defaults are the member initializers of AmpSettings, such as gain 0.5 and master 0.7.
    // The input and output levels are not part of them and keep their values.
    amp_ = AmpSettings{};
    applyAmp();
    emit effectsChanged();
}

} // namespace qv
