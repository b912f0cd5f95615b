#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <cstddef>
#include <optional>
#include <unordered_map>

namespace qv {

// The cache key of a rendered note: its parameters quantised so that notes that sound
// alike share one render (lengths to 10 ms, velocities to steps of 0.05).
struct VoiceKey {
    int midi = 0;
    int durationSteps = 0;
    int velocitySteps = 0;
    bool muted = false;
    bool vibrato = false;
    int cutoff = 0; // 0: no filter
    std::optional<Bend> bend;
    std::optional<int> harmonic;
    bool palmMute = false;
    bool ghost = false;

    friend bool operator==(const VoiceKey&, const VoiceKey&) = default;
};

struct VoiceKeyHash {
    std::size_t operator()(const VoiceKey& key) const noexcept;
};

// How one note sounds: how long before its release, how long the release, how loud, how
// dark, and which playing techniques shape it. [any thread]
struct NoteSound {
    double length = 0;
    double release = 0;
    float velocity = 0;
    int cutoff = 0; // low-pass cutoff in Hz; 0: none
    bool muted = false;
    bool vibrato = false;
    std::optional<Bend> bend;
    std::optional<int> harmonic; // sounding pitch of a harmonic
    bool palmMute = false;
    bool ghost = false;

    VoiceKey key(int midi) const;
};

// Onsets of notes that a following ghost note damps, as seconds after the note's onset.
using ChokeMap = std::unordered_map<Uuid, double>;

inline constexpr double noteRelease = 0.08;

NoteSound noteSound(const TranscribedNote& note, const ChokeMap& chokes);

// The note before an unmuted ghost note is cut at the ghost note's onset.
ChokeMap ghostChokeTimes(const Score& score);

// The sounding pitch of an artificial or natural harmonic; none for other notes.
std::optional<int> harmonicPitch(const TranscribedNote& note);

// The score as it is heard: when any note carries a dynamic, every note takes the one
// in force at it.
Score withEffectiveDynamics(const Score& score);

} // namespace qv
