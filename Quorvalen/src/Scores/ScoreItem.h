#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenModels/Score/Score.h"

#include <QTimer>
#include <QWidget>

namespace qv {

// What a card and a row of the library browser share: the score they draw, the
// selected look, clicks (a single click selects with the modifiers held at its press,
// once no second click follows within the double-click time; a double click reads and
// selects nothing) and the context menu. From the keyboard the item is in the Tab chain,
// and Space or Return reads it as a double click does. To assistive technology it is one
// button that reads, named by the texts it shows read together, with the named actions edit
// and select.
// [main thread]
class ScoreItem : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    ScoreItem(const Score& score, bool selected, QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return selected_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { emit readRequested(score_); }
    bool accessibleCombinesChildren() const override { return true; }
    QStringList accessibleNamedActions() const override;
    void accessibleNamedAction(int index) override;

    const Score& score() const { return score_; }
    bool isSelected() const { return selected_; }
    // Whether a single click still waits to select.
    bool clickPending() const { return pendingClick_->isActive(); }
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
    void clickTimedOut();

    Score score_;
    bool selected_;
    // A single click waits out the double-click time before it selects.
    QTimer* pendingClick_ = nullptr;
    Qt::KeyboardModifiers pressModifiers_;
};

} // namespace qv
