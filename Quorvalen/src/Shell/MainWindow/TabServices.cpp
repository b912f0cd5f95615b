/*
 * Passes the tabs' requests to the shared backing session and metronome. The adapter stores
 * nothing itself, so each answer is the engine's state at the time of the call.
 */
#include "Shell/MainWindow/TabServices.h"

#include "Backing/BackingSession.h"
#include "Metronome/MetronomeEngine.h"

namespace qv {

namespace {

class SharedEngines final : public TabServices {
public:
    void stopBackingSession() override { BackingSession::shared().stop(); }
    bool isBackingPlaying() const override
    {
        return BackingSession::shared().status() == BackingSession::Status::playing;
    }
    bool backingShowsSongList() const override { return BackingSession::shared().showsCarnet(); }
    bool isMetronomeRunning() const override { return MetronomeEngine::shared().isRunning(); }
    void stopMetronome() override { MetronomeEngine::shared().stop(); }
};

} // namespace

TabServices& TabServices::shared()
{
    // Made on the first call; callers get a reference and don't own it.
    static SharedEngines engines;
    return engines;
}

} // namespace qv
