#pragma once

#include "Shell/Placeholder/PlaceholderView.h"

namespace qv {

// Stands in for the Amp tab until that part of the application is built.
class AmpTabView : public PlaceholderView {
public:
    explicit AmpTabView(QWidget* parent = nullptr) : PlaceholderView("nav.amp", "AmpTabView", parent) {}
};

} // namespace qv
