#pragma once

#include "Backing/CarnetEntries.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QWidget>

namespace qv {

// One entry of the song notebook, drawn as a grid tile (a chart vignette over its title and
// summary) or as a list row (title, style, metre, tempo, key, bars and date in columns). A
// click reports itself with the modifiers held, a double click opens, the context menu is
// asked of the notebook. [main thread]
class CarnetItem : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    static constexpr int tileWidth = 180;
    static constexpr int tileSpacing = 28;
    // A grid tile's size, its selection outline included.
    static QSize tileSize();

    CarnetItem(const carnet::Entry& entry, carnet::Collection collection, carnet::Layout layout,
               bool selected, QWidget* parent = nullptr);

    const carnet::Entry& entry() const { return entry_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return selected_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { emit openRequested(entry_.id); }

signals:
    void clicked(const std::string& id, Qt::KeyboardModifiers modifiers);
    void openRequested(const std::string& id);
    void menuRequested(const std::string& id, const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void paintTile(QPainter& p);
    void paintRow(QPainter& p);

    carnet::Entry entry_;
    carnet::Collection collection_;
    carnet::Layout layout_;
    bool selected_;
};

} // namespace qv
