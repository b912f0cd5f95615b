/*
 * Remembers the sound and trims a session had before a replacement, for a limited time, so that
 * they can be put back. `record` starts the single-shot timer, and `restore`, a new `record` or
 * the timer's end closes the offer. The object is a named child of its session, which is how `of`
 * finds it again and why it is destroyed with it.
 */
#include "Backing/SoundReplacement.h"

#include "Backing/BackingSession.h"

#include <algorithm>

namespace qv {

SoundReplacement::SoundReplacement(BackingSession& session) : QObject(&session), session_(session)
{
    setObjectName(QStringLiteral("soundReplacement"));
    expiry_.setSingleShot(true);
    expiry_.setTimerType(Qt::PreciseTimer);
    expiry_.setInterval(keptMs);
    connect(&expiry_, &QTimer::timeout, this, &SoundReplacement::drop);
}

SoundReplacement& SoundReplacement::of(BackingSession& session)
{
    if (auto* found = session.findChild<SoundReplacement*>(QStringLiteral("soundReplacement"),
                                                           Qt::FindDirectChildrenOnly))
        return *found;
    return *new SoundReplacement(session);
}

void SoundReplacement::record(const BackingSound& previousSound, const std::vector<double>& previousTrims)
{
    expiry_.stop();
    // The drum play is left out of the comparison because `restore` never brings it back.
    BackingSound withoutPlay = previousSound;
    withoutPlay.drumPlay.reset();
    const bool untouchedTrims =
        previousTrims.size() == static_cast<std::size_t>(BackingRenderer::groupCount)
        && std::all_of(previousTrims.begin(), previousTrims.end(), [](double trim) { return trim == 0; });
    if (withoutPlay == BackingSound::standard && untouchedTrims) {
        drop();
        return;
    }
    sound_ = previousSound;
    trims_ = previousTrims;
    expiry_.start();
    emit changed();
}

void SoundReplacement::restore()
{
    if (!sound_)
        return;
    BackingSound restored = *sound_;
    // The drum play in force now is kept; only the rest of the sound goes back.
    restored.drumPlay = session_.sound().drumPlay;
    const std::optional<std::vector<double>> trims = trims_;
    // Clears the members before the session changes, hence the copies taken above.
    drop();
    session_.setSound(std::move(restored));
    if (trims)
        session_.setTrims(*trims);
}

void SoundReplacement::drop()
{
    expiry_.stop();
    const bool had = sound_.has_value() || trims_.has_value();
    sound_.reset();
    trims_.reset();
    if (had)
        emit changed();
}

} // namespace qv
