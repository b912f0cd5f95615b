#pragma once

#include "ScoreWidgets/ScoreDropDelegate.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

namespace qv {

// One row of the section sidebar: painted by its owner, chosen by a click, dragged with its
// payload, and a drop target judged by its drop rules, so that only this window's current
// drag is taken. [main thread]
class SidebarRow : public QWidget {
    Q_OBJECT

public:
    // Paints the row into its rectangle; `marked` while a drag this row takes hovers it.
    using Painter = std::function<void(QPainter&, const QRect&, bool marked)>;

    SidebarRow(Painter painter, QSize size, QWidget* parent = nullptr);

    // The drag this row starts; none when it is not dragged.
    void setPayload(QString payload, QString window);
    // The drop rules; a row without them takes no drop.
    void setDrop(ScoreDropDelegate drop);
    // Runs on a click with the point clicked.
    void setClicked(std::function<void(QPoint)> clicked) { clicked_ = std::move(clicked); }
    // Runs the click as assistive technology's press does, at the row's middle.
    void press();
    // Whether assistive technology hears the row as the selected one.
    void setSelected(bool selected)
    {
        selectable_ = true;
        selected_ = selected;
    }
    bool isSelectable() const { return selectable_; }
    bool isSelected() const { return selected_; }
    // A spoken action of its own name that does what a click does; none when empty. A row
    // with one is heard as an entry of its list, not as a button.
    void setChooseAction(QString name) { chooseAction_ = std::move(name); }
    const QString& chooseAction() const { return chooseAction_; }
    // The picture under the pointer while the row is dragged; the row itself when unset.
    void setDragPicture(std::function<QPixmap()> picture) { dragPicture_ = std::move(picture); }
    QPixmap dragPicture();
    const ScoreDropDelegate& dropTarget() const { return drop_; }
    bool isMarked() const { return marked_; }
    // The drag target's mark, set by the owner's hover rule.
    void setMarked(bool marked);
    QSize sizeHint() const override { return size_; }
    // The help of the part of the row at a point, such as one of its marks; where it gives
    // none the row's own tooltip shows.
    void setToolTipAt(std::function<QString(QPoint)> tip) { toolTipAt_ = std::move(tip); }
    QString toolTipAt(QPoint point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Painter painter_;
    QSize size_;
    QString payload_;
    QString window_;
    ScoreDropDelegate drop_;
    std::function<void(QPoint)> clicked_;
    std::function<QPixmap()> dragPicture_;
    std::function<QString(QPoint)> toolTipAt_;
    QString chooseAction_;
    bool selectable_ = false;
    bool selected_ = false;
    std::optional<QPoint> pressed_;
    bool marked_ = false;
};

} // namespace qv
