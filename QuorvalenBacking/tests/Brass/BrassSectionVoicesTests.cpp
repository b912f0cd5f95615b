#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassSectionVoices.h"
#include "QuorvalenBacking/Brass/BrassStyle.h"
#include "QuorvalenBacking/Chart/StableSeeds.h"

#include "Brass/BrassSong.h"
#include "Drums/StyleFixtures.h"
#include "ReferenceLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace qv {
namespace {

// Every style's vocabulary brass over the fixture chart, at each brass level and at a middle
// and a high activity, must stay what it was when the references were made.
// QV_WRITE_REFERENCE_BRASS=1 remakes the references.

const std::filesystem::path vocabularyReferencePath =
    std::filesystem::path(QV_TEST_DATA_DIR) / "BrassVocabularyReferences.txt";

BrassVoiceRequest voiceRequest(const test::BackingChart& chart, const BrassVocabulary& vocabulary)
{
    BrassVoiceRequest request;
    request.vocabulary = vocabulary;
    request.bars = chart.bars;
    request.played = chart.played;
    request.segments = chart.segments;
    request.places = test::fixturePlaces(chart);
    request.division = test::BackingChart::division;
    request.tempo = 104;
    request.end = chart.endTick;
    request.seed = textSeed("funk");
    return request;
}

struct VoicedCase {
    std::string name;
    std::vector<BrassNote> notes;
};

std::vector<VoicedCase> everyStylesVoices()
{
    const test::BackingChart chart = test::fixtureBackingChart();
    std::vector<VoicedCase> cases;
    for (const BackingStyle& style : test::builtInStyleFixtures()) {
        const std::optional<BrassVocabulary> vocabulary = BrassVocabulary::forStyle(style.id);
        if (!vocabulary) {
            continue;
        }
        for (const BrassLevel level : allBrassLevels) {
            for (const double activity : {0.45, 0.95}) {
                BrassVoiceRequest request = voiceRequest(chart, *vocabulary);
                request.seed = textSeed(style.id);
                request.level = level;
                request.activity = activity;
                request.ornaments = activity > 0.5 ? 0.6 : 0;
                request.swing = vocabulary->swing ? 0.66 : 0.5;
                request.formation = activity > 0.5 ? BrassFormation::section
                                                   : allBrassFormations[static_cast<std::size_t>(level) + 1];
                std::uint32_t random = 12345;
                std::ostringstream name;
                name << style.id << ' ' << rawValue(level) << ' ' << activity << ' '
                     << rawValue(request.formation);
                cases.push_back({name.str(), BrassSection::voice(request, random)});
            }
        }
    }
    return cases;
}

TEST(BrassSectionVoicesTest, EveryStylesBrassStaysAsItWas)
{
    std::vector<std::string> lines;
    for (const VoicedCase& c : everyStylesVoices()) {
        std::ostringstream line;
        line << c.name << '\t' << std::hex << test::brassNotesHash(c.notes) << std::dec << '\t'
             << c.notes.size();
        lines.push_back(line.str());
    }
    test::expectReferenceLines(lines, vocabularyReferencePath, "QV_WRITE_REFERENCE_BRASS");
}

TEST(BrassSectionVoicesTest, EveryStylesBrassIsPlayable)
{
    std::size_t styles = 0;
    for (const VoicedCase& c : everyStylesVoices()) {
        ++styles;
        test::expectPlayableBrass(c.name, c.notes);
    }
    // Every style with a brass section has a phrase book.
    for (const BackingStyle& style : test::builtInStyleFixtures()) {
        EXPECT_EQ(BrassVocabulary::forStyle(style.id).has_value(), defaultBrassPlay(style).has_value())
            << style.id;
    }
    EXPECT_GT(styles, 0U);
}

TEST(BrassSectionVoicesTest, EntryHitsAndThinning)
{
    test::BackingChart chart;
    for (int i = 0; i < 6; ++i) {
        chart.addBar({{0, i % 2 == 0 ? "C7" : "F7"}});
    }
    BrassVocabulary vocabulary = *BrassVocabulary::forStyle("funk");
    BrassVoiceRequest request = voiceRequest(chart, vocabulary);
    request.places = {{SectionRole::verse, 0},  {SectionRole::verse, 1},  {SectionRole::chorus, 0},
                      {SectionRole::chorus, 1}, {SectionRole::chorus, 2}, {SectionRole::chorus, 3}};
    request.played[2].entersSection = true;
    request.level = BrassLevel::punctuation;
    const auto barNotes = [](const std::vector<BrassNote>& notes, std::int64_t bar) {
        std::vector<BrassNote> within;
        std::ranges::copy_if(notes, std::back_inserter(within), [bar](const BrassNote& n) {
            return n.tick >= bar * 1920 - 40 && n.tick < (bar + 1) * 1920 - 40;
        });
        return within;
    };
    // Onsets in sixteenths from the bar start, humanising taken out.
    const auto onsets = [](const std::vector<BrassNote>& notes) {
        std::set<std::int64_t> sixteenths;
        for (const BrassNote& note : notes) {
            sixteenths.insert(
                std::llround(static_cast<double>(note.tick - (note.tick + 40) / 1920 * 1920) / 120.0));
        }
        return sixteenths;
    };
    for (const double activity : {0.2, 0.3, 0.6}) {
        request.activity = activity;
        std::uint32_t random = 1;
        const std::vector<BrassNote> notes = BrassSection::voice(request, random);
        // The chorus opens on an entry hit on the downbeat.
        const std::vector<BrassNote> entry = barNotes(notes, 2);
        ASSERT_FALSE(entry.empty()) << activity;
        EXPECT_EQ(*onsets(entry).begin(), 0) << activity;
        const std::set<std::int64_t> odd = onsets(barNotes(notes, 3));
        if (activity < 0.25) {
            EXPECT_TRUE(odd.empty());
            EXPECT_LE(onsets(barNotes(notes, 4)).size(), 2U);
        } else if (activity < 0.5) {
            EXPECT_TRUE(std::ranges::all_of(odd, [](std::int64_t sixteenth) { return sixteenth < 4; }));
        } else {
            EXPECT_GE(odd.size(), 3U);
        }
    }
}

/// A second bar that opens no section, at the given places, level and activity.
BrassVoiceRequest secondBarRequest(const test::BackingChart& chart, const BrassVocabulary& vocabulary,
                                   std::vector<SectionPlace> places, BrassLevel level, double activity)
{
    BrassVoiceRequest request = voiceRequest(chart, vocabulary);
    request.places = std::move(places);
    request.played[1].entersSection = false;
    request.level = level;
    request.activity = activity;
    return request;
}

/// The second bar's notes by the sixteenth they start on, humanising taken out.
std::vector<std::pair<std::int64_t, BrassNote>> secondBarNotes(const BrassVoiceRequest& request,
                                                               std::uint32_t random)
{
    std::vector<std::pair<std::int64_t, BrassNote>> notes;
    for (const BrassNote& note : BrassSection::voice(request, random)) {
        if (note.tick >= 1920 - 40 && note.tick < 2 * 1920 - 40) {
            notes.emplace_back(std::llround(static_cast<double>(note.tick - 1920) / 120.0), note);
        }
    }
    return notes;
}

TEST(BrassSectionVoicesTest, ChordChangesGetHitsOfTheirOwnAhead)
{
    // Hits on 0, 2.5 and 3.5 (a cell no variation of the book moves); a change inside the bar
    // lands a hit of its own a sixteenth early, unless one of the cell is that close already.
    BrassVocabulary funk = *BrassVocabulary::forStyle("funk");
    const std::vector<BrassVocabulary::Hit> cell{{0, 0.3, 0.9}, {2.5, 0.45, 0.84}, {3.5, 0.4, 0.84}};
    funk.hits = {cell, cell};
    struct Case {
        std::int64_t change;
        std::set<std::int64_t> sixteenths;
    };
    for (const Case& c : {Case{1, {0, 3, 10, 14}}, Case{2, {0, 7, 10, 14}}, Case{3, {0, 10, 14}}}) {
        test::BackingChart chart;
        chart.addBar({{0, "C7"}});
        chart.addBar({{0, "C7"}, {c.change, "F7"}});
        chart.addBar({{0, "C7"}});
        const BrassVoiceRequest request = secondBarRequest(
            chart, funk, {{SectionRole::verse, 0}, {SectionRole::chorus, 0}, {SectionRole::chorus, 1}},
            BrassLevel::punctuation, 0.5);
        std::set<std::int64_t> sixteenths;
        for (const auto& [sixteenth, note] : secondBarNotes(request, 3)) {
            sixteenths.insert(sixteenth);
        }
        EXPECT_EQ(sixteenths, c.sixteenths) << "change on beat " << c.change;
    }
}

TEST(BrassSectionVoicesTest, ARunLeadsIntoTheNextSectionAndNeverFalls)
{
    // The last bar turns into the next section: from beat 2 on only the funk run (sixteenths
    // 10 to 15) plays, and the song's last bar, which would fall, does not.
    test::BackingChart chart;
    chart.addBar({{0, "C7"}});
    chart.addBar({{0, "F7"}});
    SectionPlace turning{SectionRole::chorus, 2};
    turning.turn = true;
    turning.last = true;
    const BrassVoiceRequest request =
        secondBarRequest(chart, *BrassVocabulary::forStyle("funk"), {{SectionRole::chorus, 0}, turning},
                         BrassLevel::riffs, 0.4);
    std::set<std::int64_t> late;
    for (const auto& [sixteenth, note] : secondBarNotes(request, 9)) {
        EXPECT_FALSE(note.fall) << note.tick;
        if (sixteenth >= 8) {
            late.insert(sixteenth);
        }
    }
    EXPECT_EQ(late, (std::set<std::int64_t>{10, 11, 12, 13, 14, 15}));
}

TEST(BrassSectionVoicesTest, StopBarsStillOpenTheirSection)
{
    const test::BackingChart chart = test::fixtureBackingChart();
    BrassVoiceRequest request = voiceRequest(chart, *BrassVocabulary::forStyle("soul"));
    request.activity = 0.7;
    request.level = BrassLevel::riffs;
    std::uint32_t random = 5;
    const std::vector<BrassNote> all = BrassSection::voice(request, random);
    // Stopping the chorus's first bar silences it, and the later chorus bars still play the
    // variation of the phrase book that the chorus opened with.
    request.played[8].hit = BarHit::stop;
    random = 5;
    const std::vector<BrassNote> stopped = BrassSection::voice(request, random);
    // The rhythm of the notes between two ticks, in sixteenths; voicings and humanising follow
    // the bars played before and may differ.
    const auto from = [](const std::vector<BrassNote>& notes, std::int64_t tick, std::int64_t to) {
        std::set<std::int64_t> sixteenths;
        for (const BrassNote& note : notes) {
            if (note.tick >= tick && note.tick < to) {
                sixteenths.insert(std::llround(static_cast<double>(note.tick) / 120.0));
            }
        }
        return sixteenths;
    };
    EXPECT_TRUE(from(stopped, 8 * 1920 + 60, 9 * 1920 - 60).empty());
    EXPECT_EQ(from(stopped, 9 * 1920 + 60, 12 * 1920 - 60), from(all, 9 * 1920 + 60, 12 * 1920 - 60));
}

} // namespace
} // namespace qv
