#pragma once

namespace qv {

class AudioDeviceManager;
class AudioHostService;
class BassSampleLibrary;
class DefaultsStore;
class MicrophoneAccess;
class Scheduler;

// What a tuner needs of the application: the shared host and device choice, the bass
// recordings for reference notes, the defaults store and the microphone permission.
struct TunerServices {
    AudioHostService* host = nullptr;
    AudioDeviceManager* devices = nullptr;
    BassSampleLibrary* samples = nullptr;
    DefaultsStore* defaults = nullptr;
    MicrophoneAccess* microphone = nullptr;

    bool isComplete() const { return host && devices && samples && defaults && microphone; }

    // The application's services, installed once they exist; incomplete before.
    static TunerServices& shared();
};

} // namespace qv
