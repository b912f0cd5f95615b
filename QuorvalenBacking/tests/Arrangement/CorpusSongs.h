#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/IReal/IRealLinks.h"

#include "Arrangement/ArrangementReferences.h"
#include "Arrangement/ArrangerFixtures.h"
#include "Arrangement/PlayableArrangement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {

/// The playlists of blues and pop songs that the importer reads, from the shared corpora beside
/// the project: the first 54 songs of the blues list and 24 of the pop list, in their order.
struct CorpusSong {
    /// "<list file> / <title>", as the references name it before the style.
    std::string name;
    ChordChart chart;
};

inline std::filesystem::path corpusPlaylists()
{
    return std::filesystem::path(QV_CORPORA_DIR) / "ireal";
}

inline std::filesystem::path corpusReferences()
{
    return std::filesystem::path(QV_TEST_DATA_DIR) / "CorpusArrangementReferences.txt";
}

inline std::vector<CorpusSong> corpusSongs()
{
    std::vector<CorpusSong> found;
    for (const auto& [file, count] : {std::pair{"blues50.txt", 54}, std::pair{"pop400.txt", 24}}) {
        std::ifstream in(corpusPlaylists() / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        int taken = 0;
        for (const std::string& link : ireal::findLinks(text.str())) {
            for (const ireal::Song& song : ireal::songs(link)) {
                if (taken++ >= count) {
                    break;
                }
                const Meter meter = Meter::parse(song.meter).value_or(Meter::fourFour);
                auto parsed = parseChartText(song.grid, song.title, meter);
                if (auto* chart = std::get_if<ChordChart>(&parsed)) {
                    found.push_back({std::string(file) + " / " + song.title, std::move(*chart)});
                } else {
                    ADD_FAILURE() << "unread chart: " << file << " / " << song.title;
                }
            }
        }
    }
    return found;
}

/// The song in every style: either a playable arrangement as its reference has it, or refused
/// for a meter the arranger has no groove for.
inline void expectCorpusSongAsItWas(const CorpusSong& song, ArrangementReferences& references)
{
    for (const BackingStyle& style : BackingStyle::builtIn()) {
        const std::string name = song.name + " / " + style.id;
        SCOPED_TRACE(name);
        try {
            const auto arrangement = arranged(song.chart, style.id, standardOptions());
            expectPlayable(arrangement, false);
            references.check(name, arrangement);
        } catch (const ArrangementError& error) {
            EXPECT_EQ(error.kind(), ArrangementError::Kind::unsupportedMeter);
            references.checkLine(name + "\trefused\t" + error.meter().description());
        }
    }
}

} // namespace qv::test
