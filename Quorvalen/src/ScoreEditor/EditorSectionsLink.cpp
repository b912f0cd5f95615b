#include "ScoreEditor/EditorSectionsLink.h"

#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreSections/ScoreSectionsChannel.h"

namespace qv {

EditorSectionsLink::EditorSectionsLink(ScoreEditorController& editor, ScoreSectionsChannel& channel,
                                       QObject* parent)
    : QObject(parent), editor_(editor), channel_(channel), published_(editor.score().id())
{
    connect(&editor_, &ScoreEditorController::changed, this, &EditorSectionsLink::publish);
    publish();
}

EditorSectionsLink::~EditorSectionsLink()
{
    channel_.withdraw(published_);
}

void EditorSectionsLink::publish()
{
    ScoreEditorController* editor = &editor_;
    // Saved back under a new id, the score leaves its old entry: nothing may reach this
    // editor through it, least of all once the editor is gone.
    if (editor_.score().id() != published_)
        channel_.withdraw(published_);
    published_ = editor_.score().id();
    channel_.publish(published_,
                     {editor_.score(), editor_.measureAt(editor_.writeCursor()),
                      [editor](const ScoreSections& sections) {
                          editor->applyDraftEdit([&](ScoreDraft& draft) { draft.setSections(sections); });
                      },
                      editor_.draft().canUndo(), [editor] { editor->undo(); }});
}

} // namespace qv
