#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

// Plain values describing audio input and output, shared by the engines and the views.
// No operation produces or handles them yet; they carry no behaviour beyond equality
// and hashing.

// Whether the application may record from the audio input.
enum class AudioInputPermission { authorized, denied, restricted, notDetermined };

// What an engine opens the audio device for.
enum class AudioUseCase { inputMonitoring, tuning, playbackOnly };

// Something that happened to the audio session.
struct AudioIOEvent {
    enum class Kind {
        interruptionEnded,
        configurationChanged,
        interruptionBegan,
        inputUnavailable,
        mediaServicesReset
    };
    Kind kind = Kind::configurationChanged;
    bool shouldResume = false; // meaningful for interruptionEnded only
};

// One device as a list of devices shows it.
struct AudioDeviceInfo {
    std::string id;
    std::string name;
    int inputChannels = 0;
    int outputChannels = 0;

    bool operator==(const AudioDeviceInfo&) const = default;
};

// Why audio input or output could not be set up.
struct AudioIOError {
    enum class Kind { configurationFailed, engineStartFailed, noInputAvailable };
    Kind kind = Kind::configurationFailed;
    std::string reason;      // configurationFailed
    std::int32_t status = 0; // engineStartFailed
};

} // namespace qv

template <> struct std::hash<qv::AudioDeviceInfo> {
    std::size_t operator()(const qv::AudioDeviceInfo& info) const noexcept
    {
        std::size_t seed = std::hash<std::string>{}(info.id);
        for (std::size_t value : {std::hash<std::string>{}(info.name), std::hash<int>{}(info.inputChannels),
                                  std::hash<int>{}(info.outputChannels)})
            seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};
