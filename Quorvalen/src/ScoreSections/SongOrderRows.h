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
// line along its top while a drag hovers it. [main thread]
class SongOrderRow : public QWidget {
    Q_OBJECT

public:
    explicit SongOrderRow(QWidget* parent = nullptr) : QWidget(parent) {}

    bool showsDropMark() const { return dropMark_; }
    void setDropMark(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool dropMark_ = false;
};

// The chip of a played row: the section's colour, its name and repeat count. A press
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SongFormState::Block block_;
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
