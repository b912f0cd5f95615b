/*
 * Turns the XML of single beats and notes into lengths, pitches, links and playing techniques. A
 * beat's rhythm is looked up by reference in the document, and its length comes back in quarter
 * notes together with a tuplet. Reading a note starts by gathering its properties into a table,
 * which the helpers then query by name. Values that are missing or unparsable travel as empty
 * optionals until a method picks a fallback, so a malformed element costs a detail and not the
 * whole note.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"
#include "QuorvalenModels/Text/DecimalInteger.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qv {

namespace {

// Tuplet numbers a file gives are kept within this bound, so that later arithmetic on
// them (common multiples, tick counts) cannot overflow.
constexpr std::int64_t largestTupletNumber = 1024;

// Length in quarter notes. Names must match exactly; an unknown or empty one counts as a quarter,
// so the caller always gets a usable positive length.
double noteValueLength(std::string_view value)
{
    static constexpr std::pair<std::string_view, double> table[] = {
        {"Whole", 4},   {"Half", 2},     {"Quarter", 1},   {"Eighth", 0.5},
        {"16th", 0.25}, {"32nd", 0.125}, {"64th", 0.0625}, {"128th", 0.03125}};
    for (const auto& [name, length] : table) {
        if (name == value) {
            return length;
        }
    }
    return 1;
}

// A missing attribute and one whose text does not parse both come back empty, so callers handle
// one failure case.
std::optional<std::int64_t> integerAttribute(const XMLTree& element, std::string_view name)
{
    const auto text = element.attribute(name);
    return text ? parseDecimalInteger(*text) : std::nullopt;
}

// An element's properties by name, gathered in one pass: a note is asked for a dozen of
// them, and each `GPIF::property` would walk them all again. The first of a name wins, as
// there; an element with more properties than the table holds is asked the slow way.
class PropertyTable {
public:
    // The table borrows the element and points at its children, so the XML tree must outlive it.
    explicit PropertyTable(const XMLTree& element) : element_(element)
    {
        const XMLTree* properties = element.child("Properties");
        if (properties == nullptr) {
            return;
        }
        for (const XMLTree& candidate : properties->children) {
            if (candidate.name != "Property") {
                continue;
            }
            const auto name = candidate.attribute("name");
            if (!name) {
                continue;
            }
            // Tested before the write, so entry 16 is never indexed. A seventeenth named property
            // sets the flag, after which find ignores the table and asks the element itself;
            // exactly sixteen still fit.
            if (count_ == entries_.size()) {
                overflow_ = true;
                return;
            }
            entries_[count_++] = {*name, &candidate};
        }
    }

    const XMLTree* find(std::string_view name) const
    {
        if (overflow_) {
            return GPIF::property(element_, name);
        }
        // Duplicates are stored too, so the scan must run forward for the first of a name to win.
        for (std::size_t i = 0; i < count_; ++i) {
            if (entries_[i].first == name) {
                return entries_[i].second;
            }
        }
        return nullptr;
    }

    bool has(std::string_view name) const { return find(name) != nullptr; }

    // Empty when the property, its child or a readable number is missing; use has() to tell an
    // absent property from one without a value.
    std::optional<std::int64_t> integer(std::string_view name, std::string_view child) const
    {
        const XMLTree* found = find(name);
        const auto text = found != nullptr ? found->textAt(child) : std::nullopt;
        return text ? parseDecimalInteger(*text) : std::nullopt;
    }

    std::optional<double> decimal(std::string_view name) const
    {
        const XMLTree* found = find(name);
        const auto text = found != nullptr ? found->textAt("Float") : std::nullopt;
        return text ? parseDecimalNumber(*text) : std::nullopt;
    }

private:
    const XMLTree& element_;
    std::array<std::pair<std::string_view, const XMLTree*>, 16> entries_{};
    std::size_t count_ = 0;
    bool overflow_ = false;
};

// The string number is a zero-based index into the tuning, whose values are open-string pitches.
// With a tuning of 28, 33, 38, 43, string 1 at fret 2 gives 33 + 2 = 35. The range check must
// precede the indexing, and a sum that overflows gives no pitch.
std::optional<std::int64_t> pitchOnString(std::optional<std::int64_t> string,
                                          std::optional<std::int64_t> fret,
                                          std::span<const std::int64_t> tuning)
{
    if (!string || !fret || *string < 0 || *string >= static_cast<std::int64_t>(tuning.size())) {
        return std::nullopt;
    }
    std::int64_t pitch = 0;
    if (__builtin_add_overflow(tuning[static_cast<std::size_t>(*string)], *fret, &pitch)) {
        return std::nullopt;
    }
    return pitch;
}

// The value is a set of bits, and attack and length are chosen independently: 9 (8 + 1) gives
// accent with staccato. Within each pair the first test wins, so 12 (8 + 4) is marcato and 17 (16
// + 1) is staccato.
Articulation articulationOf(std::optional<std::int64_t> accent)
{
    Articulation articulation;
    if (!accent) {
        return articulation;
    }
    if ((*accent & 4) != 0) {
        articulation.attack = Articulation::Attack::marcato;
    } else if ((*accent & 8) != 0) {
        articulation.attack = Articulation::Attack::accent;
    }
    if ((*accent & 1) != 0) {
        articulation.length = Articulation::Length::staccato;
    } else if ((*accent & 16) != 0) {
        articulation.length = Articulation::Length::tenuto;
    }
    return articulation;
}

// Marks add up, so one note can carry several. Some are direct children of the note and others are
// entries in its property list, hence the two kinds of lookup. A harmonic type other than the two
// named adds nothing.
PlayingTechniques noteTechniques(const XMLTree& note, const PropertyTable& properties)
{
    PlayingTechniques techniques;
    if (note.child("Vibrato") != nullptr) {
        techniques = techniques | PlayingTechniques::vibrato;
    }
    if (const XMLTree* harmonic = properties.find("HarmonicType")) {
        const auto type = harmonic->textAt("HType");
        if (type == "Natural") {
            techniques = techniques | PlayingTechniques::harmonic;
        } else if (type == "Artificial") {
            techniques = techniques | PlayingTechniques::artificialHarmonic;
        }
    }
    if (note.child("AntiAccent") != nullptr) {
        techniques = techniques | PlayingTechniques::ghost;
    }
    if (properties.has("PalmMuted")) {
        techniques = techniques | PlayingTechniques::palmMute;
    }
    return techniques;
}

// A fingering mark in the beat's free text: "T" or "P", optionally followed by one of B,
// D, H, S, V.
PlayingTechniques fingeringMark(std::string_view text)
{
    if (text.empty() || text.size() > 2) {
        return {};
    }
    for (const char c : text) {
        if (c < 'A' || c > 'Z') {
            return {};
        }
    }
    // The text has to match as a whole, so that ordinary words are not taken for fingerings: "PH"
    // gives pop, while "Ph" and "PHS" give nothing.
    if (text.size() == 2 && std::string_view("BDHSV").find(text[1]) == std::string_view::npos) {
        return {};
    }
    if (text.front() == 'T') {
        return PlayingTechniques::slap;
    }
    if (text.front() == 'P') {
        return PlayingTechniques::pop;
    }
    return {};
}

} // namespace

std::pair<std::optional<Tuplet>, double> GPIF::readRhythm(const XMLTree& beat, const GPIF& document)
{
    const XMLTree* reference = beat.child("Rhythm");
    const auto id = reference != nullptr ? integerAttribute(*reference, "ref") : std::nullopt;
    const auto found = id ? document.rhythms.find(*id) : document.rhythms.end();
    // A beat with no usable rhythm reference is read as a plain quarter.
    if (found == document.rhythms.end()) {
        return {std::nullopt, 1.0};
    }
    const XMLTree& rhythm = *found->second;
    double length = noteValueLength(rhythm.textAt("NoteValue").value_or(""));
    // One dot makes a quarter 1.5 and any higher count makes it 1.75. A count that is missing or
    // below one leaves the length alone.
    if (const XMLTree* dot = rhythm.child("AugmentationDot")) {
        const auto count = integerAttribute(*dot, "count");
        if (count == 1) {
            length *= 1.5;
        } else if (count && *count > 1) {
            length *= 1.75;
        }
    }
    std::optional<Tuplet> tuplet;
    // Both tuplets scale the length, but only the first accepted one is returned. An eighth under
    // 3:2 and then 5:4 lasts 0.5 × 2/3 × 4/5, about 0.267, and reports 3:2.
    for (const std::string_view name : {"PrimaryTuplet", "SecondaryTuplet"}) {
        const XMLTree* element = rhythm.child(name);
        if (element == nullptr) {
            continue;
        }
        const auto num = integerAttribute(*element, "num");
        const auto den = integerAttribute(*element, "den");
        if (!num || !den || *num < 1 || *den < 1) {
            continue;
        }
        const std::int64_t count = std::min(*num, largestTupletNumber);
        const std::int64_t inTimeOf = std::min(*den, largestTupletNumber);
        // Compared after clamping: 1:1 changes nothing and is skipped, and so is 5000:3000, since
        // both numbers become 1024.
        if (count == inTimeOf) {
            continue;
        }
        length *= static_cast<double>(inTimeOf) / static_cast<double>(count);
        if (!tuplet) {
            tuplet = Tuplet(count < 3 ? 2 : count, inTimeOf);
        }
    }
    return {tuplet, length};
}

// String and fret take precedence, and the stored number serves only when they give no pitch.
// readNote applies the same order, so the two must change together.
std::optional<std::int64_t> GPIF::notePitch(const XMLTree& note, std::span<const std::int64_t> tuning)
{
    const PropertyTable properties(note);
    const auto pitch =
        pitchOnString(properties.integer("String", "String"), properties.integer("Fret", "Fret"), tuning);
    return pitch ? pitch : properties.integer("Midi", "Number");
}

GPIF::Event GPIF::readNote(const XMLTree& note, std::optional<Tuplet> tuplet,
                           std::span<const std::int64_t> tuning, double onset, double duration)
{
    const PropertyTable properties(note);
    Event event;
    event.onset = onset;
    event.duration = duration;
    event.tuplet = tuplet;
    event.string = properties.integer("String", "String");
    event.fret = properties.integer("Fret", "Fret");
    event.pitch = pitchOnString(event.string, event.fret, tuning);
    // The event keeps its string and fret even when they gave no pitch and the stored number is
    // used.
    if (!event.pitch) {
        event.pitch = properties.integer("Midi", "Number");
    }
    const auto accent = note.textAt("Accent");
    event.articulation = articulationOf(accent ? parseDecimalInteger(*accent) : std::nullopt);
    const XMLTree* tie = note.child("Tie");
    event.tieDestination = tie != nullptr && tie->attribute("destination") == "true";
    // Only the receiving end of a hammer-on or pull-off is marked here; outgoingLink reads the
    // originating end.
    event.link = properties.has("HopoDestination") ? NoteLink::legato : NoteLink::none;
    event.techniques = noteTechniques(note, properties);
    // Without the "Bended" property the values are ignored. Origin and destination default to 0,
    // while the middle value is passed on as an optional, so its absence stays distinct from 0.
    if (properties.has("Bended")) {
        event.bend = Bend::fromBendValues(properties.decimal("BendOriginValue").value_or(0),
                                          properties.decimal("BendMiddleValue"),
                                          properties.decimal("BendDestinationValue").value_or(0));
    }
    event.muted = properties.has("Muted");
    return event;
}

// A slide outranks a hammer-on or pull-off. Flag 2 is tested before flag 1, so 3 gives a slide;
// flags with neither bit, such as 4, fall through to the legato test.
NoteLink GPIF::outgoingLink(const XMLTree& note)
{
    const PropertyTable properties(note);
    if (properties.has("Slide")) {
        const std::int64_t flags = properties.integer("Slide", "Flags").value_or(0);
        if ((flags & 2) != 0) {
            return NoteLink::slide;
        }
        if ((flags & 1) != 0) {
            return NoteLink::shiftSlide;
        }
    }
    return properties.has("HopoOrigin") ? NoteLink::legato : NoteLink::none;
}

// Explicit properties outrank the free text, and slap outranks pop when a beat has both.
PlayingTechniques GPIF::beatTechniques(const XMLTree& beat)
{
    if (property(beat, "Slapped") != nullptr) {
        return PlayingTechniques::slap;
    }
    if (property(beat, "Popped") != nullptr) {
        return PlayingTechniques::pop;
    }
    return fingeringMark(beat.textAt("FreeText").value_or(""));
}

} // namespace qv
