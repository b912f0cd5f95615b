/*
 * Owns the built-in effects and runs them by entry number, which is a position in the default
 * order. The constructor resolves names to pointers once, so runEntry needs no name search for a
 * pedal while audio runs. Amp and cabinet are kept apart from the pedals: they have their own
 * reset, and resetPedals leaves them alone.
 */
#include "QuorvalenAudio/Pedalboard/EffectRack.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

namespace qv {

EffectRack::EffectRack()
    : all_{&noiseGate, &compressor, &octaver,  &wah,    &envelopeFilter, &boost, &overdrive, &distortion,
           &fuzz,      &chorus,     &flanger,  &phaser, &tremolo,        &delay, &reverb,    &eq,
           &swarm,     &plasma,     &fracture, &warp,   &synth,          &tape}
{
    // Names that are not pedals, such as the amp token, leave a null pointer that runEntry relies
    // on.
    for (std::size_t entry = 0; entry < PedalChain::defaultOrder.size(); ++entry)
        byEntry_[entry] = findEffect(PedalChain::defaultOrder[entry]);
    compressor.isEnabled = true;
    eq.isEnabled = true;
}

DSPEffect* EffectRack::findEffect(std::string_view name) noexcept
{
    // pedalNames and all_ are matched by index, so a pedal added or moved in one must be added or
    // moved in the other.
    for (std::size_t i = 0; i < pedalNames.size(); ++i) {
        if (pedalNames[i] == name)
            return all_[i];
    }
    return nullptr;
}

DSPEffect& EffectRack::effectForName(std::string_view name) noexcept
{
    DSPEffect* effect = findEffect(name);
    // An unknown name yields the equalizer, so the caller always gets a valid reference.
    return effect ? *effect : eq;
}

void EffectRack::prepare(float sampleRate, int maximumBlock)
{
    for (DSPEffect* effect : all_)
        effect->prepare(sampleRate, maximumBlock);
    amp.prepare(sampleRate, maximumBlock);
    cabinet.prepare(sampleRate, maximumBlock);
    inputStage.prepare(sampleRate, maximumBlock);
    outputStage.prepare(sampleRate, maximumBlock);
}

void EffectRack::resetPedals() noexcept
{
    for (DSPEffect* effect : all_)
        effect->reset();
}

void EffectRack::runEntry(int entry, float* buffer, int frames, float sampleRate) noexcept
{
    if (entry < 0 || entry >= static_cast<int>(byEntry_.size()))
        return;
    if (DSPEffect* effect = byEntry_[static_cast<std::size_t>(entry)])
        effect->process(buffer, frames, sampleRate);
    else if (PedalChain::defaultOrder[static_cast<std::size_t>(entry)] == PedalChain::ampToken)
        amp.process(buffer, frames, sampleRate);
    else
        cabinet.process(buffer, frames, sampleRate);
}

} // namespace qv
