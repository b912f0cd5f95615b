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
    published_ = editor_.score().id();
    channel_.publish(
        published_,
        {editor_.score(), editor_.measureAt(editor_.draft().cursor), [editor](const ScoreSections& sections) {
             editor->applyDraftEdit([&](ScoreDraft& draft) { draft.setSections(sections); });
         }});
}

} // namespace qv
