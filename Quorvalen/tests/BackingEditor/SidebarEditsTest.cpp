/*
 * Checks the edits behind the sidebar and what its rows display. Dragged items travel as text that
 * SidebarPayload parses into a kind and an index; the accept functions of sidebardrop judge that
 * payload, and its drop functions apply it to the chart. The chartedit functions for the playing
 * order are also tested directly. The sidebarlook tests cover the selected block and the short
 * labels and badges derived from names, repeats and drum settings.
 */
#include "BackingEditor/SidebarLook.h"
#include "QuorvalenBacking/Editing/ChartFormEdits.h"

#include "TestSupport/ChartFixtures.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::barsText;
using test::chartOf;
using Kind = SidebarPayload::Kind;

using Form = std::vector<std::string>;

// The chart has four one-bar sections, blocks 0 to 3, whatever the form lists. A form of just A
// and B therefore leaves C and D free to be inserted by block index.
ChordChart formChart(Form form)
{
    ChordChart chart = chartOf("[A] C | [B] F | [C] G | [D] Am |");
    chart.form = std::move(form);
    return chart;
}

TEST(SidebarEditsTest, FormEntriesMoveInsertAndGo)
{
    // The target of a move is the entry to land in front of, counted before the moved one is taken
    // out: moving 0 to 2 in A B C D puts A before C and gives B A C D. A target equal to the size
    // means the end. Indexes of entries or blocks that do not exist leave the form as it was. An
    // expected nullopt means the chart has no explicit form, which differs from an empty list.
    const struct {
        const char* name;
        ChordChart chart;
        void (*edit)(ChordChart&);
        std::optional<Form> form;
    } cases[] = {
        {"first onto third", formChart({"A", "B", "C", "D"}),
         [](ChordChart& c) { chartedit::moveFormEntry(c, 0, 2); }, Form{"B", "A", "C", "D"}},
        {"fourth onto second", formChart({"A", "B", "C", "D"}),
         [](ChordChart& c) { chartedit::moveFormEntry(c, 3, 1); }, Form{"A", "D", "B", "C"}},
        {"to the end", formChart({"A", "B", "C"}), [](ChordChart& c) { chartedit::moveFormEntry(c, 0, 3); },
         Form{"B", "C", "A"}},
        {"from outside the form", formChart({"A", "B"}),
         [](ChordChart& c) { chartedit::moveFormEntry(c, 5, 0); }, Form{"A", "B"}},
        {"no form is made explicit first", chartOf("[A] C | [B] F |"),
         [](ChordChart& c) { chartedit::moveFormEntry(c, 1, 0); }, Form{"B", "A"}},
        {"insert before a passage", formChart({"A", "B"}),
         [](ChordChart& c) { chartedit::insertSectionIntoForm(c, 3, 1); }, Form{"A", "D", "B"}},
        {"insert past the end appends", formChart({"A"}),
         [](ChordChart& c) { chartedit::insertSectionIntoForm(c, 2, 9); }, Form{"A", "C"}},
        {"an unnamed opening is named from A", chartOf("C | [A] F |"),
         [](ChordChart& c) { chartedit::insertSectionIntoForm(c, 0, 2); }, Form{"A 2", "A", "A 2"}},
        {"insert of no block", formChart({"A"}),
         [](ChordChart& c) { chartedit::insertSectionIntoForm(c, 7, 0); }, Form{"A"}},
        {"remove", formChart({"A", "B", "A"}), [](ChordChart& c) { chartedit::removeFormEntry(c, 1); },
         Form{"A", "A"}},
        {"remove outside", formChart({"A"}), [](ChordChart& c) { chartedit::removeFormEntry(c, 1); },
         Form{"A"}},
        {"remove the last", formChart({"A"}),
         [](ChordChart& c) {
             // Removing the only entry and then pruning must end with no form at all, so the chart
             // still validates.
             chartedit::removeFormEntry(c, 0);
             chartedit::pruneForm(c);
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        // The edit works in place, so it gets a copy of the constant case. validate returns
        // something only when it objects, hence the check for false.
        ChordChart chart = c.chart;
        c.edit(chart);
        EXPECT_EQ(chart.form, c.form) << c.name;
        EXPECT_FALSE(chart.validate()) << c.name;
    }
}

TEST(SidebarEditsTest, APickedPassagePlaysAnExistingSectionOrFourNewBars)
{
    // The chart starts without a form, so its implicit order, Verse, is written out before the
    // passage is added. Picking Verse again thus gives Verse, Verse and adds no bars.
    ChordChart chart = chartOf("[Verse] C | F |");
    EXPECT_EQ(chartedit::appendPassage(chart, "Verse"), "Verse");
    EXPECT_EQ(chart.bars.size(), 2u);
    // No section is called Bridge, so four repeat bars are created under that label at the end of
    // the chart as well as the form entry.
    EXPECT_EQ(chartedit::appendPassage(chart, "Bridge"), "Bridge");
    EXPECT_EQ(barsText(chart), barsText("[Verse] C | F | [Bridge] % | % | % | % |"));
    EXPECT_EQ(chart.form, (Form{"Verse", "Verse", "Bridge"}));
    EXPECT_FALSE(chart.validate());
}

TEST(SidebarEditsTest, PayloadsAreAPrefixAndADecimalIndex)
{
    // Section and form indexes are plain digits: a sign, a space, trailing text or no digits at
    // all rejects the whole payload. So does a number too large for 64 bits, rather than being cut
    // down to fit.
    const struct {
        const char* text;
        std::optional<SidebarPayload> payload;
    } cases[] = {
        {"bar:3", SidebarPayload{Kind::bar, 3}},
        {"section:0", SidebarPayload{Kind::section, 0}},
        {"form:12", SidebarPayload{Kind::form, 12}},
        {"form:", std::nullopt},
        {"form:-1", std::nullopt},
        {"form:+1", std::nullopt},
        {"form:1x", std::nullopt},
        {"section: 1", std::nullopt},
        {"passage:1", std::nullopt},
        {"bar:99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SidebarPayload::parse(c.text), c.payload) << c.text;
        // What parses must also be written back as the same text, since a payload makes the trip
        // in both directions.
        if (c.payload) {
            EXPECT_EQ(c.payload->text(), c.text);
        }
    }
    // A bar is read as an integer with its sign; the bar edits refuse one outside the chart.
    const struct {
        const char* text;
        std::optional<SidebarPayload> payload;
    } bars[] = {
        {"bar:+2", SidebarPayload{Kind::bar, 2}},
        {"bar:-1", SidebarPayload{Kind::bar, -1}},
        {"bar:+", std::nullopt},
        {"bar:--1", std::nullopt},
        {"bar:+-1", std::nullopt},
    };
    // The text is not compared here, because a leading plus is accepted but is not part of the
    // stored index.
    for (const auto& c : bars)
        EXPECT_EQ(SidebarPayload::parse(c.text), c.payload) << c.text;
}

TEST(SidebarEditsTest, RowsTakeOnlyWhatTheyCanUse)
{
    // Text that does not parse, like "other", reaches the accept functions as nullopt and must be
    // refused by each.
    const auto p = [](const char* text) { return SidebarPayload::parse(text); };
    // Both rows have index 1. A section cannot be dropped on its own section row, nor a passage on
    // its own structure row, but section 1 is welcome on structure row 1 because that inserts a
    // new passage instead of moving one. Bars fit only section rows.
    const struct {
        const char* text;
        bool sectionRow1;
        bool structureRow1;
        bool addButton;
    } cases[] = {
        {"section:1", false, true, true}, {"section:0", true, true, true}, {"bar:4", true, false, false},
        {"form:1", false, false, true},   {"form:0", false, true, true},   {"other", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sidebardrop::sectionRowAccepts(p(c.text), 1), c.sectionRow1) << c.text;
        EXPECT_EQ(sidebardrop::structureRowAccepts(p(c.text), 1), c.structureRow1) << c.text;
        EXPECT_EQ(sidebardrop::addButtonAccepts(p(c.text)), c.addButton) << c.text;
    }
}

TEST(SidebarEditsTest, DropsMoveSectionsBarsAndPassages)
{
    // A section dropped on a row lands in front of it, bars included: D goes before B.
    ChordChart chart = formChart({"A", "B", "C", "D"});
    sidebardrop::sectionRowDrop(chart, {Kind::section, 3}, 1);
    EXPECT_EQ(barsText(chart), barsText("[A] C | [D] Am | [B] F | [C] G |"));
    // A dropped bar joins the end of the target section, so D follows F instead of becoming the
    // first bar of B.
    chart = chartOf("[A] C | D | [B] F |");
    sidebardrop::sectionRowDrop(chart, {Kind::bar, 1}, 1);
    EXPECT_EQ(barsText(chart), barsText("[A] C | [B] F | D |"));

    // These drops build on each other. The add button stands for the end of the form: an existing
    // passage moves there, a section is appended there. A structure row instead inserts in front
    // of itself.
    chart = formChart({"A", "B"});
    sidebardrop::addButtonDrop(chart, {Kind::form, 0});
    EXPECT_EQ(chart.form, (Form{"B", "A"}));
    sidebardrop::addButtonDrop(chart, {Kind::section, 2});
    EXPECT_EQ(chart.form, (Form{"B", "A", "C"}));
    sidebardrop::structureRowDrop(chart, {Kind::section, 3}, 0);
    EXPECT_EQ(chart.form, (Form{"D", "B", "A", "C"}));
}

TEST(SidebarLookTest, TheChosenSectionWinsWhileItsLabelExists)
{
    // Block 0 holds bars 0 and 1, block 1 holds bar 2 and block 2 holds bar 3. A chosen label
    // selects its first block even when the bar lies elsewhere, so "A" with bar 2 gives 0. A label
    // that no longer exists is ignored in favour of the bar, and a bar outside the chart gives
    // block 0.
    const ChordChart chart = chartOf("[A] C | F | [B] G | [A] Am |");
    const struct {
        std::optional<std::string> chosen;
        std::int64_t bar;
        std::int64_t block;
    } cases[] = {
        {std::nullopt, 2, 1}, {"A", 2, 0},           {"B", 0, 1},
        {"Gone", 3, 2},       {std::nullopt, -1, 0}, {std::nullopt, 40, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sidebarlook::selectedBlock(chart, c.chosen, c.bar)->index, c.block)
            << c.chosen.value_or("-") << c.bar;
    // Without any bars there is no block to fall back on, so the result is empty.
    EXPECT_FALSE(sidebarlook::selectedBlock(ChordChart{}, std::nullopt, 0));
    EXPECT_EQ(sidebarlook::usedBlocks(formChart({"B", "D"})), (std::set<std::int64_t>{1, 3}));
}

TEST(SidebarLookTest, ChipsAndBadgesShowTheSection)
{
    // A chip is the first character in upper case plus a trailing number in digits, so "7" counts
    // twice and "Solo two" gets no number. A character means what the reader sees: a combining
    // accent stays with its letter, and a symbol that takes two UTF-16 units in a QString is not
    // split.
    const std::pair<const char*, const char*> chips[] = {{"Verse 12", "V12"},
                                                         {"chorus", "C"},
                                                         {"Solo two", "S"},
                                                         {"7", "77"},
                                                         {"", ""},
                                                         {"e\u0301t\u00e9 2", "E\u0301"
                                                                              "2"},
                                                         {"\U0001D11E riff", "\U0001D11E"}};
    for (const auto& [name, chip] : chips)
        EXPECT_EQ(sidebarlook::chipText(QString::fromUtf8(name)), QString::fromUtf8(chip)) << name;

    const std::pair<SectionRepeat, const char*> repeats[] = {
        {{SectionRepeat::None{}}, ""},     {{SectionRepeat::WithEndings{}}, "1. 2."},
        {{SectionRepeat::Custom{}}, "…"},  {{SectionRepeat::Times{3}}, "×3"},
        {{SectionRepeat::Times{5}}, "×5"},
    };
    for (const auto& [repeat, shown] : repeats)
        EXPECT_EQ(sidebarlook::repeatLabel(repeat).shown, QString::fromUtf8(shown)) << shown;
    EXPECT_EQ(sidebarlook::repeatLabel({SectionRepeat::Times{5}}).spoken, QStringLiteral("Played 5 times"));

    SectionDrums drums;
    drums.crash = true;
    EXPECT_TRUE(sidebarlook::showsCrash(drums));
    EXPECT_EQ(sidebarlook::feelBadge(drums).shown, QString());
    // The crash flag is still set; switching the drums off only hides it and brings up the feel
    // badge.
    drums.feel = DrumFeel::off;
    EXPECT_FALSE(sidebarlook::showsCrash(drums)) << "no crash while the drums are off";
    EXPECT_EQ(sidebarlook::feelBadge(drums).shown, QStringLiteral("∅"));

    // With no energy set, the badge is derived from the label, ignoring its number: "Verse 2"
    // gives p, Chorus f, Bridge nothing. A set energy overrides the label, so normal clears the f
    // of a Chorus and full gives a Verse one.
    const struct {
        std::optional<SectionEnergy> energy;
        const char* label;
        const char* shown;
    } energies[] = {
        {std::nullopt, "Verse 2", "p"},      {std::nullopt, "Chorus", "f"},
        {std::nullopt, "Bridge", ""},        {SectionEnergy::normal, "Chorus", ""},
        {SectionEnergy::full, "Verse", "f"},
    };
    for (const auto& c : energies) {
        SectionDrums settings;
        settings.energy = c.energy;
        EXPECT_EQ(sidebarlook::energyBadge(settings, std::string(c.label)).shown, QString::fromUtf8(c.shown))
            << c.label;
    }
}

} // namespace
} // namespace qv
