#include "App/MainWindow/DetailColumn.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandSurfaces.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace qv {

namespace {

constexpr int transitionMilliseconds = 450;

} // namespace

DetailColumn::DetailColumn(ViewFactory factory, AppTab initial, QWidget* parent)
    : QWidget(parent), factory_(std::move(factory)), page_(new BrandPage(this)), tab_(initial)
{
    setObjectName(QStringLiteral("detail"));
    // The backdrop is only painted: assistive technology meets the tab's view over it.
    markAsDecorative(*page_);
    view_ = factory_(initial);
    view_->setParent(this);
}

void DetailColumn::show(AppTab tab, bool animated)
{
    if (tab == tab_ && view_)
        return;
    const AppTab left = tab_;
    tab_ = tab;
    QWidget* leaving = view_;
    view_ = factory_(tab);
    view_->setParent(this);
    view_->setGeometry(rect());
    view_->show();
    if (!animated || width() == 0) {
        delete leaving;
        return;
    }
    // Scales arrives from the leading edge and leaves towards the trailing one;
    // the other tabs arrive from the trailing edge and leave towards the leading one.
    const int leading = layoutDirection() == Qt::LeftToRight ? -1 : 1;
    const int shift = width() / 4;
    slide(view_, QPoint(tab == AppTab::scales ? leading * shift : -leading * shift, 0), QPoint(0, 0), true);
    if (leaving != nullptr) {
        // The tab left slides out under the new one, takes no more input and ends
        // with its animation.
        leaving->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A view left while it was still coming in stops coming in.
        for (QAbstractAnimation* arriving :
             leaving->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
            arriving->stop();
        leaving->lower();
        page_->lower();
        const QPoint away(left == AppTab::scales ? -leading * shift : leading * shift, 0);
        QAbstractAnimation* out = slide(leaving, leaving->pos(), away, false);
        connect(out, &QAbstractAnimation::finished, leaving, &QObject::deleteLater);
    }
}

QAbstractAnimation* DetailColumn::slide(QWidget* view, QPoint from, QPoint to, bool entering)
{
    auto* fade = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(fade);
    auto* group = new QParallelAnimationGroup(view);
    auto* move = new QPropertyAnimation(view, "pos", group);
    move->setStartValue(from);
    move->setEndValue(to);
    auto* opacity = new QPropertyAnimation(fade, "opacity", group);
    opacity->setStartValue(entering ? 0.0 : 1.0);
    opacity->setEndValue(entering ? 1.0 : 0.0);
    for (auto* animation : {move, opacity}) {
        animation->setDuration(transitionMilliseconds);
        animation->setEasingCurve(entering ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    }
    if (entering) {
        connect(group, &QAbstractAnimation::finished, view, [view] { view->setGraphicsEffect(nullptr); });
    }
    group->start(QAbstractAnimation::DeleteWhenStopped);
    return group;
}

void DetailColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    page_->setGeometry(rect());
    if (view_)
        view_->setGeometry(rect());
}

} // namespace qv
