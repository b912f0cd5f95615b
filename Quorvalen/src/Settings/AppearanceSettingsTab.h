#pragma once

#include <QWidget>

namespace qv {

class BrandSegment;
class DefaultsStore;

// The appearance tab of the settings window: dark, light or as the desktop is. A
// choice is stored under the design system's key and applied to every window at
// once.
// [main thread]
class AppearanceSettingsTab : public QWidget {
    Q_OBJECT

public:
    explicit AppearanceSettingsTab(DefaultsStore& defaults, QWidget* parent = nullptr);

private:
    void showStoredMode();

    DefaultsStore& defaults_;
    BrandSegment* mode_ = nullptr;
};

} // namespace qv
