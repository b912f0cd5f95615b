#pragma once

#include "ScoreSections/SongFormState.h"
#include "ScoreWidgets/ScoreDropdown.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QFrame;

namespace qv {

// A row of the song order that shows where a dragged passage would land: a thin accent
// line in the gap just above it while a drag hovers it. The line is a sibling of the row,
// since a widget cannot paint outside itself. [main thread]
class SongOrderRow : public QWidget {
    Q_OBJECT

public:
    explicit SongOrderRow(QWidget* parent = nullptr);

    bool showsDropMark() const;
    void setDropMark(bool shown);
    QWidget* dropMark() const { return mark_; }

signals:
    // A click on the row beside its chip (its number, the gap): the row's whole frame picks.
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* mark_;
    bool pressed_ = false;
};

// The small cross inside a played chip that takes its passage out of the song: faded ink,
// a square that takes every click inside it. Spoken by its label. [main thread]
class ChipRemoveButton : public QAbstractButton {
    Q_OBJECT

public:
    ChipRemoveButton(const QString& label, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The chip of a played row: the section's colour, its name and repeat count, and the cross
// that removes it at its trailing end. A press
// chooses the passage; assistive technologies also find that as the named action
// "choose", beside the row's own moves. [main thread]
class PlayedSectionChip : public QAbstractButton {
    Q_OBJECT

public:
    struct SpokenAction {
        QString name;
        std::function<void()> perform;
    };

    PlayedSectionChip(const SongFormState::Block& block, QWidget* parent = nullptr);

    // Named actions offered after "choose", in order.
    void addSpokenAction(SpokenAction action) { spoken_.push_back(std::move(action)); }
    const std::vector<SpokenAction>& spokenActions() const { return spoken_; }
    ChipRemoveButton* removeButton() const { return remove_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SongFormState::Block block_;
    ChipRemoveButton* remove_;
    std::vector<SpokenAction> spoken_;
};

// "Add to the song": a dashed button across the column that lists the sections to append
// (and the standard names to create) in a popup beside it. [main thread]
class AddToSongButton : public QAbstractButton {
    Q_OBJECT

public:
    AddToSongButton(std::vector<ScoreDropdown::Option> options, std::function<void(const QVariant&)> pick,
                    QWidget* parent = nullptr);

    QFrame* list() const { return list_; }
    void open();

    QSize sizeHint() const override { return {254, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ScoreDropdown::Option> options_;
    std::function<void(const QVariant&)> pick_;
    QPointer<QFrame> list_;
};

} // namespace qv
