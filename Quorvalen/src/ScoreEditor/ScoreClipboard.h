#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <QObject>

#include <vector>

namespace qv {

// The notes last cut or copied in any score editor window, kept in memory only: every
// editor of the process pastes from the same list, and each re-evaluates its Paste when
// the list changes. Writers replace the list whole. [main thread]
class ScoreClipboard : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    static ScoreClipboard& shared();

    const std::vector<TranscribedNote>& notes() const { return notes_; }
    void setNotes(std::vector<TranscribedNote> notes);

signals:
    void changed();

private:
    std::vector<TranscribedNote> notes_;
};

} // namespace qv
