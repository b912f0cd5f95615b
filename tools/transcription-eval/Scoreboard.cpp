/*
 * Sums take evaluations in nested maps and prints the sums as fixed-width text tables. Only counts
 * are added up, and ratios are worked out while printing, so a take with many notes weighs more
 * than one with few. `add` feeds the tables by program, and `addPasses` feeds a separate map that
 * only `printPasses` reads. The printers change nothing, so they can run in any order once the
 * takes are in. Rows come out in key order, and a table by program leaves out a row whose deciding
 * sources were never added.
 */
#include "Scoreboard.h"

namespace qv::transcriptioneval {

namespace {

// The key of the rows that add up every program; above every General MIDI program, so that
// they come last.
constexpr int allPrograms = 1000;

const char* programName(int program)
{
    // Only the label falls back to "other": the row key stays the program number, so two unnamed
    // programs print as two rows with the same label. The labels have to fit the 12 columns the
    // tables give them.
    switch (program) {
    case 33:
        return "33 acoustic";
    case 34:
        return "34 fingered";
    case 35:
        return "35 picked";
    case 36:
        return "36 fretless";
    case 37:
        return "37 slap 1";
    case 38:
        return "38 slap 2";
    case allPrograms:
        return "all";
    default:
        return "other";
    }
}

// A share as a percentage with one decimal, or a dash when nothing was counted.
std::string percent(std::int64_t part, std::int64_t whole)
{
    // The dash is padded to five characters, the width of "%5.1f", so that columns stay aligned. 7
    // of 8 gives " 87.5", and 0 of 0 gives the dash instead of a division by zero.
    if (whole <= 0)
        return "    -";
    char text[16];
    std::snprintf(text, sizeof text, "%5.1f", 100.0 * static_cast<double>(part) / static_cast<double>(whole));
    return text;
}

// Takes a fraction, not a percentage: 0.875 prints as " 87.5". It has no dash for an empty count
// and prints whatever share it is given.
std::string percent(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%5.1f", 100.0 * share);
    return text;
}

// Every count that a printed ratio depends on has to be added here; a new counter left out would
// stay at its initial value in all tables.
void accumulate(TakeEvaluation::Result& sum, const TakeEvaluation::Result& take)
{
    sum.annotated += take.annotated;
    sum.found += take.found;
    sum.extra += take.extra;
    sum.pitchChecked += take.pitchChecked;
    sum.pitchRight += take.pitchRight;
    sum.tabChecked += take.tabChecked;
    sum.tabRight += take.tabRight;
    // Styles are merged by name, and indexing creates a missing one, so a style that occurs in
    // only some of the takes is still summed correctly.
    for (const auto& [style, count] : take.byStyle) {
        sum.byStyle[style].found += count.found;
        sum.byStyle[style].total += count.total;
    }
}

} // namespace

void Scoreboard::add(int program, const std::string& condition, Source source,
                     const TakeEvaluation::Result& result)
{
    // Each result is counted twice, under its own program and under the total: program 34 goes to
    // the keys 34 and 1000 of the same condition. Takes are counted per source, so adding another
    // source for the same take does not raise the count of ours.
    for (const int key : {program, allPrograms}) {
        Sum& sum = sums_[{key, condition}][source];
        ++sum.takes;
        accumulate(sum.result, result);
    }
}

void Scoreboard::addPasses(const std::string& condition, int passes, const TakeEvaluation::Result& result)
{
    // `try_emplace` builds a fresh result only when this pass count is new for the condition;
    // otherwise it returns the existing one, and the take is added to that.
    accumulate(passes_[condition].try_emplace(passes, true).first->second, result);
}

void Scoreboard::printPasses(std::FILE* out, std::span<const char* const> passNames) const
{
    std::fprintf(out, "%-22s", "after");
    for (const auto& [condition, _] : passes_)
        std::fprintf(out, " | %-23s", condition.c_str());
    std::fprintf(out, "\n%-22s", "");
    for (std::size_t i = 0; i < passes_.size(); ++i)
        std::fprintf(out, " | %5s %5s %5s %5s", "F", "P", "R", "pitch");
    std::fprintf(out, "\n");
    // The bound is inclusive because row 0, the gap stage, has no name of its own. Row k takes its
    // name from index k - 1, so 14 names give 15 rows.
    for (int passes = 0; passes <= static_cast<int>(passNames.size()); ++passes) {
        std::fprintf(out, "%-22s",
                     passes == 0 ? "gap stage" : passNames[static_cast<std::size_t>(passes - 1)]);
        for (const auto& [condition, byCount] : passes_) {
            const auto found = byCount.find(passes);
            // A condition without this pass count gets 23 blanks, the width of four 5-character
            // values and three spaces, so the columns to its right stay in place.
            if (found == byCount.end()) {
                std::fprintf(out, " | %23s", "");
                continue;
            }
            const TakeEvaluation::Result& r = found->second;
            std::fprintf(out, " | %s %s %s %s", percent(r.fMeasure()).c_str(), percent(r.precision()).c_str(),
                         percent(r.recall()).c_str(), percent(r.pitchRight, r.pitchChecked).c_str());
        }
        std::fprintf(out, "\n");
    }
}

void Scoreboard::printOurs(std::FILE* out) const
{
    std::fprintf(out, "%-12s %-9s %5s %6s  %5s  %5s  %5s  %5s  %11s\n", "program", "condition", "takes",
                 "notes", "F", "P", "R", "pitch", "string/fret");
    for (const auto& [key, sources] : sums_) {
        const auto found = sources.find(Source::ours);
        if (found == sources.end())
            continue;
        const Sum& sum = found->second;
        const TakeEvaluation::Result& r = sum.result;
        // The strings from `percent` are temporaries that live until this call ends, so their
        // `c_str()` pointers are valid here but must not be kept. The eight spaces before the last
        // value put it under the right edge of the 11-character heading.
        std::fprintf(out, "%-12s %-9s %5d %6lld  %s  %s  %s  %s        %s\n", programName(key.first),
                     key.second.c_str(), sum.takes, static_cast<long long>(r.annotated),
                     percent(r.fMeasure()).c_str(), percent(r.precision()).c_str(),
                     percent(r.recall()).c_str(), percent(r.pitchRight, r.pitchChecked).c_str(),
                     percent(r.tabRight, r.tabChecked).c_str());
    }
}

void Scoreboard::printStages(std::FILE* out) const
{
    // Each stage heading is 17 characters wide, which is three 5-character columns and the two
    // spaces between them.
    std::fprintf(out, "%-12s %-9s | %-17s | %-17s | %-17s | %-17s\n", "", "", "capture", "gap stage",
                 "refined", "refined recall of");
    std::fprintf(out, "%-12s %-9s |", "program", "condition");
    for (int stage = 0; stage < 3; ++stage)
        std::fprintf(out, " %5s %5s %5s |", "F", "P", "R");
    std::fprintf(out, " %5s %5s %5s\n", "note", "mute", "dead");
    for (const auto& [key, sources] : sums_) {
        // The captured source decides whether a row is printed. The lookups below use `at`, which
        // throws when a source is absent, so whoever adds the captured notes must also add the gap
        // stage and ours under the same key.
        if (!sources.contains(Source::captured))
            continue;
        std::fprintf(out, "%-12s %-9s |", programName(key.first), key.second.c_str());
        for (const Source source : {Source::captured, Source::gapStage, Source::ours}) {
            const TakeEvaluation::Result& r = sources.at(source).result;
            std::fprintf(out, " %s %s %s |", percent(r.fMeasure()).c_str(), percent(r.precision()).c_str(),
                         percent(r.recall()).c_str());
        }
        const auto& byStyle = sources.at(Source::ours).result.byStyle;
        // These names must match the reference's styles as `truthOf` stores them. A kind that did
        // not occur shows the same dash as an empty count.
        for (const char* kind : {"note", "mute", "dead"}) {
            const auto count = byStyle.find(kind);
            std::fprintf(out, " %s",
                         count == byStyle.end() ? "    -"
                                                : percent(count->second.found, count->second.total).c_str());
        }
        std::fprintf(out, "\n");
    }
}

void Scoreboard::printSideBySide(std::FILE* out) const
{
    std::fprintf(out, "%-12s %-9s | %-23s | %-15s | %-15s\n", "", "", "onset F", "pitch", "string/fret");
    std::fprintf(out, "%-12s %-9s | %5s  %7s  %7s | %5s  %8s | %5s  %8s\n", "program", "condition", "ours",
                 "a.onset", "a.notes", "ours", "a.notes", "ours", "a.notes");
    for (const auto& [key, sources] : sums_) {
        auto of = [&](Source source) -> const TakeEvaluation::Result* {
            // Looks up without inserting, since the map is const here; null means that this source
            // was never added for the row.
            const auto found = sources.find(source);
            return found == sources.end() ? nullptr : &found->second.result;
        };
        const auto* ours = of(Source::ours);
        const auto* onsets = of(Source::aubioOnset);
        const auto* notes = of(Source::aubioNotes);
        // A row needs all three sources, so that its figures can be compared. Without the aubio
        // outputs the table has headings only.
        if (!ours || !onsets || !notes)
            continue;
        // The onset-only source appears in the first group alone, because its notes carry no pitch
        // and so have nothing to show for pitch or position.
        std::fprintf(out, "%-12s %-9s | %s    %s    %s | %s     %s | %s     %s\n", programName(key.first),
                     key.second.c_str(), percent(ours->fMeasure()).c_str(),
                     percent(onsets->fMeasure()).c_str(), percent(notes->fMeasure()).c_str(),
                     percent(ours->pitchRight, ours->pitchChecked).c_str(),
                     percent(notes->pitchRight, notes->pitchChecked).c_str(),
                     percent(ours->tabRight, ours->tabChecked).c_str(),
                     percent(notes->tabRight, notes->tabChecked).c_str());
    }
}

} // namespace qv::transcriptioneval
