#pragma once

#include <QWidget>

namespace qv {

class ScoreEditorController;
class ScorePlayheadClock;
class ScoreTimeline;
class SongStrip;

// The editor's timeline: over it, for a score with a song form (sections, repeats, endings
// or jumps), the song strip of its passages in playing order, whose passage under the
// playhead stands out; then the played length of the score with its measures, the loop
// region, the write cursor and the playhead. Seeking and picking a passage go to the
// editor. [main thread]
class EditorTimelineStrip : public QWidget {
    Q_OBJECT

public:
    EditorTimelineStrip(ScoreEditorController& editor, const ScorePlayheadClock& clock,
                        QWidget* parent = nullptr);

    ScoreTimeline* timeline() const { return timeline_; }
    SongStrip* songStrip() const { return songStrip_; }

private:
    void refresh();
    void followClock();

    ScoreEditorController& editor_;
    const ScorePlayheadClock& clock_;
    SongStrip* songStrip_ = nullptr;
    ScoreTimeline* timeline_ = nullptr;
};

} // namespace qv
