/*
 * Turns catalogue templates into checked chord charts and picks templates from the catalogue by id
 * or by style. Both lookups go through all(), and chart() decides whether a template can be
 * offered: forStyle drops those for which it returns nothing.
 */
#include "QuorvalenBacking/Library/BackingTemplate.h"

#include "QuorvalenBacking/Chart/ChartText.h"

#include <algorithm>

namespace qv {

std::optional<ChordChart> BackingTemplate::chart() const
{
    // The metre goes in with the text, while the form and tempo are set on the parsed chart
    // afterwards.
    auto parsed = parseChartText(text, {}, meter);
    if (!std::holds_alternative<ChordChart>(parsed)) {
        return std::nullopt;
    }
    auto chart = std::get<ChordChart>(std::move(parsed));
    // The template's form and tempo replace whatever the parser left in the chart, and this must
    // come before validate() so that the check covers the final values.
    chart.form = form;
    chart.tempo = tempo;
    // A true result here means a problem was found, so the chart is withheld, and callers see the
    // same empty result as for text that does not parse.
    if (chart.validate()) {
        return std::nullopt;
    }
    return chart;
}

const BackingTemplate& BackingTemplate::initial()
{
    // The result of the search is dereferenced without a test, so the catalogue must keep an entry
    // with the id "blues12"; renaming that entry means changing this line too. The entry is copied
    // once, on the first call.
    static const BackingTemplate blues =
        *std::ranges::find(all(), std::string("blues12"), &BackingTemplate::id);
    return blues;
}

std::vector<BackingTemplate> BackingTemplate::forStyle(std::string_view styleID)
{
    std::vector<BackingTemplate> offered;
    for (const auto& candidate : all()) {
        // The style is compared first, so charts of other styles are not parsed. The match is
        // exact and case-sensitive, an unknown style gives an empty list, and the results keep
        // catalogue order.
        if (candidate.style == styleID && candidate.chart()) {
            offered.push_back(candidate);
        }
    }
    return offered;
}

} // namespace qv
