/*
 * Renders the string part into one stem, note by note. Each note is drawn from its section's
 * instrument, faded if it is held, scaled for velocity and position, and added at the frame of its
 * tick. The room is applied once, to the finished sum. The sample set is locked throughout, since
 * its counters are reset before and after the notes.
 */
#include "QuorvalenBacking/Render/StringsStemRenderer.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Keys/KeysSource.h"
#include "QuorvalenBacking/Samples/RoomSource.h"
#include "QuorvalenBacking/Samples/StringsSampleSet.h"

#include "Render/ReleaseCurve.h"

#include <algorithm>
#include <cmath>

namespace qv::BackingRenderer {

namespace {

// Negative is left. The caller scales left by 1 - pan and right by 1 + pan, so -0.3 gives 1.3 and
// 0.7, and 0 leaves both sides equal.
double stringSectionPan(StringNote::Section section)
{
    switch (section) {
    case StringNote::Section::violins:
        return -0.3;
    case StringNote::Section::violas:
        return 0.05;
    case StringNote::Section::celli:
        return 0.3;
    }
    return 0;
}

// A linear fade-in over `attack` frames, and the release's gains from frame `end`, after which
// the note is cut.
void shapeHeldString(Stem& note, std::int64_t attack, std::int64_t end, const std::vector<float>& release)
{
    const std::int64_t length = note.frames();
    // Frame 0 is fully silent, and with an attack of 1200 frame 600 gets half its level. In a note
    // that ends within the attack, the overlapping frames get the release's gain as well.
    for (std::int64_t j = 0; j < std::min(attack, length); ++j) {
        const float g = static_cast<float>(j) / static_cast<float>(attack);
        note.left[static_cast<std::size_t>(j)] *= g;
        note.right[static_cast<std::size_t>(j)] *= g;
    }
    // A release of 16800 gains from frame 24000 ends at 40800, and a longer note is cut there. A
    // shorter one keeps its length and uses only part of the curve.
    const std::int64_t last = std::min(end + static_cast<std::int64_t>(release.size()), length);
    for (std::int64_t j = std::max<std::int64_t>(end, 0); j < last; ++j) {
        const float g = release[static_cast<std::size_t>(j - end)];
        note.left[static_cast<std::size_t>(j)] *= g;
        note.right[static_cast<std::size_t>(j)] *= g;
    }
    if (last < length) {
        note.left.resize(static_cast<std::size_t>(std::max<std::int64_t>(last, 0)));
        note.right.resize(static_cast<std::size_t>(std::max<std::int64_t>(last, 0)));
    }
}

} // namespace

Stem renderStrings(const ArrangedParts& parts, StringsSampleSet& set, std::int64_t frames, double sampleRate,
                   float wet, const RoomSource* room)
{
    Stem stem = Stem::silence(frames);
    const std::lock_guard guard(set.renderLock);
    set.resetCounters();
    const auto attack = std::max(static_cast<std::int64_t>(std::floor(0.025 * sampleRate)), std::int64_t{1});
    // Built once for all held notes, as it depends only on the sample rate. The lower bound of one
    // frame holds at very low rates.
    const std::vector<float> release = raisedCosineRelease(
        std::max(static_cast<std::int64_t>(std::floor(0.35 * sampleRate)), std::int64_t{1}));
    const double spt = parts.secondsPerTick();
    for (const StringNote& note : parts.strings) {
        KeysSource* plucked = note.pizzicato ? set.pizzicato(note.section) : nullptr;
        // A section without a plucked instrument plays the note on its sustained one, but the note
        // keeps the pizzicato tail and gets no fades. A section with neither skips the note.
        KeysSource* instrument = plucked != nullptr ? plucked : set.sustain(note.section);
        if (instrument == nullptr)
            continue;
        const double written = static_cast<double>(note.duration) * spt;
        // A held note needs sound beyond its written end for the release to fade, hence the extra
        // 0.35 seconds, the same length as the release.
        auto sample =
            instrument->render(note.midi, note.velocity, written + (note.pizzicato ? 0.6 : 0.35), sampleRate);
        if (!sample)
            continue;
        if (!note.pizzicato)
            shapeHeldString(*sample, attack, static_cast<std::int64_t>(std::floor(written * sampleRate)),
                            release);
        // Velocity 90 is the reference at 0 dB, a gain of 0.5. Velocity 127 would give 3.7 dB and
        // is held to 2, a gain of about 0.63.
        const double db = std::clamp((note.velocity - 90) * 0.1, -10.0, 2.0);
        const double gain = 0.5 * std::pow(10.0, db / 20);
        const double pan = stringSectionPan(note.section);
        for (float& x : sample->left)
            x = static_cast<float>(x * gain * (1 - pan));
        for (float& x : sample->right)
            x = static_cast<float>(x * gain * (1 + pan));
        // Level and pan are already in the samples, so they are added unscaled. Whatever rings
        // past the end of the stem is dropped by addAt.
        stem.addAt(*sample, parts.frameOf(note.tick, sampleRate), 1.0f);
    }
    // The notes were kept for this render only: they go now, not when the next render starts.
    set.resetCounters();
    return applyRoom(std::move(stem), parts.sound.room, sampleRate, wet, room);
}

} // namespace qv::BackingRenderer
