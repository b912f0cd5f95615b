/*
 * Maps a host error code to a text key and looks it up in the given localizer.
 */
#include "Audio/AudioHostErrorText.h"

namespace qv {

QString localizedAudioHostError(const std::optional<AudioHostError>& error, const Localizer& localizer)
{
    // The general key stands for a missing error and for startFailed; with no default case in the
    // switch, an unlisted code keeps it too.
    const char* key = "audio.failure.startFailed";
    if (error) {
        switch (error->code) {
        case AudioHostErrorCode::noDevice:
            key = "audio.failure.noDevice";
            break;
        case AudioHostErrorCode::deviceBusy:
            key = "audio.failure.deviceBusy";
            break;
        case AudioHostErrorCode::startFailed:
            break;
        case AudioHostErrorCode::notAnswering:
            key = "audio.failure.notAnswering";
            break;
        }
    }
    return QString::fromStdString(localizer.text(key));
}

} // namespace qv
