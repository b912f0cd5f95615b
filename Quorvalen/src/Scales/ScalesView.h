#pragma once

#include "Shell/Placeholder/PlaceholderView.h"

namespace qv {

// Stands in for the Scales tab until that part of the application is built.
class ScalesView : public PlaceholderView {
public:
    explicit ScalesView(QWidget* parent = nullptr) : PlaceholderView("nav.scales", "ScalesView", parent) {}
};

} // namespace qv
