#pragma once

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Catalogue/StyleKind.h"
#include "QuorvalenBacking/Chart/Meter.h"
#include "QuorvalenBacking/Core/BassPattern.h"
#include "QuorvalenBacking/Core/CompHit.h"

#include <cstdint>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct DrumPerformance;
struct StandardMIDIFile;

/// The musical recipe the arranger applies to a chart: the drum take and how it is cut, how
/// the keys comp, the bass pattern, how the stems sit in the mix and which sound treatments
/// colour them. The sixteen built-in styles are the only ones; a song stores only the id.
struct BackingStyle {
    /// The name files and texts give the style, such as "rock", "jazz", "popBallad".
    std::string id;
    /// Which of the built-in styles it is, the one thing the composers decide by; none for a
    /// style that is none of them, which every rule treats as plain.
    std::optional<StyleKind> kind{};
    /// The file name of the style's drum take under "takes/", without extension.
    std::string take;
    double nativeTempo = 120;
    /// The keys comping patterns in 4/4, one list per bar, cycled bar by bar.
    std::vector<std::vector<CompHit>> comp44{};
    BassPattern bass = BassPattern::roots8;
    /// Chords are played ahead of the beat when the next one is close.
    bool anticipates = false;
    /// dB the drum stem sits under the band: every other stem is raised by it.
    double drumsUnder = 0;
    /// dB the guitar stem is lowered by (negative raises it).
    double guitarUnder = 0;
    /// dB the keys stem is lowered by.
    double keysUnder = 0;
    /// Bars of the take that form the loop.
    std::int64_t takeBars = 0;
    /// The hits after the loop bars are the song's ending.
    bool takeEnding = false;
    /// Bars at the start of the take that come before the loop.
    std::int64_t takeFirstBar = 0;
    /// Sections in the normal feel play the take in half time.
    bool takeHalfTime = false;
    std::optional<DrumDerivation> takeDerivation{};
    float guitarWah = 0;
    float keysWah = 0;
    float keysPhaser = 0;
    /// Semitones added to every comped keys note.
    std::int64_t keysOctave = 0;
    bool brushes = false;
    /// The drum tone to use; none: the tone named like the style.
    std::optional<std::string> drumToneID{};
    /// The open guitar's sustained strums keep only part of the voicing.
    bool guitarLowMid = false;
    /// Level factor of the open-played guitar strums.
    double guitarBody = 1;
    /// Amount of the organ drive; 0 is off.
    float organDrive = 0;
    /// The organ's rotary speaker turns fast in chorus sections.
    bool leslieFast = false;
    /// Amount of the bass stem drive; 0 is off.
    float bassDrive = 0;
    /// The built-in style whose rules it follows where it has none of its own (punk and metal
    /// follow rock); many rules key on it when present.
    std::optional<StyleKind> family{};
    /// In 3/4 the drums play the style's recorded waltz take.
    bool waltzTake = false;

    bool operator==(const BackingStyle&) const = default;

    /// The family when there is one, else the style's own kind.
    std::optional<StyleKind> key() const { return family ? family : kind; }
    /// Reggae, samba and disco (by family, or by kind without one) keep their groove steady:
    /// soft sections play it quieter rather than thinned out.
    bool isSteadyGroove() const
    {
        const auto shared = key();
        return shared == StyleKind::reggae || shared == StyleKind::samba || shared == StyleKind::disco;
    }

    /// The bass pattern for a meter: compound in eighths, the waltz in 3/4, else the style's.
    BassPattern bassPattern(const Meter& meter) const;
    /// The comping patterns for a meter: the style's own in 4/4, one shared waltz pattern,
    /// and a pattern on the pulse groups for the other meters.
    std::vector<std::vector<CompHit>> compPatterns(const Meter& meter) const;
    /// The style's take as a drum loop, its lead-in bars cut off. [any thread]
    DrumPerformance takePerformance(const StandardMIDIFile& midi) const;

    /// The sixteen built-in styles in list order, built once. [any thread]
    static const std::vector<BackingStyle>& builtIn();
    /// The built-in style with this id; none for an unknown or absent id.
    static std::optional<BackingStyle> named(std::optional<std::string_view> id);
    /// The style songs start with and fall back to.
    static const BackingStyle& blues();
};

} // namespace qv
