#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Score/ScoreSections.h"

#include <QObject>

#include <functional>
#include <map>

namespace qv {

// Where each open score editor offers its score to the sections window: the score as
// edited, the measure under the cursor, the action that puts new sections into the
// editor as one undoable edit, and the editor's own undo. The sections window follows
// the entries as editors come and go. [main thread]
class ScoreSectionsChannel : public QObject {
    Q_OBJECT

public:
    struct Editor {
        Score score;
        std::int64_t cursorMeasure = 1;
        std::function<void(const ScoreSections&)> apply;
        bool canUndo = false;
        // Undoes the editor's last edit, whatever it was.
        std::function<void()> undo;
    };

    static ScoreSectionsChannel& shared();

    void publish(const Uuid& id, Editor editor);
    void withdraw(const Uuid& id);
    const Editor* editor(const Uuid& id) const;

signals:
    void changed(const Uuid& id);

private:
    std::map<Uuid, Editor> editors_;
};

} // namespace qv
