/*
 * Defines the built-in tunings, each created once on first use, and spells and hashes tunings.
 * Strings are pitch classes with C as 0, paired by position with their names. They run in the
 * reverse of the order in the display name: "EADG" is stored as G, D, A, E. The two lists hold
 * copies of the single tunings, so compare tunings by id or value, not by address.
 */
#include "QuorvalenModels/Theory/Tuning.h"

#include <MusicTheory/Hashing.h>
#include <MusicTheory/PitchClass.h>

#include <array>

namespace qv {

namespace {

// Fills the fields by position, so the arguments must follow their order in Tuning. Built-in
// tunings leave openMIDI empty.
Tuning builtIn(std::string id, std::string name, std::vector<int> strings, std::vector<std::string> names)
{
    return Tuning{std::move(id), std::move(name), std::move(strings), std::move(names), std::nullopt};
}

} // namespace

const Tuning& Tuning::standard()
{
    static const Tuning tuning = builtIn("standard", "Standard (EADG)", {7, 2, 9, 4}, {"G", "D", "A", "E"});
    return tuning;
}

const Tuning& Tuning::dropD()
{
    // Differs from standard in its last string alone, which goes from 4 (E) down to 2 (D).
    static const Tuning tuning = builtIn("dropD", "Drop D", {7, 2, 9, 2}, {"G", "D", "A", "D"});
    return tuning;
}

const Tuning& Tuning::halfStepDown()
{
    // Each class is one less than in standard. The names stored here use sharps;
    // displayStringNames replaces them with flats.
    static const Tuning tuning =
        builtIn("halfStepDown", "1/2 ton en dessous", {6, 1, 8, 3}, {"F#", "C#", "G#", "D#"});
    return tuning;
}

const Tuning& Tuning::fiveString()
{
    static const Tuning tuning =
        builtIn("fiveString", "5 cordes (BEADG)", {7, 2, 9, 4, 11}, {"G", "D", "A", "E", "B"});
    return tuning;
}

const Tuning& Tuning::fiveStringHighC()
{
    // The high C goes to the front, whereas the low B of fiveString goes to the end.
    static const Tuning tuning =
        builtIn("fiveStringHighC", "5 cordes (EADGC)", {0, 7, 2, 9, 4}, {"C", "G", "D", "A", "E"});
    return tuning;
}

const Tuning& Tuning::sixString()
{
    static const Tuning tuning =
        builtIn("sixString", "6 cordes (BEADGC)", {0, 7, 2, 9, 4, 11}, {"C", "G", "D", "A", "E", "B"});
    return tuning;
}

const std::vector<Tuning>& Tuning::all()
{
    static const std::vector<Tuning> tunings{standard(), dropD(), halfStepDown(), fiveString()};
    return tunings;
}

const std::vector<Tuning>& Tuning::allWithExtras()
{
    static const std::vector<Tuning> tunings = [] {
        // Starts from the shorter list, so an index into all() points to the same tuning here.
        std::vector<Tuning> list = all();
        list.push_back(fiveStringHighC());
        list.push_back(sixString());
        return list;
    }();
    return tunings;
}

bool Tuning::isCustom() const
{
    // The id prefix is the only mark of a custom tuning, so a built-in id must not begin with it.
    return std::string_view(id).starts_with(customPrefix);
}

std::vector<std::string> Tuning::displayStringNames(bool ascii) const
{
    // Tied to the id given in halfStepDown(); if only one of them changes, the stored sharps are
    // shown.
    if (id != "halfStepDown") {
        return stringNames;
    }
    static constexpr std::array<std::string_view, 12> flatNames{"C",  "D♭", "D",  "E♭", "E",  "F",
                                                                "G♭", "G",  "A♭", "A",  "B♭", "B"};
    std::vector<std::string> names;
    names.reserve(strings.size());
    for (const int string : strings) {
        std::string name(flatNames[static_cast<std::size_t>(pitchClassOf(string))]);
        // Natural names are one byte and flat names four, so the size tells them apart. Keeping
        // the first byte and adding "b" turns "G♭" into "Gb", and the four strings read Gb, Db,
        // Ab, Eb.
        if (ascii && name.size() > 1) {
            name = name.substr(0, 1) + "b";
        }
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace qv

std::size_t std::hash<qv::Tuning>::operator()(const qv::Tuning& tuning) const noexcept
{
    std::size_t seed = 0;
    qv::hashCombine(seed, tuning.id);
    qv::hashCombine(seed, tuning.name);
    // The length goes in before the elements, so where one list ends and the next begins also
    // counts in the hash.
    qv::hashCombine(seed, tuning.strings.size());
    for (const int string : tuning.strings) {
        qv::hashCombine(seed, string);
    }
    qv::hashCombine(seed, tuning.stringNames.size());
    for (const auto& name : tuning.stringNames) {
        qv::hashCombine(seed, name);
    }
    // The flag sets a missing openMIDI apart from one that is present but empty, which adds no
    // notes below.
    qv::hashCombine(seed, tuning.openMIDI.has_value() ? 1 : 0);
    if (tuning.openMIDI) {
        for (const int note : *tuning.openMIDI) {
            qv::hashCombine(seed, note);
        }
    }
    return seed;
}
