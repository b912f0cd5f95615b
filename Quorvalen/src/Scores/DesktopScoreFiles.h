#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace qv {

class QtScoreDialogs;
class ScoreFileOpener;
class ScoreFileReceiver;
class ScoreLibrary;
struct ScoresServices;

// The files the desktop hands to the application, received on the main window:
// each score opens in a reader window; the alerts hang on that window.
// [main thread]
class DesktopScoreFiles : public QObject {
    Q_OBJECT

public:
    DesktopScoreFiles(QWidget& mainWindow, ScoreLibrary& library, ScoresServices& services);
    ~DesktopScoreFiles() override;

    ScoreFileReceiver& receiver() const { return *receiver_; }

private:
    std::unique_ptr<QtScoreDialogs> dialogs_;
    std::unique_ptr<ScoreFileOpener> opener_;
    ScoreFileReceiver* receiver_;
};

} // namespace qv
