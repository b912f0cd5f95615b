#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenModels/Score/Score.h"

#include <QWidget>

namespace qv {

// What a card and a row of the library browser share: the score they draw, the
// selected look, clicks (a single click selects with the modifiers held, a
// double click reads) and the context menu. From the keyboard the item is in the
// Tab chain, and Space or Return reads it as a double click does.
// [main thread]
class ScoreItem : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    ScoreItem(const Score& score, bool selected, QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::ListItem; }
    bool accessibleSelected() const override { return selected_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { emit readRequested(score_); }

    const Score& score() const { return score_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

signals:
    void clicked(const Uuid& id, Qt::KeyboardModifiers modifiers);
    void readRequested(const Score& score);
    void editRequested(const Score& score);
    void renameRequested(const Score& score);
    void duplicateRequested(const Score& score);
    void deleteRequested(const Score& score);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Score score_;
    bool selected_;
};

} // namespace qv
