#pragma once

#include <QString>

namespace qv {

class BackingSession;

// The warning under the transport: why the song does not play, or while it is ready or
// playing, the instruments it plays without; empty when there is nothing to tell.
// [main thread]
QString backingStatusText(const BackingSession& session);

} // namespace qv
