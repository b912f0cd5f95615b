/*
 * Reduces a session to one line of warning text: missing sounds by name, else the reason of a
 * failure, else an empty string.
 */
#include "BackingScreen/BackingStatusText.h"

#include "Backing/BackingSession.h"
#include "Shell/Localization/Localizer.h"

#include <QStringList>

namespace qv {

namespace {

// The mixer's name of each group ("backing.mixer.drums" …), the keys the sound panel shows.
constexpr const char* mixerKeyPrefix = "backing.mixer.";

QString missingSoundsText(const std::vector<BackingRenderer::Group>& groups)
{
    QStringList names;
    for (const BackingRenderer::Group group : groups)
        names.append(localized(mixerKeyPrefix + std::string(BackingRenderer::groupName(group))));
    return localizedFormat("backing.error.resources", {names.join(QStringLiteral(", ")).toStdString()});
}

} // namespace

QString backingStatusText(const BackingSession& session)
{
    // Asked before the status, so a session that has failed and also lacks sounds names the
    // instruments and not the failure.
    const auto missing = session.missingSounds();
    if (!missing.empty())
        return missingSoundsText(missing);
    if (session.status() == BackingSession::Status::failed)
        return localized(session.failure());
    return {};
}

} // namespace qv
