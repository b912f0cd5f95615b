#pragma once

#include "Shell/Navigation/AppTab.h"

#include <QObject>

namespace qv {

// The application's "navigateToTab" channel: menu commands and file receivers ask
// for a tab; whatever main window content is listening switches to it.
// [main thread]
class Navigator : public QObject {
    Q_OBJECT

public:
    static Navigator& shared();

    void requestTab(AppTab tab) { emit navigateToTab(tab); }

signals:
    void navigateToTab(qv::AppTab tab);
};

} // namespace qv
