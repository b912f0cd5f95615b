/*
 * Provides the sound files the audio tests load and the measurements they apply to rendered
 * samples. The files are tones of known pitch, so a test can compare what it hears, by frequency,
 * level or onset, with what was written.
 */
#include "AudioFixtures.h"

#include "Audio/BassSampleLibrary.h"

#include "QuorvalenPlatform/Audio/AudioFile.h"

#include <TestSupport/TemporaryFolder.h>

#include <algorithm>

namespace qv::test {

const std::filesystem::path& syntheticSampleFolder()
{
    // Static locals are set up once, on the first call, and the folder lasts until the program
    // ends. It is declared before `written`, whose initialiser writes into it.
    static TemporaryFolder folder;
    static const bool written = [] {
        for (int midi = BassSampleLibrary::lowestMidi; midi <= BassSampleLibrary::highestMidi; ++midi)
            AudioFile::writeWav(folder / (BassSampleLibrary::fileName(midi) + ".wav"),
                                toneAfterSilence(midiFrequency(midi), 48000, 0.01, 0.6));
        AudioFile::writeWav(folder / "demo_1.wav", toneAfterSilence(55, 48000, 0.01, 1.0));
        AudioFile::writeWav(folder / "demo_2.wav", toneAfterSilence(82.5, 48000, 0.01, 1.0));
        return true;
    }();
    (void)written;
    return folder.path();
}

double zeroCrossingFrequency(const std::vector<float>& samples, double rate, std::size_t begin,
                             std::size_t end)
{
    double first = -1, last = -1;
    // Counts whole periods, not crossings: the first crossing only marks the start.
    int count = 0;
    for (std::size_t i = begin + 1; i < std::min(end, samples.size()); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            // Interpolates between the two samples. Values of -0.1 and 0.3 put the crossing a
            // quarter of the way from the first to the second.
            const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            count += first >= 0 ? 1 : 0;
            if (first < 0)
                first = at;
            last = at;
        }
    }
    // Crossings at 100, 200 and 300 give two periods over 200 frames, which at 48000 is 480 Hz.
    // Fewer than two crossings give 0.
    return count > 0 ? count * rate / (last - first) : 0.0;
}

double toneMagnitude(const std::vector<float>& samples, double rate, double frequency, std::size_t begin,
                     std::size_t end)
{
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
    double previous = 0, beforePrevious = 0;
    end = std::min(end, samples.size());
    // Kept at 1 or more, because the window divides by it.
    const double length = static_cast<double>(std::max<std::size_t>(end - begin, 2) - 1);
    for (std::size_t i = begin; i < end; ++i) {
        // A Hann window keeps neighbouring semitones from leaking into the measure.
        const double window =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i - begin) / length);
        const double current = window * samples[i] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // Rounding can push a power near zero slightly below it, hence the clamp before the square
    // root.
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // A sine of amplitude A sums to about A times half the frame count, and the window halves that
    // again, so a factor of 4 restores A.
    return 4 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(std::max<std::size_t>(end - begin, 1));
}

std::size_t firstLoudFrame(const std::vector<float>& samples, std::size_t from, float threshold)
{
    for (std::size_t i = from; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold)
            return i;
    // The size of the buffer means that nothing exceeded the threshold.
    return samples.size();
}

} // namespace qv::test
