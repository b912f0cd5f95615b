#pragma once

#include "Shell/Placeholder/PlaceholderView.h"

namespace qv {

// Stands in for the score library tab until that part of the application is built.
class PartitionsTab : public PlaceholderView {
public:
    explicit PartitionsTab(QWidget* parent = nullptr)
        : PlaceholderView("nav.transcription", "PartitionsTab", parent)
    {
    }
};

} // namespace qv
