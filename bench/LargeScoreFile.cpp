// Writes a score of whole notes, one a measure, into a scores folder, for trying the library,
// the reader and the editor on a long score in the application:
//   build/release/bench/quorvalen_large_score_file 100000 "$XDG_DATA_HOME/Quorvalen/Partitions"
#include "BenchWholeNotes.h"

#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include <charconv>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    int measures = 0;
    if (argc == 3) {
        const char* end = argv[1] + std::strlen(argv[1]);
        const auto [stop, error] = std::from_chars(argv[1], end, measures);
        if (error != std::errc{} || stop != end)
            measures = 0;
    }
    if (measures < 1 || measures > qv::maximumMeasureNumber) {
        std::cerr << "usage: " << argv[0] << " MEASURES FOLDER  (1 to " << qv::maximumMeasureNumber
                  << " measures)\n";
        return 2;
    }
    const qv::Score score = qv::bench::wholeNoteMeasures(measures);
    std::cout << qv::ScoreStore(argv[2]).save(score).string() << '\n';
    return 0;
}
