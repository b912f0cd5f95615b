#pragma once

#include "QuorvalenModels/Storage/Uuid.h"

#include <QObject>

namespace qv {

class ScoreEditorController;
class ScoreSectionsChannel;

// Offers an open score editor to the sections window: its score, cursor measure and
// whether it can undo are published again at every change of the editor; new sections
// from the window go into the editor's draft as one undoable edit, and the window's undo
// is the editor's. Withdrawn when the link goes (with its editor window). [main thread]
class EditorSectionsLink : public QObject {
    Q_OBJECT

public:
    EditorSectionsLink(ScoreEditorController& editor, ScoreSectionsChannel& channel,
                       QObject* parent = nullptr);
    ~EditorSectionsLink() override;

private:
    void publish();

    ScoreEditorController& editor_;
    ScoreSectionsChannel& channel_;
    // The id last published: the link may outlive its editor's state while a window goes.
    Uuid published_;
};

} // namespace qv
