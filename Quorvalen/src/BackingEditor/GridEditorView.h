#pragma once

#include "BackingEditor/GridGeometry.h"

#include <QuorvalenBacking/Chart/ChartBar.h>

#include "ScoreWidgets/ScoreDropDelegate.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QMimeData;

namespace qv {

class SongEditorController;

// The chord grid of the song editor: the bars of the section the editor shows, four a row,
// each drawn as a bar cell, then a tile that adds a bar to the section. A click selects a
// beat and opens the chord chooser on it (Return opens it too), the keyboard moves the
// selection and runs the chart commands, a bar's context menu inserts, clears, marks and
// deletes bars, and a bar dragged onto another lands in front of it. Drags are judged by
// the private drag record, so only this window's own bar drags are taken. [main thread]
class GridEditorView : public QWidget {
    Q_OBJECT

public:
    // `windowID` names the editor window for the drag record.
    GridEditorView(SongEditorController& controller, QString windowID, QWidget* parent = nullptr);

    // A command a screen reader offers on a bar.
    struct SpokenAction {
        QString name;
        std::function<void()> perform;
    };

    SongEditorController& controller() const { return controller_; }
    GridGeometry geometry() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The drop rules of the bars, for the window's tests.
    const ScoreDropDelegate& dropTarget() const { return drop_; }
    // The context menu of a bar, built from the chart as it is now.
    QMenu* barMenu(std::int64_t bar);
    // Moving the bar one place earlier or later, where it may move and has a bar that way.
    std::vector<SpokenAction> barActions(std::int64_t bar);
    // What a click on a beat does: selects it and asks for the chord chooser there.
    void chooseAt(std::int64_t bar, std::int64_t beat);
    // Pops the bar's context menu up on the beat.
    void popUpBarMenu(std::int64_t bar, std::int64_t beat);
    // What a click on the add tile does: a blank bar at the end of the section shown.
    void addBar();
    // The text of a dragged bar's chip: its chords in order, written as the cells write
    // them, or "%" for a bar without chords.
    static QString dragChipText(const ChartBar& bar);

signals:
    // Asks for the chord chooser on the selected beat, at this rectangle.
    void chooseChord(const QRect& slot);

protected:
    // Each beat tells which bar and beat it is.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void paintAddTile(QPainter& painter, const QRectF& tile) const;
    void describeSelection();
    bool handleCommandKey(QKeyEvent* event);
    void startBarDrag(std::int64_t bar);
    // The bar a drop at the point lands in front of; none when the drag may not drop there.
    std::optional<std::int64_t> landingAt(QPointF point, const QMimeData* data) const;
    // Whether a drop at the point goes to the end of the section, over the add-bar tile.
    bool landsOnTile(QPointF point, const QMimeData* data) const;
    // What a dragged bar shows under the pointer: its chords on a chip.
    QPixmap dragChip(std::int64_t bar) const;

    SongEditorController& controller_;
    QString windowID_;
    ScoreDropDelegate drop_;
    std::optional<std::int64_t> pressedBar_;
    QPoint pressPoint_;
    // Highlighted while a drag hovers; the bar a drop lands in front of while it runs.
    std::optional<std::int64_t> dropBar_;
    std::optional<std::int64_t> landingBar_;
    bool landingOnTile_ = false;
    std::optional<GridGeometry::Place> hovered_;
};

} // namespace qv
