#pragma once

#include "Shell/Placeholder/PlaceholderView.h"

namespace qv {

// Stands in for the About window until that part of the application is built.
class AboutView : public PlaceholderView {
public:
    explicit AboutView(QWidget* parent = nullptr) : PlaceholderView("about.title", "AboutView", parent) {}
};

} // namespace qv
