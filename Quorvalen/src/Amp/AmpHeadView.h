#pragma once

#include "Amp/AmpModelPicker.h"

#include <QPointer>

#include <QWidget>
#include <optional>

namespace qv {

class AmpKnobRow;
class AmpModelBadge;
class AmpSkinPanel;
class AmpSkinStatusCluster;
class PedalboardEngine;

// The amplifier head: the current model's skin around its nameplate button (which
// opens the model picker), the status lights and the row of knobs. It keeps no
// amplifier state: every control reads and writes the engine, and any change of the
// engine (a preset, another window) redraws it. [main thread]
class AmpHeadView : public QWidget {
    Q_OBJECT

public:
    // The row of the nameplate and the status lights.
    static constexpr int headerHeight = 56;

    explicit AmpHeadView(PedalboardEngine& engine, QWidget* parent = nullptr);
    ~AmpHeadView() override;

    AmpModelBadge* badge() const { return badge_; }
    AmpSkinStatusCluster* status() const { return status_; }
    AmpKnobRow* knobs() const { return knobs_; }
    AmpSkinPanel* panel() const { return panel_; }
    QWidget* header() const { return header_; }
    // The open model picker, if any.
    AmpModelPicker* picker() const { return picker_; }
    void togglePicker();

private:
    void showEngine();

    PedalboardEngine& engine_;
    AmpSkinPanel* panel_;
    QWidget* header_;
    AmpModelBadge* badge_;
    AmpSkinStatusCluster* status_;
    AmpKnobRow* knobs_;
    QPointer<AmpModelPicker> picker_;
    std::optional<AmpModel> dressedModel_;
};

} // namespace qv
