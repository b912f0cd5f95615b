/*
 * Turns tuner readings into sentences for a screen reader and holds back repeats. A reading is
 * classified, compared with the last announcement, worded, spoken and only then remembered. That
 * order matters because message() reads the remembered note to decide whether the name must be
 * said again.
 */
#include "Tuner/TunerAnnouncer.h"

#include "Accessibility/Announcer.h"
#include "Shell/Localization/Localizer.h"

#include <cstdlib>
#include <string>

namespace qv {

QString spokenNoteName(std::optional<int> note, std::optional<int> octave)
{
    if (!note)
        return {};
    // The remainder of a negative number is negative in C++, so 12 is added before the second one:
    // -1 gives 11, and 61 gives 1.
    const std::string key = "a11y.note." + std::to_string(((*note % 12) + 12) % 12);
    QString name = localized(key);
    if (octave)
        name += QLatin1Char(' ') + QString::number(*octave);
    return name;
}

TunerAnnouncer::TunerAnnouncer(Announcer& announcer, const MonotonicClock& clock, QObject* parent)
    : QObject(parent), announcer_(announcer), clock_(clock)
{
}

void TunerAnnouncer::setEnabled(bool enabled)
{
    if (enabled == isEnabled_)
        return;
    isEnabled_ = enabled;
    emit enabledChanged(enabled);
}

void TunerAnnouncer::announce(std::optional<int> note, int cents, std::optional<int> octave)
{
    if (!isEnabled_ || !announcer_.isScreenReaderRunning())
        return;
    const auto status = TuneStatus::classify(note, cents);
    const auto now = clock_.now();
    const bool sameNote = note == lastAnnouncedNote_;
    const bool throttled = lastAnnouncementTime_ && now - *lastAnnouncementTime_ < throttleInterval;
    // A new note or a new kind is spoken at once. Within the same kind a change of cents alone,
    // such as 7 to 12, waits until the interval has passed.
    if (sameNote && status.isSameKind(lastAnnouncedStatus_) && throttled)
        return;
    const QString sentence = message(status, note, octave);
    // Silence says nothing and is not remembered.
    if (sentence.isEmpty())
        return;
    announcer_.announce(sentence);
    lastAnnouncedNote_ = note;
    lastAnnouncedStatus_ = status;
    lastAnnouncementTime_ = now;
}

void TunerAnnouncer::reset()
{
    // With no time remembered nothing is throttled, so the next reading is spoken even if it
    // repeats the last, and a far one names its note again.
    lastAnnouncedNote_.reset();
    lastAnnouncedStatus_ = {};
    lastAnnouncementTime_.reset();
}

QString TunerAnnouncer::message(const TuneStatus& status, std::optional<int> note,
                                std::optional<int> octave) const
{
    const bool low = status.cents < 0;
    switch (status.kind) {
    case TuneStatus::Kind::noSignal:
        return {};
    case TuneStatus::Kind::tuned:
        return localizedFormat("a11y.tuner.announce.tuned", {spokenNoteName(note, octave).toStdString()});
    case TuneStatus::Kind::close:
        // The sign picks the sentence and the number is passed without it: -12 selects the low one
        // with 12.
        return localizedFormat(low ? "a11y.tuner.announce.too.low.precise"
                                   : "a11y.tuner.announce.too.high.precise",
                               {std::int64_t{std::abs(status.cents)}});
    case TuneStatus::Kind::far:
        break;
    }
    const QString direction = localized(low ? "a11y.tuner.announce.too.low" : "a11y.tuner.announce.too.high");
    // While the same note stays far off, the direction alone is enough; a different note is named
    // first, without its octave.
    if (note == lastAnnouncedNote_)
        return direction;
    return spokenNoteName(note, std::nullopt) + QStringLiteral(", ") + direction;
}

} // namespace qv
