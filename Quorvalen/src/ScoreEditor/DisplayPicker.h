#pragma once

#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

namespace qv {

class DefaultsStore;
class StoredDisplay;

// The segment that chooses how the editor shows the score (tablature, staff or both),
// remembered as "transcriptionDisplay" and following a choice made in any other window
// that shows scores. [main thread]
class DisplayPicker : public BrandSegment {
    Q_OBJECT

public:
    // `defaults` keeps the choice; none: not remembered. `label` names the group for
    // assistive technologies.
    DisplayPicker(DefaultsStore* defaults, const QString& label, QWidget* parent = nullptr);

signals:
    // The choice changed, here or in another window.
    void displayChosen(TranscriptionDisplay display);

private:
    StoredDisplay* stored_;
};

// The display mode the editor shows, as stored; tablature when nothing is stored.
TranscriptionDisplay storedTranscriptionDisplay(const DefaultsStore* defaults);

} // namespace qv
