/*
 * Shows an ellipsis button that builds a fresh menu from a callback on each opening. A click runs
 * openMenu(), which asks for the items, turns them into a QMenu and pops it up without waiting for
 * a choice. The button tracks the pointer itself to pick its colour.
 */
#include "ScoreWidgets/ToolMenuButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/Symbols.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>

namespace qv {

ToolMenuButton::ToolMenuButton(const QString& help, Items items, QWidget* parent)
    : QAbstractButton(parent), items_(std::move(items))
{
    setToolTip(help);
    setAccessibleName(help);
    setFixedSize(sizeHint());
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, &ToolMenuButton::openMenu);
}

QMenu* ToolMenuButton::buildMenu(const std::vector<ToolMenuItem>& items, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const ToolMenuItem& item : items) {
        switch (item.kind) {
        case ToolMenuItem::Kind::action: {
            QAction* action = menu->addAction(item.title);
            // Checkable only when checked, so an unchecked entry is a plain action without a check
            // box.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            // Copies the callback, because the items may be gone before the user chooses:
            // openMenu() passes a temporary vector. An entry with an empty callback can be chosen
            // and does nothing.
            QObject::connect(action, &QAction::triggered, menu, [perform = item.perform] {
                if (perform)
                    perform();
            });
            break;
        }
        case ToolMenuItem::Kind::section:
            menu->addSection(item.title);
            break;
        case ToolMenuItem::Kind::separator:
            menu->addSeparator();
            break;
        }
    }
    return menu;
}

QMenu* ToolMenuButton::menu() const
{
    return menu_.data();
}

void ToolMenuButton::openMenu()
{
    // The previous menu and its actions go; the new one shows the states of now.
    if (menu_ != nullptr)
        menu_->deleteLater();
    menu_ = buildMenu(items_ ? items_() : std::vector<ToolMenuItem>{}, this);
    // The menu deletes itself on closing; the QPointer then turns null, so menu() gives null and
    // the next opening has nothing to remove.
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    menu_->popup(QCursor::pos());
}

void ToolMenuButton::enterEvent(QEnterEvent* event)
{
    // Read by paintEvent(), so each change needs the update() that follows.
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ToolMenuButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ToolMenuButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = (hovered_ ? BrandColor::accent() : BrandColor::textSecondary()).color(this);
    // A circled ellipsis, 13 points across.
    Symbols::paint(p, "ellipsis.circle", QRectF(rect()).center(), 13, colour);
}

} // namespace qv
