/*
 * Builds one chord symbol from the events of a harmony element. The start handler opens a pending
 * record at the current position within the measure, the end handler fills it as child elements
 * close, and the closing harmony tag composes the symbol, stores it in harmonies and clears the
 * record. Child elements may be handled only while that record exists, since both handlers
 * dereference it.
 */
#include "Reader.h"

#include "XmlNumbers.h"

#include <array>
#include <utility>

namespace qv::musicxml {

namespace {

std::string alterText(std::int64_t alter)
{
    switch (alter) {
    case -2:
        return "bb";
    case -1:
        return "b";
    case 1:
        return "#";
    case 2:
        return "##";
    default:
        // Zero and alterations outside two semitones add no sign.
        return {};
    }
}

// The suffix of a kind value, for files whose harmony carries no text of its own.
std::string kindSuffix(std::string_view kind)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 25> suffixes{{
        {"major", ""},
        {"minor", "m"},
        {"augmented", "aug"},
        {"diminished", "dim"},
        {"dominant", "7"},
        {"major-seventh", "maj7"},
        {"minor-seventh", "m7"},
        {"diminished-seventh", "dim7"},
        {"augmented-seventh", "aug7"},
        {"half-diminished", "m7b5"},
        {"major-minor", "mMaj7"},
        {"major-sixth", "6"},
        {"minor-sixth", "m6"},
        {"dominant-ninth", "9"},
        {"major-ninth", "maj9"},
        {"minor-ninth", "m9"},
        {"dominant-11th", "11"},
        {"major-11th", "maj11"},
        {"minor-11th", "m11"},
        {"dominant-13th", "13"},
        {"major-13th", "maj13"},
        {"minor-13th", "m13"},
        {"suspended-second", "sus2"},
        {"suspended-fourth", "sus4"},
        {"power", "5"},
    }};
    for (const auto& [name, suffix] : suffixes) {
        if (name == kind) {
            return std::string(suffix);
        }
    }
    // An unlisted kind yields the same empty suffix as "major", so the chord shows its root alone.
    return {};
}

} // namespace

void Reader::startHarmony(std::string_view name, const Attributes& attributes)
{
    if (name == "harmony") {
        pendingHarmony_ = PendingHarmony{};
        pendingHarmony_->read = {measureNumber, position_ - measureStart_, {}};
    } else if (name == "kind") {
        pendingHarmony_->kindText = attributeValue(attributes, "text");
    }
}

void Reader::endHarmony(std::string_view name, std::string_view text)
{
    PendingHarmony& harmony = *pendingHarmony_;
    if (name == "root-step") {
        harmony.rootStep = text;
    } else if (name == "root-alter") {
        harmony.rootAlter = integerValue(text).value_or(0);
    } else if (name == "bass-step") {
        harmony.bassStep = text;
    } else if (name == "bass-alter") {
        harmony.bassAlter = integerValue(text).value_or(0);
    } else if (name == "kind") {
        harmony.kind = text;
    } else if (name == "offset") {
        // The offset is in divisions and the position in quarters: with 4 divisions, an offset of
        // -2 moves the chord half a quarter earlier.
        harmony.read.quarters += realValue(text).value_or(0) / divisions_;
    } else if (name == "harmony") {
        if (!harmony.kindText.empty()) {
            harmony.read.symbol = harmony.kindText;
        } else if (!harmony.rootStep.empty()) {
            // Root F with alter 1, kind "minor-seventh" and bass C with alter 1 give "F#m7/C#".
            harmony.read.symbol =
                harmony.rootStep + alterText(harmony.rootAlter) + kindSuffix(harmony.kind)
                + (harmony.bassStep.empty() ? "" : "/" + harmony.bassStep + alterText(harmony.bassAlter));
        }
        // A negative offset can place the chord before its measure; such a chord is dropped, as is
        // one without a symbol.
        if (!harmony.read.symbol.empty() && harmony.read.quarters >= 0) {
            harmonies.push_back(std::move(harmony.read));
        }
        pendingHarmony_.reset();
    }
}

} // namespace qv::musicxml
