#pragma once

#include "ScoreExport/PDFLayout.h"
#include "ScoreExport/PrintBlock.h"

#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <variant>
#include <vector>

namespace qv {

class Score;

/// Writes a written score as a paginated PDF under the current `PDFLayout`: a header on
/// the first page, the printed lines stacked down the pages 24 points apart, and the
/// lyric lines that belong to no printed line in a closing block. A line or lyrics block
/// taller than a page is scaled down or run over pages, never cut at the page edge.
/// [main thread]
namespace ScorePDFExport {

enum class Failure { notWritten, empty, pdfContext };
/// The translated refusal, else its French text.
QString localizedMessage(Failure failure);

inline constexpr double blockGap = 24;

/// The pages of a document, laid out and ready to draw.
struct Document {
    PDFLayout layout;
    std::vector<PrintBlock> pages;
};

/// Lays out the pages; refuses a played take, a score without notes or measures.
std::variant<Document, Failure> compose(const Score& score, const QString& instrument,
                                        TranscriptionDisplay display, bool lyrics);
/// The PDF bytes of laid-out pages.
std::variant<QByteArray, Failure> render(const Document& document);
/// `compose` then `render`.
std::variant<QByteArray, Failure> write(const Score& score, const QString& instrument,
                                        TranscriptionDisplay display, bool lyrics);
/// One page drawn on white at `width` pixels, the page's proportions kept.
QImage pageImage(const Document& document, std::size_t page, int width);

} // namespace ScorePDFExport

} // namespace qv
