#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassColorPass.h"
#include "QuorvalenBacking/Brass/BrassComposition.h"

#include "Brass/BrassSong.h"
#include "ReferenceLines.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qv {
namespace {

// Every brass school's part over the fixture chart, at each brass level and at a middle and a
// high activity, must stay what it was when the references were made. A line holds the case,
// a 64-bit hash of every field of every note and the number of notes.
// QV_WRITE_REFERENCE_BRASS=1 remakes the references.

const std::filesystem::path brassReferencePath =
    std::filesystem::path(QV_TEST_DATA_DIR) / "BrassReferences.txt";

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
                request.formation = activity > 0.5 ? BrassFormation::section
                                                   : allBrassFormations[static_cast<std::size_t>(level) + 1];
                std::ostringstream name;
                name << school.id << ' ' << rawValue(level) << ' ' << activity << ' '
                     << rawValue(request.formation);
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
        line << c.name << '\t' << std::hex << test::brassNotesHash(c.notes) << std::dec << '\t'
             << c.notes.size();
        lines.push_back(line.str());
    }
    test::expectReferenceLines(lines, brassReferencePath, "QV_WRITE_REFERENCE_BRASS");
}

TEST(BrassReferenceTest, EverySchoolsBrassIsPlayable)
{
    for (const BrassCase& c : everySchoolsBrass()) {
        test::expectPlayableBrass(c.name, c.notes);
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
