/*
 * Keeps one tab view at a time above a backdrop that fills the column. `show` replaces the view
 * and may slide and fade it in, while `resizeEvent` keeps both fitted to the column.
 */
#include "Shell/MainWindow/DetailColumn.h"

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
    // Parented after the backdrop was made, so it stacks above it.
    view_ = factory_(initial);
    view_->setParent(this);
}

void DetailColumn::show(AppTab tab, bool animated)
{
    if (tab == tab_ && view_)
        return;
    tab_ = tab;
    // The old view goes before the factory runs, so two tab views never exist together here; its
    // running animation, a child of it, goes too.
    delete view_;
    view_ = factory_(tab);
    view_->setParent(this);
    view_->setGeometry(rect());
    // A child added to a parent already on screen stays hidden until shown.
    view_->show();
    if (!animated || width() == 0)
        return;
    // Scales arrives from the leading edge, the other tabs from the trailing one.
    const int direction = (tab == AppTab::scales) == (layoutDirection() == Qt::LeftToRight) ? -1 : 1;
    auto* fade = new QGraphicsOpacityEffect(view_);
    view_->setGraphicsEffect(fade);
    auto* group = new QParallelAnimationGroup(view_);
    auto* slide = new QPropertyAnimation(view_, "pos", group);
    // Starts a quarter of the width away: 200 pixels in a column 800 wide.
    slide->setStartValue(QPoint(direction * width() / 4, 0));
    slide->setEndValue(QPoint(0, 0));
    auto* opacity = new QPropertyAnimation(fade, "opacity", group);
    opacity->setStartValue(0.0);
    opacity->setEndValue(1.0);
    for (auto* animation : {slide, opacity}) {
        animation->setDuration(transitionMilliseconds);
        animation->setEasingCurve(QEasingCurve::OutCubic);
    }
    // The effect is removed once the fade ends, so the view paints directly again. The guarded
    // pointer covers a view deleted in the meantime.
    QPointer<QWidget> view = view_;
    connect(group, &QAbstractAnimation::finished, this, [view] {
        if (view)
            view->setGraphicsEffect(nullptr);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void DetailColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    page_->setGeometry(rect());
    if (view_)
        view_->setGeometry(rect());
}

} // namespace qv
