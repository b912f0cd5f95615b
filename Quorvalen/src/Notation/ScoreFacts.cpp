#include "Notation/ScoreFacts.h"

#include "Notation/MusicTermNames.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <QStringList>

#include <cmath>

namespace qv::ScoreFacts {

QString tempoText(double bpm)
{
    // Tempos are finite and bounded by the model, so the whole part always fits. A no-break
    // space keeps the note with its number where the facts wrap.
    return QStringLiteral("♩\u00A0") + QString::number(static_cast<long long>(std::trunc(bpm)));
}

QString keyName(const KeySignature& key, const Localizer& localizer)
{
    return QString::fromStdString(MusicTermNames::keyName(key.fifths(), key.isMinor(), localizer));
}

QString measuresText(const Score& score)
{
    return QString::fromStdString(localizedCount("partitions.measures.count", score.measureCount()));
}

QString text(const Score& score)
{
    QStringList parts;
    QStringList byline;
    for (const std::string* credit : {&score.credits.artist, &score.credits.album}) {
        if (!credit->empty())
            byline << QString::fromStdString(*credit);
    }
    if (!byline.isEmpty())
        parts << byline.join(QStringLiteral(" · "));
    parts << QString::fromStdString(score.tempo.signature().label()) << tempoText(score.tempo.bpm())
          << keyName(score.displayedKeySignature()) << measuresText(score);
    return parts.join(QStringLiteral(" · "));
}

} // namespace qv::ScoreFacts
