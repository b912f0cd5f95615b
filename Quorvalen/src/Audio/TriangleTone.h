#pragma once

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

namespace qv {

// The stand-in note while no recording is at hand: a two-channel triangle wave of peak
// 0.3 at 44100 Hz, starting at its positive peak, with a 5 ms attack, a 100 ms decay to
// 0.7 and a 50 ms release at the end of `duration`. [any thread]
SampleBuffer triangleTone(double frequency, double duration);

// The frequency of a MIDI note in equal temperament with A4 (69) at 440 Hz. [any thread]
double equalTemperedFrequency(int midi);

} // namespace qv
