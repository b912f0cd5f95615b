/*
 * Lays a written score out on pages and paints them into a PDF or an image. compose makes a
 * Document of finished blocks, stacked page by page: the header, the music systems, then the lyric
 * lines that no system covers. render and pageImage both draw that Document, so they share the
 * same page breaks. The layout is taken from PDFLayout::current() while composing and kept in the
 * Document, where the drawing steps read it. write chains compose and render and passes on the
 * first Failure.
 */
#include "ScoreExport/ScorePDFExport.h"

#include "ScoreExport/PageHeader.h"
#include "ScoreExport/PagePlan.h"
#include "ScoreExport/PrintedLyrics.h"
#include "ScoreExport/PrintedSystem.h"

#include "QuorvalenModels/Score/Score.h"
#include "Shell/Localization/Localizer.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace qv::ScorePDFExport {

namespace {

/// A block no taller than `limit`, shrunk when it is.
PrintBlock fitted(PrintBlock block, double limit)
{
    // A block of height 900 under a limit of 600 is scaled by 2/3. The second test avoids dividing
    // by zero when a block without height meets a negative limit.
    if (block.height() > limit && block.height() > 0)
        return block.scaled(limit / block.height());
    return block;
}

// A page being filled. used counts the blocks and the gaps between them; budget is the room for
// them, which on the first page already leaves out the header.
struct Page {
    std::vector<PrintBlock> blocks;
    double used = 0;
    double budget = 0;
};

/// Adds a block under the page's last one; false when it does not fit.
bool fits(const Page& page, const PrintBlock& block, double gap)
{
    // This is a test; add does the adding. An empty page accepts a block of whatever height, so
    // the caller compares it with the budget itself.
    return page.blocks.empty() || page.used + gap + block.height() <= page.budget;
}

void add(Page& page, PrintBlock block, double gap)
{
    page.used += (page.blocks.empty() ? 0 : gap) + block.height();
    page.blocks.push_back(std::move(block));
}

/// The engine writes page boxes in whole points, each number with six decimals. The
/// paper's exact box has the same number of characters, so it is written over the
/// rounded one in place and the offsets of the cross-reference table stay right.
void writeExactPageBoxes(QByteArray& bytes, const PDFLayout& layout)
{
    // A width of 595.276 is searched for as 595.000000 and replaced by 595.276000.
    const auto box = [](double width, double height) {
        return QByteArray("/MediaBox [0 0 ") + QByteArray::number(width, 'f', 6) + ' '
               + QByteArray::number(height, 'f', 6) + ']';
    };
    const QByteArray rounded = box(std::round(layout.pageWidth()), std::round(layout.pageHeight()));
    const QByteArray exact = box(layout.pageWidth(), layout.pageHeight());
    // A side of 999.6 rounds to 1000, one character longer, and the boxes then stay rounded.
    if (rounded.size() == exact.size())
        bytes.replace(rounded, exact);
}

/// How far the engine's page top (the rounded height) lies above the paper's top.
double roundedTopOffset(const PDFLayout& layout)
{
    return std::round(layout.pageHeight()) - layout.pageHeight();
}

// Needs at least one system, which compose has checked. If the last system's upper measure is 12,
// a line at 12 is left out, while a line at 13 or without a measure is collected.
std::vector<LyricLine> trailingLines(const Score& score, const std::vector<ScoreSystem>& systems)
{
    const std::int64_t last = systems.back().measureRange(PrintGeometry::measureDuration(score)).upper;
    std::vector<LyricLine> lines;
    for (const LyricLine& line : score.lyrics.lines())
        if (!line.measure || *line.measure > last)
            lines.push_back(line);
    return lines;
}

} // namespace

QString localizedMessage(Failure failure)
{
    const char* key = "export.refusal.pdfContext";
    // The French text is the fallback when no translation is found for the key. The starting
    // values serve pdfContext.
    const char* french = "le système n'a pas pu ouvrir un document PDF";
    switch (failure) {
    case Failure::notWritten:
        key = "export.refusal.pdf.notWritten";
        french = "seule une partition écrite se grave ; convertis la prise d'abord";
        break;
    case Failure::empty:
        key = "export.refusal.empty";
        french = "la partition ne contient aucune note";
        break;
    case Failure::pdfContext:
        break;
    }
    const auto text = Localizer::shared().translation(key);
    return QString::fromStdString(text ? *text : std::string(french));
}

std::variant<Document, Failure> compose(const Score& score, const QString& instrument,
                                        TranscriptionDisplay display, bool lyrics)
{
    if (score.origin != ScoreContent::Origin::written)
        return Failure::notWritten;
    if (score.isEmpty() || !(PrintGeometry::measureDuration(score) > 0))
        return Failure::empty;
    const PDFLayout layout = PDFLayout::current();
    const PrintGeometry::Plan plan = PagePlan::make(score, display);
    const std::vector<ScoreSystem> systems = PagePlan::systems(score, plan);
    if (systems.empty())
        return Failure::empty;
    // One band height is worked out over all systems and given to each of them.
    const double band = lyrics ? PrintedLyrics::bandHeight(score, systems, plan.pixelsPerSecond) : 0;
    std::vector<PrintBlock> printed;
    double tallest = 0;
    for (const ScoreSystem& system : systems) {
        printed.push_back(PrintedSystem::printed(system, score, plan, display, band));
        tallest = std::max(tallest, printed.back().height());
    }
    if (!(tallest > 0))
        return Failure::pdfContext;

    const double full = layout.contentHeight();
    const PrintBlock header = fitted(PageHeader::block(score, instrument), full);
    // With 700 points of content height, a header of 80 and a gap of 10, the first page has room
    // for 610. The header is not among the blocks yet; it is put in at the end.
    std::vector<Page> pages{{{}, 0, full - header.height() - blockGap}};
    for (PrintBlock& system : printed) {
        Page* page = &pages.back();
        // Alone under the header, a line taller than the room left is scaled onto the
        // first page rather than leaving that page with the header only.
        const bool first = page->blocks.empty() && pages.size() == 1 && page->budget > 0;
        system = fitted(std::move(system), first ? page->budget : full);
        // The second test catches an empty first page whose room the header has used up, since
        // fits accepts anything there. The system then opens a new page, whose full height it was
        // fitted to.
        if (!fits(*page, system, blockGap) || system.height() > page->budget) {
            pages.push_back({{}, 0, full});
            // push_back may move the pages in memory, so the pointer has to be taken again.
            page = &pages.back();
        }
        add(*page, std::move(system), blockGap);
    }

    if (lyrics) {
        const std::vector<LyricLine> lines = trailingLines(score, systems);
        if (!lines.empty()) {
            std::vector<PrintBlock> parts = PrintedLyrics::trailingParts(lines);
            // parts is passed without a move because the split below may still need it.
            const PrintBlock whole =
                PrintBlock::stack(parts, PrintedLyrics::trailingSpacing, layout.contentWidth());
            if (pages.back().used + blockGap + whole.height() <= pages.back().budget) {
                add(pages.back(), whole, blockGap);
            } else {
                // A list longer than a page runs over as many pages as it needs.
                Page chunk{{}, 0, full};
                std::vector<PrintBlock> chunks;
                for (PrintBlock& part : parts) {
                    part = fitted(std::move(part), full);
                    // The heading stays with the first line.
                    const bool heading = &part == &parts.front();
                    const double need =
                        part.height()
                        + (heading && parts.size() > 1 ? PrintedLyrics::trailingSpacing + parts[1].height()
                                                       : 0);
                    // With 100 points of height, 80 used, a spacing of 5 and a next line of 20,
                    // the sum of 105 exceeds 100 and the chunk is closed.
                    if (!chunk.blocks.empty() && chunk.used + PrintedLyrics::trailingSpacing + need > full) {
                        chunks.push_back(PrintBlock::stack(
                            std::move(chunk.blocks), PrintedLyrics::trailingSpacing, layout.contentWidth()));
                        // The blocks were moved out, so the chunk is rebuilt, which also sets used
                        // back to zero.
                        chunk = Page{{}, 0, full};
                    }
                    add(chunk, std::move(part), PrintedLyrics::trailingSpacing);
                }
                // The loop closes a chunk when the next part overflows it, so the last one is
                // closed here.
                chunks.push_back(PrintBlock::stack(std::move(chunk.blocks), PrintedLyrics::trailingSpacing,
                                                   layout.contentWidth()));
                for (PrintBlock& block : chunks) {
                    pages.push_back({{}, 0, full});
                    add(pages.back(), std::move(block), blockGap);
                }
            }
        }
    }

    Document document{layout, {}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::vector<PrintBlock> blocks = std::move(pages[i].blocks);
        // The first page's budget has already set this room aside.
        if (i == 0)
            blocks.insert(blocks.begin(), header);
        document.pages.push_back(PrintBlock::stack(std::move(blocks), blockGap, layout.contentWidth()));
    }
    return document;
}

std::variant<QByteArray, Failure> render(const Document& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return Failure::pdfContext;
    {
        // The painter is declared after the writer, so on an early return it is destroyed first,
        // while its device still exists. The block also ends the writer before the bytes are
        // changed below.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one painter unit is one point, the unit of the layout.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(document.layout.pageWidth(), document.layout.pageHeight()),
                                     QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return Failure::pdfContext;
        for (std::size_t i = 0; i < document.pages.size(); ++i) {
            if (i > 0 && !writer.newPage())
                return Failure::pdfContext;
            const PrintBlock& page = document.pages[i];
            painter.save();
            // The rounding offset makes up for the engine's rounded page top, so the content
            // stands at the margin once the page box is exact.
            painter.translate(PDFLayout::margin, PDFLayout::margin + roundedTopOffset(document.layout));
            painter.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);
            page.paint(painter);
            painter.restore();
        }
        if (!painter.end())
            return Failure::pdfContext;
    }
    writeExactPageBoxes(bytes, document.layout);
    return bytes;
}

std::variant<QByteArray, Failure> write(const Score& score, const QString& instrument,
                                        TranscriptionDisplay display, bool lyrics)
{
    auto document = compose(score, instrument, display, lyrics);
    if (const Failure* failure = std::get_if<Failure>(&document))
        return *failure;
    return render(std::get<Document>(document));
}

// A width of 300 for a page 600 points wide gives a factor of 0.5, so a page height of 800 becomes
// 400 pixels. An index past the last page gives a blank white image.
QImage pageImage(const Document& document, std::size_t page, int width)
{
    const double factor = width / document.layout.pageWidth();
    QImage image(width, int(std::round(document.layout.pageHeight() * factor)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (page >= document.pages.size())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(factor, factor);
    // Translating after scaling makes the margin count in points, not pixels. No rounding offset
    // is needed, as the PDF engine is not involved.
    painter.translate(PDFLayout::margin, PDFLayout::margin);
    document.pages[page].paint(painter);
    return image;
}

} // namespace qv::ScorePDFExport
