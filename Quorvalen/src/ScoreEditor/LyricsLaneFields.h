#pragma once

#include "ScoreEditor/LyricSlots.h"

#include <QObject>
#include <QRectF>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

namespace qv {

class ScoreEditorController;

// The inline lyric fields under the editor's lines: two rows of small fields per line, one
// per measure, each editing one lyric line of its measure. Return writes the field and
// moves the focus to the next slot (row 0, row 1, then the next measure, across lines);
// leaving a field writes it too. Each write is one undoable change. Only the slots within
// a window's height of the part of the canvas in view have their field, so that a long
// score does not make two fields for each of its measures. [main thread]
class LyricsLaneFields : public QObject {
    Q_OBJECT

public:
    struct Placed {
        LyricSlot slot;
        QRectF rect;
    };

    LyricsLaneFields(ScoreEditorController& editor, QWidget& host);
    ~LyricsLaneFields() override;

    // Shows exactly these slots, each at its rect, with the texts stored in the score.
    void sync(const std::vector<Placed>& placed);
    // The slot's field; a placed slot out of view gets one.
    QLineEdit* field(LyricSlot slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field;
    using Key = std::pair<std::int64_t, std::int64_t>;

    Field* fieldOf(QObject* editor) const;
    Field& make(const Placed& place);
    // Makes the fields near the part in view and lets the others go, but a focused one.
    void showNearView();
    void commit(Field& field);
    void returnPressed(Field& entry);

    ScoreEditorController& editor_;
    QWidget& host_;
    std::vector<Placed> placed_;
    std::map<Key, std::unique_ptr<Field>> fields_;
    bool showScheduled_ = false;
};

} // namespace qv
