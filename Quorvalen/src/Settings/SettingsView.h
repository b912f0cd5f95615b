#pragma once

#include "Shell/Placeholder/PlaceholderView.h"

namespace qv {

// Stands in for the settings window until that part of the application is built.
class SettingsView : public PlaceholderView {
public:
    explicit SettingsView(QWidget* parent = nullptr)
        : PlaceholderView("settings.title", "SettingsView", parent)
    {
    }
};

} // namespace qv
