/*
 * Checks which entries of a pedal chain the strip shows: of seven, the two switched-on pedals and
 * the loaded plugin stay, in chain order.
 */
#include "Amp/ChainStrip/ChainStripOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(ChainStripOrder, ShowsSwitchedOnPedalsAndLoadedPluginsOnly)
{
    const std::string plug = "@plugin:00000000-0000-0000-0000-000000000001";
    // Compressor is switched off, "@plugin:gone" is not among the loaded plugins, and "@amp" and
    // "@cab" are in neither set.
    const PedalChain::Order withGone{"Noise Gate", "Compressor", "@plugin:gone", "@amp", "Overdrive",
                                     "@cab",       plug};
    const std::set<std::string> switchedOn{"Noise Gate", "Overdrive"};
    EXPECT_EQ(ChainStripOrder::shownEntries(withGone, switchedOn, {plug}),
              (std::vector<std::string>{"Noise Gate", "Overdrive", plug}));
}

} // namespace
} // namespace qv
