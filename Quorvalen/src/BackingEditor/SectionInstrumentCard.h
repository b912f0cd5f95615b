#pragma once

#include "BackingEditor/SectionMenus.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class BackingIconMenu;
class BackingIconToggle;
class BackingKnob;
class SectionChip;
class SectionPartButton;

// What one instrument card of a section shows, read from the chart when the card is built.
struct SectionCardSetup {
    SectionInstrument instrument = SectionInstrument::drums;
    std::string image;
    SectionDrums drums{};
    SectionSoundContext context{};
    bool advanced = false;
    // The knob position being dragged, shown instead of the stored level.
    std::optional<float> levelDraft{};
};

// One instrument of the section pane's band: its picture and name, its part in the section
// (as the section, soft, full, silent) and, in advanced mode, its level knob, its menus and
// (percussion) its instrument chips. The card keeps no state: every choice goes out as one
// change of the section's settings, and the owner builds the card anew from the chart.
// [main thread]
class SectionInstrumentCard : public QWidget {
    Q_OBJECT
public:
    using Change = std::function<void(SectionDrums&)>;
    struct Actions {
        std::function<void(const Change&)> edit;
        std::function<void(float position)> dragLevel;
        std::function<void()> releaseLevel;
    };

    SectionInstrumentCard(const SectionCardSetup& setup, Actions actions, QWidget* parent = nullptr);

    SectionInstrument instrument() const { return instrument_; }
    // A style that never plays brass leaves its brass card unusable.
    bool isUnavailable() const { return unavailable_; }
    bool isTuned() const { return tuned_; }
    const std::vector<SectionPartButton*>& partButtons() const { return parts_; }
    BackingKnob* levelKnob() const { return knob_; }
    // The play (or drums, or kit) menu first, then the menus of the cells beside it.
    const std::vector<BackingIconMenu*>& menus() const { return menus_; }
    BackingIconToggle* crashToggle() const { return crash_; }
    const std::vector<SectionChip*>& chips() const { return chips_; }
    QWidget* advancedBlock() const { return advancedBlock_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header(const SectionCardSetup& setup, bool tacet);
    QWidget* partSegment(const SectionDrums& drums);
    QWidget* knob(const SectionCardSetup& setup, bool tacet);
    QWidget* advancedRow(const SectionCardSetup& setup);
    QWidget* menuCell(const SectionMenu& menu);
    QWidget* crashCell(const SectionDrums& drums);
    QWidget* chipRow(const SectionCardSetup& setup);

    SectionInstrument instrument_;
    Actions actions_;
    bool unavailable_ = false;
    bool tuned_ = false;
    std::vector<SectionPartButton*> parts_;
    BackingKnob* knob_ = nullptr;
    std::vector<BackingIconMenu*> menus_;
    BackingIconToggle* crash_ = nullptr;
    std::vector<SectionChip*> chips_;
    QWidget* advancedBlock_ = nullptr;
};

} // namespace qv
