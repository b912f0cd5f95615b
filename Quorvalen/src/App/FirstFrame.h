#pragma once

#include <functional>

class QObject;
class QWidget;

namespace qv {

// Runs `then` once `window` has put its first frame on screen, on the main thread's next
// turn after it, unless `context` is gone by then; at once (on the next turn) when the
// window is not shown. [main thread]
void afterFirstFrame(QWidget* window, QObject* context, std::function<void()> then);

} // namespace qv
