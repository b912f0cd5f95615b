#include "Notation/ScoreFacts.h"

#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace qv::ScoreFacts {

namespace {

// Tonic names by fifths from −7 to 7.
constexpr std::array<const char*, 15> majorTonics = {"C♭", "G♭", "D♭", "A♭", "E♭", "B♭", "F", "C",
                                                     "G",  "D",  "A",  "E",  "B",  "F♯", "C♯"};
constexpr std::array<const char*, 15> minorTonics = {"A♭", "E♭", "B♭", "F",  "C",  "G",  "D", "A",
                                                     "E",  "B",  "F♯", "C♯", "G♯", "D♯", "A♯"};

} // namespace

QString tempoText(double bpm)
{
    // Tempos are finite and bounded by the model, so the whole part always fits.
    return QStringLiteral("♩ ") + QString::number(static_cast<long long>(std::trunc(bpm)));
}

QString keyName(const KeySignature& key)
{
    const auto index = std::size_t(key.fifths() + 7);
    const std::string tonic = key.isMinor() ? minorTonics.at(index) : majorTonics.at(index);
    return localizedFormat(key.isMinor() ? "scales.circle.key.minor" : "scales.circle.key.major", {tonic});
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
