/*
 * Composes the sentence spoken for a note or rest from localized parts. describeNote gathers the
 * parts that apply, in speaking order, and joins them; describePitch supplies the first part for a
 * sounding note.
 */
#include "ScorePanels/SpokenTexts.h"

#include "Notation/MusicTermNames.h"
#include "Shell/Localization/Localizer.h"

#include <QStringList>

namespace qv::SpokenTexts {

QString describePitch(const TranscribedNote& note)
{
    // The remainder takes the sign of the dividend in C++, so adding 12 and reducing again keeps
    // the key within 0 to 11: 61 gives 1, and -1 gives 11.
    const std::int64_t pitchClass = ((note.midiNote() % 12) + 12) % 12;
    const std::int64_t octave = note.midiNote() / 12 - 1;
    const std::string key = "a11y.note." + std::to_string(pitchClass);
    return localized(key) + QLatin1Char(' ') + QString::number(octave);
}

QString describeNote(const TranscribedNote& note, const std::optional<NotatedDuration>& written,
                     std::int64_t measure)
{
    const QString measurePart = localizedFormat("a11y.timeline.measure", {measure});
    QStringList parts;
    // A rest ends here, so a position or a muted flag on it is not spoken.
    if (note.isRest()) {
        parts << (written ? QString::fromStdString(MusicTermNames::durationName(*written, true))
                          : localized("scores.rest"));
        parts << measurePart;
        return parts.join(QStringLiteral(", "));
    }
    parts << describePitch(note);
    if (written)
        parts << QString::fromStdString(MusicTermNames::durationName(*written, false));
    parts << measurePart;
    if (const auto& position = note.position()) {
        // Strings are stored from 0 and spoken from 1; fret 0 is worded as an open string.
        const std::int64_t string = position->string + 1;
        parts << (position->fret != 0 ? localizedFormat("a11y.score.string", {string, position->fret})
                                      : localizedFormat("a11y.score.string.open", {string}));
    }
    if (note.isMuted())
        parts << localized("a11y.score.muted");
    return parts.join(QStringLiteral(", "));
}

} // namespace qv::SpokenTexts
