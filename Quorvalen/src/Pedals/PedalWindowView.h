#pragma once

#include "Shell/Placeholder/PlaceholderView.h"

namespace qv {

// Stands in for the pedalboard window until that part of the application is built.
class PedalWindowView : public PlaceholderView {
public:
    explicit PedalWindowView(QWidget* parent = nullptr)
        : PlaceholderView("pedalwindow.title", "PedalWindowView", parent)
    {
    }
};

} // namespace qv
