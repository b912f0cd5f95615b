/*
 * Wraps RtAudio so that its failures become text the caller can fetch. That text is one value
 * shared by all instances, so a caller clears it before an attempt and reads it afterwards;
 * another stream's error can replace it in between.
 */
#include "RtAudioSupport.h"

#include "AlsaErrorLog.h"

#include <mutex>

namespace qv {

namespace {

std::mutex errorMutex;
std::string lastError;

// RtAudio's error callback carries no user data; errors are kept for the caller to read.
void recordError(RtAudioError::Type type, const std::string& text)
{
    // Warnings are dropped so that they cannot overwrite the error that explains a failure.
    if (type == RtAudioError::WARNING || type == RtAudioError::DEBUG_WARNING)
        return;
    std::lock_guard lock(errorMutex);
    lastError = text;
}

} // namespace

RtAudio::Api rtAudioApi(AudioBackend backend)
{
    switch (backend) {
    case AudioBackend::jack:
        return RtAudio::UNIX_JACK;
    case AudioBackend::pulse:
        return RtAudio::LINUX_PULSE;
    case AudioBackend::alsa:
    case AudioBackend::automatic:
        break;
    }
    return RtAudio::LINUX_ALSA;
}

std::unique_ptr<RtAudio> makeRtAudio(AudioBackend backend)
{
    routeAlsaErrorsToLog();
    try {
        auto audio = std::make_unique<RtAudio>(rtAudioApi(backend));
        // RtAudio can fall back to another API when the requested one is not built in; device
        // indices would then belong to the wrong server.
        if (audio->getCurrentApi() != rtAudioApi(backend))
            return nullptr;
        audio->showWarnings(false);
        return audio;
    } catch (const std::exception& error) {
        // No error callback is in place during construction, so the exception text is stored by
        // hand.
        recordError(RtAudioError::UNSPECIFIED, error.what());
        return nullptr;
    }
}

std::string lastRtAudioError()
{
    std::lock_guard lock(errorMutex);
    return lastError;
}

void clearRtAudioError()
{
    std::lock_guard lock(errorMutex);
    lastError.clear();
}

RtAudioErrorCallback rtAudioErrorCallback()
{
    return &recordError;
}

bool describeDevice(RtAudio& audio, unsigned index, AudioDeviceDescription& description)
{
    try {
        const auto info = audio.getDeviceInfo(index);
        // On failure the description stays untouched. serverIndex is not filled in here on success
        // either.
        if (!info.probed)
            return false;
        description.name = info.name;
        description.inputChannels = static_cast<int>(info.inputChannels);
        description.outputChannels = static_cast<int>(info.outputChannels);
        description.isDefaultInput = info.isDefaultInput;
        description.isDefaultOutput = info.isDefaultOutput;
        description.preferredSampleRate = info.preferredSampleRate;
        description.sampleRates = info.sampleRates;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace qv
