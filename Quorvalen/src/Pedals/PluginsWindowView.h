#pragma once

#include "Shell/Placeholder/PlaceholderView.h"

namespace qv {

// Stands in for the plug-in rack window until that part of the application is built.
class PluginsWindowView : public PlaceholderView {
public:
    explicit PluginsWindowView(QWidget* parent = nullptr)
        : PlaceholderView("plugins.rack.title", "PluginsWindowView", parent)
    {
    }
};

} // namespace qv
