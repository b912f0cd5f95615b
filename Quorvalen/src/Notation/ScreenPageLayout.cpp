#include "Notation/ScreenPageLayout.h"

#include "Notation/LinePlanner.h"
#include "Notation/SectionBands.h"
#include "Notation/SectionBandsLayer.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"

#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenModels/Engraving/StaffRenderer.h"
#include "QuorvalenModels/Engraving/SystemCutter.h"

#include <algorithm>

namespace qv::ScreenPageLayout {

namespace {

// Lines are set up and reported in steps of this many.
constexpr std::size_t linesPerStep = 100;

double heightOf(const ScoreView::Line& line, const ScoreView::LineBands* bands, TranscriptionDisplay display)
{
    double height = 0;
    if (bands != nullptr) {
        height += bands->sections.empty() ? 0 : SectionBands::bandHeight;
        height += bands->endings.empty() ? 0 : SectionBands::bandHeight;
        if (!bands->sections.empty() || !bands->endings.empty())
            height += ScoreView::partGap;
    }
    if (display != TranscriptionDisplay::tab)
        height += StaffDrawing::size(line.staff).height();
    if (display == TranscriptionDisplay::both)
        height += ScoreView::partGap;
    if (display != TranscriptionDisplay::staff)
        height += TabDrawing::size(line.tab).height();
    return height;
}

// The lines of `systems[from, to)`, of a page whose last line is `systems.back()`.
void addLines(Page& page, const Score& score, const std::vector<ScoreSystem>& systems, std::size_t from,
              std::size_t to, const Request& request)
{
    std::vector<const ScoreSystem*> part;
    part.reserve(to - from);
    for (std::size_t i = from; i < to; ++i)
        part.push_back(&systems[i]);
    // A played score is notated on the grid, its lengths being as played; a written one keeps
    // the exact lengths it was written with.
    StaffRenderer staff = ScoreView::staffBase(score);
    staff.exactDurations = score.origin == ScoreContent::Origin::written;
    std::vector<ScoreView::Line> lines =
        ScoreView::linesFor(score, part, std::move(staff), ScoreView::tabBase(score));
    const bool bands = SectionBandsLayer::showsOver(score);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ScoreView::Line& line = lines[i];
        // The song form shows over the lines of a score without marks of its own.
        if (bands)
            page.bands.push_back({SectionBands::sectionMarks(*part[i], score, line.tab),
                                  SectionBands::endingMarks(*part[i], score, line.tab)});
        ScoreView::showIn(line, request.display);
        page.heights.push_back(heightOf(line, bands ? &page.bands.back() : nullptr, request.display));
        page.lines.push_back(std::move(line));
    }
}

} // namespace

std::optional<Page> layOut(Request& request, const Report& report, const std::atomic<bool>& cancelled)
{
    const Score& score = *request.score;
    // The drum choice of the request, whatever thread lays the page out.
    const DrumVisibility::Scope drums(request.drums);
    std::optional<ScoreSystem::Spellings> spellings;
    if (score.origin == ScoreContent::Origin::written)
        spellings = ScoreSystem::passageSpellings(score);
    const ScoreSystem::Spellings* spelled = spellings ? &*spellings : nullptr;
    const auto& groups = request.memo.lineGroups(
        ScreenLinesMemo::Key::of(score.id(), request.revision, request.width, request.drums),
        [&] { return LinePlanner::planScreenLines(score, request.width, spelled); });
    if (cancelled)
        return std::nullopt;
    std::vector<ScoreSystem> systems;
    if (groups) {
        SystemCutter cutter(score, spelled);
        const std::size_t opening = request.openingLines;
        // The opening is cut with the line after it, so that its last line knows what it
        // ties into; the next line is set up again with the rest.
        if (report.opening && opening > 0 && groups->size() > opening + 1) {
            std::vector<ScoreSystem> first = cutter.systems(
                std::vector<MeasureRange>(groups->begin(), groups->begin() + std::ptrdiff_t(opening + 1)));
            Page page;
            addLines(page, score, first, 0, opening, request);
            if (request.keepsSystems)
                page.systems.assign(first.begin(), first.begin() + std::ptrdiff_t(opening));
            if (cancelled)
                return std::nullopt;
            report.opening(std::move(page));
        }
        systems = cutter.systems(*groups);
    } else {
        systems = ScoreSystem::makeFixedLines(score, LinePlanner::measuresPerLine(score, request.width),
                                              score.tempo.secondsPerMeasure());
    }
    Page page;
    page.lines.reserve(systems.size());
    page.heights.reserve(systems.size());
    for (std::size_t from = 0; from < systems.size(); from += linesPerStep) {
        if (cancelled)
            return std::nullopt;
        if (report.progress)
            report.progress(from, systems.size());
        addLines(page, score, systems, from, std::min(systems.size(), from + linesPerStep), request);
    }
    // The page takes the systems over rather than a copy of them.
    if (request.keepsSystems)
        page.systems = std::move(systems);
    return page;
}

} // namespace qv::ScreenPageLayout
