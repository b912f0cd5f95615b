#pragma once

#include "ScoreSections/SongFormState.h"

#include <QWidget>

class QVBoxLayout;

namespace qv {

class AddToSongButton;
class BrandButton;
class ScoreDropdown;
class SongOrderRow;

// The song-form editor of one score: the sections in written order ("available"), the
// song order built from them ("played") and the detail pane of the section in focus
// (its name, passes, endings and measure range). It never writes the score: each change
// goes to `apply` as a whole new sections value, and the host hands the changed score
// back with `setScore`. [main thread]
class ScoreSectionsEditor : public QWidget {
    Q_OBJECT

public:
    ScoreSectionsEditor(Score score, std::int64_t cursorMeasure, SongFormState::Apply apply,
                        QWidget* parent = nullptr);

    void setScore(Score score, std::int64_t cursorMeasure);
    SongFormState& state() { return state_; }
    const SongFormState& state() const { return state_; }

    // The rows as shown, for the window's tests and accessibility.
    const std::vector<QWidget*>& playedRows() const { return playedRows_; }
    AddToSongButton* addToSongButton() const { return addToSong_; }

private:
    // Runs a change and redraws from the new state (also when nothing changed, for the
    // focus may have moved).
    void change(const std::function<bool(SongFormState&)>& operation);
    void rebuild();
    QWidget* availableRow(const SongFormState::Block& block, bool focused);
    QWidget* playedRow(const SongFormState::Block& block, std::int64_t index, std::int64_t count);
    // Drops of played rows and sections on `target`: before played row `row`, or at the
    // end without one; `marked` shows where the drop would land.
    void acceptSongDrops(QWidget* target, std::optional<std::int64_t> row, SongOrderRow* marked);
    QWidget* detailPane();
    QWidget* passesRow(const ScoreSections::Section& section);
    QWidget* endingsRow(const ScoreSections::Section& section);
    QWidget* rangeRow(const ScoreSections::Section& section);

    SongFormState state_;
    QVBoxLayout* left_;
    QVBoxLayout* detail_;
    std::vector<QWidget*> playedRows_;
    AddToSongButton* addToSong_ = nullptr;
    ScoreDropdown* name_ = nullptr;
    QWidget* content_ = nullptr;
};

} // namespace qv
