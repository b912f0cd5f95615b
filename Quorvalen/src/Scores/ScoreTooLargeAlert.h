#pragma once

class QMessageBox;
class QWidget;

namespace qv {

// Tells the user that a score could not be opened or laid out for want of memory. The alert
// stands on its own, so that it stays when the window that failed closes; the score and the
// other windows are left as they are. [main thread]
namespace ScoreTooLargeAlert {

QMessageBox* show();

} // namespace ScoreTooLargeAlert

} // namespace qv
