/*
 * Turns a transcribed note into the settings that a renderer works from, and those settings into a
 * cache key. `noteSound` settles length and release, shortens them by the choke map, and then sets
 * velocity, filter and techniques. The choke map has to be ready by then, with times under the ids
 * of the same notes; `ghostChokeTimes` builds it from a score. `withEffectiveDynamics` supplies
 * the dynamics that `dynamicLevel` reads from each note.
 */
#include "ScorePlayer/NoteSound.h"

#include "QuorvalenModels/Score/NoteSequence.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qv {

namespace {

// The starting velocity, the least velocity allowed after articulation, and the low-pass cutoff,
// where 0 means no filter.
struct DynamicLevel {
    float velocity;
    float floor;
    int cutoff;
};

DynamicLevel dynamicLevel(const TranscribedNote& note)
{
    if (!note.dynamic())
        return {note.velocity(), 0.25f, 0};
    // Indexed by the dynamic's enum value, so the table must keep the order and number of the
    // enum's values.
    static constexpr int cutoffs[] = {150, 220, 330, 500, 800, 1500, 3000, 0};
    return {velocity(*note.dynamic()), 0.05f, cutoffs[static_cast<int>(*note.dynamic())]};
}

int steps(double value, double step)
{
    // Values that round to the same step share a render: velocities 0.52 and 0.49 both give step
    // 10.
    return static_cast<int>(std::round(value / step));
}

void combine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

std::size_t VoiceKeyHash::operator()(const VoiceKey& key) const noexcept
{
    std::size_t seed = 0;
    for (const int value : {key.midi, key.durationSteps, key.velocitySteps, key.cutoff})
        combine(seed, std::hash<int>{}(value));
    for (const bool flag : {key.muted, key.vibrato, key.palmMute, key.ghost})
        combine(seed, flag ? 1 : 0);
    // The added 1 keeps a present value of zero apart from an absent one, which hashes as 0.
    combine(seed, key.bend ? 1 + static_cast<std::size_t>(key.bend->kind()) * 64
                                 + static_cast<std::size_t>(key.bend->quarterTones())
                           : 0);
    combine(seed, key.harmonic ? 1 + static_cast<std::size_t>(*key.harmonic) : 0);
    return seed;
}

VoiceKey NoteSound::key(int midi) const
{
    VoiceKey key;
    key.midi = midi;
    key.durationSteps = steps(length, 0.01);
    key.velocitySteps = steps(velocity, 0.05);
    key.muted = muted;
    key.vibrato = vibrato;
    key.cutoff = cutoff;
    key.bend = bend;
    // Rendering a ghost note uses neither its harmonic nor its palm mute, so dropping both lets
    // equal clicks share one entry.
    key.harmonic = ghost ? std::nullopt : harmonic;
    key.palmMute = palmMute && !ghost;
    key.ghost = ghost;
    return key;
}

NoteSound noteSound(const TranscribedNote& note, const ChokeMap& chokes)
{
    NoteSound sound;
    sound.muted = note.isMuted();
    if (sound.muted) {
        sound.length = 0.04;
        sound.release = 0.03;
    } else {
        const double d = std::max(note.duration(), 0.03);
        sound.length = Articulation::gatedDuration(note.articulation().length, d);
        sound.release = noteRelease;
    }
    // Applies only when the note would still ring at the choke time. A choke of 0.1 s gives
    // release 0.03 and length 0.07; one of 0.04 s gives 0.02 and 0.02.
    if (const auto choke = chokes.find(note.id());
        choke != chokes.end() && sound.length + sound.release > choke->second) {
        sound.release = std::min(0.5 * choke->second, 0.03);
        sound.length = std::max(choke->second - sound.release, 0.01);
    }
    const DynamicLevel level = dynamicLevel(note);
    if (sound.muted) {
        // Muted notes peak at 0.45 and return before any filter or technique is set.
        sound.velocity = 0.45f * std::min(std::max(level.floor, level.velocity), 1.0f);
        return sound;
    }
    const float attacked = Articulation::scaledVelocity(note.articulation().attack, level.velocity);
    // The floor is applied last, so a soft articulation cannot take the note below it.
    sound.velocity = std::max(level.floor, std::min(attacked, 1.0f));
    sound.cutoff = level.cutoff;
    const auto techniques = note.techniques();
    sound.vibrato = techniques.contains(PlayingTechniques::vibrato);
    sound.harmonic = harmonicPitch(note);
    // A harmonic excludes both bend and palm mute.
    if (!sound.harmonic) {
        sound.bend = note.bend();
        sound.palmMute = techniques.contains(PlayingTechniques::palmMute);
    }
    sound.ghost = techniques.contains(PlayingTechniques::ghost);
    return sound;
}

ChokeMap ghostChokeTimes(const Score& score)
{
    std::vector<const TranscribedNote*> sounding;
    for (const auto& note : score.notes) {
        if (!note.isRest())
            sounding.push_back(&note);
    }
    // Stable, so notes with the same onset keep their score order.
    std::stable_sort(sounding.begin(), sounding.end(),
                     [](const auto* a, const auto* b) { return a->onset() < b->onset(); });
    ChokeMap chokes;
    for (std::size_t i = 1; i < sounding.size(); ++i) {
        const auto& a = *sounding[i - 1];
        const auto& b = *sounding[i];
        // A note is choked by the ghost note right after it in onset order: onsets 1.0 and 1.25
        // store 0.25 for the first. Equal onsets store nothing, so a choke time is always
        // positive.
        if (b.techniques().contains(PlayingTechniques::ghost) && !b.isMuted()
            && !a.techniques().contains(PlayingTechniques::ghost) && b.onset() > a.onset())
            chokes[a.id()] = b.onset() - a.onset();
    }
    return chokes;
}

std::optional<int> harmonicPitch(const TranscribedNote& note)
{
    const auto midi = static_cast<int>(note.midiNote());
    if (note.techniques().contains(PlayingTechniques::artificialHarmonic))
        return midi + 12;
    if (!note.techniques().contains(PlayingTechniques::harmonic))
        return std::nullopt;
    if (!note.position())
        return midi;
    const auto fret = note.position()->fret;
    // The sounding pitch is counted from the open string: note 40 at fret 7 has open string 33 and
    // sounds 52. Frets outside the table keep the written pitch.
    const int open = midi - static_cast<int>(fret);
    switch (fret) {
    case 12:
        return open + 12;
    case 7:
    case 19:
        return open + 19;
    case 5:
    case 24:
        return open + 24;
    case 4:
    case 9:
    case 16:
        return open + 28;
    default:
        return midi;
    }
}

Score withEffectiveDynamics(const Score& score)
{
    const auto dynamics = effectiveDynamics(score.notes);
    const bool marked =
        std::any_of(dynamics.begin(), dynamics.end(), [](const auto& d) { return d.has_value(); });
    // Without any marked dynamic the notes stay as they are, and `dynamicLevel` goes on using
    // their own velocities.
    if (!marked)
        return score;
    Score copy = score;
    for (std::size_t i = 0; i < copy.notes.size() && i < dynamics.size(); ++i)
        copy.notes[i] = copy.notes[i].withDynamic(dynamics[i]);
    return copy;
}

} // namespace qv
