#pragma once

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace qv {

class BrandSegment;
class ColorWell;
class DefaultsStore;
class PaletteManager;
class SettingsForm;

// The appearance tab of the settings window: dark, light or as the desktop is, and
// the degree colours of the fretboards. A mode choice is stored under the design
// system's key and applied to every window at once; preset picks, colour wells and
// the reset go to the shared palette, which stores them and recolours every neck.
// The tab shows the palette as it is, whoever changed it.
// [main thread]
class AppearanceSettingsTab : public QWidget {
    Q_OBJECT

public:
    AppearanceSettingsTab(DefaultsStore& defaults, PaletteManager& palette, QWidget* parent = nullptr);

private:
    void addModeSection(SettingsForm& form);
    void addPaletteSections(SettingsForm& form);
    void showStoredMode();
    void showPalette();
    void makePresetPicker(bool withCustom);

    DefaultsStore& defaults_;
    PaletteManager& palette_;
    BrandSegment* mode_ = nullptr;
    QVBoxLayout* presetSlot_ = nullptr;
    BrandSegment* preset_ = nullptr;
    bool presetHasCustom_ = false;
    std::vector<ColorWell*> wells_;
};

} // namespace qv
