#pragma once

#include "Shell/Navigation/AppTab.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractAnimation;

namespace qv {

class BrandPage;

// The detail column of the main window: the page backdrop and, above it, only the
// selected tab's view. A tab's view is made when its tab is chosen; the view of
// the tab left slides out with a fade and is deleted when it is gone. Scales comes
// in from the leading edge and leaves towards the trailing one, every other tab
// comes in from the trailing edge and leaves towards the leading one.
// [main thread]
class DetailColumn : public QWidget {
    Q_OBJECT

public:
    using ViewFactory = std::function<QWidget*(AppTab)>;

    DetailColumn(ViewFactory factory, AppTab initial, QWidget* parent = nullptr);

    QWidget* currentView() const { return view_; }
    AppTab currentTab() const { return tab_; }
    void show(AppTab tab, bool animated);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Moves a view from one place to another while fading it in (entering) or out;
    // the animation ends with the view, or deletes itself when it finishes.
    QAbstractAnimation* slide(QWidget* view, QPoint from, QPoint to, bool entering);

    ViewFactory factory_;
    BrandPage* page_;
    QPointer<QWidget> view_;
    AppTab tab_;
};

} // namespace qv
