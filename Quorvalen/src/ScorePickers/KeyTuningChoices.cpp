/*
 * Lists the rows of the key and tuning popovers and writes a key's accidentals and a tuning's
 * strings as text.
 */
#include "ScorePickers/KeyTuningChoices.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include <QStringList>

namespace qv {

std::vector<KeyChoices::Row> KeyChoices::rows(const KeySignature& current)
{
    std::vector<Row> list;
    // With two sharps in major as the current key, only the row of 2 has a selected key, its major
    // one.
    for (std::int64_t fifths = -7; fifths <= 7; ++fifths)
        list.push_back({fifths, accidentalCount(fifths), current.fifths() == fifths && !current.isMinor(),
                        current.fifths() == fifths && current.isMinor()});
    return list;
}

QString KeyChoices::accidentalCount(std::int64_t fifths)
{
    if (fifths == 0)
        return localized("scores.key.count.none");
    // The sign carries the direction, so the number is made positive: -3 gives 3 and ♭, 3 gives 3
    // and ♯.
    return localizedFormat("scores.key.count",
                           {fifths < 0 ? -fifths : fifths, std::string(fifths < 0 ? "\u266D" : "\u266F")});
}

bool KeyChoices::isPlainKey(const KeySignature& key)
{
    return key.fifths() == 0 && !key.isMinor();
}

std::vector<Tuning> TuningChoices::rows(const Tuning& current)
{
    std::vector<Tuning> list;
    if (current.isCustom())
        list.push_back(current);
    const std::vector<Tuning>& builtIn = Tuning::allWithExtras();
    list.insert(list.end(), builtIn.begin(), builtIn.end());
    return list;
}

QString TuningChoices::stringText(const Tuning& tuning)
{
    return QString::fromStdString(NoteNaming::stringRow(tuning));
}

QString TuningChoices::spokenStringText(const Tuning& tuning)
{
    // Each letter and sign is spoken on its own (E, flat), from the lowest string up.
    QStringList spoken;
    for (const std::string& text : NoteNaming::tuningStringNames(tuning)) {
        QStringList parts;
        for (const QChar character : QString::fromStdString(text))
            parts.append(QString(character));
        // Putting each name in front reverses the strings but not the characters within a name: E♭
        // followed by B♭ gives "B ♭ E ♭".
        spoken = parts + spoken;
    }
    return spoken.join(QLatin1Char(' '));
}

} // namespace qv
