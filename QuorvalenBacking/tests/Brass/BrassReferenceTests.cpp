#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassColorPass.h"
#include "QuorvalenBacking/Brass/BrassComposition.h"

#include "Brass/BrassSong.h"
#include "ReferenceLines.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

namespace qv {
namespace {

// Every brass school's part over the fixture chart, at each brass level and at a middle and a
// high activity, must stay what it was when the references were made. A line holds the case,
// a 64-bit hash of every field of every note and the number of notes.
// QV_WRITE_REFERENCE_BRASS=1 remakes the references.

const std::filesystem::path brassReferencePath = std::filesystem::path(QV_TEST_DATA_DIR) / "BrassReferences.txt";

std::uint64_t brassHash(const std::vector<BrassNote>& notes)
{
    std::uint64_t h = 14695981039346656037ULL;
    const auto add = [&h](std::uint64_t value) {
        for (int b = 0; b < 8; ++b) {
            h = (h ^ ((value >> (8 * b)) & 0xFF)) * 1099511628211ULL;
        }
    };
    const auto addOptional = [&add](const std::optional<double>& value) {
        add(value ? std::bit_cast<std::uint64_t>(*value) : 0xFFFF);
    };
    for (const BrassNote& note : notes) {
        add(static_cast<std::uint64_t>(note.tick));
        add(static_cast<std::uint64_t>(note.duration));
        add(static_cast<std::uint64_t>(note.midi));
        add(note.velocity);
        add(static_cast<std::uint64_t>(note.instrument));
        add((note.sustained ? 1U : 0U) | (note.swell ? 2U : 0U) | (note.shake ? 4U : 0U) | (note.rip ? 8U : 0U) |
            (note.vibrato ? 16U : 0U) | (note.fp ? 32U : 0U) | (note.lead ? 64U : 0U));
        addOptional(note.fall);
        addOptional(note.scoop);
        addOptional(note.doit);
        add(note.mute ? static_cast<std::uint64_t>(*note.mute) : 0xFF);
        add(note.tubaBelow ? static_cast<std::uint64_t>(*note.tubaBelow) : 0xFF);
    }
    return h;
}

struct BrassCase {
    std::string name;
    BrassSchool school;
    BrassFormation formation;
    std::vector<BrassNote> notes;
};

std::vector<BrassCase> everySchoolsBrass()
{
    const test::BackingChart chart = test::fixtureBackingChart();
    std::vector<BrassCase> cases;
    for (const BrassSchool& school : BrassSchools::all()) {
        for (const BrassLevel level : allBrassLevels) {
            for (const double activity : {0.5, 0.9}) {
                BrassComposeRequest request = test::brassRequest(chart, school);
                request.level = level;
                request.activity = activity;
                request.ornaments = activity > 0.5 ? 0.4 : 0;
                request.formation = activity > 0.5 ? BrassFormation::section : allBrassFormations[static_cast<std::size_t>(level) + 1];
                std::ostringstream name;
                name << school.id << ' ' << rawValue(level) << ' ' << activity << ' ' << rawValue(request.formation);
                cases.push_back({name.str(), school, request.formation,
                                 colorBrassNotes(BrassComposer::compose(request), school, request.formation,
                                                 request.division)});
            }
        }
    }
    return cases;
}

TEST(BrassReferenceTest, EverySchoolsBrassStaysAsItWas)
{
    std::vector<std::string> lines;
    for (const BrassCase& c : everySchoolsBrass()) {
        std::ostringstream line;
        line << c.name << '\t' << std::hex << brassHash(c.notes) << std::dec << '\t' << c.notes.size();
        lines.push_back(line.str());
    }
    test::expectReferenceLines(lines, brassReferencePath, "QV_WRITE_REFERENCE_BRASS");
}

TEST(BrassReferenceTest, EverySchoolsBrassIsPlayable)
{
    for (const BrassCase& c : everySchoolsBrass()) {
        ASSERT_FALSE(c.notes.empty()) << c.name;
        EXPECT_TRUE(std::ranges::is_sorted(c.notes, {}, &BrassNote::tick)) << c.name;
        for (std::size_t i = 0; i < c.notes.size(); ++i) {
            const BrassNote& note = c.notes[i];
            const BrassRange range = brassPlayableRange(note.instrument);
            EXPECT_TRUE(note.midi >= range.low && note.midi <= range.high)
                << c.name << " instrument " << static_cast<int>(note.instrument) << " " << note.midi;
            EXPECT_TRUE(note.velocity >= 1 && note.velocity <= 127) << c.name;
            EXPECT_GE(note.duration, 1) << c.name;
            EXPECT_GE(note.tick, 0) << c.name;
            // Notes of one player starting together sound at once; a later attack on the same
            // pitch cuts the sounding note in the render.
            for (std::size_t j = i + 1; j < c.notes.size() && c.notes[j].tick <= note.tick + 15; ++j) {
                EXPECT_FALSE(c.notes[j].instrument == note.instrument && c.notes[j].midi == note.midi)
                    << c.name << " doubles " << note.midi << " at " << note.tick << " and " << c.notes[j].tick;
            }
        }
    }
}

TEST(BrassReferenceTest, HeldLeadsOnTheBeatAreChordTones)
{
    // A lead held through a beat that starts on the downbeat or the half bar sings a chord tone,
    // or the ninth or thirteenth a school with tensions adds to its hits.
    const test::BackingChart chart = test::fixtureBackingChart();
    const auto chordAt = [&chart](std::int64_t tick) -> const ChordTones* {
        const ChordTones* found = nullptr;
        for (const ChordSegment& segment : chart.segments) {
            if (segment.start <= tick + 1 && tick + 1 < segment.end && segment.tones) {
                found = &*segment.tones;
            }
        }
        return found;
    };
    std::size_t checked = 0;
    for (const BrassCase& c : everySchoolsBrass()) {
        for (const BrassNote& note : c.notes) {
            const std::int64_t fromHalf = note.tick % 960;
            const bool strong = std::min(fromHalf, 960 - fromHalf) <= 30 && note.tick < 12 * 1920;
            const ChordTones* chord = chordAt(note.tick + 30);
            if (!note.lead || !strong || note.duration < 480 || chord == nullptr) {
                continue;
            }
            std::set<int> allowed = BrassSection::chordPitchClasses(*chord);
            if (c.school.tensions) {
                allowed.insert(chord->pitchClass(2));
                allowed.insert(chord->pitchClass(9));
            }
            EXPECT_TRUE(allowed.contains(note.midi % 12))
                << c.name << " lead " << note.midi << " at " << note.tick << " over " << chord->symbol;
            ++checked;
        }
    }
    EXPECT_GT(checked, 50U);
}

} // namespace
} // namespace qv
