#include "ScorePanels/ScalePaletteNames.h"

#include "Scales/ScaleTexts.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Theory/Scale.h"

#include <algorithm>

namespace qv::ScalePaletteNames {

QString localizedPitchClassName(int pitchClass)
{
    return QString::fromStdString(NoteNaming::pitchClassName(pitchClass, true));
}

QString choiceTitle(const ScaleChoice& choice)
{
    const QString tonic = localizedPitchClassName(choice.tonic);
    const Scale* scale = Scale::withID(choice.scaleID);
    if (scale == nullptr)
        return tonic;
    return tonic + QLatin1Char(' ') + QString::fromStdString(scaleDisplayName(*scale));
}

bool holds(const ScalePalette& palette, const std::string& scaleID, int tonic)
{
    const ScaleChoice wanted{scaleID, ((tonic % 12) + 12) % 12};
    return std::find(palette.choices().begin(), palette.choices().end(), wanted) != palette.choices().end();
}

QString formulaText(const std::string& formula)
{
    if (formula == "tous les demi-tons")
        return localized("scale.chromatic.formula");
    return QString::fromStdString(formula);
}

} // namespace qv::ScalePaletteNames
