/*
 * Builds the heading of a printed score in two steps: the texts are gathered into Lines, then set
 * as a stack of text blocks. Optional texts that are absent produce no row, so the heading shrinks
 * with them. The width comes from the PDFLayout in force on the thread, which must therefore be
 * set before the block is built.
 */
#include "ScoreExport/PageHeader.h"

#include "Notation/SectionNames.h"
#include "ScoreExport/PDFLayout.h"
#include "ScorePickers/CreditLines.h"

#include "Notation/ScoreFacts.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenModels/Score/Score.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <cmath>

namespace qv::PageHeader {

namespace {

const QString dot = QStringLiteral(" · ");

// A whole tempo prints without decimals, 120 as "120 BPM"; a fractional one such as 92.5 is
// formatted to one decimal by the localizer.
QString tempoText(double bpm, const Localizer& localizer)
{
    if (bpm == std::floor(bpm))
        return QString::number(static_cast<long long>(bpm)) + QStringLiteral(" BPM");
    return decimalText(bpm, 1, localizer) + QStringLiteral(" BPM");
}

} // namespace

QStringList facts(const Score& score, const QString& instrument, const Localizer& localizer)
{
    QString tuning = QString::fromStdString(localizedName(score.tuning(), localizer));
    // The note joins the tuning text itself, so it stays the second entry of the list rather than
    // becoming one of its own.
    if (score.tuningTransposition() != 0)
        tuning += dot + QString::fromStdString(localizer.text("scores.header.fingered"));
    QStringList list{instrument, tuning, QString::fromStdString(score.tempo.signature().label()),
                     tempoText(score.tempo.bpm(), localizer)};
    // A default KeySignature stands for the key that is not worth printing.
    const KeySignature key = score.displayedKeySignature();
    if (!(key == KeySignature()))
        list << ScoreFacts::keyName(key, localizer);
    return list;
}

std::optional<QString> structureLine(const Score& score)
{
    // Blocks are laid out over the measure count, so a score without measures has no structure
    // even if sections are defined.
    if (score.sections.sections().empty() || score.measureCount() < 1)
        return std::nullopt;
    QStringList blocks;
    for (const ScoreSections::Block& block : score.sections.blocks(score.measureCount())) {
        QString text = localizedScoreSectionName(block.label);
        // A single pass carries no count; a block labelled "A" played twice reads "A ×2".
        if (block.passes >= 2)
            text += QStringLiteral(" ×") + QString::number(block.passes);
        blocks << text;
    }
    if (blocks.isEmpty())
        return std::nullopt;
    return blocks.join(dot);
}

std::optional<QString> byline(const Score& score)
{
    return CreditLines::byline(score.credits);
}

std::optional<QString> authorLine(const Score& score)
{
    return CreditLines::authorLine(score.credits);
}

Lines lines(const Score& score, const QString& instrument)
{
    const std::optional<QString> structure = structureLine(score);
    // The structure is wrapped in its localised phrase only when there is one, so no empty label
    // is printed. The facts use the shared localizer, the default argument.
    return {QString::fromStdString(score.title), byline(score), authorLine(score),
            facts(score, instrument).join(dot),
            structure
                ? std::optional(localizedFormat("scores.sections.structure", {structure->toStdString()}))
                : std::nullopt};
}

PrintBlock block(const Score& score, const QString& instrument)
{
    // Read once, so that all rows wrap at the same width.
    const double width = PDFLayout::current().contentWidth();
    const Lines text = lines(score, instrument);
    std::vector<PrintBlock> rows{
        PrintBlock::text(text.title, printFont(20, QFont::DemiBold), Qt::black, width)};
    if (text.byline)
        rows.push_back(PrintBlock::text(*text.byline, printFont(12, QFont::Medium), printGrey(0.15), width));
    if (text.authors)
        rows.push_back(PrintBlock::text(*text.authors, printSystemFont(10, true), printGrey(0.25), width));
    rows.push_back(PrintBlock::text(text.facts, printFont(10, QFont::Normal), printGrey(0.35), width));
    if (text.structure)
        rows.push_back(
            PrintBlock::text(*text.structure, printFont(10, QFont::DemiBold), printGrey(0.2), width));
    // The gap of 4 points falls only between rows that were added; a missing byline leaves no
    // hole.
    return PrintBlock::stack(std::move(rows), 4, width);
}

} // namespace qv::PageHeader
