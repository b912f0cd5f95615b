#include "QuorvalenBacking/Brass/BrassComposition.h"

#include "Brass/BrassSong.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Texture = BrassEvent::Texture;
using Accent = BrassStroke::Accent;

/// A composition over one bar each of C7, Dm, C and Cmaj7, every bar a chorus bar.
BrassComposition lineSong(const BrassSchool& school = BrassSchools::losangeles())
{
    test::BackingChart chart;
    for (const char* chord : {"C7", "Dm", "C", "Cmaj7"}) {
        chart.addBar({{0, chord}});
    }
    BrassComposeRequest request = test::brassRequest(chart, school);
    for (std::size_t i = 0; i < request.places.size(); ++i) {
        request.places[i] = {SectionRole::chorus, static_cast<std::int64_t>(i)};
    }
    return BrassComposition(request);
}

BrassEvent lineEvent(double beat, int lead, bool phraseEnd = false)
{
    BrassEvent event;
    event.beat = beat;
    event.length = 0.5;
    event.texture = Texture::line;
    event.lead = lead;
    event.phraseEnd = phraseEnd;
    return event;
}

std::vector<int> leadsOf(const std::vector<BrassEvent>& events)
{
    std::vector<int> leads;
    for (const BrassEvent& event : events) {
        leads.push_back(event.lead.value_or(-1));
    }
    return leads;
}

TEST(BrassLineRenderingTest, CeilingOnChordTones)
{
    BrassComposition song = lineSong();
    struct Case {
        std::size_t bar;
        int lead, capped;
    };
    for (const Case& c :
         {Case{0, 90, 84}, Case{1, 90, 81}, Case{1, 84, 84}, Case{3, 86, 84}, Case{1, 87, 81}}) {
        std::vector<BrassEvent> events{lineEvent(0, c.lead)};
        song.capLeads(*song.makeBar(c.bar), events);
        EXPECT_EQ(events[0].lead, c.capped) << c.bar << " " << c.lead;
    }
}

TEST(BrassLineRenderingTest, LeadFitting)
{
    BrassComposition song = lineSong();
    struct Case {
        const char* name;
        std::size_t bar;
        std::vector<BrassEvent> events;
        std::vector<int> scaleFit;
        std::vector<int> chordFit;
    };
    for (const Case& c : {
             // B over C7 is outside its scale unless it leads by step into the next note.
             Case{"leading tone", 0, {lineEvent(0, 71), lineEvent(0.5, 72)}, {71, 72}, {71, 72}},
             Case{"lone B", 0, {lineEvent(0, 71)}, {70}, {70}},
             // The fourth over a major chord stays only between two steps.
             Case{"eleventh between steps",
                  2,
                  {lineEvent(0, 64), lineEvent(1, 65), lineEvent(2, 67)},
                  {64, 65, 67},
                  {64, 65, 67}},
             Case{"eleventh after a leap",
                  2,
                  {lineEvent(0, 60), lineEvent(1, 65), lineEvent(2, 67)},
                  {60, 65, 67},
                  {60, 64, 67}},
             // At a phrase end only a ninth reached by step stays.
             Case{"ninth at the end", 2, {lineEvent(0, 64), lineEvent(1, 62, true)}, {64, 62}, {64, 62}},
             Case{"sixth at the end", 2, {lineEvent(0, 67), lineEvent(1, 69, true)}, {67, 69}, {67, 67}},
         }) {
        const BrassComposition::Bar bar = *song.makeBar(c.bar);
        std::vector<BrassEvent> events = c.events;
        song.fitLeadsToScale(bar, events);
        EXPECT_EQ(leadsOf(events), c.scaleFit) << c.name;
        song.fitLeadsToChords(bar, events);
        EXPECT_EQ(leadsOf(events), c.chordFit) << c.name;
    }
    // Hits are never refitted.
    std::vector<BrassEvent> hit{lineEvent(0, 66)};
    hit[0].texture = Texture::hit;
    song.fitLeadsToChords(*song.makeBar(2), hit);
    EXPECT_EQ(hit[0].lead, 66);
}

TEST(BrassLineRenderingTest, RenderedLines)
{
    BrassComposition song = lineSong();
    const BrassComposition::Bar bar = *song.makeBar(2);
    const std::vector<BrassStroke> strokes{
        {0, 0.5, Accent::normal}, {4.5, 0.5, Accent::normal}, {1, 0.5, Accent::held}};
    // The stroke past the bar is dropped with its degree; the held one lands on a chord tone.
    const std::vector<BrassEvent> events = song.line(bar, strokes, {0, 7, 1}, Texture::line, 0, 4, 0, true);
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].beat, 0);
    EXPECT_EQ(events[1].beat, 1);
    EXPECT_TRUE(events[0].phraseStart);
    EXPECT_TRUE(events[1].phraseEnd);
    const int root = *events[0].lead;
    EXPECT_EQ(root % 12, 0);
    EXPECT_EQ(*events[1].lead - root, 2 + 2) << "D held becomes the chord tone E";
    EXPECT_EQ(song.lineLast, events[1].lead);
    EXPECT_TRUE(*song.lineLast >= song.song.school.leadRange.low
                && *song.lineLast <= song.song.school.leadRange.high);

    // Leads that fit the range keep their octave however far the last line was.
    song.lineLast = 30;
    const std::vector<BrassEvent> again = song.line(bar, strokes, {0, 7, 1}, Texture::line, 0, 4, 0, true);
    EXPECT_EQ(leadsOf(again), leadsOf(events));

    // Without ornaments no graces are added.
    const std::vector<BrassStroke> accents{{0.5, 0.25, Accent::accent}, {2, 0.25, Accent::accent}};
    EXPECT_EQ(song.line(bar, accents, {0, 2}, Texture::line, 0, 4, 0, true).size(), 2U);
    BrassComposition ornate = lineSong();
    ornate.song.ornaments = 1;
    const std::vector<BrassEvent> graced =
        ornate.line(*ornate.makeBar(2), accents, {0, 2}, Texture::line, 0, 4, 0, true);
    EXPECT_GE(graced.size(), 2U);
    for (std::size_t i = 1; i < graced.size(); ++i) {
        EXPECT_LE(graced[i - 1].beat, graced[i].beat);
    }
}

TEST(BrassLineRenderingTest, PushesAndFillsMakeRoom)
{
    BrassComposition song = lineSong(BrassSchools::rock());
    song.song.activity = 0.6;
    BrassComposition::Bar turn = *song.makeBar(1);
    turn.spot.turn = true;
    turn.spot.last = false;
    std::vector<BrassEvent> events{lineEvent(0, 72), lineEvent(2, 74)};
    song.pushesAndFills(turn, events);
    // At this activity the push cell replaces the whole bar, ramping up from 0.75 (a cell of
    // one stroke plays it at full force).
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(std::ranges::all_of(events, [](const BrassEvent& e) { return e.texture == Texture::hit; }));
    EXPECT_DOUBLE_EQ(events.front().force, events.size() == 1 ? 1.0 : 0.75);
    EXPECT_DOUBLE_EQ(events.back().force, 1.0);

    // A drum fill without hits for fills and no push clears the bar from beat 1.
    BrassComposition plain = lineSong(BrassSchools::rock());
    plain.song.school.hitsWithFills = false;
    plain.song.activity = 0.6;
    BrassComposition::Bar filled = *plain.makeBar(1);
    filled.drums = DrumAccents{};
    filled.drums->fill = true;
    std::vector<BrassEvent> cleared{lineEvent(0, 72), lineEvent(1, 74), lineEvent(3, 76)};
    plain.pushesAndFills(filled, cleared);
    EXPECT_EQ(leadsOf(cleared), std::vector<int>{72});
}

} // namespace
} // namespace qv
