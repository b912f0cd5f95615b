/*
 * Decides which measures share a printed line and how many pixels a second of music takes. A
 * density estimate picks a count per line, the widest resulting line is measured to learn how much
 * width does not grow with time, and that figure drives a greedy regrouping. One SystemCutter
 * serves all stages inside make, and each stage needs the numbers of the one before. All widths
 * depend on the PDFLayout in force on the thread, which must stay the same from planning to
 * drawing.
 */
#include "ScoreExport/PagePlan.h"

#include "ScoreExport/PDFLayout.h"
#include "ScoreExport/PrintedSystem.h"

#include "QuorvalenModels/Engraving/SystemCutter.h"
#include "QuorvalenModels/Score/MeasureMap.h"
#include "QuorvalenModels/Score/Score.h"

#include <algorithm>
#include <set>

namespace qv::PagePlan {

namespace {

using PrintGeometry::Plan;

/// The first line with the largest spaced end.
const ScoreSystem* widest(const std::vector<ScoreSystem>& systems)
{
    // Null for an empty list. The strict comparison keeps the earlier line on a tie.
    const ScoreSystem* best = nullptr;
    double end = 0;
    for (const ScoreSystem& system : systems) {
        const double e = PrintGeometry::spacedEnd(system);
        if (best == nullptr || e > end) {
            best = &system;
            end = e;
        }
    }
    return best;
}

double estimateWidth()
{
    // No line has been measured at this stage, so a flat 130 points are held back for what is not
    // music: on A4, 515.276 - 130 = 385.276 remain.
    return PDFLayout::current().contentWidth() - 130;
}

std::vector<ScoreSystem> fixedLines(SystemCutter& cutter, int perLine, double measure)
{
    return PrintGeometry::clipNotesToSystems(cutter.fixedLines(perLine, measure));
}

// Every stage of a plan cuts its lines from the same score: its notes are ordered and
// spelled once for all of them.
Plan automaticCut(SystemCutter& cutter, double measure)
{
    // Tries the largest count first and stops at the first whose tightest gap prints wide enough.
    // Take normal size on A4, measures of 2 seconds and a tightest gap of 0.125: three measures
    // give 385.276 / 6 = 64.2 points per second and a gap of 8.0, below 9; two give 96.3 and 12.0,
    // so two are chosen.
    const PDFLayout layout = PDFLayout::current();
    const double k = layout.scale();
    // Starting value for when no candidate yields a usable line: one measure across the estimated
    // width. The lower bound of 0.001 avoids a division by zero.
    double p = estimateWidth() / std::max(0.001, measure) / k;
    int chosen = 1;
    const int top = std::min(layout.maximumPerLine, 8);
    std::vector<int> candidates;
    // A maximum below 1 leaves no candidates, and the plan stays at one measure per line.
    if (top >= 1) {
        for (int n = top; n >= 2; --n)
            candidates.push_back(n);
        candidates.push_back(1);
    }
    for (const int n : candidates) {
        const std::vector<ScoreSystem> systems = fixedLines(cutter, n, measure);
        if (systems.empty())
            continue;
        double end = 0;
        std::optional<double> gap;
        for (const ScoreSystem& system : systems) {
            end = std::max(end, PrintGeometry::spacedEnd(system));
            if (const auto g = system.tightestGap())
                gap = gap ? std::min(*gap, *g) : *g;
        }
        if (end <= 0)
            continue;
        const double pn = estimateWidth() / end;
        // Stored before the spacing test, so if every count is too dense the last one tried still
        // stands.
        chosen = n;
        // Plans hold unscaled pixels per second; dividing by the print scale undoes the factor
        // applied when drawing.
        p = pn / k;
        if (!gap || *gap <= 0 || *gap * pn >= layout.minimumEventSpacing())
            break;
    }
    // The chrome of 0 marks a plan without a measured line; systemPixelsPerSecond then returns the
    // plan's value unchanged.
    return {chosen, p, 0, true, std::nullopt, 0};
}

std::optional<Plan> measuredCut(SystemCutter& cutter, const Plan& plan, const Score& score,
                                TranscriptionDisplay display)
{
    const PDFLayout layout = PDFLayout::current();
    // The same cut as the estimate, so the line measured is one the estimate would print.
    const std::vector<ScoreSystem> systems =
        fixedLines(cutter, plan.measuresPerSystem, PrintGeometry::measureDuration(score));
    const ScoreSystem* line = widest(systems);
    if (line == nullptr)
        return std::nullopt;
    const double end = PrintGeometry::spacedEnd(*line);
    if (end <= 0)
        return std::nullopt;
    const double natural = PrintedSystem::naturalWidth(PrintedSystem::systemView(
        display, *line, PrintGeometry::printStaffMetrics(score, plan.pixelsPerSecond), score,
        PrintGeometry::printTabMetrics(score, plan.pixelsPerSecond)));
    if (natural <= 0)
        return std::nullopt;
    // The width that does not stretch with time is what remains after the music is subtracted. If
    // a line of 8 seconds measures 500 points and its music takes 400, the chrome is 100, and on
    // A4 the music may then use 415.276 / 8 = 51.9 points per second.
    const double chrome = natural - plan.pixelsPerSecond * end * layout.scale();
    // Outside these bounds the width left for music would be zero, negative or larger than the
    // page offers, so the caller keeps its estimate.
    if (chrome <= 0 || chrome >= layout.contentWidth())
        return std::nullopt;
    const double p = (layout.contentWidth() - chrome) / end;
    if (p <= 0)
        return std::nullopt;
    return Plan{plan.measuresPerSystem, p / layout.scale(), chrome, line->showsSignature, std::nullopt, 0};
}

// Grows each line measure by measure until the next one would push the tightest gap below the
// least spacing or the maximum is reached. Ranges are inclusive, start at measure 1 and follow
// each other without holes.
std::optional<std::vector<MeasureRange>> lineGroupsCut(SystemCutter& cutter, const Score& score,
                                                       bool hasSignature, double base, double gutter)
{
    if (base <= 0)
        return std::nullopt;
    const PDFLayout layout = PDFLayout::current();
    const double measure = PrintGeometry::measureDuration(score);
    const std::int64_t count = cutter.fixedLineCount(1, measure);
    if (count <= 1)
        return std::nullopt;
    const double signature = PrintGeometry::signatureBlock(score);
    std::set<std::int64_t> changes;
    for (const SignatureChange& change :
         MeasureMap::normalizeChanges(score.signatureChanges, score.tempo.signature()))
        changes.insert(change.measure);
    // The signature is taken out here and charged per line below, since only lines that open with
    // one need its room.
    const double fixed = hasSignature ? base - signature : base;
    std::vector<MeasureRange> groups;
    std::int64_t start = 1;
    std::int64_t end = 1;
    while (start <= count) {
        // The last measure this line may hold: with a maximum of 8, a line starting at 9 ends at
        // 16 at the latest.
        const std::int64_t limit = std::min<std::int64_t>(start + layout.maximumPerLine - 1, count);
        bool closes = end >= limit;
        while (!closes) {
            const std::int64_t candidate = end + 1;
            const std::vector<ScoreSystem> built = cutter.systems({{start, candidate}});
            if (built.empty()) {
                // Nothing to measure, so the measure joins the line without a spacing test.
                end = candidate;
            } else {
                const double e = PrintGeometry::spacedEnd(built.front());
                const std::optional<double> q = built.front().tightestGap();
                if (e <= 0 || !q || *q <= 0) {
                    end = candidate;
                } else {
                    const double lead = start == 1 || changes.count(start) ? signature : 0;
                    // Printed width of the tightest gap if the candidate joins. With 450 points
                    // left for 5 spaced seconds, a gap of 0.125 prints 450 / 5 * 0.125 = 11.25
                    // wide and passes; at 7.5 seconds it prints 7.5 and the line closes. The
                    // gutter counts once per inner bar line.
                    const double v =
                        (layout.contentWidth() - (double(candidate - start) * gutter + lead + fixed)) / e
                        * *q;
                    if (v >= layout.minimumEventSpacing())
                        end = candidate;
                    else
                        closes = true;
                }
            }
            closes = closes || end >= limit;
        }
        // A line has at least its first measure, however dense, so the loop moves forward on every
        // round.
        groups.push_back({start, end});
        start = end + 1;
        end = start;
    }
    return groups;
}

} // namespace

Plan automatic(const Score& score, double measure)
{
    SystemCutter cutter(score);
    return automaticCut(cutter, measure);
}

std::optional<Plan> measured(const Plan& plan, const Score& score, TranscriptionDisplay display)
{
    SystemCutter cutter(score);
    return measuredCut(cutter, plan, score, display);
}

std::optional<std::vector<MeasureRange>> lineGroups(const Score& score, bool hasSignature, double base,
                                                    double gutter)
{
    SystemCutter cutter(score);
    return lineGroupsCut(cutter, score, hasSignature, base, gutter);
}

Plan make(const Score& score, TranscriptionDisplay display)
{
    const double measure = PrintGeometry::measureDuration(score);
    SystemCutter cutter(score);
    const Plan automaticPlan = automaticCut(cutter, measure);
    const std::optional<Plan> measuredPlan = measuredCut(cutter, automaticPlan, score, display);
    if (!measuredPlan)
        return automaticPlan;
    const double gutter = ScoreSystem::signatureGutter(score, PDFLayout::current().scale()).first;
    const std::vector<ScoreSystem> lines = fixedLines(cutter, automaticPlan.measuresPerSystem, measure);
    std::int64_t bars = 0;
    if (const ScoreSystem* line = widest(lines)) {
        const MeasureRange range = line->measureRange(measure);
        // The number of inner bar lines, one less than the measures.
        bars = range.upper - range.lower;
    }
    // The measured chrome includes the gutters of that one line. They are removed because lines
    // now differ in length: a chrome of 100 with three inner bars of 10 gives a base of 70.
    const double base = measuredPlan->chrome - double(bars) * gutter;
    const auto groups = lineGroupsCut(cutter, score, measuredPlan->chromeHasSignature, base, gutter);
    // A single group brings no new line break, so the measured plan stands.
    if (!groups || groups->size() < 2)
        return *measuredPlan;
    const std::vector<ScoreSystem> grouped = PrintGeometry::clipNotesToSystems(cutter.systems(*groups));
    // Carries the groups and the gutter so that systemPixelsPerSecond charges each line for its
    // own bars; its pixels per second are replaced below.
    const Plan provisional{measuredPlan->measuresPerSystem,
                           measuredPlan->pixelsPerSecond,
                           base,
                           measuredPlan->chromeHasSignature,
                           groups,
                           gutter};
    std::optional<double> smallest;
    // The last line stays out of the minimum. The smallest value among the others becomes the
    // common one, and with no other line the measured value is used.
    for (std::size_t i = 0; i + 1 < grouped.size(); ++i) {
        const double p = PrintGeometry::systemPixelsPerSecond(grouped[i], score, provisional);
        smallest = smallest ? std::min(*smallest, p) : p;
    }
    int largest = 1;
    for (const MeasureRange& group : *groups)
        largest = std::max(largest, int(group.upper - group.lower + 1));
    return {largest, smallest.value_or(measuredPlan->pixelsPerSecond),
            base,    measuredPlan->chromeHasSignature,
            groups,  gutter};
}

std::vector<ScoreSystem> systems(const Score& score, const PrintGeometry::Plan& plan)
{
    // Groups take precedence; measuresPerSystem is then only the size of the largest one.
    if (plan.groups)
        return PrintGeometry::clipNotesToSystems(ScoreSystem::makeSystems(score, *plan.groups));
    return PrintGeometry::fixedLineSystems(score, plan.measuresPerSystem,
                                           PrintGeometry::measureDuration(score));
}

} // namespace qv::PagePlan
