/*
 * Checks the plain functions behind the plug-in catalogue and the rack: search, grouping under
 * makers, the loaded test, the counts and the move destinations. A fixed list of five descriptions
 * serves the first three, its order mixed and its letter case uneven so that sorting and matching
 * have something to do.
 */
#include "Plugins/PluginCatalogueSections.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The address is built from maker and name, so descriptions that differ in either get different
// ones. The loaded test depends on this, because the loaded plug-ins there are given nothing but
// an address to be matched by.
PluginDescription plugin(const std::string& name, const std::string& maker)
{
    PluginDescription description;
    description.uri = "urn:test:" + maker + ":" + name;
    description.name = name;
    description.maker = maker;
    return description;
}

std::vector<std::string> names(const std::vector<PluginDescription>& plugins)
{
    std::vector<std::string> result;
    for (const auto& description : plugins)
        result.push_back(description.name);
    return result;
}

const std::vector<PluginDescription> available{plugin("delta", "Gamma"), plugin("Space Echo", "beta"),
                                               plugin("Alpha", "Gamma"), plugin("Comp", "beta"),
                                               plugin("Hiss", "Gamma Works")};

struct FilterCase {
    const char* search;
    std::vector<std::string> kept;
};

class CatalogueFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(CatalogueFilter, KeepsNameOrMakerMatches)
{
    // Names are gathered in the order of the list above, so a case must give its expected names in
    // that order too.
    std::vector<std::string> kept;
    for (const auto& description : available)
        if (matchesSearch(description, QString::fromUtf8(GetParam().search)))
            kept.push_back(description.name);
    EXPECT_EQ(kept, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, CatalogueFilter,
    testing::Values(FilterCase{"", {"delta", "Space Echo", "Alpha", "Comp", "Hiss"}},
                    FilterCase{" ", {"Space Echo", "Hiss"}}, // a space is searched for, not trimmed
                    FilterCase{"ALPHA", {"Alpha"}},
                    FilterCase{"gamma", {"delta", "Alpha", "Hiss"}}, // a maker keeps its whole section
                    FilterCase{"nothing", {}}));

TEST(CatalogueSections, GroupByMakerAndSortIgnoringCase)
{
    const auto sections = catalogueSections(available);
    ASSERT_EQ(sections.size(), 3u);
    // By character code "Gamma" would sort before "beta", and "Alpha" before "delta" either way;
    // the first pair is what shows that case is ignored.
    EXPECT_EQ(sections[0].maker, "beta");
    EXPECT_EQ(names(sections[0].plugins), (std::vector<std::string>{"Comp", "Space Echo"}));
    EXPECT_EQ(sections[1].maker, "Gamma");
    EXPECT_EQ(names(sections[1].plugins), (std::vector<std::string>{"Alpha", "delta"}));
    EXPECT_EQ(sections[2].maker, "Gamma Works");
    EXPECT_TRUE(catalogueSections({}).empty()) << "no match leaves no heading";
}

TEST(CatalogueRack, LoadedTestCountsAndMoves)
{
    LoadedPlugin first;
    first.uri = available[0].uri;
    LoadedPlugin second;
    second.uri = available[1].uri;
    second.bypass = true;
    const std::vector<LoadedPlugin> loaded{first, second};
    EXPECT_TRUE(isInChain(available[0], loaded));
    EXPECT_FALSE(isInChain(available[2], loaded));
    // The pair is active, then total: the second plug-in is bypassed, which gives 1 of 2.
    EXPECT_EQ(rackCounts(loaded), (std::pair{1, 2}));
    EXPECT_EQ(rackCounts({}), (std::pair{0, 0}));

    // Destinations count places before the move, so down is two on.
    EXPECT_FALSE(rackMoves(0, 3).up);
    EXPECT_EQ(rackMoves(0, 3).down, (std::pair{0, 2}));
    EXPECT_EQ(rackMoves(1, 3).up, (std::pair{1, 0}));
    EXPECT_EQ(rackMoves(2, 3).up, (std::pair{2, 1}));
    EXPECT_FALSE(rackMoves(2, 3).down);
    EXPECT_FALSE(rackMoves(0, 1).up);
    EXPECT_FALSE(rackMoves(0, 1).down);
}

} // namespace
} // namespace qv
