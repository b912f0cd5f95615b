#include "Backing/BackingSession.h"

namespace qv {

BackingSession& BackingSession::shared()
{
    static BackingSession session;
    return session;
}

void BackingSession::stop()
{
    if (status_ != Status::playing)
        return;
    status_ = Status::ready;
    emit statusChanged();
}

} // namespace qv
