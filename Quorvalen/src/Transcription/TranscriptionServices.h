#pragma once

namespace qv {

class AudioDeviceManager;
class AudioHostService;
class DefaultsStore;
class MicrophoneAccess;
class MonotonicClock;

// What a transcription needs of the application: the shared host and the device choice
// for a live capture, the microphone permission, the defaults store (the concert pitch)
// and a clock for the time a capture has run.
struct TranscriptionServices {
    AudioHostService* host = nullptr;
    AudioDeviceManager* devices = nullptr;
    MicrophoneAccess* microphone = nullptr;
    DefaultsStore* defaults = nullptr;
    const MonotonicClock* clock = nullptr;
};

} // namespace qv
