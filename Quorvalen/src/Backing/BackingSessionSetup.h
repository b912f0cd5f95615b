#pragma once

#include <memory>

namespace qv {

class AudioHostService;
class BassSampleLibrary;
class BackingCarnetView;
class BackingSession;
class DefaultsStore;

// The application's backing session: it renders with the instruments of the "Backing"
// folder and its bass line from the recorded bass notes once they have loaded, and plays
// through the shared audio host, which a start brings up. [main thread]
std::unique_ptr<BackingSession> makeApplicationBackingSession(DefaultsStore& defaults, AudioHostService& host,
                                                              BassSampleLibrary& bassSamples);

// The song notebook's play button: the open song or template is loaded and played; pressed
// while the backing plays or waits to, it stops. [main thread]
void connectNotebookPlayback(BackingCarnetView& notebook, BackingSession& session);

} // namespace qv
