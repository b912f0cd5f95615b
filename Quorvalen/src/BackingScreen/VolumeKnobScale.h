#pragma once

namespace qv {

// How the transport's two level knobs turn a position 0…1 into decibels: the backing
// spans −30 … 0 dB with silence at the bottom, the bass output −24 … +12 dB. [any thread]
namespace VolumeKnobScale {

double backingPosition(double volumeDB);
// −∞ (silence) at the bottom.
double backingDB(double position);
double bassPosition(double gainDB);
double bassDB(double position);

} // namespace VolumeKnobScale

} // namespace qv
