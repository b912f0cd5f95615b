/*
 * Drives the editing state behind the song form, then the drag payloads and bar cells that go with
 * it. Each editing test builds a score of 16 bars with chosen sections, wraps it in a Host, calls
 * an edit, and reads back the written blocks, the played blocks or the stored sections. An edit
 * returns whether it changed anything, and Host counts the applies, so tests can tell a refused
 * edit from one that went out. Applied sections are put back into the state, which lets later
 * steps build on earlier ones.
 */
#include "../Scores/ScoreFixtures.h"

#include "ScoreSections/SectionBarCells.h"
#include "ScoreSections/SongFormState.h"
#include "ScoreSections/SongOrderDrag.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Section = ScoreSections::Section;

// 16 bars of quarter notes in 4/4 (four notes a bar), with the given sections.
Score scoreWithSections(std::vector<Section> sections,
                        std::optional<std::vector<std::string>> form = std::nullopt)
{
    // 64 quarter notes at four to the bar give the 16 bars that the section starts and range
    // limits below rely on.
    Score score = test::makeScore("Form", 64);
    score.sections = ScoreSections(std::move(sections), std::move(form));
    return score;
}

Section section(std::string label, std::int64_t measure, std::int64_t passes = 1)
{
    return {std::move(label), measure, passes};
}

// A state whose applies go back into it, as a host does, and are counted.
struct Host {
    // The callback holds this Host's address, so a Host has to stay where it was built; a copy or
    // move would leave the callback pointing at the old object. The callback also reads state and
    // counts in applies, so it is meant to run once construction is done.
    explicit Host(Score score, std::int64_t cursor = 1)
        : state(std::move(score), cursor, [this](const ScoreSections& s) {
              ++applies;
              Score next = state.score();
              next.sections = s;
              // The cursor is handed back as bar 1, whatever the Host started with. After any
              // applied edit, focus that falls back to the cursor therefore lands on the block
              // holding bar 1.
              state.setScore(next, 1);
          })
    {
    }
    SongFormState state;
    int applies = 0;
};

// Flattens blocks to their labels for comparison, with "-" for an unnamed stretch, so a list such
// as "-", "Verse" shows where the unnamed bars lie.
std::vector<std::string> labels(const std::vector<ScoreSections::Block>& blocks)
{
    std::vector<std::string> result;
    for (const auto& block : blocks)
        result.push_back(block.label.value_or("-"));
    return result;
}

TEST(SongFormStateTest, TheFocusFollowsTheChoiceThenTheCursor)
{
    Host host(scoreWithSections({section("Verse", 5), section("Chorus", 9)}), 10);
    auto focused = host.state.focusedBlock();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->label, "Chorus") << "the block under the cursor";
    // With Verse starting at bar 5, the first written block is the unnamed stretch before it.
    // Choosing it overrides the cursor, which is still at bar 10.
    host.state.selectWritten(host.state.writtenBlocks().front());
    EXPECT_EQ(host.state.focusedBlock()->label, std::nullopt) << "the unnamed bars 1 to 4";
    EXPECT_EQ(host.state.focusedBlock()->measures, (ScoreSections::MeasureRange{1, 4}));
    // Naming the stretch focuses the new section; deleting it falls back to the cursor.
    EXPECT_TRUE(host.state.pickName("Intro"));
    EXPECT_EQ(host.state.focusedBlock()->label, "Intro");
    EXPECT_TRUE(host.state.deleteFocused());
    // The choice went with the deleted section, and the cursor has been at bar 1 since the first
    // apply, so focus is on the unnamed bars 1 to 4 again and not on the Chorus.
    EXPECT_EQ(host.state.focusedBlock()->label, std::nullopt);
    // The two are the naming and the deletion; choosing a block applies nothing.
    EXPECT_EQ(host.applies, 2);
}

// A name pick renames the focused section to a label not yet taken, its song order entries
// following; an imported label that is no standard name takes the standard one; picking
// no section deletes it and its bars fall to the section before.
TEST(SongFormStateTest, NamePicksRenameOrDeleteTheFocusedSection)
{
    struct Case {
        const char* name;
        std::string picked;
        std::vector<std::string> written;
        std::optional<std::vector<std::string>> form;
    };
    // In the first case Verse becomes "Chorus 2" because "Chorus" is taken, and the order Verse,
    // Chorus, Verse becomes Chorus 2, Chorus, Chorus 2. Having the renamed section twice in the
    // order shows that both entries follow. Picking the empty name removes both entries and leaves
    // Chorus alone.
    const std::vector<Case> cases{
        {"a name another section has",
         "Chorus",
         {"Chorus", "Chorus 2"},
         std::vector<std::string>{"Chorus 2", "Chorus", "Chorus 2"}},
        {"a standard name for an imported label",
         "Solo",
         {"Chorus", "Solo"},
         std::vector<std::string>{"Solo", "Chorus", "Solo"}},
        {"no section", "", {"Chorus"}, std::vector<std::string>{"Chorus"}},
    };
    for (const Case& c : cases) {
        // "Riff" stands for an imported label, used where the pick is "Solo"; the other cases
        // start from a standard name.
        const std::string first = c.picked == "Solo" ? "Riff" : "Verse";
        Host host(scoreWithSections({section("Chorus", 1), section(first, 9)},
                                    std::vector<std::string>{first, "Chorus", first}),
                  9);
        ASSERT_EQ(host.state.focusedBlock()->label, first) << c.name;
        EXPECT_TRUE(host.state.pickName(c.picked)) << c.name;
        EXPECT_EQ(labels(host.state.writtenBlocks()), c.written) << c.name;
        EXPECT_EQ(host.state.sections().form(), c.form) << c.name;
        EXPECT_EQ(host.applies, 1) << c.name;
    }
}

TEST(SongFormStateTest, EditsThatChangeNothingApplyNothing)
{
    struct Case {
        const char* name;
        std::int64_t firstSection;
        std::function<bool(SongFormState&)> edit;
    };
    // These edits must return false without calling the callback, so a host is not handed a change
    // that isn't one. Steps beyond the score are held at its ends: a section already at bar 1
    // can't move 5 bars back, and one that reaches bar 16 can't grow by 100.
    const std::vector<Case> cases{
        {"the name a section already has", 1, [](SongFormState& s) { return s.pickName("Verse"); }},
        {"no section for an unnamed stretch", 5,
         [](SongFormState& s) {
             s.selectWritten(s.writtenBlocks().front());
             return s.pickName("");
         }},
        {"the passes it has", 1, [](SongFormState& s) { return s.setPasses(1); }},
        {"the first section before bar 1", 1, [](SongFormState& s) { return s.moveStartBy(-5); }},
        {"the last section past the last bar", 1, [](SongFormState& s) { return s.moveEndBy(100); }},
        {"resetting an order that is the written one", 1, [](SongFormState& s) { return s.resetOrder(); }},
        {"a label no section has", 1, [](SongFormState& s) { return s.addToSong("Bridge"); }},
    };
    for (const Case& c : cases) {
        // The stored label is "Verse 2", so picking "Verse" is a pick of the base word it already
        // has, and the number stays. A start at bar 5 leaves bars 1 to 4 unnamed for the case that
        // needs such a stretch.
        Host host(scoreWithSections({section("Verse 2", c.firstSection)}));
        EXPECT_FALSE(c.edit(host.state)) << c.name;
        EXPECT_EQ(host.applies, 0) << c.name;
    }
}

TEST(SongFormStateTest, TheSongOrderIsBuiltReorderedAndReset)
{
    Host host(scoreWithSections({section("Verse", 5), section("Chorus", 9)}));
    // Without a form the song is played as written, the unnamed opening bars included.
    EXPECT_EQ(labels(host.state.playedBlocks()), (std::vector<std::string>{"-", "Verse", "Chorus"}));
    // The first change turns the written order into a form, with an Intro before bar 5.
    EXPECT_TRUE(host.state.addToSong("Chorus"));
    EXPECT_EQ(labels(host.state.playedBlocks()),
              (std::vector<std::string>{"Intro", "Verse", "Chorus", "Chorus"}));
    // Moves the entry at index 3, the Chorus just added, to the front; the others shift down by
    // one.
    EXPECT_TRUE(host.state.moveInSong(3, 0));
    EXPECT_EQ(labels(host.state.playedBlocks()),
              (std::vector<std::string>{"Chorus", "Intro", "Verse", "Chorus"}));
    EXPECT_TRUE(host.state.removeFromSong(1));
    EXPECT_EQ(labels(host.state.playedBlocks()), (std::vector<std::string>{"Chorus", "Verse", "Chorus"}));
    // Taking an entry out of the order leaves the section itself in the score: the Intro is still
    // the first written block but is no longer played.
    EXPECT_FALSE(host.state.isPlayed(host.state.writtenBlocks().front())) << "Intro left out of the song";
    EXPECT_TRUE(host.state.resetOrder());
    EXPECT_FALSE(host.state.sections().form().has_value());
    // Add, move, remove and reset went out once each.
    EXPECT_EQ(host.applies, 4);
}

TEST(SongFormStateTest, TheAddListOffersExistingSectionsThenUnusedStandardNames)
{
    Host empty(scoreWithSections({}));
    const auto offered = empty.state.addToSongOptions();
    ASSERT_EQ(offered.size(), 10u) << "the standard names, each from bar 1";
    // The plus sign marks a name that would create a section, as opposed to the label of one that
    // exists.
    EXPECT_EQ(offered.front().value, "+Intro");
    EXPECT_FALSE(offered.front().note.isEmpty());

    // Verse 2 fills bars 1 to 4 and Chorus the rest, and the cursor at bar 5 is on a section
    // start. No new section can begin there, so the list holds just the two existing labels.
    Host used(scoreWithSections({section("Verse 2", 1), section("Chorus", 5)}), 5);
    const auto options = used.state.addToSongOptions();
    ASSERT_EQ(options.size(), 2u) << "every bar is named and a section starts at the cursor";
    EXPECT_EQ(options[0].value, "Verse 2");
    EXPECT_EQ(options[1].value, "Chorus");

    // Picking a new name creates the section where the cursor is and appends it.
    Host creating(scoreWithSections({section("Verse", 1)}), 9);
    EXPECT_TRUE(creating.state.addToSong("+Bridge"));
    ASSERT_NE(creating.state.sections().section("Bridge"), nullptr);
    EXPECT_EQ(creating.state.sections().section("Bridge")->measure, 9);
    // Creating Bridge at bar 9 makes the written order Verse, Bridge, and the pick then appends
    // one more entry, hence Bridge twice.
    EXPECT_EQ(labels(creating.state.playedBlocks()), (std::vector<std::string>{"Verse", "Bridge", "Bridge"}));
    EXPECT_EQ(creating.state.focusedBlock()->label, "Bridge");
    EXPECT_EQ(creating.applies, 1) << "the new section and its entry go out together";
}

TEST(SongFormStateTest, PassesEndingsAndRangeFollowTheModel)
{
    Host host(scoreWithSections({section("Verse", 1), section("Chorus", 5)}));
    host.state.selectWritten(host.state.writtenBlocks().front());
    EXPECT_TRUE(host.state.setPasses(2));
    // Verse covers bars 1 to 4, so two endings of one bar each take bars 3 and 4.
    EXPECT_TRUE(host.state.setEndingPattern(ScoreSections::EndingPattern::each));
    auto endings = host.state.sections().endingsInSection("Verse", host.state.measureCount());
    ASSERT_EQ(endings.size(), 2u);
    EXPECT_EQ(endings[0].first, 3);
    EXPECT_EQ(endings[1].last, 4);
    EXPECT_FALSE(host.state.changeEndingLength(0, -1)) << "an ending is at least one bar";
    // The first ending grows backwards to bars 2 and 3, leaving bar 1 as the shared part. Growing
    // the second one too would need all four bars, which is why the next attempt is refused.
    EXPECT_TRUE(host.state.changeEndingLength(0, 1));
    endings = host.state.sections().endingsInSection("Verse", host.state.measureCount());
    EXPECT_EQ(endings[0].length(), 2);
    EXPECT_FALSE(host.state.changeEndingLength(1, 1)) << "no bar would be left before the endings";

    // The end steps move the next section's start; an end before it leaves bars unnamed.
    EXPECT_TRUE(host.state.moveEndBy(1));
    EXPECT_EQ(host.state.sections().section("Chorus")->measure, 6);
    EXPECT_TRUE(host.state.endHere(3));
    EXPECT_EQ(labels(host.state.writtenBlocks()), (std::vector<std::string>{"Verse", "-", "Chorus"}));
    EXPECT_TRUE(host.state.newSectionHere(4));
    EXPECT_EQ(host.state.focusedBlock()->label, "Verse 2");
}

// A passes choice lays a section's endings out again, one bar each against its last bar,
// even when the passes stay as they were; endings that no longer fit are dropped.
TEST(SongFormStateTest, ChoosingPassesLaysTheEndingsOutAgain)
{
    using Ending = ScoreSections::Ending;
    using Endings = std::vector<Ending>;
    // Builds a Verse from bar 1 with the given endings. Its length comes from where the case lets
    // Chorus start: bar 5 gives four bars, bar 4 gives three.
    const auto verse = [](std::int64_t passes, Endings endings) {
        Section s = section("Verse", 1, passes);
        s.endings = std::move(endings);
        return s;
    };
    struct Case {
        const char* name;
        Section verse;
        std::int64_t chorusStart;
        std::int64_t passes;
        bool applied;
        std::optional<Endings> after;
    };
    // Three passes over four bars put the endings on bars 2, 3 and 4, with bar 1 left to share.
    // Over three bars they would use up the whole section, so none are kept, yet the new pass
    // count is still stored. With the passes unchanged, an ending on bars 2 to 3 is cut back to
    // bar 3 and that counts as an edit, while endings already one bar long leave nothing to apply.
    const std::vector<Case> cases{
        {"three passes over four bars", verse(2, {{3, 3, {1}}, {4, 4, {2}}}), 5, 3, true,
         Endings{{2, 2, {1}}, {3, 3, {2}}, {4, 4, {3}}}},
        {"three passes over three bars", verse(2, {{2, 2, {1}}, {3, 3, {2}}}), 4, 3, true, std::nullopt},
        {"one pass", verse(2, {{3, 3, {1}}, {4, 4, {2}}}), 5, 1, true, std::nullopt},
        {"the passes it has, endings longer than a bar", verse(2, {{2, 3, {1}}, {4, 4, {2}}}), 5, 2, true,
         Endings{{3, 3, {1}}, {4, 4, {2}}}},
        {"the passes it has, endings of a bar", verse(2, {{3, 3, {1}}, {4, 4, {2}}}), 5, 2, false,
         Endings{{3, 3, {1}}, {4, 4, {2}}}},
        {"four passes on a section stored with six", verse(6, {}), 5, 4, true, std::nullopt},
    };
    for (const Case& c : cases) {
        Host host(scoreWithSections({c.verse, section("Chorus", c.chorusStart)}));
        EXPECT_EQ(host.state.setPasses(c.passes), c.applied) << c.name;
        EXPECT_EQ(host.applies, c.applied ? 1 : 0) << c.name;
        const Section* after = host.state.sections().section("Verse");
        ASSERT_NE(after, nullptr) << c.name;
        EXPECT_EQ(after->passes, c.passes) << c.name;
        EXPECT_EQ(after->endings, c.after) << c.name;
    }
}

// The patterns offered follow the passes; with two the last-differs layout would be the
// one-per-pass layout again, so it is left out.
TEST(SongFormStateTest, EndingPatternsAreOfferedForThePasses)
{
    using Pattern = ScoreSections::EndingPattern;
    struct Case {
        std::int64_t passes;
        std::vector<std::optional<Pattern>> patterns;
        std::vector<QString> titles;
    };
    // The first choice, shown as a dash, has no pattern and means no endings. In "1.2. 3." the
    // first two passes share an ending and the third has its own; for two passes that would read
    // "1. 2.", the same as one per pass.
    const std::vector<Case> cases{
        {2, {std::nullopt, Pattern::each}, {QStringLiteral("\u2014"), QStringLiteral("1. 2.")}},
        {3,
         {std::nullopt, Pattern::each, Pattern::lastDiffers},
         {QStringLiteral("\u2014"), QStringLiteral("1. 2. 3."), QStringLiteral("1.2. 3.")}},
        {4,
         {std::nullopt, Pattern::each, Pattern::lastDiffers},
         {QStringLiteral("\u2014"), QStringLiteral("1. 2. 3. 4."), QStringLiteral("1.2.3. 4.")}}};
    for (const Case& c : cases) {
        std::vector<std::optional<Pattern>> patterns;
        std::vector<QString> titles;
        std::vector<std::string> keys;
        for (const SongFormState::EndingOption& option : SongFormState::endingOptions(c.passes)) {
            patterns.push_back(option.pattern);
            titles.push_back(option.title);
            keys.emplace_back(option.key);
        }
        EXPECT_EQ(patterns, c.patterns) << c.passes << " passes";
        EXPECT_EQ(titles, c.titles) << c.passes << " passes";
        // No endings comes first at every pass count, and the last key depends on whether the
        // last-differs layout is offered.
        EXPECT_EQ(keys.front(), "scores.sections.endings.none");
        EXPECT_EQ(keys.back(),
                  c.passes > 2 ? "scores.sections.endings.lastDiffers" : "scores.sections.endings.each");
    }
}

TEST(SongFormStateTest, DragPayloadsAreReadAsMovesOrSections)
{
    using SongOrderDrag::Payload;
    struct Case {
        QString text;
        std::optional<Payload> read;
    };
    // A payload holds either a row number or a label. The text after "section:" is taken as it is,
    // even when empty, whereas "form:" needs a number behind it. Text with neither prefix is not a
    // payload, so a drop of unrelated text reads as nothing.
    const std::vector<Case> cases{
        {SongOrderDrag::rowPayload(2), Payload{2, {}}},
        {SongOrderDrag::sectionPayload("Verse 2"), Payload{std::nullopt, "Verse 2"}},
        {QStringLiteral("section:"), Payload{std::nullopt, ""}},
        {QStringLiteral("form:"), std::nullopt},
        {QStringLiteral("form:two"), std::nullopt},
        {QStringLiteral("Verse"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongOrderDrag::read(c.text), c.read) << c.text.toStdString();
}

TEST(SongFormStateTest, DropsMoveRowsBeforeTheTargetOrToTheEnd)
{
    using SongOrderDrag::Payload;
    const std::vector<std::string> start{"Intro", "Verse", "Chorus", "Outro"};
    struct Case {
        const char* name;
        Payload payload;
        std::optional<std::int64_t> row;
        std::vector<std::string> played;
    };
    // The target row is counted in the list before the dragged row leaves it. Row 0 dropped on row
    // 2 therefore ends up at index 1, just ahead of Chorus. No target row means the end. A section
    // payload inserts another entry and removes none, so Chorus can then stand in the order twice.
    const std::vector<Case> cases{
        {"row 2 on row 0 goes first", {2, {}}, 0, {"Chorus", "Intro", "Verse", "Outro"}},
        {"row 0 on row 2 goes between rows 1 and 2", {0, {}}, 2, {"Verse", "Intro", "Chorus", "Outro"}},
        {"row 1 at the end", {1, {}}, std::nullopt, {"Intro", "Chorus", "Outro", "Verse"}},
        {"a section before row 1",
         {std::nullopt, "Chorus"},
         1,
         {"Intro", "Chorus", "Verse", "Chorus", "Outro"}},
        {"a section at the end",
         {std::nullopt, "Verse"},
         std::nullopt,
         {"Intro", "Verse", "Chorus", "Outro", "Verse"}},
        {"a row on itself", {1, {}}, 1, start},
        {"a label no section has", {std::nullopt, "Bridge"}, 0, start},
    };
    for (const Case& c : cases) {
        Host host(scoreWithSections(
            {section("Intro", 1), section("Verse", 5), section("Chorus", 9), section("Outro", 13)}, start));
        // A case that expects the starting order is one where nothing changes, so the same
        // comparison gives the expected return value and the expected number of applies.
        EXPECT_EQ(host.state.drop(c.payload, c.row), c.played != start) << c.name;
        EXPECT_EQ(labels(host.state.playedBlocks()), c.played) << c.name;
        EXPECT_EQ(host.applies, c.played != start ? 1 : 0) << c.name;
    }
    // Without a form, the first drop makes the written order the song's, Intro included.
    Host written(scoreWithSections({section("Verse", 5), section("Chorus", 9)}));
    // Row 2 of the written order is Chorus. The unnamed bars before Verse become a named Intro in
    // the form, as they do when a section is first added to the song.
    EXPECT_TRUE(written.state.drop({2, {}}, 0));
    EXPECT_EQ(labels(written.state.playedBlocks()), (std::vector<std::string>{"Chorus", "Intro", "Verse"}));
}

TEST(SongFormStateTest, BarCellsShowTheNotesOfTheirBarAndTheirEnding)
{
    // Four quarter notes a bar in 4/4 at the fixture's tempo.
    Score score = scoreWithSections({section("Verse", 1, 2)});
    // Verse runs to the last bar, 16, and has two passes, so its endings fall on bars 15 and 16.
    score.sections.setEndings(ScoreSections::EndingPattern::each, "Verse", score.measureCount(),
                              std::nullopt);
    const auto notes = SectionBarCells::frettedNotes(score);
    ASSERT_EQ(notes.size(), 64u);
    const auto first = SectionBarCells::marksOfBar(score, notes, 1);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_DOUBLE_EQ(first[0].fraction, 0);
    // A mark's place is its share of the bar's length: the second of four quarters sits at 0.25.
    EXPECT_DOUBLE_EQ(first[1].fraction, 0.25);
    EXPECT_TRUE(SectionBarCells::marksOfBar(score, notes, 17).empty()) << "past the last bar";
    // A bar in 2/4 holds two quarters, halfway apart.
    Score changed = score;
    // The meter changes from bar 2 on, so bar 2 still starts where it did but is half as long. The
    // notes keep their times, and two of the four now fall inside it.
    changed.signatureChanges = {SignatureChange(2, TimeSignature(2, RhythmicValue::quarter))};
    const auto half = SectionBarCells::marksOfBar(changed, notes, 2);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_DOUBLE_EQ(half[1].fraction, 0.5);

    // A note a nanosecond before the bar belongs to it; a muted one shows "x"; rests never.
    const double bar = score.measureMap().timeOfMeasure(2);
    // The pair in the middle is string, then fret, and the last field says whether the note is
    // muted. One nanosecond early is taken as rounding and joins bar 2; one microsecond early
    // still belongs to bar 1, so two marks remain of the three notes.
    const std::vector<SectionBarCells::FrettedNote> edges{
        {bar - 1e-9, {1, 3}, false}, {bar - 1e-6, {0, 5}, false}, {bar + 0.1, {2, 0}, true}};
    const auto marks = SectionBarCells::marksOfBar(score, edges, 2);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].text, QStringLiteral("3"));
    EXPECT_EQ(marks[0].string, 1);
    EXPECT_EQ(marks[1].text, QStringLiteral("x"));

    struct Case {
        std::int64_t bar;
        std::optional<QString> tag;
    };
    // Bar 1 is in the shared part of Verse and gets no tag; the two closing bars show the pass
    // they are played on.
    for (const Case& c :
         {Case{1, std::nullopt}, Case{15, QStringLiteral("1.")}, Case{16, QStringLiteral("2.")}})
        EXPECT_EQ(SectionBarCells::endingTag(score.sections, "Verse", c.bar, score.measureCount()), c.tag)
            << c.bar;
}

} // namespace
} // namespace qv
