#pragma once

// The three-minute take the transcription benchmarks work on: a synthetic bass line at 48 kHz,
// one plucked note every 0.25 s (eighths at 120 bpm) walking through a two-octave figure, each
// note twelve harmonics with brighter ones dying faster.

#include <array>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <numbers>
#include <vector>

namespace qv::bench {

constexpr double takeRate = 48000;
constexpr double takeSeconds = 180;
constexpr double takeNoteSpacing = 0.25;
constexpr std::array<int, 8> takeFigure{28, 35, 40, 43, 45, 40, 38, 33};

inline int takePlayedNote(std::size_t index)
{
    return takeFigure[index % takeFigure.size()] + (index / takeFigure.size() % 2 == 0 ? 0 : 12);
}

inline const std::vector<float>& syntheticBassTake()
{
    static const std::vector<float> take = [] {
        std::vector<float> samples(static_cast<std::size_t>(takeSeconds * takeRate), 0.0f);
        const auto perNote = static_cast<std::size_t>(takeNoteSpacing * takeRate);
        for (std::size_t note = 0; note * perNote < samples.size(); ++note) {
            const double frequency = 440 * std::exp2((takePlayedNote(note) - 69) / 12.0);
            for (std::size_t i = 0; i < perNote && note * perNote + i < samples.size(); ++i) {
                const double t = static_cast<double>(i) / takeRate;
                double value = 0;
                for (int k = 1; k <= 12; ++k) {
                    value += std::sin(2 * std::numbers::pi * k * frequency * t) / k
                             * std::exp(-t * (0.8 + 0.6 * k));
                }
                const double release = std::min(1.0, (takeNoteSpacing - t) / 0.01);
                samples[note * perNote + i] =
                    static_cast<float>(0.25 * value * std::min(1.0, t / 0.002) * release);
            }
        }
        return samples;
    }();
    return take;
}

/// The processor time this thread has used, in seconds: what a take costs one core, whatever
/// else the machine runs.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Notes found at the played pitch within 40 ms of their pluck.
template <typename Notes> std::size_t notesOnThePlayedLine(const Notes& notes)
{
    std::size_t matched = 0;
    for (const auto& note : notes) {
        const auto index = static_cast<std::size_t>(std::llround(note.onset() / takeNoteSpacing));
        if (std::abs(note.onset() - static_cast<double>(index) * takeNoteSpacing) <= 0.04
            && note.midiNote() == takePlayedNote(index)) {
            ++matched;
        }
    }
    return matched;
}

} // namespace qv::bench
