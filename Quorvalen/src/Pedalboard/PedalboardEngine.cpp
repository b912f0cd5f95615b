#include "Pedalboard/PedalboardEngine.h"

#include "Shell/Localization/Localizer.h"

#include <QTimer>

namespace qv {

PedalboardEngine::PedalboardEngine()
{
    connectWatchdog(watchdog_, this, *this);
}

PedalboardEngine& PedalboardEngine::shared()
{
    static PedalboardEngine engine;
    return engine;
}

void PedalboardEngine::stop()
{
    watchdog_.stop();
    isRunning_ = false;
    emit stateChanged();
}

void PedalboardEngine::restart()
{
    if (isRunning_)
        stop();
    QTimer::singleShot(500, this, [this] { start(); });
}

void PedalboardEngine::failRecovery(const std::string& errorKey)
{
    error_ = localized(errorKey);
    stop();
}

} // namespace qv
