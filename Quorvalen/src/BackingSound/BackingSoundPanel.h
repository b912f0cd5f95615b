#pragma once

#include "BackingSound/SoundPanelContext.h"
#include "BackingSound/SoundPanelOptions.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace qv {

class BackingSession;
class DefaultsStore;
class SpringHeightFrame;

// The sound and mix editor of the song a backing session holds: a header (title, based-on
// style, modified mark, collapse, tabs, reset, advanced switch, float and dock), then the
// simple view of seven group tiles or one of five tabs, then a footer. It edits the session
// only through its setters; the view options are shared by every panel through the user
// defaults. The content is built again after every change of the session, once the pointer
// is released, so that a drag in progress is never cut short. [main thread]
class BackingSoundPanel : public QWidget {
    Q_OBJECT
public:
    using Presentation = SoundPanelPresentation;
    using Tab = SoundTab;

    explicit BackingSoundPanel(BackingSession& session, QWidget* parent = nullptr);
    BackingSoundPanel(BackingSession& session, Presentation presentation, QWidget* parent = nullptr);
    BackingSoundPanel(BackingSession& session, Presentation presentation, DefaultsStore& defaults,
                      std::string tuningID = "standard", QWidget* parent = nullptr);
    ~BackingSoundPanel() override;

    Presentation presentation() const { return context_.presentation; }
    SoundPanelOptions& options() const { return options_; }

    // The preview tab when there is one, else the stored tab (drums when the stored text names
    // no tab).
    Tab currentTab() const;
    // Replaces the preview tab while there is one; stores the tab otherwise.
    void selectTab(Tab tab);
    void setPreviewTab(std::optional<Tab> tab);
    void toggleCollapsed();
    void toggleAdvanced();
    // Floats an inline panel; docks a window or editor panel.
    void toggleFloating();
    // The standard sound; the mix is left alone.
    void resetSound();

    // Where the song is being played, for the brass strip's light; none while stopped.
    void setPlayingBar(std::function<std::optional<std::int64_t>()> playingBar);

    // Gives the bass strip its button that turns the playing song into a score.
    void setToScoresButton(std::function<QWidget*()> make);
    // Where the custom bass line's edit button opens its editor.
    void setBassLineEditor(std::function<void(const Uuid&)> open);
    // The bass tuning in use, in which new custom bass lines are written.
    void setTuningID(const std::string& tuningID);

    // Builds the panel again now rather than after the pending change settles.
    void rebuildNow();
    // What is shown: header parts, the content and the footer, by their object names.
    QWidget* content() const { return content_; }
    // The frame whose height springs when the panel folds, unfolds or changes mode.
    SpringHeightFrame* frame() const { return frame_; }
    QString footerText() const;
    bool showsSimpleView() const;

private:
    void scheduleRebuild();
    void rebuildWhenIdle();
    void rebuild();
    QWidget* buildBody();
    QWidget* buildHeader();
    QWidget* buildHeaderRow(bool withTabBar);
    QWidget* buildTitleGroup();
    QWidget* buildTabBar();
    QWidget* buildContent();
    QWidget* buildFloatingPlaceholder();
    bool showsTabBar() const;
    void pollBrass();

    SoundPanelContext context_;
    SoundPanelOptions& options_;
    std::optional<Tab> previewTab_;
    // What the last build showed of the two options whose change springs the panel's height.
    struct Shape {
        bool collapsed = false;
        bool advanced = false;
        bool operator==(const Shape&) const = default;
    };
    std::optional<Shape> shownShape_;
    SpringHeightFrame* frame_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* footer_ = nullptr;
    QTimer rebuildTimer_;
    QTimer brassClock_;
    std::function<std::optional<std::int64_t>()> playingBar_;
    bool brassNow_ = false;
};

} // namespace qv
