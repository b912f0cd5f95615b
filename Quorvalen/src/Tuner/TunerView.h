#pragma once

#include "Shell/Placeholder/PlaceholderView.h"

namespace qv {

// Stands in for the Tuner tab until that part of the application is built.
class TunerView : public PlaceholderView {
public:
    explicit TunerView(QWidget* parent = nullptr) : PlaceholderView("nav.tuner", "TunerView", parent) {}
};

} // namespace qv
