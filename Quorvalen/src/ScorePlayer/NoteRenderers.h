#pragma once

#include "ScorePlayer/NoteSound.h"

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <optional>
#include <vector>

namespace qv {

// The renderers that turn a recorded bass note into the sound of one score note. Every
// renderer keeps the recording's channel count and gives none when nothing can be made.
// [any thread]
namespace NoteRenderers {

// The recording cut to `length` plus a linear `release` fade, scaled by `velocity`. A
// transposing `rate` is kept in the buffer's declared rate, so that a player at the
// stream's rate sounds it transposed and for length + release seconds.
std::optional<SampleBuffer> sampleNote(const SampleBuffer& sample, double length, double release,
                                       float velocity, double rate);
std::optional<SampleBuffer> vibratoNote(const SampleBuffer& sample, double rate, double total, double release,
                                        float velocity);

// A bend's pitch offset in semitones, by time since the note's start.
struct BendCurve {
    Bend::Kind kind = Bend::Kind::bend;
    double semitones = 0;
    double rise = 0;
    double delay = 0;
    double length = 0;

    double operator()(double t) const;
};
BendCurve bendCurve(Bend::Kind kind, std::int64_t quarterTones, double length);
std::optional<SampleBuffer> bentNote(const SampleBuffer& sample, const BendCurve& curve, double rate,
                                     double total, double release, float velocity);

// A bell-like sine tone at the harmonic's pitch in the recording's format.
std::optional<SampleBuffer> harmonicTone(const SampleBuffer& sample, int pitch, double length, double release,
                                         float velocity);
// A 20 ms click of the recording at its own pitch.
std::optional<SampleBuffer> ghostTone(const SampleBuffer& sample);

// Damps the ring after 12 ms and darkens the note.
void applyPalmMute(SampleBuffer& buffer);
// Two cascaded one-pole low-pass passes.
void lowPassInPlace(SampleBuffer& buffer, double cutoff);

// A buffer of the shortest channel's length; none when that is 0.
std::optional<SampleBuffer> makeNoteBuffer(std::vector<std::vector<float>> channels, double sampleRate);

// The whole render of a note: the technique's renderer, then palm mute and the filter.
std::optional<SampleBuffer> render(const SampleBuffer& sample, double rate, const NoteSound& sound);

} // namespace NoteRenderers

} // namespace qv
