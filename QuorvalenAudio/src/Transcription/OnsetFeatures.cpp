/*
 * Turns a take into rows of spectral features, one row per frameSeconds, and builds the matching
 * target curve from known onset times. compute lowers the sample rate, measures log band energies
 * per frame, sets them against a loudness reference drawn from the whole take, and stores each
 * band's level with its rise since the previous frame. As the reference needs every frame, the
 * rows cannot be produced while the audio is still coming in. targets uses the same frame grid, so
 * its values line up with the rows.
 */
#include "QuorvalenAudio/Transcription/OnsetFeatures.h"

#include "QuorvalenAudio/Dsp/RealFFT.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>

namespace qv::OnsetFeatures {

namespace {

// Relative band values are held within this range: silence far below the take's loudness
// all reads alike, and nothing louder than 30 dB above it matters.
constexpr float lowestRelative = -6.0f;
constexpr float highestRelative = 3.0f;

// Edges at a constant ratio from lowestEdgeHz to highestEdgeHz. There are two more than bands
// because each band spans three neighbouring edges: low, centre and high.
std::vector<double> bandEdges()
{
    std::vector<double> edges(bandCount + 2);
    for (int i = 0; i < bandCount + 2; ++i)
        edges[static_cast<std::size_t>(i)] =
            lowestEdgeHz * std::pow(highestEdgeHz / lowestEdgeHz, static_cast<double>(i) / (bandCount + 1));
    return edges;
}

// A periodic Hann window scaled to a mean square of 1.
std::vector<float> normalisedHann()
{
    std::vector<float> window(fftSize);
    // 1 - cos has a mean square of 1 + 1/2 = 3/2, which this factor brings to 1.
    const double scale = std::sqrt(2.0 / 3.0);
    for (int i = 0; i < fftSize; ++i)
        window[static_cast<std::size_t>(i)] =
            static_cast<float>(scale * (1.0 - std::cos(2 * std::numbers::pi * i / fftSize)));
    return window;
}

// Fills `frame` with the windowed samples around sample `centre`; those outside the take are 0.
void windowedFrame(const Signal& signal, long centre, const std::vector<float>& window,
                   std::vector<float>& frame)
{
    // The centre sample lands at index fftSize / 2, so half of the frame at time 0 is zeros.
    const auto count = static_cast<long>(signal.samples.size());
    for (int i = 0; i < fftSize; ++i) {
        const long source = centre - fftSize / 2 + i;
        const float sample =
            source >= 0 && source < count ? signal.samples[static_cast<std::size_t>(source)] : 0.0f;
        frame[static_cast<std::size_t>(i)] = sample * window[static_cast<std::size_t>(i)];
    }
}

// The log energies of every band of every frame, frame after frame; empty without a plan.
// Powers are 4 |X_k|², the scale of a packed real transform (any constant cancels against
// the loudness reference but for the floor of the logarithm).
std::vector<float> bandLevels(const Signal& signal, int frameCount)
{
    const std::unique_ptr<Dsp::RealFFT> fft = Dsp::RealFFT::create(fftSize);
    if (!fft)
        return {};
    const std::vector<Band> bands = filterBank(fftSize, signal.sampleRate);
    const std::vector<float> window = normalisedHann();
    std::vector<float> levels(static_cast<std::size_t>(frameCount) * bandCount);
    std::vector<float> frame(fftSize);
    // Bin 0 stays at zero; filterBank gives it no weight.
    std::vector<float> power(fftSize / 2);
    for (int k = 0; k < frameCount; ++k) {
        // Each centre is computed from k, not by adding up a rounded hop, so rounding errors do
        // not accumulate over a long take.
        windowedFrame(signal, std::lround(k * frameSeconds * signal.sampleRate), window, frame);
        const std::span<const std::complex<float>> bins = fft->forward(frame);
        for (std::size_t b = 1; b < power.size(); ++b)
            power[b] = 4 * std::norm(bins[b]);
        for (int j = 0; j < bandCount; ++j) {
            float sum = 0;
            for (const BandBin& pair : bands[static_cast<std::size_t>(j)])
                sum += pair.weight * power[static_cast<std::size_t>(pair.bin)];
            // The small constant keeps the logarithm finite: a silent band reads -12.
            levels[static_cast<std::size_t>(k) * bandCount + static_cast<std::size_t>(j)] =
                std::log10(sum + 1e-12f);
        }
    }
    return levels;
}

// The upper quartile of the frames' loudest bands.
float loudnessReference(const std::vector<float>& levels, int frameCount)
{
    // Needs at least one frame, which compute ensures. With 8 frames the value taken is at index 6
    // of the sorted maxima, so long pauses or a few very loud frames shift it little.
    std::vector<float> maxima(static_cast<std::size_t>(frameCount));
    for (int k = 0; k < frameCount; ++k) {
        const auto first = levels.begin() + static_cast<long>(k) * bandCount;
        maxima[static_cast<std::size_t>(k)] = *std::max_element(first, first + bandCount);
    }
    std::sort(maxima.begin(), maxima.end());
    return maxima[static_cast<std::size_t>(3 * frameCount / 4)];
}

} // namespace

// Averages groups of samples, which also damps the high frequencies that would otherwise fold
// back. The factor is a whole number, so the rate returned may differ from targetRate and must be
// used from here on: a ratio of 2.6 gives a factor of 3 and a third of the input rate. Leftover
// samples are dropped; 10 samples at factor 3 give 3.
Signal decimate(std::span<const float> samples, double sampleRate)
{
    const long factor = std::lround(sampleRate / targetRate);
    if (factor < 2)
        return {{samples.begin(), samples.end()}, sampleRate};
    const std::size_t outputs = samples.size() / static_cast<std::size_t>(factor);
    Signal result{std::vector<float>(outputs), sampleRate / static_cast<double>(factor)};
    for (std::size_t i = 0; i < outputs; ++i) {
        float sum = 0;
        for (long j = 0; j < factor; ++j)
            sum += samples[i * static_cast<std::size_t>(factor) + static_cast<std::size_t>(j)];
        result.samples[i] = sum / static_cast<float>(factor);
    }
    return result;
}

// Builds triangular filters that overlap, each reaching 1 at its centre and 0 at its neighbours'
// centres. With edges of 100, 120 and 140 Hz, a bin at 110 Hz weighs 0.5 and one at 135 Hz weighs
// 0.25.
std::vector<Band> filterBank(int fftSize, double sampleRate)
{
    const std::vector<double> edges = bandEdges();
    const double width = sampleRate / fftSize;
    const int lastUsable = fftSize / 2 - 1;
    std::vector<Band> bands(bandCount);
    for (std::size_t j = 0; j < bandCount; ++j) {
        const double low = edges[j];
        const double centre = edges[j + 1];
        const double high = edges[j + 2];
        // The limits keep the bins between 1 and fftSize / 2 - 1, the range bandLevels fills in
        // its power array.
        const int first = std::max(1, static_cast<int>(low / width));
        const int last = std::max(first, std::min(static_cast<int>(high / width) + 1, lastUsable));
        for (int k = first; k <= last; ++k) {
            const double f = k * width;
            const double weight = f < centre ? (f - low) / std::max(centre - low, 1e-9)
                                             : (high - f) / std::max(high - centre, 1e-9);
            if (weight > 0)
                bands[j].push_back({k, static_cast<float>(weight)});
        }
        // Low bands can be narrower than a bin and catch none; they take the nearest one, so each
        // band has at least one entry.
        if (bands[j].empty()) {
            const long nearest = std::clamp(std::lround(centre / width), 1L, static_cast<long>(lastUsable));
            bands[j].push_back({static_cast<int>(nearest), 1.0f});
        }
    }
    return bands;
}

// Returns an empty result if the rate is not positive, the take is shorter than one frame or no
// transform is available.
Features compute(std::span<const float> samples, double sampleRate)
{
    const Signal signal = decimate(samples, sampleRate);
    // The negated test also stops a NaN rate before it is used as a divisor.
    if (!(signal.sampleRate > 0))
        return {};
    const double frames = (static_cast<double>(signal.samples.size()) / signal.sampleRate) / frameSeconds;
    const int frameCount = static_cast<int>(frames);
    if (frameCount <= 0)
        return {};
    const std::vector<float> levels = bandLevels(signal, frameCount);
    if (levels.empty())
        return {};
    const float reference = loudnessReference(levels, frameCount);
    Features result{std::vector<float>(static_cast<std::size_t>(frameCount) * featureCount), frameCount};
    std::vector<float> previous(bandCount, 0.0f);
    for (int k = 0; k < frameCount; ++k) {
        float* row = result.values.data() + static_cast<std::size_t>(k) * featureCount;
        for (std::size_t j = 0; j < bandCount; ++j) {
            const float value = std::clamp(levels[static_cast<std::size_t>(k) * bandCount + j] - reference,
                                           lowestRelative, highestRelative);
            row[j] = value;
            // The rise is taken between clamped values, so changes below the lowest level do not
            // show. From -2.0 to -0.5 it is 1.5, and in the other direction 0. The first frame has
            // no predecessor and gets 0.
            row[bandCount + j] = k == 0 ? 0.0f : std::max(0.0f, value - previous[j]);
            previous[j] = value;
        }
    }
    return result;
}

std::vector<float> targets(std::span<const double> onsetTimes, int frameCount)
{
    constexpr float byDistance[] = {1.0f, 0.6f, 0.25f};
    std::vector<float> result(static_cast<std::size_t>(std::max(frameCount, 0)), 0.0f);
    for (const double time : onsetTimes) {
        if (!std::isfinite(time))
            continue;
        const long centre = std::lround(time / frameSeconds);
        for (long offset = -2; offset <= 2; ++offset) {
            const long frame = centre + offset;
            // An onset just outside the take can still mark frames inside it.
            if (frame < 0 || frame >= frameCount)
                continue;
            float& target = result[static_cast<std::size_t>(frame)];
            // Where two onsets overlap, the larger value stays: with onsets at frames 10 and 13,
            // frame 11 gets 0.6, not 0.25 or the sum.
            target = std::max(target, byDistance[std::abs(offset)]);
        }
    }
    return result;
}

} // namespace qv::OnsetFeatures
