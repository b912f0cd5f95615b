#include "Scales/BassTriads.h"

#include <algorithm>

namespace qv {

namespace {

int mod12(int value)
{
    return ((value % 12) + 12) % 12;
}

constexpr int highestFifth = 55;

} // namespace

std::string_view rawValue(BassTriadQuality quality)
{
    switch (quality) {
    case BassTriadQuality::major:
        return "major";
    case BassTriadQuality::minor:
        return "minor";
    case BassTriadQuality::diminished:
        return "diminished";
    case BassTriadQuality::augmented:
        break;
    }
    return "augmented";
}

int thirdInterval(BassTriadQuality quality)
{
    return quality == BassTriadQuality::major || quality == BassTriadQuality::augmented ? 4 : 3;
}

int fifthInterval(BassTriadQuality quality)
{
    return quality == BassTriadQuality::diminished ? 6 : quality == BassTriadQuality::augmented ? 8 : 7;
}

std::string_view symbolSuffix(BassTriadQuality quality)
{
    static constexpr std::array<std::string_view, 4> suffixes{"", "m", "dim", "aug"};
    return suffixes[static_cast<std::size_t>(quality)];
}

std::string_view thirdLabel(BassTriadQuality quality)
{
    return thirdInterval(quality) == 4 ? "3" : "♭3";
}

std::string_view fifthLabel(BassTriadQuality quality)
{
    const int fifth = fifthInterval(quality);
    return fifth == 7 ? "5" : fifth == 6 ? "♭5" : "♯5";
}

std::string formula(BassTriadQuality quality)
{
    return "R · " + std::string(thirdLabel(quality)) + " · " + std::string(fifthLabel(quality));
}

std::string nameKey(BassTriadQuality quality)
{
    return "scales.triads." + std::string(rawValue(quality));
}

std::vector<std::optional<BassTriadShape>> BassTriadShape::generate(int root, BassTriadQuality quality,
                                                                    const std::vector<int>& open)
{
    std::vector<std::optional<BassTriadShape>> shapes;
    if (open.size() < 2)
        return shapes;
    const int third = thirdInterval(quality);
    const int fifth = fifthInterval(quality);
    for (std::size_t pair = 0; pair + 1 < open.size(); ++pair) {
        int fret = mod12(root - open[pair]);
        std::optional<BassTriadShape> shape;
        while (true) {
            const int midi = open[pair] + fret;
            if (midi + fifth > highestFifth)
                break;
            const int thirdFret = midi + third - open[pair + 1];
            if (thirdFret < 0) {
                fret += 12;
                continue;
            }
            shape = BassTriadShape{static_cast<int>(pair), quality, fret, thirdFret,
                                   midi + fifth - open[pair + 1]};
            break;
        }
        shapes.push_back(shape);
    }
    return shapes;
}

const std::array<std::string_view, 12>& triadNoteNames()
{
    static constexpr std::array<std::string_view, 12> names{"C",  "C♯", "D",  "E♭", "E",  "F",
                                                            "F♯", "G",  "A♭", "A",  "B♭", "B"};
    return names;
}

std::array<int, 3> triadPitchClasses(int root, BassTriadQuality quality)
{
    const int r = mod12(root);
    return {r, mod12(r + thirdInterval(quality)), mod12(r + fifthInterval(quality))};
}

std::array<std::string, 3> spellTriad(int root, BassTriadQuality quality)
{
    static constexpr std::array<char, 7> letters{'C', 'D', 'E', 'F', 'G', 'A', 'B'};
    static constexpr std::array<int, 7> naturals{0, 2, 4, 5, 7, 9, 11};
    const auto classes = triadPitchClasses(root, quality);
    const std::string rootName(triadNoteNames()[static_cast<std::size_t>(classes[0])]);
    const auto letter = std::find(letters.begin(), letters.end(), rootName.front());
    if (letter == letters.end())
        return {rootName, std::string(triadNoteNames()[static_cast<std::size_t>(classes[1])]),
                std::string(triadNoteNames()[static_cast<std::size_t>(classes[2])])};
    const int k = static_cast<int>(letter - letters.begin());
    const auto spell = [&](int pitchClass, int step) {
        const auto position = static_cast<std::size_t>((k + step) % 7);
        int offset = mod12(pitchClass - naturals[position]);
        if (offset >= 7)
            offset -= 12;
        static constexpr std::array<std::string_view, 5> signs{"𝄫", "♭", "", "♯", "𝄪"};
        return std::string(1, letters[position])
               + std::string(signs[static_cast<std::size_t>(std::clamp(offset, -2, 2) + 2)]);
    };
    return {rootName, spell(classes[1], 2), spell(classes[2], 4)};
}

std::optional<BassTriadShape> TriadsView::displayedShape() const
{
    if (selected) {
        const auto shapes = BassTriadShape::generate(root, selected->quality, openLowestFirst);
        for (const auto& shape : shapes)
            if (shape && shape->lowString == selected->lowString)
                return shape;
    }
    for (const auto& shape : BassTriadShape::generate(root, BassTriadQuality::major, openLowestFirst))
        if (shape)
            return shape;
    return std::nullopt;
}

std::vector<std::string> TriadsView::stringNames() const
{
    std::vector<std::string> names;
    for (int open : openLowestFirst)
        names.emplace_back(triadNoteNames()[static_cast<std::size_t>(mod12(open))]);
    return names;
}

std::string TriadsView::titleText(const BassTriadShape& shape) const
{
    const auto notes = spellTriad(root, shape.quality);
    return std::string(triadNoteNames()[static_cast<std::size_t>(mod12(root))])
           + std::string(symbolSuffix(shape.quality)) + " — " + notes[0] + " · " + notes[1] + " · "
           + notes[2];
}

std::string TriadsView::positionsText(const BassTriadShape& shape) const
{
    const auto names = stringNames();
    const auto& low = names[static_cast<std::size_t>(shape.lowString)];
    const auto& high = names[static_cast<std::size_t>(shape.lowString + 1)];
    return low + std::to_string(shape.rootFret) + " · " + high + std::to_string(shape.thirdFret) + " · "
           + high + std::to_string(shape.fifthFret);
}

std::string TriadsView::pairName(int lowString) const
{
    const auto names = stringNames();
    return names[static_cast<std::size_t>(lowString)] + "-" + names[static_cast<std::size_t>(lowString + 1)];
}

std::array<bool, 3> TriadsView::outOfScale(const BassTriadShape& shape) const
{
    const auto classes = triadPitchClasses(root, shape.quality);
    return {!scalePitchClasses.contains(classes[0]), !scalePitchClasses.contains(classes[1]),
            !scalePitchClasses.contains(classes[2])};
}

std::array<int, 3> TriadsView::midiNotes(const BassTriadShape& shape) const
{
    const auto low = static_cast<std::size_t>(shape.lowString);
    return {openLowestFirst[low] + shape.rootFret, openLowestFirst[low + 1] + shape.thirdFret,
            openLowestFirst[low + 1] + shape.fifthFret};
}

} // namespace qv
