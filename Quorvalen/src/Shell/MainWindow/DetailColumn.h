#pragma once

#include "Shell/MainWindow/AppTab.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace qv {

class BrandPage;

// The detail column of the main window: the page backdrop and, above it, only the
// selected tab's view. A tab's view is made when its tab is chosen and deleted
// when another is; Scales comes in from the leading edge, every other tab from the
// trailing edge.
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
    ViewFactory factory_;
    BrandPage* page_;
    QPointer<QWidget> view_;
    AppTab tab_;
};

} // namespace qv
