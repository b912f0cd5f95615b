/*
 * Grants each request at once, calling the answer before request() returns, through one shared
 * object created on first use.
 */
#include "Tuner/MicrophoneAccess.h"

namespace qv {

namespace {

class GrantedAccess final : public MicrophoneAccess {
public:
    MicrophoneStatus status() const override { return MicrophoneStatus::authorized; }
    void request(std::function<void(bool)> answer) override { answer(true); }
};

} // namespace

MicrophoneAccess& MicrophoneAccess::system()
{
    static GrantedAccess access;
    return access;
}

} // namespace qv
