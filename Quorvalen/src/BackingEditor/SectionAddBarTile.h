#pragma once

#include "ScoreEditor/ScoreDropDelegate.h"

#include <QAbstractButton>

#include <cstdint>
#include <functional>

namespace qv {

// The dashed tile after a section's bars: a click adds a bar to the section, and a bar of
// this window dragged onto it moves into the section. [main thread]
class SectionAddBarTile : public QAbstractButton {
    Q_OBJECT
public:
    // `dropBar` moves the dropped bar into the section.
    SectionAddBarTile(QString windowID, std::function<void(std::int64_t bar)> dropBar, QWidget* parent = nullptr);

    const ScoreDropDelegate& dropTarget() const { return drop_; }
    QSize sizeHint() const override { return {160, 52}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ScoreDropDelegate drop_;
};

} // namespace qv
