/*
 * Writes a written score as plain-text tablature. writeTab checks the score, columnsPerQuarter
 * picks a grid fine enough for its durations and measures, and TabWriter fills that grid and
 * prints it. place must run before text, because it fills the cells and finds the last column that
 * text lays out. Failures are thrown as TabFailure inside and turned into a returned value by
 * exportScore.
 */
#include "QuorvalenModels/Interchange/AsciiTab/AsciiTabExport.h"

#include "Interchange/AsciiTab/TabCells.h"
#include "Interchange/FigureFraction.h"
#include "Interchange/SaturatingMath.h"
#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/NoteSequence.h"
#include "QuorvalenModels/Transcribing/TabFingering.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace qv {

using interchange::greatestCommonDivisor;
using interchange::leastCommonMultiple;

namespace {

using TabFailure = ASCIITabExport::Failure;

constexpr std::int64_t maximumColumnsPerQuarter = 24;
// Columns beyond this lie hours into the piece; no text tablature reaches them.
constexpr std::int64_t maximumColumn = 1000000;

// rows holds one string of text per instrument string, closing bar included. width counts that bar
// too.
struct Measure {
    std::vector<std::string> rows;
    std::size_t width = 0;
    std::optional<std::string> signatureLabel;
};

// The unit is a 64th of a quarter, which is why measureColumns divides by 64 after multiplying by
// columns per quarter.
std::int64_t measureUnits(const TimeSignature& signature)
{
    return signature.beats() * rawValue(signature.unit());
}

// Finds the smallest workable number of columns per quarter as a common multiple of what the notes
// and measures need. The result lies between 4 and 24; otherwise it throws with the number
// reached.
std::int64_t columnsPerQuarter(const Score& score, double secondsPerQuarter, const MeasureMap& map)
{
    std::int64_t n = 1;
    for (const TranscribedNote& note : score.notes) {
        const double length = note.duration() / secondsPerQuarter;
        n = leastCommonMultiple(
            n, interchange::FigureFraction(NotatedDuration::nearestWithTuplet(length, note.tuplet(), true))
                   .denominator);
    }
    // Makes each measure a whole number of columns. A measure of 96 units needs a multiple of 64 /
    // 32 = 2, and with n = 2 it takes 96 * 2 / 64 = 3 columns.
    n = leastCommonMultiple(n, 64 / greatestCommonDivisor(measureUnits(map.tempo().signature()), 64));
    for (const SignatureChange& change : map.changes()) {
        n = leastCommonMultiple(n, 64 / greatestCommonDivisor(measureUnits(change.signature), 64));
    }
    // Very coarse grids are widened for legibility while staying multiples of what was needed: 1
    // and 2 become 4, and 3 becomes 6.
    if (n <= 3) {
        n = n == 3 ? 6 : 4;
    }
    // Denominators 8 and 3 combine to 24, which still passes; 16 and 3 combine to 48 and fail.
    if (n > maximumColumnsPerQuarter) {
        throw TabFailure{TabFailure::Kind::resolutionTooFine, n};
    }
    // Every signature must fill at least one column. measures() advances by measureColumns, and a
    // measure of zero columns would keep its loops from moving on.
    bool spans = measureUnits(map.tempo().signature()) * n >= 64;
    for (const SignatureChange& change : map.changes()) {
        spans = spans && measureUnits(change.signature) * n >= 64;
    }
    if (!spans) {
        throw TabFailure{TabFailure::Kind::resolutionTooFine, n};
    }
    return n;
}

// Whole tempos print without decimals and others with one: 120 gives "120" and 92.5 gives "92.5".
std::string tempoText(double bpm)
{
    if (bpm == std::floor(bpm)) {
        return std::to_string(static_cast<std::int64_t>(bpm));
    }
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, bpm, std::chars_format::fixed, 1);
    return std::string(digits, result.ptr);
}

// Keeps a reference to the score, which must outlive the writer. grid_ is sized from tuning_, so
// tuning_ has to stay declared before it.
class TabWriter {
public:
    TabWriter(const Score& score, double secondsPerQuarter, std::int64_t n, int lineWidth)
        : score_(score), map_(score.measureMap()), tuning_(score.tuning()),
          secondsPerQuarter_(secondsPerQuarter), n_(n), lineWidth_(lineWidth),
          grid_(tuning_.stringNames.size())
    {
    }

    void place()
    {
        const auto fingering =
            TabFingering::assign(score_.notes, tuning_, 24, TabFingering::Weights::standard(), {});
        // A single note that fits no string fails the export, with the number of such notes as the
        // count.
        if (!fingering.unplayableIndices.empty()) {
            throw TabFailure{TabFailure::Kind::unplayable,
                             static_cast<std::int64_t>(fingering.unplayableIndices.size())};
        }
        const std::set<std::size_t> linked = linkedNoteIndices(score_.notes);
        for (std::size_t i = 0; i < score_.notes.size(); ++i) {
            const TranscribedNote& note = score_.notes[i];
            const auto& position = fingering.positions[i];
            if (note.isRest() || !position || position->string < 0
                || position->string >= static_cast<std::int64_t>(grid_.size())) {
                continue;
            }
            // An onset of 1 second at 0.5 seconds per quarter and 4 columns per quarter lands in
            // column 8.
            const std::int64_t column =
                interchange::roundedInteger(note.onset() / secondsPerQuarter_ * static_cast<double>(n_));
            // Later steps use the column as an index into a vector sized from the last column, so
            // negative values must not get through and the cap bounds its size.
            if (column < 0 || column > maximumColumn) {
                continue;
            }
            // Each string maps columns to cells, so a later note on the same string and column
            // replaces the earlier one.
            grid_[static_cast<std::size_t>(position->string)][column] =
                asciitab::cellText(score_.notes, i, position->fret, linked);
            lastColumn_ = std::max(lastColumn_, column);
            placed_ = true;
        }
        if (!placed_) {
            throw TabFailure{TabFailure::Kind::empty};
        }
    }

    std::string text(const std::optional<std::string>& tuningLabel) const
    {
        std::string out = score_.title + "\n";
        out += tuningLabel.value_or(tuning_.name) + " \u00B7 " + map_.tempo().signature().label() + " \u00B7 "
               + tempoText(score_.tempo.bpm()) + " BPM\n";
        out += "1 noire = " + std::to_string(n_) + " colonnes\n";
        const std::vector<std::string> names = tuning_.displayStringNames(true);
        std::size_t labelWidth = 1;
        for (const std::string& name : names) {
            labelWidth = std::max(labelWidth, asciitab::characterCount(name));
        }
        // The lines built by systems() point into this vector, so it has to stay alive and
        // unchanged while they are printed.
        const std::vector<Measure> all = measures();
        for (const auto& system : systems(all, labelWidth)) {
            out += "\n";
            appendLabelLine(out, system, labelWidth);
            // Names and measure rows are matched by index, which needs displayStringNames to
            // follow the grid's string order and give no more names than it has rows.
            for (std::size_t row = 0; row < names.size(); ++row) {
                out += names[row] + std::string(labelWidth - asciitab::characterCount(names[row]), ' ') + "|";
                for (const Measure* measure : system) {
                    out += measure->rows[row];
                }
                out += "\n";
            }
        }
        return out;
    }

private:
    std::int64_t measureColumns(std::int64_t measure) const
    {
        return measureUnits(map_.signatureAt(measure)) * n_ / 64;
    }

    std::vector<Measure> measures() const
    {
        std::int64_t total = 0;
        // Adds whole measures until the last used column is covered, so the final measure is
        // complete. With 16 columns per measure and a last column of 17, the total is 32.
        for (std::int64_t m = 1; total <= lastColumn_; ++m) {
            total += measureColumns(m);
        }
        // A column is as wide as its widest cell on any string, and at least 1. That keeps strings
        // aligned: where one has "12" and another "5", the second is written "5-".
        std::vector<std::size_t> widths(static_cast<std::size_t>(total), 1);
        for (const auto& row : grid_) {
            for (const auto& [column, cell] : row) {
                auto& width = widths[static_cast<std::size_t>(column)];
                width = std::max(width, asciitab::characterCount(cell));
            }
        }
        std::vector<Measure> result;
        std::int64_t start = 0;
        for (std::int64_t m = 1; start < total; ++m) {
            const std::int64_t end = std::min(start + measureColumns(m), total);
            Measure measure;
            for (const auto& row : grid_) {
                std::string text;
                for (std::int64_t column = start; column < end; ++column) {
                    const std::size_t width = widths[static_cast<std::size_t>(column)];
                    const auto cell = row.find(column);
                    const std::string content = cell == row.end() ? std::string() : cell->second;
                    text += content + std::string(width - asciitab::characterCount(content), '-');
                }
                measure.rows.push_back(text + "|");
            }
            measure.width = measure.rows.empty() ? 1 : asciitab::characterCount(measure.rows.front());
            const bool changesHere = std::any_of(map_.changes().begin(), map_.changes().end(),
                                                 [m](const SignatureChange& c) { return c.measure == m; });
            // Labels appear only in scores whose signature changes, at measure 1 and at each
            // change. Otherwise the header line alone states the signature.
            if (!map_.changes().empty() && (m == 1 || changesHere)) {
                measure.signatureLabel = map_.signatureAt(m).label();
            }
            result.push_back(std::move(measure));
            start += measureColumns(m);
        }
        return result;
    }

    /// Measures dealt into lines of at most `lineWidth_` characters; a measure is never split.
    std::vector<std::vector<const Measure*>> systems(const std::vector<Measure>& measures,
                                                     std::size_t labelWidth) const
    {
        std::vector<std::vector<const Measure*>> lines;
        // The string name and its opening bar take up part of the line. With a label width of 2, a
        // limit of 80 and measures of 17 characters, four fit: 3 + 4 * 17 = 71. A measure wider
        // than the limit gets a line to itself and overruns it.
        std::size_t running = labelWidth + 1;
        for (const Measure& measure : measures) {
            if (lines.empty()
                || (!lines.back().empty()
                    && running + measure.width > static_cast<std::size_t>(lineWidth_))) {
                lines.emplace_back();
                running = labelWidth + 1;
            }
            lines.back().push_back(&measure);
            running += measure.width;
        }
        return lines;
    }

    void appendLabelLine(std::string& out, const std::vector<const Measure*>& system,
                         std::size_t labelWidth) const
    {
        const bool any =
            std::any_of(system.begin(), system.end(), [](const Measure* m) { return m->signatureLabel; });
        if (map_.changes().empty() || !any) {
            return;
        }
        std::string line(labelWidth + 1, ' ');
        for (const Measure* measure : system) {
            std::string label = measure->signatureLabel.value_or("");
            // Pads or cuts the label to its measure's width, so the following labels stay above
            // the start of their own measures.
            label.resize(measure->width, ' ');
            line += label;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }

    const Score& score_;
    MeasureMap map_;
    Tuning tuning_;
    double secondsPerQuarter_;
    std::int64_t n_;
    int lineWidth_;
    std::vector<std::map<std::int64_t, std::string>> grid_;
    std::int64_t lastColumn_ = 0;
    bool placed_ = false;
};

std::string writeTab(const Score& score, int lineWidth, const std::optional<std::string>& tuningLabel)
{
    if (score.origin != ScoreContent::Origin::written) {
        throw TabFailure{TabFailure::Kind::notWritten};
    }
    if (score.notes.empty()) {
        throw TabFailure{TabFailure::Kind::empty};
    }
    // A tempo of zero gives infinity and a negative one a negative length; both are refused here,
    // before note lengths are divided by it.
    const double secondsPerQuarter = 60.0 / score.tempo.bpm();
    if (!(secondsPerQuarter > 0) || !std::isfinite(secondsPerQuarter)) {
        throw TabFailure{TabFailure::Kind::resolutionTooFine, 0};
    }
    const std::int64_t n = columnsPerQuarter(score, secondsPerQuarter, score.measureMap());
    TabWriter writer(score, secondsPerQuarter, n, lineWidth);
    writer.place();
    return writer.text(tuningLabel);
}

} // namespace

// The meaning of count depends on the kind: columns per quarter for resolutionTooFine, and a
// number of notes for unplayable.
std::string ASCIITabExport::Failure::message() const
{
    switch (kind) {
    case Kind::resolutionTooFine:
        return "les durées de cette partition demandent " + std::to_string(count)
               + " colonnes par noire, illisible en texte";
    case Kind::unplayable:
        return std::to_string(count) + " note(s) ne tiennent sur aucune corde dans cet accordage";
    case Kind::notWritten:
        return "seule une partition écrite s'exporte en tablature ; convertissez la prise d'abord";
    case Kind::empty:
        return "la partition ne contient aucune note";
    }
    return {};
}

std::variant<std::string, ASCIITabExport::Failure>
ASCIITabExport::exportScore(const Score& score, int lineWidth, const std::optional<std::string>& tuningLabel)
{
    // Only TabFailure becomes a return value; any other exception passes through to the caller.
    try {
        return writeTab(score, lineWidth, tuningLabel);
    } catch (const TabFailure& failure) {
        return failure;
    }
}

} // namespace qv
