/*
 * Supplies the bend picker's fixed rows and the texts for them. choices holds bends without any
 * text, and choiceLabel makes the wording on request through kindName and amountLabel, so the list
 * itself does not depend on the language.
 */
#include "ScorePickers/BendChoices.h"

#include "Notation/MusicTermNames.h"
#include "Shell/Localization/Localizer.h"

namespace qv::BendChoices {

std::string_view kindKey(Bend::Kind kind)
{
    switch (kind) {
    case Bend::Kind::bend:
        return "scores.bend.bend";
    case Bend::Kind::bendRelease:
        return "scores.bend.bendRelease";
    case Bend::Kind::preBend:
        return "scores.bend.preBend";
    case Bend::Kind::preBendRelease:
        return "scores.bend.preBendRelease";
    }
    // Reached only by a value outside the four kinds, which then reads as an ordinary bend.
    return "scores.bend.bend";
}

QString kindName(Bend::Kind kind)
{
    return localized(kindKey(kind));
}

QString amountLabel(std::int64_t quarterTones)
{
    return QString::fromStdString(MusicTermNames::bendAmountName(quarterTones));
}

QString displayText(const Bend& bend)
{
    return kindName(bend.kind()) + QLatin1Char(' ') + amountLabel(bend.quarterTones());
}

const std::vector<std::optional<Bend>>& choices()
{
    using Kind = Bend::Kind;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Amounts are in quarter tones: 2 is a half tone and 4 a whole tone. BendPicker
    // identifies rows by position here, 0 to 9 for the bends and 10 for none, so reordering the
    // list reorders the picker.
    static const std::vector<std::optional<Bend>> list{Bend(Kind::bend, 1),
                                                       Bend(Kind::bend, 2),
                                                       Bend(Kind::bend, 4),
                                                       Bend(Kind::bendRelease, 1),
                                                       Bend(Kind::bendRelease, 2),
                                                       Bend(Kind::bendRelease, 4),
                                                       Bend(Kind::preBend, 2),
                                                       Bend(Kind::preBend, 4),
                                                       Bend(Kind::preBendRelease, 2),
                                                       Bend(Kind::preBendRelease, 4),
                                                       std::nullopt};
    return list;
}

QString choiceLabel(const std::optional<Bend>& choice)
{
    return choice ? displayText(*choice) : localized("scores.bend.none");
}

} // namespace qv::BendChoices
