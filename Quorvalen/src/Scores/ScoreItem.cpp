#include "Scores/ScoreItem.h"

#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace qv {

ScoreItem::ScoreItem(const Score& score, bool selected, QWidget* parent)
    : QWidget(parent), score_(score), selected_(selected)
{
    setAccessibleName(QString::fromStdString(score.title));
    HoverReporter::attach(
        this, QStringLiteral("guide.partitions.carnet.select"),
        [](bool entered, const QString& topic) { QuickHelp::shared().hoverChanged(entered, topic); });
}

void ScoreItem::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

void ScoreItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(score_.id(), event->modifiers());
}

void ScoreItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit readRequested(score_);
}

void ScoreItem::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(localized("partitions.read"), this, [this] { emit readRequested(score_); });
    menu.addAction(localized("partitions.edit"), this, [this] { emit editRequested(score_); });
    menu.addSeparator();
    menu.addAction(localized("scores.rename"), this, [this] { emit renameRequested(score_); });
    menu.addAction(localized("partitions.duplicate"), this, [this] { emit duplicateRequested(score_); });
    menu.addSeparator();
    menu.addAction(localized("partitions.delete"), this, [this] { emit deleteRequested(score_); });
    menu.exec(event->globalPos());
}

} // namespace qv
