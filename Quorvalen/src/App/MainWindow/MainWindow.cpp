/*
 * Assembles the main window around one ContentController and one ContentView, and runs the splash
 * laid over them. The splash goes from showSplash through a timer to dismissSplash, which fades
 * and deletes it; splash_ is null whenever there is none.
 */
#include "App/MainWindow/MainWindow.h"

#include "App/MainWindow/ContentController.h"
#include "App/MainWindow/ContentView.h"
#include "App/Menus/MenuCommands.h"
#include "App/Splash/SplashView.h"
#include "QuorvalenDesign/KeyboardReach.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/WindowFrameMemory.h"

#include <QGraphicsOpacityEffect>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QTimer>

namespace qv {

MainWindow::MainWindow(AppState& appState, DefaultsStore& defaults, TabServices& services,
                       MenuCommands* commands, QWidget* parent)
    : QMainWindow(parent), controller_(new ContentController(defaults, services, this))
{
    setObjectName(QStringLiteral("main"));
    // Ctrl+W closes secondary windows only.
    setProperty(KeyboardReach::mainWindow, true);
    setWindowTitle(localized("Quorvalen"));
    content_ = new ContentView(appState, *controller_, this);
    setCentralWidget(content_);
    setMinimumSize(1200, 700);
    // This default size is set before WindowFrameMemory is created, so it cannot overwrite a
    // remembered one.
    resize(1440, 900);
    // The desktop keeps no window places of its own: the window's size and place
    // are remembered between launches.
    new WindowFrameMemory(this, QStringLiteral("main"), defaults);
    // Commands may be null; the window then gets neither menus nor the F10 shortcut.
    if (commands != nullptr) {
        commands->populate(menuBar());
        // F10 opens the first menu, as on the rest of the desktop.
        auto* openMenus = new QShortcut(QKeySequence(Qt::Key_F10), this);
        connect(openMenus, &QShortcut::activated, this, [this] {
            if (const QList<QAction*> menus = menuBar()->actions(); !menus.isEmpty())
                menuBar()->setActiveAction(menus.first());
        });
    }
}

void MainWindow::showSplash(const std::string& language)
{
    if (splash_ != nullptr)
        return;
    splash_ = new SplashView(language, this);
    splash_->setGeometry(centralWidget()->geometry());
    splash_->show();
    splash_->raise();
    QTimer::singleShot(splashMilliseconds, this, &MainWindow::dismissSplash);
}

// Can be called early as well as by the timer. The opacity effect doubles as the mark of a fade in
// progress, so a second call neither restarts the fade nor deletes twice, and a timer that fires
// after the splash has gone finds null.
void MainWindow::dismissSplash()
{
    // A splash already fading goes on fading.
    if (splash_ == nullptr || splash_->graphicsEffect() != nullptr)
        return;
    auto* fade = new QGraphicsOpacityEffect(splash_);
    splash_->setGraphicsEffect(fade);
    auto* animation = new QPropertyAnimation(fade, "opacity", splash_);
    animation->setDuration(splashFadeMilliseconds);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QAbstractAnimation::finished, this, [this] {
        // The animation is a child of the splash and is still emitting its signal here, so
        // deletion waits for the event loop. The pointer is cleared at once so that nothing
        // touches the dying splash.
        splash_->deleteLater();
        splash_ = nullptr;
    });
    animation->start();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The splash is in no layout and has to follow the central widget by hand.
    if (splash_ != nullptr)
        splash_->setGeometry(centralWidget()->geometry());
}

} // namespace qv
