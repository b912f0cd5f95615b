/*
 * Answers the queries and stop requests of TabServices by forwarding them to the shared backing
 * session and metronome engine, without keeping any state of its own.
 */
#include "App/MainWindow/TabServices.h"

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
    bool isMetronomeRunning() const override
    {
        // The metronome engine can be null: that counts as not running and leaves nothing to stop.
        const MetronomeEngine* metronome = MetronomeEngine::shared();
        return metronome != nullptr && metronome->isRunning();
    }
    void stopMetronome() override
    {
        if (MetronomeEngine* metronome = MetronomeEngine::shared())
            metronome->stop();
    }
};

} // namespace

TabServices& TabServices::shared()
{
    // Built on the first call, then shared by all callers.
    static SharedEngines engines;
    return engines;
}

} // namespace qv
