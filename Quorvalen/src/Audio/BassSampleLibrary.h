#pragma once

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <QObject>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace qv {

// The recorded bass notes E1 (MIDI 28) to G3 (MIDI 55) and the two demo loops, decoded
// once into mono float buffers at one rate, and the answer to "which buffer at which
// rate gives MIDI note n". [main thread] for every function; the decoding itself runs
// on a thread of its own and hands the buffers over to the main thread.
class BassSampleLibrary : public QObject {
    Q_OBJECT

public:
    static constexpr int lowestMidi = 28;
    static constexpr int highestMidi = 55;
    static constexpr int noteCount = highestMidi - lowestMidi + 1;
    // Every buffer is brought to one rate when it is loaded: this one unless the host's
    // rate is known before loading.
    static constexpr double defaultLoadRate = 48000.0;
    // The rates audio interfaces run at: the recordings are converted to no other.
    static constexpr double lowestLoadRate = 8000.0;
    static constexpr double highestLoadRate = 192000.0;

    // `folder` holds E1.wav … G3.wav, demo_1.wav and demo_2.wav. `tuningOffsetCents`
    // lowers each named recording by its offset; recordings without one keep their pitch.
    explicit BassSampleLibrary(std::filesystem::path folder,
                               std::map<std::string, double> tuningOffsetCents = {},
                               QObject* parent = nullptr);
    // Waits for a decoding still running.
    ~BassSampleLibrary() override;

    // Where the application finds its recordings: "resources/bass-samples" next to the
    // executable (the build tree), else "../share/quorvalen/bass-samples" beside its
    // folder (an installation).
    static std::filesystem::path defaultFolder();
    // The same choice for an executable in `executableFolder`.
    static std::filesystem::path folderBeside(const std::filesystem::path& executableFolder);
    // "E1", "Fs1" … "G3" for 28 … 55; empty outside.
    static std::string fileName(int midi);

    // The rate every buffer is converted to; takes effect at the next load, so that the
    // host plays the recordings at their own rate when it is set to the stream's rate. A
    // rate no audio interface runs at (a device set up wrongly) keeps the rate before: the
    // recordings, which are all there, still load, and the host converts them as they play.
    void setLoadRate(double rate);
    double loadRate() const { return loadRate_; }
    // Starts decoding on a thread of its own; the buffers arrive on the main thread,
    // all at once, and loadedChanged follows. Until then no note has a buffer.
    void startLoading();
    // Loads everything now, on the calling thread.
    void loadAll();
    // Waits for a decoding started by startLoading; its buffers are handed over at the
    // next turn of the event loop.
    void waitForLoading();

    // The buffer for a MIDI note and the rate to play it at; no buffer and rate 0 when
    // there is none. Notes outside 28…55 use the nearer end, sped up or slowed down.
    std::pair<SampleBufferPtr, float> sampleBuffer(int midi) const;

    bool isLoaded() const { return isLoaded_; }
    const std::optional<std::string>& loadError() const { return loadError_; }
    const std::filesystem::path& folder() const { return folder_; }
    int loadedNoteCount() const { return static_cast<int>(noteBuffers_.size()); }
    int loadedDemoCount() const { return (demoLourd_ ? 1 : 0) + (demoFunky_ ? 1 : 0); }
    const SampleBufferPtr& demoLourd() const { return demoLourd_; }
    const SampleBufferPtr& demoFunky() const { return demoFunky_; }
    // The rate of every note buffer once one is loaded.
    std::optional<double> sampleRate() const;

signals:
    void loadedChanged(bool loaded);

private:
    struct LoadedSet;
    // [any thread] Decodes every recording found in the folder.
    static LoadedSet decode(const std::filesystem::path& folder, const std::map<std::string, double>& offsets,
                            double rate);
    void finishLoading(LoadedSet loaded);

    std::filesystem::path folder_;
    std::map<std::string, double> tuningOffsetCents_;
    double loadRate_ = defaultLoadRate;
    std::map<std::string, SampleBufferPtr> noteBuffers_;
    SampleBufferPtr demoLourd_;
    SampleBufferPtr demoFunky_;
    bool isLoaded_ = false;
    bool loadingStarted_ = false;
    std::optional<std::string> loadError_;
    std::thread decoder_;
};

} // namespace qv
