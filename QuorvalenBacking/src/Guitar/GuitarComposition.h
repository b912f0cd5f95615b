#pragma once

#include "QuorvalenBacking/Guitar/GuitarPart.h"
#include "QuorvalenBacking/Guitar/GuitarPartComposer.h"
#include "QuorvalenBacking/Parts/SplitMix64.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

/// One guitar part in the writing: the school's cells placed bar by bar, and everything the
/// strokes remember from one step to the next. Lives for one call of `composeGuitarPart`.
class GuitarComposition {
public:
    explicit GuitarComposition(const GuitarPartRequest& request);

    std::vector<GuitarStrum> compose();

private:
    using Grip = GuitarVoicer::Grip;

    /// Where one step sounds and what it sounds against.
    struct StepContext {
        const GuitarStep& step;
        ChordTones chord;
        std::int64_t gridTick = 0;
        std::int64_t strumTick = 0;
        double jitter = 1;
    };

    struct LineNote {
        int midi = 0;
        int fret = 0;
    };

    void composeBar(std::size_t i);
    const std::vector<std::string>* cellListFor(std::size_t i,
                                                const std::optional<SectionPlace>& place) const;
    /// None when the bar's place has no cells.
    std::optional<std::vector<GuitarStep>> barSteps(std::size_t i, const std::optional<SectionPlace>& place);
    std::int64_t gridTickOf(double beat, std::int64_t barStart) const;
    void playStep(const GuitarStep& step, std::size_t i, std::int64_t barStart, std::int64_t barLimit);
    void playThumb(double beat, std::size_t i, std::int64_t barStart, std::int64_t barLimit);

    void playChordStroke(const StepContext& context);
    void playSingleNote(const StepContext& context);
    void playSixth(const StepContext& context);
    void playPowerOrSus(const StepContext& context);
    void playBoogie(const StepContext& context);
    void playFour(const StepContext& context);
    void playPick(const StepContext& context);

    std::optional<Grip> strokeGrip(const StepContext& context, const std::vector<int>& keys);
    std::optional<Grip> triadGrip(const StepContext& context, const std::vector<int>& keys);
    std::optional<Grip> voicerGrip(const ChordTones& chord, GuitarVoicer::Style style,
                                   const Grip& reference) const;
    std::optional<Grip> cached(const ChordTones& chord, GuitarVoicer::Style style) const;
    Grip reference() const;
    std::vector<int> keysAt(std::int64_t tick) const;

    std::int64_t durationOf(double pulses) const;
    static std::uint8_t velocityOf(double jitter, double base);
    GuitarInstrument::Kind palmKind() const;
    GuitarStrum strum(const StepContext& context, Grip notes, double pulses, double base) const;
    std::vector<double> fingersFor(std::size_t count);

    const GuitarPartRequest& request_;
    const GuitarSchool& school_;
    std::int64_t pushTicks_ = 0;
    std::uint64_t songSeed_ = 0;
    SplitMix64 songDice_;
    SplitMix64 barDice_;
    int region_ = 7;
    int first_ = 4;
    int last_ = 7;
    Grip fallback_{};
    /// The song's scales; none is the same as an empty map.
    std::map<std::string, std::set<int>> scales_{};
    bool riffableSong_ = false;
    std::map<std::string, std::size_t> cellMemory_{};

    std::optional<Grip> previousGrip_{};
    double handPosition_ = 7;
    std::optional<Grip> previousSixth_{};
    std::optional<Grip> pendingSixth_{};
    GuitarPart::SixthMotion motion_{};
    std::optional<std::string> triadChord_{};
    std::size_t triadIndex_ = 0;
    std::optional<std::string> pickChord_{};
    Grip pickNotes_{};
    std::size_t pickPosition_ = 0;
    std::optional<LineNote> previousLine_{};

    std::size_t riffIndex_ = 0;
    std::size_t riffPosition_ = 0;
    std::int64_t triadCounter_ = 0;

    std::vector<GuitarStrum> strums_{};
};

/// The composer's draws, read from a SplitMix64 stream as the brass dice reads them.
namespace GuitarDice {
inline bool chance(SplitMix64& dice, double p)
{
    return p > dice.draw();
}
inline std::size_t nextIndex(SplitMix64& dice, std::size_t count)
{
    const double x = static_cast<double>(std::max<std::size_t>(count, 1)) * dice.draw();
    return std::min(static_cast<std::size_t>(x), count == 0 ? 0 : count - 1);
}
} // namespace GuitarDice

} // namespace qv
