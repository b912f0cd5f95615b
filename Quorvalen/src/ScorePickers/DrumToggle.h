#pragma once

#include "QuorvalenDesign/BrandChoice.h"
#include "ScorePickers/PickerPopover.h"

namespace qv {

// Shows or hides a score's drum part: each click flips the bound flag once, and the face
// follows the bound value. [main thread]
class DrumToggle : public BrandToggle {
    Q_OBJECT

public:
    explicit DrumToggle(PickerBinding<bool> binding, QWidget* parent = nullptr);

    // Reads the bound flag again.
    void refresh();

private:
    PickerBinding<bool> binding_;
};

} // namespace qv
