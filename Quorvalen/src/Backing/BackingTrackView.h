#pragma once

#include "Shell/Placeholder/PlaceholderView.h"

namespace qv {

// Stands in for the Backing tab until that part of the application is built.
class BackingTrackView : public PlaceholderView {
public:
    explicit BackingTrackView(QWidget* parent = nullptr)
        : PlaceholderView("nav.backing", "BackingTrackView", parent)
    {
    }
};

} // namespace qv
