#include "QuorvalenBacking/Arrangement/CompingPhrasing.h"

#include <map>

namespace qv {

namespace {

std::int64_t phraseModulo(std::int64_t value, std::int64_t count)
{
    return ((value % count) + count) % count;
}

std::vector<CompHit> eighthsOffTheBeat(double velocity)
{
    return {{0.5, 0.3, velocity}, {1.5, 0.3, velocity}, {2.5, 0.3, velocity}, {3.5, 0.3, velocity}};
}

std::map<StyleKind, KeysPhrase> makeKeysPhrases()
{
    std::map<StyleKind, KeysPhrase> phrases;
    phrases[StyleKind::metal] = {{{{{0, 3.6, 0.72}},
                                   {{0, 1.9, 0.72}, {2, 1.9, 0.68}},
                                   {{0, 3.6, 0.72}},
                                   {{0, 2.9, 0.72}, {3, 0.9, 0.7}}}},
                                 {{0, 1.9, 0.72}, {2, 0.9, 0.7}, {3, 0.45, 0.78}}};
    phrases[StyleKind::rock] = {{{{{0, 1.9, 0.7}, {2, 1.9, 0.65}},
                                  {{0, 1.4, 0.7}, {1.5, 0.4, 0.55}, {2, 1.9, 0.65}},
                                  {{0, 0.9, 0.7}, {1, 0.9, 0.58}, {2, 0.9, 0.66}, {3, 0.9, 0.58}},
                                  {{0, 2.9, 0.7}, {3, 0.9, 0.6}}}},
                                {{0, 1.9, 0.7}, {2, 1.4, 0.65}, {3.5, 0.5, 0.66}}};
    phrases[StyleKind::blues] = {
        {{{{0, 0.9, 0.7}, {1.5, 0.3, 0.5}, {2, 0.9, 0.65}, {3.5, 0.3, 0.5}},
          {{1, 0.5, 0.62}, {2.5, 0.3, 0.5}, {3, 0.5, 0.62}},
          {{0, 0.6, 0.7}, {1, 0.4, 0.55}, {2, 0.6, 0.65}, {3, 0.4, 0.55}},
          {{0, 1.9, 0.68}, {2.5, 0.3, 0.55}, {3, 0.9, 0.6}}}},
        {{0, 0.9, 0.7}, {2, 0.4, 0.6}, {2.5, 0.4, 0.55}, {3, 0.4, 0.6}, {3.5, 0.4, 0.64}}};
    phrases[StyleKind::funk] = {
        {{{{0, 0.2, 0.8}, {0.75, 0.2, 0.6}, {1.5, 0.2, 0.7}, {2.75, 0.2, 0.6}, {3.5, 0.25, 0.75}},
          {{0, 0.2, 0.8}, {1, 0.2, 0.6}, {1.75, 0.2, 0.7}, {2.5, 0.2, 0.65}, {3.25, 0.2, 0.6}},
          {{0.5, 0.2, 0.7}, {1.5, 0.2, 0.7}, {2.25, 0.2, 0.6}, {3, 0.2, 0.75}},
          {{0, 0.2, 0.8}, {0.75, 0.2, 0.62}, {2, 0.2, 0.7}, {2.75, 0.2, 0.62}}}},
        {{0, 0.2, 0.8},
         {0.75, 0.2, 0.6},
         {1.5, 0.2, 0.7},
         {2.5, 0.2, 0.7},
         {3, 0.15, 0.7},
         {3.25, 0.15, 0.65},
         {3.5, 0.2, 0.78}}};
    phrases[StyleKind::bossa] = {
        {{{{0, 0.9, 0.6}, {1.5, 0.9, 0.55}, {3, 0.9, 0.6}},
          {{0.5, 0.9, 0.55}, {2, 0.9, 0.6}, {3.5, 0.4, 0.55}},
          {{0, 0.9, 0.6}, {1.5, 0.9, 0.55}, {2.5, 0.9, 0.55}, {3.5, 0.4, 0.55}},
          {{0, 1.4, 0.6}, {2, 0.9, 0.55}, {3, 0.9, 0.55}}}},
        {{0, 0.9, 0.6}, {1.5, 0.4, 0.55}, {2, 0.4, 0.55}, {2.5, 0.9, 0.58}, {3.5, 0.4, 0.6}}};
    phrases[StyleKind::soul] = {
        {{{{1, 0.5, 0.6}, {3, 0.5, 0.6}},
          {{0, 0.9, 0.62}, {1.5, 0.4, 0.55}, {3, 0.5, 0.6}},
          {{1, 0.5, 0.6}, {2.5, 0.4, 0.55}, {3, 0.5, 0.6}},
          {{0, 1.9, 0.62}, {3, 0.4, 0.55}, {3.5, 0.4, 0.58}}}},
        {{0, 0.5, 0.62}, {1, 0.5, 0.6}, {2, 0.5, 0.6}, {2.5, 0.4, 0.58}, {3, 0.5, 0.62}, {3.5, 0.4, 0.64}}};
    phrases[StyleKind::jazz] = {{{{{0, 0.4, 0.6}, {1.5, 0.4, 0.55}},
                                  {{1, 0.4, 0.55}, {2.5, 0.6, 0.6}},
                                  {{2, 0.4, 0.55}, {3.5, 0.4, 0.6}},
                                  {{0, 1.4, 0.58}, {2.5, 0.4, 0.55}}}},
                                {{1.5, 0.3, 0.55}, {2.5, 0.3, 0.55}, {3.5, 0.4, 0.62}}};
    std::vector<CompHit> discoSecond{{0, 0.4, 0.66}};
    for (const CompHit& hit : eighthsOffTheBeat(0.62)) {
        discoSecond.push_back(hit);
    }
    std::vector<CompHit> discoEnding;
    for (int k = 1; k <= 7; ++k) {
        discoEnding.push_back({0.5 * k, 0.25, k % 2 == 0 ? 0.56 : 0.64});
    }
    phrases[StyleKind::disco] = {
        {{eighthsOffTheBeat(0.62),
          discoSecond,
          {{0.5, 0.3, 0.62}, {1.5, 0.3, 0.62}, {2.5, 0.3, 0.62}, {3, 0.3, 0.6}, {3.5, 0.3, 0.64}},
          eighthsOffTheBeat(0.62)}},
        discoEnding};
    phrases[StyleKind::samba] = {
        {{sixteenthHits({0, 3, 6, 10, 13}, 0.58), sixteenthHits({2, 5, 8, 11, 14}, 0.58),
          sixteenthHits({0, 3, 6, 8, 11, 14}, 0.58), sixteenthHits({2, 4, 7, 10, 12, 15}, 0.58)}},
        sixteenthHits({0, 2, 4, 6, 8, 10, 11, 13, 14}, 0.6)};
    const std::vector<CompHit> reggaeBar{{1, 0.2, 0.62}, {3, 0.2, 0.62}};
    phrases[StyleKind::reggae] = {
        {{reggaeBar, reggaeBar, {{1, 0.2, 0.62}, {3, 0.2, 0.62}, {3.5, 0.15, 0.45}}, reggaeBar}},
        {{1, 0.2, 0.62}, {2.5, 0.15, 0.45}, {3, 0.2, 0.64}, {3.5, 0.15, 0.5}}};
    return phrases;
}

} // namespace

std::vector<bool> phraseEnds(const std::vector<PlayedBar>& played,
                             const std::vector<SongAnalysis::Bar>& analysis)
{
    std::vector<bool> ends(played.size(), false);
    for (std::size_t i = 0; i < played.size(); ++i) {
        bool closes = false;
        if (!analysis.empty()) {
            const SongAnalysis::Bar& bar = analysis[i % analysis.size()];
            closes = bar.phraseBar == bar.phraseLength - 1;
        } else {
            closes = i % 4 == 3;
        }
        ends[i] = closes || (i + 1 < played.size() && played[i + 1].entersSection);
    }
    return ends;
}

std::vector<std::int64_t> phraseCounters(std::int64_t count, const std::vector<SongAnalysis::Bar>& analysis)
{
    std::vector<std::int64_t> counters;
    std::int64_t group = -1;
    for (std::int64_t j = 0; j < count; ++j) {
        if (analysis.empty()) {
            counters.push_back(j);
            continue;
        }
        const std::int64_t f =
            phraseModulo(analysis[static_cast<std::size_t>(j) % analysis.size()].phraseBar, 4);
        if (f == 0 || group < 0) {
            ++group;
        }
        counters.push_back(4 * group + f);
    }
    return counters;
}

std::optional<KeysPhrase> keysPhrase(const BackingStyle& style)
{
    static const std::map<StyleKind, KeysPhrase> phrases = makeKeysPhrases();
    const auto key = style.kind == StyleKind::metal ? style.kind : style.key();
    if (!key) {
        return std::nullopt;
    }
    const auto found = phrases.find(*key);
    return found == phrases.end() ? std::nullopt : std::optional(found->second);
}

std::vector<CompHit> keysBarCells(const BackingStyle& style, const Meter& meter, std::int64_t counter,
                                  bool phraseEnd, const std::vector<std::vector<CompHit>>& meterCells)
{
    const bool fourFour = meter.denominator == 4 && meter.pulses == 4 && meter.pulseDivisor == 1;
    if (fourFour) {
        if (std::optional<KeysPhrase> phrase = keysPhrase(style)) {
            if (phraseEnd) {
                return phrase->ending;
            }
            static constexpr std::array<std::size_t, 8> phraseBarOf{0, 1, 0, 0, 2, 1, 3, 3};
            return phrase->bars[phraseBarOf[static_cast<std::size_t>(phraseModulo(counter, 8))]];
        }
    }
    if (meterCells.empty()) {
        return {};
    }
    const auto count = static_cast<std::int64_t>(meterCells.size());
    return meterCells[static_cast<std::size_t>(phraseModulo(counter, count))];
}

std::vector<CompHit> sixteenthHits(const std::vector<int>& positions, double velocity)
{
    std::vector<CompHit> hits;
    for (const int p : positions) {
        hits.push_back({p / 4.0, 0.2, velocity + (p % 4 == 0 ? 0.04 : 0)});
    }
    return hits;
}

} // namespace qv
