#pragma once

#include "QuorvalenBacking/Brass/BrassColor.h"
#include "QuorvalenBacking/Brass/BrassSampleChoice.h"
#include "QuorvalenBacking/Samples/BrassSampleSet.h"
#include "QuorvalenBacking/Samples/LoadedInstrument.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv {

/// The loudness correction of the brass sample files: each file is measured once, on its
/// first use, and its level remembered. Safe from concurrent renders; a file is never read
/// while the levels are locked. [any thread]
class BrassFileLevels {
public:
    /// The first channel of a sample file and its rate; none when it cannot be read.
    struct Audio {
        std::vector<float> samples;
        double sampleRate = 44100;
    };
    using Reader = std::function<std::optional<Audio>(const std::filesystem::path&)>;

    explicit BrassFileLevels(Reader reader) : reader_(std::move(reader)) {}

    /// Decibels that bring the file's attack window (50 to 350 ms) to −18 dB RMS, within
    /// ±24 dB; 0 dB for a file that cannot be read or is shorter than 50 ms. Cached by the
    /// folder's last name and the file name.
    double fileLevel(const std::string& file, const std::filesystem::path& folder);

    /// The level of the attack window of `samples`.
    static double levelOf(std::span<const float> samples, double sampleRate);
    /// Where the attack window ends: a reader need not decode past it.
    static constexpr double windowEndSeconds = 0.35;

private:
    Reader reader_;
    std::mutex levelsLock_;
    std::map<std::string, double, std::less<>> levels_;
};

/// The brass section's sample instruments: trumpet and trombone, their optional sustain
/// samples and the colours that were found, every file levelled by its measured loudness.
/// One set serves the brass job of every render (under `renderLock`).
class LoadedBrass final : public BrassSampleSet {
public:
    using Instrument = std::shared_ptr<LoadedInstrument>;
    using Colors = std::map<BrassColor, Instrument>;

    /// Installs the file levels of `levels` as the gain of every instrument's files.
    LoadedBrass(Instrument trumpet, Instrument trombone, Instrument trumpetSustain,
                Instrument tromboneSustain, Colors colors, std::shared_ptr<BrassFileLevels> levels);

    /// The instrument that plays `note` by default: sustain samples for sustained notes,
    /// horns and tubas from their colours, else trumpet or trombone.
    LoadedInstrument* instrumentFor(const BrassNote& note) const;
    /// The note's sound: a loaded mute colour, else a loaded vibrato colour for a sustained
    /// vibrato trumpet or trombone, else the default instrument.
    Voice voiceFor(const BrassNote& note) override;
    void resetCounters() override;

    /// Which optional folders this set holds.
    const BrassSampleFolders& folders() const { return folders_; }

private:
    LoadedInstrument* instrumentOf(const BrassSampleSource& source) const;

    Instrument trumpet_;
    Instrument trombone_;
    Instrument trumpetSustain_;
    Instrument tromboneSustain_;
    Colors colors_;
    std::shared_ptr<BrassFileLevels> levels_;
    BrassSampleFolders folders_;
};

} // namespace qv
