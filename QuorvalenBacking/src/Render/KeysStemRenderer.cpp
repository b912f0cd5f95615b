/*
 * Renders the keys part: comping chords and count-in notes are summed dry into one stereo stem,
 * which then runs through effects chosen by the concrete type of the sound source. The order is
 * fixed as voice effects, phaser, brightness, room. The source keeps notes and counters between
 * calls, so it is reset before the first note and again once the last is placed. Moving effects
 * are given the slice's position in the song, so a slice sounds as it would within the whole.
 */
#include "QuorvalenBacking/Render/KeysStemRenderer.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Bass/StemDrive.h"
#include "QuorvalenBacking/Effects/Phaser.h"
#include "QuorvalenBacking/Guitar/Biquad.h"
#include "QuorvalenBacking/Guitar/GuitarWah.h"
#include "QuorvalenBacking/Keys/ClavSynth.h"
#include "QuorvalenBacking/Keys/OrganSynth.h"
#include "QuorvalenBacking/Keys/PolySynth.h"
#include "QuorvalenBacking/Keys/RhodesSynth.h"
#include "QuorvalenBacking/Keys/SequenceSynth.h"
#include "QuorvalenBacking/Samples/RoomSource.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace qv::BackingRenderer {

namespace {

void placeKeysNote(Stem& stem, KeysSource& source, int midi, int velocity, double seconds, std::int64_t frame,
                   double sampleRate)
{
    // The source may return no note, which is skipped. The note is shared, so it is only read
    // here.
    const auto note = source.sharedNote(midi, velocity, seconds, sampleRate);
    if (note)
        stem.addAt(*note, frame, 0.5f);
}

Stem organChain(Stem stem, const ArrangedParts& parts, double sampleRate)
{
    const float drive = parts.style.organDrive;
    // The drive and the body peak after it come before the rotor, so the rotor turns the already
    // distorted sound. Without drive the stem goes straight to the rotor.
    if (drive > 0) {
        StereoStem driven = driveOrganStem(std::move(stem.left), std::move(stem.right), sampleRate, drive);
        const Biquad body = Biquad::peak(200, sampleRate, 1.2589254117941673, 1.4);
        body.apply(driven.left);
        body.apply(driven.right);
        stem = {std::move(driven.left), std::move(driven.right)};
    }
    OrganSynth::FastRanges fast;
    // The ranges are kept in ticks, while the rotor counts frames.
    for (const auto& [lower, upper] : parts.fastLeslie)
        fast.emplace_back(parts.frameOf(lower, sampleRate), parts.frameOf(upper, sampleRate));
    // A slice's rotor turns on from where the song's stands at its first frame.
    const auto startFrame = static_cast<double>(parts.sliceFrame(sampleRate));
    auto [left, right] = OrganSynth::leslie(std::move(stem.left), std::move(stem.right), std::move(fast),
                                            sampleRate, startFrame);
    return {std::move(left), std::move(right)};
}

// The voice's own effects; true when the phaser belongs to the voice.
bool applyVoiceChain(Stem& stem, KeysSource& source, const ArrangedParts& parts, double sampleRate)
{
    // The type of the source picks the chain, and the first match returns. The organ answers
    // false, so its rotor is not followed by the phaser.
    if (dynamic_cast<OrganSynth*>(&source) != nullptr) {
        stem = organChain(std::move(stem), parts, sampleRate);
        return false;
    }
    // A slice's sweeps stand where the song's do at its first frame.
    const auto startFrame = static_cast<std::size_t>(parts.sliceFrame(sampleRate));
    if (dynamic_cast<PolySynth*>(&source) != nullptr) {
        auto [left, right] =
            PolySynth::chorus(std::move(stem.left), std::move(stem.right), sampleRate, startFrame);
        stem = {std::move(left), std::move(right)};
        return true;
    }
    // A quarter note lasts 60 / tempo seconds, so the echo's 15 / tempo is a sixteenth: 0.125 s at
    // tempo 120.
    if (dynamic_cast<SequenceSynth*>(&source) != nullptr) {
        // The echo a sixteenth note later, then the chorus.
        auto [echoedLeft, echoedRight] = SequenceSynth::stereoEcho(
            std::move(stem.left), std::move(stem.right), 15.0 / parts.tempo, sampleRate);
        auto [left, right] =
            PolySynth::chorus(std::move(echoedLeft), std::move(echoedRight), sampleRate, startFrame);
        stem = {std::move(left), std::move(right)};
        return true;
    }
    if (dynamic_cast<RhodesSynth*>(&source) != nullptr) {
        auto [left, right] =
            RhodesSynth::tremolo(std::move(stem.left), std::move(stem.right), sampleRate, startFrame);
        stem = {std::move(left), std::move(right)};
        return true;
    }
    // The wah depends on the style, but the phaser follows with or without it.
    if (dynamic_cast<ClavSynth*>(&source) != nullptr) {
        if (parts.style.keysWah > 0) {
            stem.left = GuitarWah::process(std::move(stem.left), sampleRate, parts.style.keysWah);
            stem.right = GuitarWah::process(std::move(stem.right), sampleRate, parts.style.keysWah);
        }
        return true;
    }
    // A source of any other type keeps its dry sound and gets no phaser.
    return false;
}

} // namespace

Stem renderKeys(const ArrangedParts& parts, KeysSource& source, std::int64_t frames, double sampleRate,
                float roomScale, const RoomSource* room)
{
    Stem stem = Stem::silence(frames);
    source.resetCounters();
    // Set before the first note is asked for, so that all notes of the render are made with it.
    if (auto* organ = dynamic_cast<OrganSynth*>(&source))
        organ->heavy = parts.style.organDrive > 0;
    const double spt = parts.secondsPerTick();
    for (const ChordEvent& event : parts.comping) {
        const double seconds = static_cast<double>(event.duration) * spt;
        for (std::size_t k = 0; k < event.midi.size(); ++k) {
            // The lists may be shorter than the chord: a note without an offset starts on the
            // event's tick, and one without a velocity takes the event's.
            const std::int64_t offset = k < event.offsets.size() ? event.offsets[k] : 0;
            const int velocity = k < event.velocities.size() ? event.velocities[k] : event.velocity;
            placeKeysNote(stem, source, event.midi[k], velocity, seconds,
                          parts.frameOf(event.tick + offset, sampleRate), sampleRate);
        }
    }
    // Count-in notes share the stem, so they get the same effects and room as the chords.
    for (const NoteEvent& note : parts.countInNotes) {
        placeKeysNote(stem, source, static_cast<int>(note.midi), note.velocity,
                      static_cast<double>(note.duration) * spt, parts.frameOf(note.tick, sampleRate),
                      sampleRate);
    }
    // The notes were kept for this render only: they go now, not when the next render starts.
    source.resetCounters();
    // Runs after the reset because the effects work on the summed stem; the source is only asked
    // for its type.
    const bool phased = applyVoiceChain(stem, source, parts, sampleRate);
    // The phaser follows the voice's own effects, and takes the same slice position as they do.
    if (phased) {
        std::tie(stem.left, stem.right) =
            Phaser::stereo(std::move(stem.left), std::move(stem.right), sampleRate, parts.style.keysPhaser,
                           static_cast<std::size_t>(parts.sliceFrame(sampleRate)));
    }
    const double bright = parts.sound.keysBright;
    // A brightness of practically zero skips the filter and leaves the samples untouched.
    if (std::fabs(bright) > 1e-6) {
        stem.left = applyBrightness(std::move(stem.left), static_cast<float>(bright), sampleRate);
        stem.right = applyBrightness(std::move(stem.right), static_cast<float>(bright), sampleRate);
    }
    // The part's room amount is taken relative to 22: an amount of 22 passes `roomScale` on
    // unchanged, 11 halves it and 0 sends nothing.
    const auto amount = static_cast<float>(parts.sound.roomSend(parts.sound.keysRoom));
    return applyRoom(std::move(stem), parts.sound.room, sampleRate, roomScale * amount / 22.0f, room);
}

} // namespace qv::BackingRenderer
