#pragma once

#include "Shell/Navigation/AppTab.h"

#include <QObject>

namespace qv {

class DefaultsStore;
class TabServices;

// The tab state of the main window. The start tab is the one stored under
// "Quorvalen.lastSelectedTab" once the first launch is over
// ("Quorvalen.hasLaunchedBefore"), else Scales. Every change of tab is stored at
// once; choosing the Tuner stops the backing session, choosing Backing stops a
// running metronome.
// [main thread]
class ContentController : public QObject {
    Q_OBJECT

public:
    ContentController(DefaultsStore& defaults, TabServices& services, QObject* parent = nullptr);

    AppTab selectedTab() const { return selectedTab_; }
    // Selects a tab (a row, a menu command, a navigation request); the shown tab
    // changes nothing.
    void select(AppTab tab);
    // Whether the floating metronome is shown: on every tab but Backing.
    bool showsMetronome() const { return selectedTab_ != AppTab::backing; }
    // Whether the sidebar shows the backing mini transport: while a song plays,
    // unless the Backing tab shows that song's track.
    bool showsMiniTransport() const;
    // The store the tabs keep their own choices in, and the floating metronome its place.
    DefaultsStore& defaults() const { return defaults_; }

    static AppTab startTab(const DefaultsStore& defaults);

signals:
    void selectedTabChanged(qv::AppTab tab, qv::AppTab previous);

private:
    DefaultsStore& defaults_;
    TabServices& services_;
    AppTab selectedTab_;
};

} // namespace qv
