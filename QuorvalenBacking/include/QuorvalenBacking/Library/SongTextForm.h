#pragma once

#include "QuorvalenBacking/Library/BackingSong.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::songtext {

/// A song as plain text: "Title:", "Style:", "Tempo:", "Key:", "Meter:" and, with a form,
/// "Form:" header lines, then the chart text. Only the written chart and key travel; the
/// transposition, instruments, bass settings and sound stay behind. [any thread]
std::string write(const BackingSong& song);

/// "C", "Bb", "F#m": fifths clamped to −7…7, plain "b" and "#".
std::string keyName(const KeySignature& key);
/// The key a name stands for; "♭" and "♯" are taken for "b" and "#". Exact otherwise.
std::optional<KeySignature> parseKeyName(std::string_view name);
/// The style id a name stands for, ignoring case: a built-in style, else a legacy id.
std::optional<std::string> resolveStyleName(std::string_view name);

/// What a text gives when it does not say.
struct Defaults {
    std::string title;
    std::string style;
    double tempo = 120;
    /// Always the caller's: the text never names the keys instrument.
    std::string keys = "piano";
};

/// The song a text holds: header lines until the first chart line, "#" comment lines and
/// blank lines anywhere. None when no chart line holds a bar line or the chart is invalid.
/// An unusable header falls back, and a tempo out of range is clamped; the names of those
/// headers ("Tempo", "Key", "Meter"), in that order, then the section levels brought within
/// reach ("drums.vol"), go to `adjusted` so that the user can be told. [any thread]
std::optional<BackingSong> read(std::string_view text, const Defaults& defaults, Timestamp now,
                                std::vector<std::string>* adjusted = nullptr);

} // namespace qv::songtext
