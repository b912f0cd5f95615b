#pragma once

#include <QMainWindow>

#include <string>

namespace qv {

class AppState;
class ContentController;
class ContentView;
class DefaultsStore;
class MenuCommands;
class SplashView;
class TabServices;

// The window with id "main": the home of the five tabs, never smaller than
// 1200 x 700. While it shows the splash screen, the splash covers the content and
// fades out (0.4 s) 2.5 s after it appeared.
// [main thread]
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int splashMilliseconds = 2500;
    static constexpr int splashFadeMilliseconds = 400;

    MainWindow(AppState& appState, DefaultsStore& defaults, TabServices& services, MenuCommands* commands,
               QWidget* parent = nullptr);

    ContentView* content() const { return content_; }
    ContentController& controller() const { return *controller_; }
    SplashView* splash() const { return splash_; }

    // Lays the splash over the content; it removes itself.
    void showSplash(const std::string& language);
    // Fades the splash out now rather than at its time.
    void dismissSplash();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ContentController* controller_;
    ContentView* content_;
    SplashView* splash_ = nullptr;
};

} // namespace qv
