/*
 * Turns mouse, menu and assistive input on one score into signals, leaving the work to whoever is
 * connected. A left press starts a timer whose timeout emits clicked; a double click stops it and
 * emits readRequested instead. A click does not change the selected look here: setSelected does
 * that from outside.
 */
#include "Scores/ScoreItem.h"

#include "Notation/ScoreFacts.h"
#include "Scores/ScoreGridBadge.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace qv {

ScoreItem::ScoreItem(const Score& score, bool selected, QWidget* parent)
    : QWidget(parent), score_(score), selected_(selected)
{
    // The chords join the title and facts only when there is text for them, so the spoken name has
    // no empty part.
    QStringList texts{QString::fromStdString(score.title), ScoreFacts::text(score)};
    if (const QString chords = ScoreGridBadge::spokenText(int(score.grid.entries().size()));
        !chords.isEmpty())
        texts << chords;
    setAccessibleName(texts.join(QStringLiteral(", ")));
    pendingClick_ = new QTimer(this);
    pendingClick_->setSingleShot(true);
    connect(pendingClick_, &QTimer::timeout, this, &ScoreItem::clickTimedOut);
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

QStringList ScoreItem::accessibleNamedActions() const
{
    // The order must match accessibleNamedAction: 0 edits, 1 selects.
    return {localized("partitions.edit"), localized("a11y.carnet.select")};
}

void ScoreItem::accessibleNamedAction(int index)
{
    if (index == 0)
        emit editRequested(score_);
    else if (index == 1)
        emit clicked(score_.id(), Qt::NoModifier);
}

void ScoreItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The double click is told first: its clicks select nothing.
    pressModifiers_ = event->modifiers();
    // Qt delivers the second press as a double-click event, not another press, so it does not
    // restart this timer.
    pendingClick_->start(QApplication::doubleClickInterval());
}

void ScoreItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pendingClick_->stop();
    emit readRequested(score_);
}

void ScoreItem::clickTimedOut()
{
    // The modifiers were kept at the press, as the keys may be up again by now.
    emit clicked(score_.id(), pressModifiers_);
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
    // exec runs its own event loop until the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

} // namespace qv
