#pragma once

#include "Shell/Placeholder/PlaceholderView.h"

namespace qv {

// Stands in for the help window until that part of the application is built.
class HelpView : public PlaceholderView {
public:
    explicit HelpView(QWidget* parent = nullptr) : PlaceholderView("help.title", "HelpView", parent) {}
};

} // namespace qv
