#include "ScorePanels/ScalePaletteNames.h"

#include "Scales/ScaleTexts.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Theory/Scale.h"

#include <algorithm>
#include <array>

namespace qv::ScalePaletteNames {

std::string pitchClassFlatName(int pitchClass)
{
    static constexpr std::array<const char*, 11> names{"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb"};
    if (pitchClass < 0 || pitchClass > 10)
        return "B";
    return names[static_cast<std::size_t>(pitchClass)];
}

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
