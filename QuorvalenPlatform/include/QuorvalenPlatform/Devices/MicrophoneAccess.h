#pragma once

#include <functional>

namespace qv {

enum class MicrophoneStatus { authorised, denied, restricted, undetermined };

// Whether the application may record from the input. Linux asks no permission, so the machine's access
// is always authorised; tests substitute the refused and undecided answers. [main thread]
class MicrophoneAccess {
public:
    virtual ~MicrophoneAccess() = default;
    virtual MicrophoneStatus status() const { return MicrophoneStatus::authorised; }
    // Asks the user and hands the answer back on the main thread.
    virtual void requestAccess(std::function<void(bool granted)> answer) { answer(true); }
};

} // namespace qv
