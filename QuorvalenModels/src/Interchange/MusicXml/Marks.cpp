/*
 * Turns the score's navigation marks into MusicXML text, one entry per measure that needs one, and
 * reads jump words back into jump values. marksMeasures walks the measures in order and gives the
 * left and right barline builders the ending of the measure before or after, so that they can tell
 * where a bracket opens or closes. Directions share one wrapper, markDirection, which sets the
 * visible sign and the optional playback attribute side by side. The functions hold no state, and
 * text comes back as whole indented lines ready to be appended inside a measure.
 */
#include "Interchange/MusicXml/Marks.h"

#include "Interchange/MusicXml/XmlLines.h"

#include <algorithm>
#include <cctype>

namespace qv::musicxml {

namespace {

using Jump = ScoreMarks::Jump;

// Splits the jumps in two for the sound attribute: true gives dacapo, false gives dalsegno. A new
// Jump value that returns to the start must be added here.
bool isDaCapo(Jump jump)
{
    return jump == Jump::daCapo || jump == Jump::daCapoAlCoda || jump == Jump::daCapoAlFine;
}

// Joins the pass numbers as the ending's number attribute expects them: passes 1 and 2 give "1,
// 2".
std::string endingNumbers(const std::vector<std::int64_t>& passes)
{
    std::string text;
    for (const std::int64_t pass : passes) {
        if (!text.empty()) {
            text += ", ";
        }
        text += decimal(pass);
    }
    return text;
}

std::string backwardRepeat(std::int64_t passes)
{
    std::string line = "<repeat direction=\"backward\"";
    // Two passes are what a plain backward repeat already means, so times is written from three
    // upward: 2 gives no attribute, 3 gives times="3".
    if (passes >= 3) {
        line += " times=\"" + decimal(passes) + "\"";
    }
    return line + "/>";
}

std::string leftText(const ScoreMarks::Mark& mark,
                     const std::optional<std::vector<std::int64_t>>& previousEnding)
{
    // A bracket opens only where the passes differ from those of the measure before. With measures
    // 3 and 4 both on pass 1 and measure 5 on pass 2, brackets open at 3 and 5 but not at 4.
    const bool endingStarts = mark.ending && previousEnding != mark.ending;
    if (!endingStarts && !mark.repeatStart) {
        return {};
    }
    std::string out;
    appendLine(out, 6, "<barline location=\"left\">");
    // The ending goes before the repeat because the MusicXML barline element fixes the order of
    // its children.
    if (endingStarts) {
        appendLine(out, 8,
                   "<ending number=\"" + endingNumbers(*mark.ending) + "\" type=\"start\">"
                       + mark.endingLabel().value_or("") + "</ending>");
    }
    if (mark.repeatStart) {
        appendLine(out, 8, "<repeat direction=\"forward\"/>");
    }
    appendLine(out, 6, "</barline>");
    return out;
}

std::string rightText(const ScoreMarks::Mark& mark,
                      const std::optional<std::vector<std::int64_t>>& nextEnding)
{
    // Mirror of the opening test: the bracket closes in the last measure of a run that shares the
    // same passes.
    const bool endingEnds = mark.ending && nextEnding != mark.ending;
    if (!endingEnds && !mark.repeatEnd) {
        return {};
    }
    std::string out;
    appendLine(out, 6, "<barline location=\"right\">");
    if (mark.repeatEnd) {
        appendLine(out, 8, "<bar-style>light-heavy</bar-style>");
    }
    if (endingEnds) {
        // An ending that repeats back closes with "stop", a bracket with a closing hook; one that
        // plays on closes with "discontinue", which leaves it open.
        appendLine(out, 8,
                   "<ending number=\"" + endingNumbers(*mark.ending) + "\" type=\""
                       + (mark.repeatEnd ? "stop" : "discontinue") + "\"/>");
    }
    if (mark.repeatEnd) {
        appendLine(out, 8, backwardRepeat(*mark.repeatEnd));
    }
    appendLine(out, 6, "</barline>");
    return out;
}

std::string directionsText(const ScoreMarks::Mark& mark,
                           const MusicXMLExport::SectionNameFunction& sectionName)
{
    std::string out;
    if (mark.rehearsal) {
        // sectionName may be an empty function, in which case the stored name is shown as it is.
        // Either way the text is escaped afterwards, since markDirection inserts its content
        // verbatim.
        const std::string shown = sectionName ? sectionName(*mark.rehearsal) : *mark.rehearsal;
        out += markDirection(element("rehearsal", MusicXMLExport::escaped(shown)), std::nullopt);
    }
    if (mark.segno) {
        // The names "segno" and "coda" given here are the targets that the dalsegno and tocoda
        // attributes below refer to, so they must change together.
        out += markDirection("<segno/>", "segno=\"segno\"");
    }
    if (mark.coda) {
        out += markDirection("<coda/>", "coda=\"coda\"");
    }
    if (mark.toCoda) {
        out += markDirection("<words>To Coda</words>", "tocoda=\"coda\"");
    }
    if (mark.fine) {
        out += markDirection("<words>Fine</words>", "fine=\"yes\"");
    }
    if (mark.jump) {
        out += markDirection(element("words", jumpWords(*mark.jump)),
                             isDaCapo(*mark.jump) ? "dacapo=\"yes\"" : "dalsegno=\"segno\"");
    }
    return out;
}

} // namespace

// Keys are measure numbers starting at 1. A measure without marks usually has no entry, so callers
// must look it up with find rather than expect every number. Measure 1 is looked at even when
// measureCount is zero.
std::map<std::int64_t, MarksMeasure> marksMeasures(const ScoreMarks& marks, std::int64_t measureCount,
                                                   const MusicXMLExport::SectionNameFunction& sectionName)
{
    std::map<std::int64_t, MarksMeasure> result;
    const std::int64_t last = std::max<std::int64_t>(measureCount, 1);
    for (std::int64_t m = 1; m <= last; ++m) {
        const ScoreMarks::Mark mark = marks.mark(m);
        const auto previousEnding = m > 1 ? marks.mark(m - 1).ending : std::nullopt;
        const auto nextEnding = marks.mark(m + 1).ending;
        if (mark.isEmpty() && !previousEnding) {
            continue;
        }
        result[m] = MarksMeasure{leftText(mark, previousEnding), directionsText(mark, sectionName),
                                 rightText(mark, nextEnding)};
    }
    return result;
}

// Both arguments are inserted as raw XML, so the caller escapes any free text in content and
// supplies complete attributes in sound: fine="yes" becomes a sound element carrying that
// attribute.
std::string markDirection(std::string_view content, std::optional<std::string_view> sound)
{
    std::string out;
    appendLine(out, 6, "<direction placement=\"above\">");
    appendLine(out, 8, "<direction-type>");
    appendLine(out, 10, content);
    appendLine(out, 8, "</direction-type>");
    if (sound) {
        appendLine(out, 8, "<sound " + std::string(*sound) + "/>");
    }
    appendLine(out, 6, "</direction>");
    return out;
}

std::string_view jumpWords(Jump jump)
{
    switch (jump) {
    case Jump::daCapo:
        return "D.C.";
    case Jump::dalSegno:
        return "D.S.";
    case Jump::daCapoAlCoda:
        return "D.C. al Coda";
    case Jump::dalSegnoAlCoda:
        return "D.S. al Coda";
    case Jump::daCapoAlFine:
        return "D.C. al Fine";
    case Jump::dalSegnoAlFine:
        return "D.S. al Fine";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new Jump is not handled.
    return "D.C.";
}

// Accepts every text that jumpWords produces, along with longer spellings. "D.S. al Coda" is
// squeezed to "dsalcoda", which starts with "ds" and ends with "alcoda", giving dalSegnoAlCoda.
std::optional<Jump> jumpFromWords(std::string_view text)
{
    std::string squeezed;
    for (const char c : text) {
        if (c != '.' && c != ' ') {
            // The cast to unsigned char matters because tolower is undefined for negative values,
            // which the bytes of non-ASCII text can have where char is signed.
            squeezed.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    const auto startsWith = [&](std::string_view prefix) { return squeezed.starts_with(prefix); };
    const bool daCapo = startsWith("dc") || startsWith("dacapo");
    const bool dalSegno = startsWith("ds") || startsWith("dalsegno");
    if (!daCapo && !dalSegno) {
        return std::nullopt;
    }
    if (squeezed.ends_with("alcoda")) {
        return daCapo ? Jump::daCapoAlCoda : Jump::dalSegnoAlCoda;
    }
    if (squeezed.ends_with("alfine")) {
        return daCapo ? Jump::daCapoAlFine : Jump::dalSegnoAlFine;
    }
    return daCapo ? Jump::daCapo : Jump::dalSegno;
}

} // namespace qv::musicxml
