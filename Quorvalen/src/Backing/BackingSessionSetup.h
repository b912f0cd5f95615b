#pragma once

#include <memory>

namespace qv {

class AudioHostService;
class BassSampleLibrary;
class BackingSession;
class DefaultsStore;

// The application's backing session: it renders with the instruments of the "Backing"
// folder and its bass line from the recorded bass notes once they have loaded, and plays
// through the shared audio host, which a start brings up. [main thread]
std::unique_ptr<BackingSession> makeApplicationBackingSession(DefaultsStore& defaults, AudioHostService& host,
                                                              BassSampleLibrary& bassSamples);

} // namespace qv
