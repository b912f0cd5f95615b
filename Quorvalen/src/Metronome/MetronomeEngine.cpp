#include "Metronome/MetronomeEngine.h"

namespace qv {

MetronomeEngine& MetronomeEngine::shared()
{
    static MetronomeEngine engine;
    return engine;
}

void MetronomeEngine::stop()
{
    if (!isRunning_)
        return;
    isRunning_ = false;
    emit runningChanged(false);
}

} // namespace qv
