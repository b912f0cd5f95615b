#pragma once

#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Samples/RenderSources.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qv {

/// The bass notes a render plays: one mono recording per MIDI key from 24 (C1) to 60 (C4) at
/// 44.1 kHz, each pitched from the nearest recorded note. Immutable once made, so every render
/// may share it. [any thread]
class RecordedBass {
public:
    static constexpr double rate = 44100;
    static constexpr int lowestKey = 24;
    static constexpr int highestKey = 60;
    /// How long a note fades out after its written length.
    static constexpr double releaseSeconds = 0.04;

    /// One recorded note: its MIDI key, its first channel and its rate.
    struct Recording {
        int midi = 0;
        std::vector<float> samples{};
        double sampleRate = rate;
    };

    /// Every key from the recording nearest in pitch (the lower on a tie), the silence before
    /// its attack cut; none without a recording of at least two samples at a positive rate.
    static std::optional<RecordedBass> make(std::span<const Recording> recordings);
    /// The recordings of the bass-samples folder ("E1.wav" … "G3.wav", MIDI 28 to 55); none
    /// when none of them reads.
    static std::optional<RecordedBass> open(const std::filesystem::path& folder);
    /// "E1", "Fs1" … : the file name of a key's recording, without its extension.
    static std::string recordingName(int midi);

    /// The note held `seconds` then faded over `releaseSeconds`, both channels the same, its
    /// level following the velocity (100 plays the recording as it is); none when the
    /// snapshot lacks the key, the rate is not positive or the note has no frames.
    std::optional<Stem> renderNote(int midi, std::uint8_t velocity, double seconds, double sampleRate) const;
    /// `renderNote` of a shared snapshot, as the render's bass callback.
    static BassNoteRenderer renderer(std::shared_ptr<const RecordedBass> snapshot);

    /// The key's samples at `rate`; empty outside the snapshot.
    std::span<const float> key(int midi) const;

private:
    std::map<int, std::vector<float>> keys_;
};

} // namespace qv
