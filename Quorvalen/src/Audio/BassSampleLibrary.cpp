/*
 * Decodes the recordings into mono buffers at one rate and answers a MIDI note with a buffer and a
 * playback rate. startLoading runs decode on a thread over copies of the settings and queues the
 * result to this object's thread, where finishLoading installs it; loadAll takes the same two
 * steps directly. Because the buffer members are written only in finishLoading, they need no lock.
 * The load rate has to be set before loading starts, since it is copied at that moment.
 */
#include "Audio/BassSampleLibrary.h"

#include "Audio/SampleEdits.h"

#include "QuorvalenPlatform/Audio/AudioConverter.h"
#include "QuorvalenPlatform/Audio/AudioFile.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

constexpr std::array<const char*, 12> pitchNames = {"C",  "Cs", "D",  "Ds", "E",  "F",
                                                    "Fs", "G",  "Gs", "A",  "As", "B"};

// One recording as a mono buffer at `rate`, lowered by its offset; none when it is
// missing, unreadable or fails to convert.
SampleBufferPtr loadBuffer(const std::filesystem::path& folder, const std::map<std::string, double>& offsets,
                           double rate, const std::string& name, bool isNote)
{
    auto read = AudioFile::read(folder / (name + ".wav"));
    if (!read.buffer)
        return nullptr;
    SampleBuffer mono;
    mono.sampleRate = read.buffer->sampleRate;
    mono.channels.push_back(std::move(read.buffer->channels.front())); // further channels are dropped
    const auto offset = offsets.find(name);
    // Offsets are in cents. An offset of 100 gives a ratio of about 1.0595, so a 48000 Hz
    // recording is declared as about 45306 Hz; converted to 48000 Hz it comes out a semitone lower
    // and about 6% longer.
    const double ratio = std::pow(2.0, (offset == offsets.end() ? 0.0 : offset->second) / 1200.0);
    // Claiming the rate r / ratio and converting to the load rate lowers the pitch by the
    // offset and brings every recording to one rate.
    if (ratio != 1.0 || mono.sampleRate != rate) {
        auto converted = AudioConverter::convert(mono, mono.sampleRate / ratio, rate);
        if (!converted || converted->frameCount() == 0)
            return nullptr;
        mono = std::move(*converted);
    }
    // Only notes are trimmed; the demo loops keep their opening as recorded.
    if (isNote)
        trimLeadingSilence(mono);
    return std::make_shared<const SampleBuffer>(std::move(mono));
}

Q_LOGGING_CATEGORY(samplesLog, "quorvalen.samples", QtInfoMsg)

} // namespace

// The whole result of one decode, moved as a unit so that the main thread receives all buffers
// together.
struct BassSampleLibrary::LoadedSet {
    std::map<std::string, SampleBufferPtr> notes;
    SampleBufferPtr demoLourd;
    SampleBufferPtr demoFunky;
};

BassSampleLibrary::BassSampleLibrary(std::filesystem::path folder,
                                     std::map<std::string, double> tuningOffsetCents, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), tuningOffsetCents_(std::move(tuningOffsetCents))
{
}

BassSampleLibrary::~BassSampleLibrary()
{
    // Destroying a thread that is still joinable ends the program, and this one refers to the
    // library until it has queued its result.
    waitForLoading();
}

std::filesystem::path BassSampleLibrary::defaultFolder()
{
    return folderBeside(QCoreApplication::applicationDirPath().toStdString());
}

std::filesystem::path BassSampleLibrary::folderBeside(const std::filesystem::path& executableFolder)
{
    const auto beside = executableFolder / "resources" / "bass-samples";
    std::error_code error;
    // The error_code form does not throw: a folder that is missing or cannot be examined selects
    // the installed layout, where /usr/bin leads to /usr/share/quorvalen/bass-samples. That second
    // path is returned without a check.
    if (std::filesystem::is_directory(beside, error))
        return beside;
    return executableFolder.parent_path() / "share" / "quorvalen" / "bass-samples";
}

std::string BassSampleLibrary::fileName(int midi)
{
    // Also keeps a negative number from indexing the name table. Within the range, 28 gives 28 %
    // 12 = 4, "E", and 28 / 12 - 1 = 1, so "E1"; 55 gives "G3".
    if (midi < lowestMidi || midi > highestMidi)
        return {};
    return std::string(pitchNames[static_cast<std::size_t>(midi % 12)]) + std::to_string(midi / 12 - 1);
}

void BassSampleLibrary::setLoadRate(double rate)
{
    // NaN fails both comparisons and so keeps the previous rate too.
    if (rate >= lowestLoadRate && rate <= highestLoadRate)
        loadRate_ = rate;
}

void BassSampleLibrary::startLoading()
{
    // The flag is never reset, so this starts at most one thread, and none after loadAll.
    // Assigning over a joinable decoder_ would end the program.
    if (loadingStarted_)
        return;
    loadingStarted_ = true;
    // The thread works on copies; its result is queued to this object, so that a library
    // destroyed meanwhile (after waiting for the thread) never receives it.
    decoder_ = std::thread([this, folder = folder_, offsets = tuningOffsetCents_, rate = loadRate_] {
        // Held by a shared pointer so that the queued call can be copied without copying the set.
        auto loaded = std::make_shared<LoadedSet>(decode(folder, offsets, rate));
        QMetaObject::invokeMethod(
            this, [this, loaded] { finishLoading(std::move(*loaded)); }, Qt::QueuedConnection);
    });
}

void BassSampleLibrary::waitForLoading()
{
    if (decoder_.joinable())
        decoder_.join();
}

void BassSampleLibrary::loadAll()
{
    loadingStarted_ = true;
    finishLoading(decode(folder_, tuningOffsetCents_, loadRate_));
}

BassSampleLibrary::LoadedSet BassSampleLibrary::decode(const std::filesystem::path& folder,
                                                       const std::map<std::string, double>& offsets,
                                                       double rate)
{
    LoadedSet loaded;
    for (int midi = lowestMidi; midi <= highestMidi; ++midi) {
        const auto name = fileName(midi);
        // A recording that fails leaves no entry, which lets loadedNoteCount use the size of the
        // map.
        if (auto buffer = loadBuffer(folder, offsets, rate, name, true))
            loaded.notes[name] = std::move(buffer);
    }
    loaded.demoLourd = loadBuffer(folder, offsets, rate, "demo_1", false);
    loaded.demoFunky = loadBuffer(folder, offsets, rate, "demo_2", false);
    return loaded;
}

void BassSampleLibrary::finishLoading(LoadedSet loaded)
{
    noteBuffers_ = std::move(loaded.notes);
    demoLourd_ = std::move(loaded.demoLourd);
    demoFunky_ = std::move(loaded.demoFunky);
    const int notes = loadedNoteCount();
    const int demos = loadedDemoCount();
    // A partial load counts as not loaded, yet its buffers stay in place and sampleBuffer still
    // hands them out. The signal follows either way.
    isLoaded_ = notes == noteCount && demos == 2;
    qCDebug(samplesLog, "%d/28 notes and %d/2 demos loaded from %s", notes, demos, folder_.c_str());
    if (!isLoaded_)
        loadError_ = "Chargé " + std::to_string(notes) + "/28 notes et " + std::to_string(demos) + "/2 démos";
    else
        loadError_.reset();
    emit loadedChanged(isLoaded_);
}

std::pair<SampleBufferPtr, float> BassSampleLibrary::sampleBuffer(int midi) const
{
    // Note 58 uses the recording of 55 at 2^(3/12), about 1.189; note 26 uses 28 at about 0.891. A
    // missing recording inside the range is not replaced by a neighbour.
    const int clamped = std::clamp(midi, lowestMidi, highestMidi);
    const auto found = noteBuffers_.find(fileName(clamped));
    if (found == noteBuffers_.end())
        return {nullptr, 0.0f};
    if (clamped == midi)
        return {found->second, 1.0f};
    return {found->second, std::pow(2.0f, static_cast<float>(midi - clamped) / 12.0f)};
}

std::optional<double> BassSampleLibrary::sampleRate() const
{
    if (noteBuffers_.empty())
        return std::nullopt;
    // Any entry will do, as decode brings them all to one rate.
    return noteBuffers_.begin()->second->sampleRate;
}

} // namespace qv
