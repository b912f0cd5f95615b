#pragma once

namespace qv {

// What the main window's tab changes need of the engines that must not run
// together with some tabs.
class TabServices {
public:
    virtual ~TabServices() = default;
    // [main thread]
    virtual void stopBackingSession() = 0;
    virtual bool isBackingPlaying() const = 0;
    // The Backing tab shows its song list rather than the playing track.
    virtual bool backingShowsSongList() const = 0;
    virtual bool isMetronomeRunning() const = 0;
    virtual void stopMetronome() = 0;

    // The application's engines.
    static TabServices& shared();
};

} // namespace qv
