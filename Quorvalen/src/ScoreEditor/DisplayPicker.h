#pragma once

#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

#include <string_view>

namespace qv {

class DefaultsStore;

// The segment that chooses how the editor shows the score (tablature, staff or both),
// remembered as "transcriptionDisplay". [main thread]
class DisplayPicker : public BrandSegment {
    Q_OBJECT

public:
    // `defaults` keeps the choice; none: not remembered. `label` names the group for
    // assistive technologies.
    DisplayPicker(DefaultsStore* defaults, const QString& label, QWidget* parent = nullptr);

signals:
    void displayChosen(TranscriptionDisplay display);

private:
    DefaultsStore* defaults_;
};

// The localisation key of a display mode's title.
std::string_view transcriptionDisplayTitleKey(TranscriptionDisplay display);
// The display mode the editor shows, as stored; tablature when nothing is stored.
TranscriptionDisplay storedTranscriptionDisplay(const DefaultsStore* defaults);

} // namespace qv
