#pragma once

#include "BackingEditor/GridGeometry.h"

#include <QuorvalenBacking/Chart/ChartBar.h>

#include "ScoreEditor/ScoreDropDelegate.h"

#include <QWidget>

#include <optional>

namespace qv {

class SongEditorController;

// The chord grid of the song editor: the shown chart's bars four a row, each beat a slot,
// sections named over their first bar, repeats and endings marked. A click selects a beat,
// a double click or Return opens the chord chooser on it, the keyboard moves the selection
// and runs the chart commands, and a bar dragged onto another lands in front of it. Drags
// are judged by the private drag record, so only this window's own bar drags are taken.
// [main thread]
class GridEditorView : public QWidget {
    Q_OBJECT

public:
    // `windowID` names the editor window for the drag record.
    GridEditorView(SongEditorController& controller, QString windowID, QWidget* parent = nullptr);

    GridGeometry geometry() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The drop rules of the bars, for the window's tests.
    const ScoreDropDelegate& dropTarget() const { return drop_; }
    // The bar a drop would land in front of, while a drag hovers.
    std::optional<std::int64_t> dropBar() const { return dropBar_; }

signals:
    // Asks for the chord chooser on the selected beat, at this rectangle.
    void chooseChord(const QRect& slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void paintBar(QPainter& painter, const GridGeometry& geometry, const ChartBar& written, std::int64_t pulses,
                  std::int64_t bar) const;
    bool handleCommandKey(QKeyEvent* event);
    void startBarDrag(std::int64_t bar);

    SongEditorController& controller_;
    QString windowID_;
    ScoreDropDelegate drop_;
    std::optional<std::int64_t> pressedBar_;
    QPoint pressPoint_;
    // Highlighted while a drag hovers; the bar a drop lands in front of while it runs.
    std::optional<std::int64_t> dropBar_;
    std::optional<std::int64_t> landingBar_;
};

} // namespace qv
