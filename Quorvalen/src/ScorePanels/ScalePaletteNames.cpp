/*
 * Turns theory values into the text the picker displays, and tells whether a palette holds a given
 * choice. choiceTitle joins a tonic with a scale name that nameAfterTonic has adapted to the
 * language. No state is kept between calls apart from one compiled pattern.
 */
#include "ScorePanels/ScalePaletteNames.h"

#include "Scales/ScaleTexts.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Theory/Scale.h"

#include <QRegularExpression>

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
    return tonic + QLatin1Char(' ')
           + nameAfterTonic(QString::fromStdString(scaleDisplayName(*scale)), Localizer::shared());
}

QString nameAfterTonic(const QString& name, const Localizer& localizer)
{
    if (name.isEmpty() || localizer.text("scale.afterTonic.case") != "lowercase")
        return name;
    // The words before any parenthesised gloss; one more capital among them makes a name.
    static const QRegularExpression separators(QStringLiteral("[\\s-]+"));
    const QStringList words = name.section(QLatin1Char('('), 0, 0).split(separators, Qt::SkipEmptyParts);
    // The first word is skipped, since its capital is the one in question: "Mixolydien" is
    // lowered, "Man Gong" stays. The min keeps the start inside an empty list, as for a name that
    // opens with a parenthesis.
    if (std::any_of(words.begin() + std::min<qsizetype>(1, words.size()), words.end(),
                    [](const QString& word) { return word.front().isUpper(); }))
        return name;
    return name.front().toLower() + name.mid(1);
}

bool holds(const ScalePalette& palette, const std::string& scaleID, int tonic)
{
    // C++ keeps the sign of a remainder, hence the added 12: -1 gives 11, and 14 gives 2.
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
