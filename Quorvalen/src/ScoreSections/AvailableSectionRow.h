#pragma once

#include "ScoreSections/SongFormState.h"

#include <QAbstractButton>

namespace qv {

// One row of the sections written in the score: a drag handle for a named section, its
// colour bar, its name (bold while in focus), "not played", its repeat count and its bars.
// Assistive technology meets one button, selected while its block is in focus. [main thread]
class AvailableSectionRow : public QAbstractButton {
    Q_OBJECT

public:
    AvailableSectionRow(const SongFormState::Block& block, bool focused, bool played,
                        QWidget* parent = nullptr);

    bool isFocusedBlock() const { return focused_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SongFormState::Block block_;
    bool focused_;
    bool played_;
};

} // namespace qv
