#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Score/ScoreSections.h"

#include <QWidget>

#include <optional>

class QStackedLayout;

namespace qv {

class ScoreLibrary;
class ScoreSectionsChannel;
class ScoreSectionsEditor;
class SectionsTitleTag;
class SectionsUndoButton;
class TokenLabel;

// The "score-sections" window of one score: the sections editor under a bar with the
// score's title and an undo button. While a score editor is open on the score, changes
// go through it (they land in its undo history) and the undo button is the editor's:
// it takes back the editor's last edit, whatever it was. Otherwise changes are saved to
// the library and there is nothing to undo. [main thread]
class ScoreSectionsWindow : public QWidget {
    Q_OBJECT

public:
    ScoreSectionsWindow(const Uuid& scoreID, ScoreSectionsChannel& channel, ScoreLibrary& library,
                        QWidget* parent = nullptr);

    ScoreSectionsEditor* editor() const { return editor_; }
    SectionsUndoButton* undoButton() const { return undo_; }
    TokenLabel* missingText() const { return missing_; }
    bool editsThroughEditor() const;
    SectionsTitleTag* titleTag() const { return title_; }
    bool canUndo() const;
    void undo();

private:
    // The score shown now: the open editor's, else the library's; none when neither has it.
    std::optional<Score> currentScore() const;
    void refresh();
    void apply(const ScoreSections& sections);

    Uuid scoreID_;
    ScoreSectionsChannel& channel_;
    ScoreLibrary& library_;
    QStackedLayout* pages_;
    QWidget* editorPage_;
    SectionsTitleTag* title_;
    SectionsUndoButton* undo_;
    TokenLabel* missing_;
    ScoreSectionsEditor* editor_ = nullptr;
};

} // namespace qv
