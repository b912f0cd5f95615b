#pragma once

#include "QuorvalenAudio/Transcription/TakeEvaluation.h"

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <utility>

namespace qv::transcriptioneval {

/// Who transcribed a take: ours, also as the capture left it and after the gap stage, or aubio.
enum class Source { ours, captured, gapStage, aubioOnset, aubioNotes };

/// The evaluations of many takes added up per bass program and condition, for each source,
/// and printed as tables.
class Scoreboard {
public:
    void add(int program, const std::string& condition, Source source, const TakeEvaluation::Result& result);
    /// A take's notes after the refinement's first `passes` passes (0: the gap stage's notes).
    void addPasses(const std::string& condition, int passes, const TakeEvaluation::Result& result);

    /// Takes, notes, onset F-measure, precision and recall, pitch accuracy of the matched
    /// notes and string and fret agreement of ours, per program and condition, then per
    /// condition. Against a reference that places every note at its lowest position a right
    /// string on the right pitch is also the right fret, so one column tells both.
    void printOurs(std::FILE* out) const;
    /// Onset F-measure, pitch accuracy and string and fret agreement of every source side by side.
    void printSideBySide(std::FILE* out) const;

    /// Onset F-measure, precision and recall of ours after the capture, after the gap stage and
    /// after the refinement, to tell which stage gains or loses notes, and the refined notes'
    /// recall of each kind of attack the takes play (the reference's styles).
    void printStages(std::FILE* out) const;

    /// Onset F-measure, precision, recall and pitch accuracy of every take after each pass of
    /// the refinement, per condition, named by `passNames` (the first pass first).
    void printPasses(std::FILE* out, std::span<const char* const> passNames) const;

private:
    struct Sum {
        int takes = 0;
        TakeEvaluation::Result result{true};
    };
    using Key = std::pair<int, std::string>; // program, condition
    std::map<Key, std::map<Source, Sum>> sums_;
    std::map<std::string, std::map<int, TakeEvaluation::Result>> passes_;
};

} // namespace qv::transcriptioneval
