#pragma once

#include "ScoreSections/SectionBarCells.h"
#include "ScoreSections/SongFormState.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace qv {

// One command of a bar cell's context menu.
struct BarCommand {
    QString title;
    bool enabled = true;
    std::function<void()> perform;
};

// One bar of the focused block as a miniature tablature, with its number and the ending it
// belongs to. It takes no clicks: its only commands are those of its context menu, which a
// screen reader opens through the cell's menu action.
// [main thread]
class SectionBarCell : public QWidget {
    Q_OBJECT

public:
    struct Look {
        std::int64_t bar = 1;
        std::int64_t strings = 4;
        std::vector<SectionBarCells::Mark> marks;
        std::optional<QString> endingTag;
    };

    SectionBarCell(Look look, std::function<std::vector<BarCommand>()> commands, QWidget* parent = nullptr);

    std::int64_t bar() const { return look_.bar; }
    const Look& look() const { return look_; }
    std::vector<BarCommand> commands() const { return commands_(); }
    // Pops the context menu up at `globalPos`: the mouse's place, or the cell's middle when
    // a screen reader asks for it.
    void showCommands(QPoint globalPos);

    QSize sizeHint() const override { return {120, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Look look_;
    std::function<std::vector<BarCommand>()> commands_;
};

// The bars of the song-form editor's focused block, four to a row: a cell per bar, then
// for a named section short of the score's last bar a cell that adds one bar to it. Each
// command runs one change of `state` and then `changed`. [main thread]
class SectionBarGrid : public QWidget {
    Q_OBJECT

public:
    SectionBarGrid(SongFormState& state, const SongFormState::Block& block,
                   std::function<void(const std::function<bool(SongFormState&)>&)> change,
                   QWidget* parent = nullptr);

    const std::vector<SectionBarCell*>& cells() const { return cells_; }
    // The add-bar cell; null when the block cannot grow.
    QAbstractButton* addBarButton() const { return addBar_; }

private:
    std::vector<BarCommand> commandsFor(std::int64_t bar) const;

    SongFormState& state_;
    SongFormState::Block block_;
    std::function<void(const std::function<bool(SongFormState&)>&)> change_;
    std::vector<SectionBarCell*> cells_;
    QAbstractButton* addBar_ = nullptr;
};

} // namespace qv
