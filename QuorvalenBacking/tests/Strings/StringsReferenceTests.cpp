/*
 * Composes string parts for the built-in styles over one shared fixture chart and checks them in
 * two ways. The first test reduces a case's notes to a text line and compares the lines with the
 * stored references, so it catches changes without judging them. The second checks the same cases
 * against fixed rules on range, length, velocity and doubled notes, and so still holds after the
 * references are remade. Both build their cases through everyStyleStrings, so a change there
 * alters what both tests see.
 */
#include "QuorvalenBacking/Strings/StringsSection.h"

#include "Drums/StyleFixtures.h"
#include "ReferenceLines.h"
#include "Strings/StringsChart.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qv {
namespace {

// Every style's strings over the fixture chart, as pads and as pizzicato, must stay what they
// were when the references were made. A line holds the case, a 64-bit hash of every field of
// every note and the number of notes. QV_WRITE_REFERENCE_STRINGS=1 remakes the references.

const std::filesystem::path stringsReferencePath =
    std::filesystem::path(QV_TEST_DATA_DIR) / "StringsReferences.txt";

// This is 64-bit FNV-1a over the notes in list order, so the same notes in another order give
// another hash. Widening a field to 64 bits before hashing gives it eight bytes, and taking the
// low byte first makes the result independent of the machine's byte order.
std::uint64_t stringsHash(const std::vector<StringNote>& notes)
{
    std::uint64_t h = 14695981039346656037ULL;
    const auto add = [&h](std::uint64_t value) {
        for (int b = 0; b < 8; ++b) {
            h = (h ^ ((value >> (8 * b)) & 0xFF)) * 1099511628211ULL;
        }
    };
    for (const StringNote& note : notes) {
        add(static_cast<std::uint64_t>(note.tick));
        add(static_cast<std::uint64_t>(note.duration));
        add(static_cast<std::uint64_t>(note.midi));
        add(note.velocity);
        // The enumerator's number goes into the hash, so renumbering the sections changes the
        // references even when the music is the same.
        add(static_cast<std::uint64_t>(note.section));
        add(note.pizzicato ? 1 : 0);
    }
    return h;
}

struct StringsCase {
    std::string name;
    std::vector<StringNote> notes;
};

/// Styles without strings still get them where the chart asks: the soft tag gives the strings
/// a part, and its second bar plucks.
std::vector<StringsCase> everyStyleStrings()
{
    test::BackingChart chart = test::fixtureBackingChart();
    chart.played[12].drums.setPart(SectionPart::soft, SectionInstrument::strings);
    chart.played[13].drums.setPlay("pizzicato", SectionInstrument::strings);
    // Bar 5 lies in the verse, so styles that do have strings are also tested with a silent bar
    // between playing ones.
    chart.played[5].drums.setPart(SectionPart::tacet, SectionInstrument::strings);
    std::vector<StringsCase> cases;
    for (const BackingStyle& style : test::builtInStyleFixtures()) {
        for (const StringPlay play : {StringPlay::pads, StringPlay::pizzicato}) {
            cases.push_back({style.id + " " + std::string(rawValue(play)),
                             composeStringsPart(chart.bars, chart.segments, test::BackingChart::division,
                                                chart.endTick, chart.played, hasStrings(style), play)});
        }
    }
    return cases;
}

TEST(StringsReferenceTest, EveryStylesStringsStayAsTheyWere)
{
    std::vector<std::string> lines;
    for (const StringsCase& c : everyStyleStrings()) {
        std::ostringstream line;
        // std::hex stays set on the stream; without std::dec a count of 26 would be written as 1a.
        line << c.name << '\t' << std::hex << stringsHash(c.notes) << std::dec << '\t' << c.notes.size();
        lines.push_back(line.str());
    }
    test::expectReferenceLines(lines, stringsReferencePath, "QV_WRITE_REFERENCE_STRINGS");
}

TEST(StringsReferenceTest, EveryStylesStringsArePlayable)
{
    struct Range {
        int low, high;
    };
    const auto rangeOf = [](StringNote::Section section) {
        switch (section) {
        case StringNote::Section::celli:
            return Range{36, 76};
        case StringNote::Section::violas:
            return Range{48, 88};
        case StringNote::Section::violins:
            break;
        }
        return Range{55, 100};
    };
    for (const StringsCase& c : everyStyleStrings()) {
        // An empty part would pass the loops below without one check, so it has to fail here.
        ASSERT_FALSE(c.notes.empty()) << c.name;
        for (std::size_t i = 0; i < c.notes.size(); ++i) {
            const StringNote& note = c.notes[i];
            const Range range = rangeOf(note.section);
            EXPECT_TRUE(note.midi >= range.low && note.midi <= range.high) << c.name << " " << note.midi;
            EXPECT_GE(note.duration, 1) << c.name;
            EXPECT_GE(note.velocity, 1) << c.name;
            for (std::size_t j = i + 1; j < c.notes.size(); ++j) {
                const StringNote& other = c.notes[j];
                // Notes cover half-open spans: one that ends at tick 1920 does not overlap one
                // that starts there, so a repeated pitch may follow directly.
                const bool overlap =
                    other.tick < note.tick + note.duration && note.tick < other.tick + other.duration;
                EXPECT_FALSE(overlap && other.section == note.section && other.midi == note.midi)
                    << c.name << " " << rawValue(note.section) << " " << note.midi << " at " << note.tick;
            }
        }
    }
}

} // namespace
} // namespace qv
