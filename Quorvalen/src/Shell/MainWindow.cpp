/*
 * Gives the main window its title, object name and starting size.
 */
#include "Shell/MainWindow.h"

namespace qv {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quorvalen"));
    setObjectName(QStringLiteral("main"));
    resize(1200, 800);
}

} // namespace qv
