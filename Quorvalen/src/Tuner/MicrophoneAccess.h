#pragma once

#include <functional>

namespace qv {

enum class MicrophoneStatus { authorized, denied, restricted, notDetermined };

// Permission to capture the input. Linux grants it always; the other answers stay
// reachable so that tests can walk the denied and undetermined paths. [main thread]
class MicrophoneAccess {
public:
    virtual ~MicrophoneAccess() = default;
    virtual MicrophoneStatus status() const = 0;
    // Asks the user; the answer comes later on the main thread.
    virtual void request(std::function<void(bool granted)> answer) = 0;

    // The machine's answer: always authorised.
    static MicrophoneAccess& system();
};

} // namespace qv
