#include "ScoreExport/ScoreThumbnails.h"

#include "ScoreExport/PDFLayout.h"
#include "ScoreExport/PagePlan.h"
#include "ScoreExport/PrintedSystem.h"
#include "ScoreExport/ScorePDFExport.h"

#include "QuorvalenModels/Score/Score.h"

#include <QPainter>

#include <cmath>
#include <memory>

namespace qv {

namespace {

// A card shows the opening of a score: its first lines, as many as its small page reads well.
constexpr std::size_t thumbnailLines = 4;
constexpr double thumbnailLineGap = 18;

} // namespace

std::function<std::optional<QImage>()> thumbnailDrawing(const Score& score, TranscriptionDisplay display,
                                                        bool drums, double width)
{
    if (score.isEmpty() || !(PrintGeometry::measureDuration(score) > 0) || width <= 0)
        return {};
    // The library's pages look the same whatever the last export chose, and draw the
    // drums as the card asks, which is what its image is kept under.
    PDFLayout thumbnail;
    thumbnail.drums = drums;
    const PDFLayout::Scope scope(thumbnail);
    const PrintGeometry::Plan plan = PagePlan::make(score, display);
    std::vector<ScoreSystem> systems = PagePlan::systems(score, plan);
    if (systems.size() > thumbnailLines)
        systems.resize(thumbnailLines);
    return [kept = std::make_shared<const Score>(score), thumbnail, plan, systems = std::move(systems),
            display, width]() -> std::optional<QImage> {
        const PDFLayout::Scope drawn(thumbnail);
        const PDFLayout layout = PDFLayout::current();
        std::vector<PrintBlock> lines;
        for (const ScoreSystem& system : systems)
            lines.push_back(PrintedSystem::printed(system, *kept, plan, display, 0));
        if (lines.empty())
            return std::nullopt;
        const PrintBlock page = PrintBlock::stack(std::move(lines), thumbnailLineGap, layout.contentWidth());
        const double factor = 2 * width / layout.contentWidth();
        QImage image(int(std::round(2 * width)), std::max(1, int(std::ceil(page.height() * factor))),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(factor, factor);
        page.paint(painter);
        return image;
    };
}

std::optional<QImage> scoreThumbnail(const Score& score, TranscriptionDisplay display, bool drums,
                                     double width)
{
    const auto drawing = thumbnailDrawing(score, display, drums, width);
    return drawing ? drawing() : std::nullopt;
}

} // namespace qv
