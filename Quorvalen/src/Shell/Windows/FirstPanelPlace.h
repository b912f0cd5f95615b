#pragma once

#include "Shell/Windows/PanelPlacement.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QWidget;

namespace qv {

// Puts a floating panel that was never placed before beside its owner window: shrunk to
// the free area of the owner's screen first, then at its placement. The owner may still
// move to its remembered frame, or where the window system puts it: the panel goes with
// it until it settles. [main thread]
class FirstPanelPlace : public QObject {
    Q_OBJECT

public:
    // `refit` fits the panel to its sizing rule again once it was shrunk to the screen.
    FirstPanelPlace(QWidget& panel, QWidget& owner, PanelPlacement::Placement placement,
                    std::function<void()> refit = {});

    // How long a panel placed for the first time follows its owner's moves.
    static constexpr int settlingMilliseconds = 3000;

    // Places the panel now and follows the owner while it settles.
    void placeFirstTime();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBesideOwner();

    QPointer<QWidget> panel_;
    QWidget& owner_;
    PanelPlacement::Placement placement_;
    std::function<void()> refit_;
    bool followsOwner_ = false;
};

} // namespace qv
