#pragma once

#include <QWidget>

namespace qv {

class ScoreEditorController;
class ScorePlayheadClock;
class ScoreTimeline;

// The editor's timeline: the played length of the score with its measures, the loop
// region, the write cursor and the playhead; seeking and picking a passage go to the
// editor. [main thread]
class EditorTimelineStrip : public QWidget {
    Q_OBJECT

public:
    EditorTimelineStrip(ScoreEditorController& editor, const ScorePlayheadClock& clock,
                        QWidget* parent = nullptr);

    ScoreTimeline* timeline() const { return timeline_; }

private:
    void refresh();

    ScoreEditorController& editor_;
    ScoreTimeline* timeline_ = nullptr;
};

} // namespace qv
