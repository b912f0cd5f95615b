#pragma once

#include "QuorvalenBacking/Analysis/SongKey.h"
#include "QuorvalenBacking/Bass/BassMode.h"
#include "QuorvalenBacking/Bass/BassModeLine.h"
#include "QuorvalenBacking/Bass/CustomBassLine.h"
#include "QuorvalenBacking/Brass/BrassFormation.h"
#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Chart/SectionEnums.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/ArrangementError.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/ChordEvent.h"
#include "QuorvalenBacking/Core/Humanize.h"
#include "QuorvalenBacking/Core/KeysPlay.h"
#include "QuorvalenBacking/Core/NoteEvent.h"
#include "QuorvalenBacking/Core/SectionLevel.h"
#include "QuorvalenBacking/Drums/DrumHit.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"
#include "QuorvalenBacking/Guitar/GuitarPlay.h"
#include "QuorvalenBacking/Guitar/GuitarStrum.h"
#include "QuorvalenBacking/Percussion/BackingSound.h"
#include "QuorvalenBacking/Percussion/PercussionNote.h"
#include "QuorvalenBacking/Strings/StringNote.h"

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qv {

struct ChordChart;
struct DrumFillLibrary;

/// A chart arranged for the band: the timeline of bars and every part as timed events on one
/// tick grid of `division` ticks per tempo beat, as the renderer turns it into stems.
struct BackingArrangement {
    using ArrangementError = qv::ArrangementError;

    /// What sounds before the song.
    enum class CountIn { none, hiHat, rootNote };

    /// Everything about one arrangement besides chart, style and takes.
    struct Options {
        /// Length of the count-in in bars of the first bar's meter.
        std::int64_t countInBars = 1;
        CountIn countIn = CountIn::none;
        /// The song's key, handed to the song analysis.
        std::optional<SongKey> key{};
        /// How many times the whole chart is played; below 1 counts as 1.
        std::int64_t choruses = 1;
        /// Play the drum take's ending after the last bar.
        bool ending = false;
        Humanize humanize{};
        /// `custom` without a custom line plays the style's line.
        BassMode bassMode = BassMode::style;
        /// Picks the composed line's player and seeds the line and the bassist's feel.
        std::int64_t bassVersion = 0;
        std::optional<CustomBassLine> customBass{};
        std::optional<BassScales> bassScales{};
        GuitarPlay guitarPlay = GuitarPlay::open;
        KeysPlay keysPlay = KeysPlay::chords;
        /// This call arranges a variant for another arrangement.
        bool playVariant = false;
        bool guitarDrive = false;
        /// Drum fills may come from the style's fill library.
        bool fillLibrary = true;
        std::optional<BassScales> brassScales{};
        std::optional<BassScales> guitarScales{};
        /// Drum takes of the style's other drum versions, by version id.
        std::map<std::string, DrumPerformance> sectionTakes{};
        /// The song's sound settings: the percussion switch, instruments and levels among them.
        BackingSound sound{};

        bool operator==(const Options&) const = default;

        /// The mode in force: `custom` counts as `style` when there is no custom line.
        BassMode effectiveBassMode() const
        {
            return bassMode == BassMode::custom && !customBass ? BassMode::style : bassMode;
        }
    };

    using SectionLevel = qv::SectionLevel;

    /// A meter and drum feel: the key of the arranger's drum caches.
    struct Groove {
        Meter meter{};
        DrumFeel feel = DrumFeel::normal;

        bool operator==(const Groove&) const = default;
        auto operator<=>(const Groove& other) const
        {
            return std::tuple(meter.numerator, meter.denominator, meter.pulses, meter.pulseDivisor, feel)
                   <=> std::tuple(other.meter.numerator, other.meter.denominator, other.meter.pulses,
                                  other.meter.pulseDivisor, other.feel);
        }
    };

    /// The play choice of one bar.
    struct Combo {
        KeysPlay keys = KeysPlay::chords;
        GuitarPlay guitar = GuitarPlay::open;
        /// A brass level word.
        std::optional<std::string> brass{};
        bool drive = false;
        /// A drum version id.
        std::optional<std::string> drums{};

        bool operator==(const Combo&) const = default;
    };

    /// Who writes the brass of one bar: a brass school (none: the style's own writing) and the
    /// players of the section.
    struct BrassCombo {
        std::optional<std::string> school{};
        BrassFormation formation = BrassFormation::section;

        bool operator==(const BrassCombo&) const = default;
        /// By school, none counting as the empty text, then by the formation's raw value.
        bool operator<(const BrassCombo& other) const;
    };

    /// A half-open tick range.
    using TickRange = std::pair<std::int64_t, std::int64_t>;

    /// The most bars an arrangement plays, choruses included: about three hours at 120 bpm
    /// in 4/4, more than the player holds; a longer song is refused rather than allocated.
    static constexpr std::int64_t maxBars = 4000;

    /// Ticks per beat of a meter whose pulse divisor is 1, from the style's drum take.
    std::int64_t division = 480;
    double tempo = 120;
    BackingStyle style{};
    /// The first tick of the song: the count-in's length.
    std::int64_t songStart = 0;
    std::vector<ArrangedBar> bars{};
    /// Count-in and ending included, in tick order.
    std::vector<DrumHit> drums{};
    /// The same song's drums in the style's first drum version, when sections play others.
    std::optional<std::vector<DrumHit>> referenceDrums{};
    std::vector<ChordEvent> comping{};
    std::vector<GuitarStrum> guitar{};
    std::vector<BrassNote> brass{};
    std::vector<StringNote> strings{};
    std::vector<PercussionNote> percussion{};
    std::vector<SectionLevel> sectionLevels{};
    std::vector<NoteEvent> bass{};
    std::vector<NoteEvent> countInNotes{};
    /// The tick at which the last bar ends; the ending's hits start here.
    std::int64_t endTick = 0;
    /// Chord symbols that could not be read, each once, in order of first sight.
    std::vector<std::string> unreadSymbols{};
    bool guitarDrive = false;
    /// Ranges in which the guitar drive is switched to the other state.
    std::vector<TickRange> driveSwitches{};
    /// Ranges in which the organ's rotary speaker runs fast.
    std::vector<TickRange> fastLeslie{};
    /// The sound settings the arrangement was made with; the renderer plays it with them.
    BackingSound sound{};

    /// Whether the arranger builds drum grooves for the meter; the numerator is not read.
    static bool supports(const Meter& meter);

    /// The chart arranged in the style over its drum take (and the 3/4 take, jazz only), with
    /// fills from `fills` when given. Single-threaded and deterministic: the same inputs
    /// always give the same arrangement. Throws only `ArrangementError`. [any thread]
    static BackingArrangement arrange(const ChordChart& chart, const BackingStyle& style,
                                      const DrumPerformance& take,
                                      const std::optional<DrumPerformance>& waltzTake, const Options& options,
                                      double tempo, const DrumFillLibrary* fills = nullptr);

    /// The bars [first, end) with every event starting in them and `lead` ticks before them,
    /// moved so that the excerpt's tick 0 lies `lead` before its first bar. The run always
    /// holds at least one bar. [any thread]
    BackingArrangement excerpt(std::int64_t first, std::int64_t end, std::int64_t lead) const;
};

} // namespace qv
