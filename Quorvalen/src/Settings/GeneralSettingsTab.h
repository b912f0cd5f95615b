#pragma once

#include <QWidget>

class QComboBox;

namespace qv {

class AppState;
class BrandSegment;
class DefaultsStore;
class SettingsCheckBox;

// The general tab of the settings window: text size, fretboard size, the
// left-handed fretboard and the metronome's click sound. Sizes and handedness are
// set on the practice state, which stores them; the click sound is stored here and
// played once as a preview when it changes.
// [main thread]
class GeneralSettingsTab : public QWidget {
    Q_OBJECT

public:
    GeneralSettingsTab(AppState& appState, DefaultsStore& defaults, QWidget* parent = nullptr);

private:
    void showState();

    AppState& appState_;
    DefaultsStore& defaults_;
    BrandSegment* textSize_ = nullptr;
    BrandSegment* fretboardSize_ = nullptr;
    SettingsCheckBox* leftHanded_ = nullptr;
    QComboBox* metronomeSound_ = nullptr;
};

} // namespace qv
