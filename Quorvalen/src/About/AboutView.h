#pragma once

#include "About/AboutViewState.h"

#include <QWidget>

#include <memory>

class QScrollArea;

namespace qv {

class BrandSegment;
class DefaultsStore;

// The About window's content: a sidebar with the logo mark, the name, the version and
// build, the links that have an address and the copyright line; beside it the
// application, credits, licences and thanks tabs and a Close button (Escape too).
// The open tab and the unfolded licence live in a state that outlasts the window.
// [main thread]
class AboutView : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 780;
    static constexpr int height = 560;
    static constexpr int sidebarWidth = 230;

    AboutView(const DefaultsStore& defaults, std::shared_ptr<AboutViewState> state,
              QWidget* parent = nullptr);

    BrandSegment* tabSelector() const { return tabs_; }
    // "Version 0.1.0 (build)", from the build's version and revision.
    static QString versionText();

private:
    QWidget* makeSidebar(const DefaultsStore& defaults);
    QWidget* makeMainColumn();
    void showTab();

    std::shared_ptr<AboutViewState> state_;
    BrandSegment* tabs_ = nullptr;
    QScrollArea* page_ = nullptr;
};

} // namespace qv
