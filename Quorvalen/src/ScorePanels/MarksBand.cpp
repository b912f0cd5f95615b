/*
 * Collects the marks of measures first to last into positioned rehearsals, glyphs and brackets,
 * without drawing anything. Each marked measure is visited once, in order; signs and labels are
 * placed from its start, end texts and bracket ends from the start of a following measure. The
 * result has printed and reservesEndings at false, and since both affect the height, a caller that
 * needs them must set them before asking for it.
 */
#include "ScorePanels/MarksBand.h"

#include "ScorePanels/MarkHelpTexts.h"

#include "Shell/Localization/Localizer.h"

#include <QStringList>

#include <algorithm>

namespace qv {

namespace {

void appendSignGlyph(MarksBand& band, const ScoreMarks::Mark& mark, double measureX)
{
    MarksBand::Glyph glyph;
    QStringList help;
    if (mark.segno) {
        glyph.signs.push_back(MarksBand::Sign::segno);
        help << localized("scores.marks.help.segno");
    }
    if (mark.coda) {
        glyph.signs.push_back(MarksBand::Sign::coda);
        help << localized("scores.marks.help.coda");
    }
    if (glyph.signs.empty())
        return;
    // A rehearsal label starts at the same measure, so the signs move 70 to the right to leave it
    // room: a measure at 40 puts them at 110.
    glyph.x = mark.rehearsal ? measureX + 70 : measureX;
    glyph.help = help.join('\n');
    band.glyphs.push_back(std::move(glyph));
}

void appendEndTexts(MarksBand& band, const ScoreMarks::Mark& mark, double nextMeasureX)
{
    QStringList texts;
    QStringList help;
    if (mark.toCoda) {
        texts << QStringLiteral("To Coda");
        help << localized("scores.marks.help.toCoda");
    }
    if (mark.fine) {
        texts << QStringLiteral("Fine");
        help << localized("scores.marks.help.fine");
    }
    if (mark.jump) {
        texts << MarkHelpTexts::jumpShortName(*mark.jump);
        help << MarkHelpTexts::jump(*mark.jump);
    }
    // A count of 2 or less writes nothing, 3 writes ×3. makeBand repeats this limit before
    // calling, so the two must change together.
    if (mark.repeatEnd && *mark.repeatEnd >= 3) {
        texts << QStringLiteral("\u00D7") + QString::number(*mark.repeatEnd);
        help << MarkHelpTexts::repeatEnd(*mark.repeatEnd);
    }
    if (texts.isEmpty())
        return;
    // The text ends 8 before the next measure. The values follow the member order of Glyph, so
    // reordering its members would break this line.
    band.glyphs.push_back({texts.join(QStringLiteral("  ")), nextMeasureX - 8, true, {}, help.join('\n')});
}

void appendBracket(MarksBand& band, std::int64_t m, std::int64_t first, std::int64_t last,
                   const ScoreMarks& marks, const std::function<double(std::int64_t)>& xOfMeasure)
{
    const ScoreMarks::Mark mark = marks.mark(m);
    const auto& ending = mark.ending;
    const auto previous = marks.mark(m - 1).ending;
    // Only the start of a run, or the first measure of the line, adds a bracket; the measures
    // after it are already covered.
    if (previous == ending && m != first)
        return;
    std::int64_t j = m;
    // The run is followed past the end of the line to learn whether it goes on. With an ending on
    // measures 3 to 6 and a line of 1 to 4, j reaches 6: the bracket opens, stops 10 before the
    // start of measure 5 and does not close. A next line from 5 adds a bracket that does not open,
    // and closes if measure 6 ends a repeat.
    while (marks.mark(j + 1).ending == ending)
        ++j;
    const bool continues = j > last;
    band.brackets.push_back({QString::fromStdString(mark.endingLabel().value_or("")), xOfMeasure(m) - 4,
                             xOfMeasure(std::min(last, j) + 1) - 10, previous != ending,
                             !continues && marks.mark(j).repeatEnd.has_value()});
}

} // namespace

MarksBand MarksBand::makeBand(std::int64_t first, std::int64_t last, const ScoreMarks& marks,
                              const std::function<double(std::int64_t)>& xOfMeasure, double width)
{
    MarksBand band;
    band.width = width;
    for (std::int64_t m = first; m <= last; ++m) {
        const ScoreMarks::Mark mark = marks.mark(m);
        if (mark.isEmpty())
            continue;
        const double x = xOfMeasure(m);
        if (mark.rehearsal)
            band.rehearsals.push_back({*mark.rehearsal, x - 2});
        appendSignGlyph(band, mark, x);
        if (mark.toCoda || mark.fine || mark.jump || mark.repeatEnd.value_or(0) >= 3)
            appendEndTexts(band, mark, xOfMeasure(m + 1));
        if (mark.ending)
            appendBracket(band, m, first, last, marks, xOfMeasure);
    }
    return band;
}

double MarksBand::height() const
{
    const double glyphRow = hasGlyphRow() ? (printed ? printedGlyphRowHeight : glyphRowHeight) : 0;
    const double lane = hasBracketLane() ? (printed ? printedBracketLaneHeight : bracketLaneHeight) : 0;
    // The spacing counts only between two rows: on screen 20 + 2 + 18 = 40, with brackets alone
    // 18.
    return glyphRow + lane + (glyphRow > 0 && lane > 0 ? rowSpacing : 0);
}

} // namespace qv
