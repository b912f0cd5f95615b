#pragma once

#include <QString>

namespace qv {

// The question asked before loading another song would drop the edits of the song the
// Backing tab plays. [main thread]
class UnsavedSongQuestion {
public:
    virtual ~UnsavedSongQuestion() = default;
    // The song `currentTitle` has edits that loading `incoming` drops: go on?
    virtual bool dropUnsavedEdits(const QString& currentTitle, const QString& incoming) = 0;
};

} // namespace qv
