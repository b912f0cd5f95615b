#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Score/ScoreSections.h"

#include <QWidget>

#include <vector>

class QLabel;
class QStackedLayout;

namespace qv {

class BrandIconButton;
class ScoreLibrary;
class ScoreSectionsChannel;
class ScoreSectionsEditor;

// The "score-sections" window of one score: the sections editor under a bar with the
// score's title and an undo button. While a score editor is open on the score, changes
// go through it (they land in its undo history); otherwise they are saved to the
// library. Undo here takes back this window's own changes only, one at a time, by
// applying the sections as they were before; an edit made in the score editor is never
// undone from here, and once the sections change from elsewhere the window's history
// is dropped. [main thread]
class ScoreSectionsWindow : public QWidget {
    Q_OBJECT

public:
    ScoreSectionsWindow(const Uuid& scoreID, ScoreSectionsChannel& channel, ScoreLibrary& library,
                        QWidget* parent = nullptr);

    ScoreSectionsEditor* editor() const { return editor_; }
    BrandIconButton* undoButton() const { return undo_; }
    QLabel* missingText() const { return missing_; }
    bool editsThroughEditor() const;
    bool canUndo() const { return !history_.empty(); }
    void undo();

private:
    // The score shown now: the open editor's, else the library's; none when neither has it.
    std::optional<Score> currentScore() const;
    void refresh();
    void apply(const ScoreSections& sections, bool recorded);

    Uuid scoreID_;
    ScoreSectionsChannel& channel_;
    ScoreLibrary& library_;
    QStackedLayout* pages_;
    QWidget* editorPage_;
    QLabel* title_;
    BrandIconButton* undo_;
    QLabel* missing_;
    ScoreSectionsEditor* editor_ = nullptr;
    // The sections before each change made here, and the value that change produced.
    struct Step {
        ScoreSections before;
        ScoreSections after;
    };
    std::vector<Step> history_;
};

} // namespace qv
