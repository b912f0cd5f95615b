#pragma once

#include "Shell/Navigation/AppTab.h"

#include <QWidget>

class QParallelAnimationGroup;
class QSplitter;

namespace qv {

class AppState;
class ContentController;
class DemoBanner;
class DetailColumn;
class FloatingMetronomeView;
class MovableMetronome;
class Sidebar;

// The content of the main window: the demo banner while the amplifier has no
// input, the sidebar and the selected tab, and the floating metronome above them
// (not on the Backing tab). Tab walks the controls of the tab shown and of the
// metronome; the sidebar's rows take no keyboard focus (the View menu's shortcuts
// switch tabs). Navigation requests switch the tab.
// [main thread]
class ContentView : public QWidget {
    Q_OBJECT

public:
    ContentView(AppState& appState, ContentController& controller, QWidget* parent = nullptr);

    Sidebar* sidebar() const { return sidebar_; }
    DetailColumn* detail() const { return detail_; }
    DemoBanner* demoBanner() const { return banner_; }
    // The floating metronome; none when the application has no metronome engine.
    FloatingMetronomeView* metronomePanel() const { return metronome_; }
    // The content font factor of the text-size setting, handed to the tab views
    // as their "contentFontScale" property.
    double contentFontScale() const;

    // The demo banner shows while the amplifier has no input audio.
    void showBanner(bool shown, bool animated);

    void toggleSidebar();
    bool isSidebarShown() const;

signals:
    void helpRequested();
    void aboutRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTab(AppTab tab, bool animated);
    void makeMetronome();
    void placeMetronome();
    void updateMiniTransport();
    QWidget* makeTabView(AppTab tab) const;

    AppState& appState_;
    ContentController& controller_;
    DemoBanner* banner_ = nullptr;
    QParallelAnimationGroup* bannerMotion_ = nullptr;
    QSplitter* split_ = nullptr;
    Sidebar* sidebar_ = nullptr;
    DetailColumn* detail_ = nullptr;
    FloatingMetronomeView* metronome_ = nullptr;
    MovableMetronome* metronomePlacement_ = nullptr;
};

} // namespace qv
