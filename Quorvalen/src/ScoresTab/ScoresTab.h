#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace qv {

class LibraryBrowser;
class LibraryBrowserView;
class QtScoreDialogs;
class ScoreExportButton;
class ScoreFileOpener;
class ScoreImport;
class ScoreLibrary;
struct ScoresServices;

// The Scores tab: the title over the library browser. It turns the browser's
// gestures into score windows, publishes New, Open and Import for the File menu
// (and Export while exactly one score is chosen),
// and tells the user what failed: a refused import, and the errors the library
// reports for saving, renaming, duplicating and deleting.
// [main thread]
class ScoresTab : public QWidget {
    Q_OBJECT

public:
    ScoresTab(ScoreLibrary& library, ScoresServices& services, QWidget* parent = nullptr);
    ~ScoresTab() override;

    LibraryBrowser& browser() const { return *browser_; }
    LibraryBrowserView* browserView() const { return view_; }

    void newScore();
    // The chosen scores, else those picked in the open panel, each in a reader window (the
    // picked files go through the application's file inbox and open once read).
    void openScores();
    void importScore();
    // Opens the export sheet for the one chosen score; nothing otherwise.
    void exportChosen();
    // What carries out the export of the chosen score (hidden: the File menu shows it).
    ScoreExportButton* exporter() const { return exporter_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void openReader(const Score& score);
    void publishFileActions();
    void showLibraryError();
    void alert(const QString& title, const QString& message);

    ScoreLibrary& library_;
    ScoresServices& services_;
    std::unique_ptr<QtScoreDialogs> dialogs_;
    std::unique_ptr<ScoreFileOpener> opener_;
    std::unique_ptr<ScoreImport> import_;
    LibraryBrowser* browser_;
    LibraryBrowserView* view_;
    std::vector<Score> chosen_;
    ScoreExportButton* exporter_ = nullptr;
};

} // namespace qv
