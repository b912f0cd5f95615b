#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// A bass tuning. Strings are listed from the highest-sounding string (string 1) down.
/// Built-in tunings never store `openMIDI`; custom tunings always do.
struct Tuning {
    std::string id;                           ///< stable identifier, stored in defaults and documents
    std::string name;                         ///< display name when "tuning.<id>" has no translation
    std::vector<int> strings;                 ///< pitch class 0…11 of each open string
    std::vector<std::string> stringNames;     ///< letter name of each open string
    std::optional<std::vector<int>> openMIDI; ///< MIDI notes of the open strings, when fixed

    bool operator==(const Tuning&) const = default;

    /// The identifiers of custom tunings start with this text.
    static constexpr std::string_view customPrefix = "custom:";

    static const Tuning& standard();
    static const Tuning& dropD();
    static const Tuning& halfStepDown();
    static const Tuning& fiveString();
    static const Tuning& fiveStringHighC();
    static const Tuning& sixString();

    /// The four tunings of the Scales tab: standard, drop D, half step down, five strings.
    static const std::vector<Tuning>& all();
    /// `all()` followed by the high-C five-string and the six-string tunings; lookups search it.
    static const std::vector<Tuning>& allWithExtras();

    /// A built-in tuning by id, or a custom tuning spelled "custom:43,38,33,28"; none otherwise.
    /// Pieces that are not whole numbers are skipped; 1 to 8 notes in 0…127 are required.
    static std::optional<Tuning> named(std::string_view id);
    /// The custom tuning of these open MIDI notes (highest string first).
    static Tuning custom(std::span<const int> openNotes);
    /// The built-in tuning with these open notes, or one that sits whole octaves away from them;
    /// a custom tuning otherwise.
    static Tuning matching(std::span<const int> openNotes);

    bool isCustom() const;

    /// MIDI notes of the open strings, highest string first: `openMIDI` when present, else built
    /// upward from the lowest string, which lies between B0 (23) and A♯1 (34).
    std::vector<int> openNotes() const;
    /// Open notes built upward from `lowest`: each higher string takes the first MIDI note above
    /// the string below it that has its pitch class. Highest string first.
    std::vector<int> makeOpenNotes(int lowest) const;

    /// The names shown for the strings: the stored names, except for "halfStepDown", whose strings
    /// are named with flats ("G♭" …, or "Gb" … when `ascii` is set).
    std::vector<std::string> displayStringNames(bool ascii) const;

    /// The standard tuning with as many strings as this one (six: "sixString"; five: "fiveStringHighC"
    /// when the highest string is C, else "fiveString"; any other count: "standard").
    const Tuning& standardReference() const;
    /// 1, 2 or 3 when every open string lies that many semitones below `standardReference()`; else 0.
    int semitonesBelowStandard() const;
};

} // namespace qv

template <> struct std::hash<qv::Tuning> {
    std::size_t operator()(const qv::Tuning& tuning) const noexcept;
};
