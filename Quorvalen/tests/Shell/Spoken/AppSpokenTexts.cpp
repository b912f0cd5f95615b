/*
 * Builds the texts that the spoken sweep compares with: those of the localizer's current language,
 * plus names read from the pedal catalogue, the section labels and the note names, so a pedal
 * added to the catalogue needs no change here.
 */
#include "AppSpokenTexts.h"

#include "Notation/SectionChip.h"
#include "PedalWindow/PedalWindowController.h"
#include "Pedals/PedalKnob.h"
#include "Pedals/PedalSpec.h"
#include "QuorvalenModels/Effects/PedalCategory.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

namespace qv::test {

SpokenTexts appSpokenTexts()
{
    SpokenTexts texts(Localizer::shared().languageCode());
    for (const PedalCategory category : allPedalCategories)
        texts.keep(PedalWindowController::categoryName(category));
    for (const PedalSpec& spec : PedalSpec::catalogue()) {
        texts.keep(spec.design.title);
        for (const PedalKnob& knob : spec.knobs)
            texts.keep(knob.label);
    }
    for (const char* label : standardSectionNames)
        texts.keep(QString::fromLatin1(label));
    // Both spellings of the twelve pitch classes, with sharps and with flats.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        for (const bool flats : {false, true})
            texts.keep(QString::fromStdString(NoteNaming::pitchClassName(pitchClass, flats)));
    return texts;
}

} // namespace qv::test
