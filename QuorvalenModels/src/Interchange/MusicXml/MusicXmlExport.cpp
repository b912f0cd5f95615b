/*
 * Exports a written score as a MusicXML partwise document with a bass part on two staves, notation
 * and tablature, and an optional drum part. writeDocument checks the score, plans its measures in
 * whole ticks, lengthens the plan to reach late drum hits, then writes the head, the bass measures
 * and the drums. Barlines come either from the score's own navigation marks or, when it has none,
 * from its song-form sections. The writer keeps each barline text it produces so that the drum
 * part can repeat it, which is why the bass part has to be written first. Refusals travel as
 * thrown Failure values and become the returned alternative in exportScore.
 */
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"

#include "Interchange/MusicXml/Directions.h"
#include "Interchange/MusicXml/DrumPart.h"
#include "Interchange/MusicXml/ExportPlan.h"
#include "Interchange/MusicXml/Marks.h"
#include "Interchange/MusicXml/NoteWriter.h"
#include "Interchange/MusicXml/XmlLines.h"
#include "Interchange/XmlText.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

namespace qv {

using namespace musicxml;

namespace {

constexpr std::string_view partwiseSystemIdentifier = "http://www.musicxml.org/dtds/partwise.dtd";

std::string encodingDate(Timestamp date)
{
    // floor rounds down to the start of the day, for times before the epoch too, and no time zone
    // is applied, so the date is the one of the clock's own calendar.
    const auto days = std::chrono::floor<std::chrono::days>(date);
    const std::chrono::year_month_day ymd{days};
    char text[16];
    // The widest result, a negative five-digit year, takes 12 characters and the terminator, so 16
    // bytes are enough.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

void appendTime(std::string& out, const TimeSignature& signature)
{
    appendLine(out, 8, "<time>");
    appendLine(out, 10, element("beats", signature.beats()));
    appendLine(out, 10, element("beat-type", beatType(signature.unit())));
    appendLine(out, 8, "</time>");
}

// Opens measure 1 with what holds for the whole part: tick unit, key, time, the two staves and the
// transposition. Later measures write attributes only for a change of signature.
void appendFirstAttributes(std::string& out, const Score& score, std::int64_t divisions)
{
    const int transposition = score.tuningTransposition();
    const KeySignature key = score.displayedKeySignature();
    appendLine(out, 6, "<attributes>");
    appendLine(out, 8, element("divisions", divisions));
    appendLine(out, 8, "<key>");
    appendLine(out, 10, element("fifths", key.fifths()));
    appendLine(out, 10, element("mode", key.isMinor() ? "minor" : "major"));
    appendLine(out, 8, "</key>");
    appendTime(out, score.tempo.signature());
    // Staff 1 is the bass clef and staff 2 the tablature; writeStaves passes the same numbers to
    // measureNotes, so the two must agree.
    appendLine(out, 8, "<staves>2</staves>");
    appendLine(out, 8, "<clef number=\"1\">");
    appendLine(out, 10, "<sign>F</sign>");
    appendLine(out, 10, "<line>4</line>");
    appendLine(out, 8, "</clef>");
    appendLine(out, 8, "<clef number=\"2\">");
    appendLine(out, 10, "<sign>TAB</sign>");
    appendLine(out, 10, "<line>5</line>");
    appendLine(out, 8, "</clef>");
    // The tablature tuning is shifted by the written octave, 12 semitones, plus the score's
    // transposition, in step with the transpose element below.
    out += tabStaffDetails(score.tuning(), 12 + transposition);
    appendLine(out, 8, "<transpose>");
    // Scales semitones to scale steps, seven for every twelve. A transposition of 2 gives 1.17,
    // rounded to 1, so diatonic is -1 while chromatic is -2.
    appendLine(out, 10,
               element("diatonic", -static_cast<std::int64_t>(std::round(transposition * 7.0 / 12.0))));
    appendLine(out, 10, element("chromatic", -transposition));
    // The octave has an element of its own, so the diatonic and chromatic values above must not
    // include it.
    appendLine(out, 10, "<octave-change>-1</octave-change>");
    appendLine(out, 8, "</transpose>");
    appendLine(out, 6, "</attributes>");
}

// Writes everything up to the opening tag of part P1 and leaves that part open; writeDocument
// closes it after the measures. The P1 and P1-I1 identifiers tie the part list to the part and its
// instrument and must stay the same throughout.
std::string documentHead(const Score& score, Timestamp date, const std::string& partName,
                         const std::optional<std::string>& drumPartName)
{
    std::string out;
    appendLine(out, 0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    appendLine(out, 0,
               "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" \""
                   + std::string(partwiseSystemIdentifier) + "\">");
    appendLine(out, 0, "<score-partwise version=\"4.0\">");
    appendLine(out, 2, "<work>");
    appendLine(out, 4, element("work-title", MusicXMLExport::escaped(score.title)));
    appendLine(out, 2, "</work>");
    appendLine(out, 2, "<identification>");
    // The creators come before the encoding, and the miscellaneous text after it, because the
    // identification element fixes this order.
    appendLine(out, 4, creatorsText(score.credits) + "<encoding>");
    appendLine(out, 6, "<software>Quorvalen</software>");
    appendLine(out, 6, element("encoding-date", encodingDate(date)));
    appendLine(out, 4, "</encoding>");
    appendLine(out, 2, miscellaneousText(score.credits) + "</identification>");
    appendLine(out, 2, "<part-list>");
    appendLine(out, 4, "<score-part id=\"P1\">");
    appendLine(out, 6, element("part-name", MusicXMLExport::escaped(partName)));
    appendLine(out, 6, element("part-abbreviation", MusicXMLExport::escaped("B.")));
    appendLine(out, 6, "<score-instrument id=\"P1-I1\">");
    appendLine(out, 8, "<instrument-name>Electric Bass</instrument-name>");
    appendLine(out, 6, "</score-instrument>");
    appendLine(out, 6, "<midi-instrument id=\"P1-I1\">");
    appendLine(out, 8, "<midi-channel>1</midi-channel>");
    appendLine(out, 8, "<midi-program>34</midi-program>");
    appendLine(out, 6, "</midi-instrument>");
    appendLine(out, 4, "</score-part>");
    // A part listed here must also be written later in the document, so writeDocument passes a
    // name only when there are drum hits to write.
    if (drumPartName) {
        out += drumScorePart(*drumPartName);
    }
    appendLine(out, 2, "</part-list>");
    appendLine(out, 2, "<part id=\"P1\">");
    return out;
}

std::string endingNumbers(const ScoreSections::Ending& ending)
{
    std::string text;
    for (const std::int64_t pass : ending.passes) {
        text += (text.empty() ? "" : ", ") + decimal(pass);
    }
    return text;
}

/// Barlines and rehearsals derived from the song-form sections, used when the score has
/// no navigation marks of its own.
class SectionBarlines {
public:
    SectionBarlines(const Score& score, std::int64_t measureCount)
        : score_(score), measureCount_(measureCount)
    {
        // Indexes each ending by its first and last measure so that left and right can look it up
        // directly. The flag stored with the last measure marks the section's final ending, which
        // plays on instead of repeating.
        for (const auto& section : score.sections.sections()) {
            const auto endings = score.sections.endingsInSection(section.label, measureCount);
            for (std::size_t i = 0; i < endings.size(); ++i) {
                starts_[endings[i].first] = endings[i];
                stops_[endings[i].last] = {endings[i], i + 1 == endings.size()};
            }
        }
    }

    /// Appends the left barlines to both texts and the rehearsal to `out` only.
    void left(std::string& out, std::string& barlines, std::int64_t measure,
              const MusicXMLExport::SectionNameFunction& sectionName) const
    {
        // A section played more than once opens a forward repeat here. It goes into both texts,
        // whereas the rehearsal goes into out alone, so the drum part gets the barline without a
        // second copy of the section name.
        if (const auto* section = score_.sections.sectionStarting(measure)) {
            if (section->passes > 1) {
                std::string line;
                appendLine(line, 6, "<barline location=\"left\">");
                appendLine(line, 8, "<repeat direction=\"forward\"/>");
                appendLine(line, 6, "</barline>");
                out += line;
                barlines += line;
            }
            out += rehearsalDirection(sectionName ? sectionName(section->label) : section->label);
        }
        // An ending may begin in the measure where a section starts; its bracket then follows as a
        // separate left barline element.
        if (const auto start = starts_.find(measure); start != starts_.end()) {
            std::string line;
            appendLine(line, 6, "<barline location=\"left\">");
            appendLine(line, 8,
                       "<ending number=\"" + endingNumbers(start->second) + "\" type=\"start\">"
                           + start->second.passesLabel() + "</ending>");
            appendLine(line, 6, "</barline>");
            out += line;
            barlines += line;
        }
    }

    // Gives the closing barlines of a measure, or an empty text when nothing ends there. Unlike
    // left it returns a single text, since both parts receive the same content.
    std::string right(std::int64_t measure) const
    {
        std::string out;
        if (const auto stop = stops_.find(measure); stop != stops_.end()) {
            const auto& [ending, isLast] = stop->second;
            appendLine(out, 6, "<barline location=\"right\">");
            if (isLast) {
                appendLine(out, 8, "<ending number=\"" + endingNumbers(ending) + "\" type=\"discontinue\"/>");
            } else {
                appendLine(out, 8, "<bar-style>light-heavy</bar-style>");
                appendLine(out, 8, "<ending number=\"" + endingNumbers(ending) + "\" type=\"stop\"/>");
                std::string repeat = "<repeat direction=\"backward\"";
                // An ending that covers several passes is repeated after each of them, and one
                // more pass then goes on to the next ending. Passes 1 and 2 therefore give
                // times="3"; a single pass needs no attribute.
                if (ending.passes.size() >= 2) {
                    repeat +=
                        " times=\"" + decimal(static_cast<std::int64_t>(ending.passes.size()) + 1) + "\"";
                }
                appendLine(out, 8, repeat + "/>");
            }
            appendLine(out, 6, "</barline>");
        }
        // Handles sections repeated as a whole, without endings. The loop stops at the first
        // match, so a measure gets at most one such repeat.
        for (const auto& section : score_.sections.sections()) {
            if (repeatEndsAt(section, measure)) {
                appendLine(out, 6, "<barline location=\"right\">");
                appendLine(out, 8, "<bar-style>light-heavy</bar-style>");
                appendLine(out, 8,
                           "<repeat direction=\"backward\" times=\"" + decimal(section.passes) + "\"/>");
                appendLine(out, 6, "</barline>");
                break;
            }
        }
        return out;
    }

private:
    // True in the last measure of a section that repeats and has no endings. Sections with endings
    // are excluded because their backward repeats are written with the endings, and a second one
    // would double them.
    bool repeatEndsAt(const ScoreSections::Section& section, std::int64_t measure) const
    {
        if (section.passes <= 1 || !score_.sections.endingsInSection(section.label, measureCount_).empty()) {
            return false;
        }
        const auto range = score_.sections.measureRange(section.label, measureCount_);
        return range && range->last == measure;
    }

    const Score& score_;
    std::int64_t measureCount_;
    std::map<std::int64_t, ScoreSections::Ending> starts_;
    std::map<std::int64_t, std::pair<ScoreSections::Ending, bool>> stops_;
};

// Collects the lyric lines shown at one measure, in score order. Lines without a measure are left
// out, and a line placed past the end moves to the last measure: with 8 measures, a line at 12
// appears at 8.
std::vector<std::string> lyricTexts(const Score& score, std::int64_t measure, std::int64_t measureCount)
{
    std::vector<std::string> texts;
    for (const LyricLine& line : score.lyrics.lines()) {
        if (line.measure && std::min(*line.measure, measureCount) == measure) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

/// A whole-measure rest for the measures that only the drum part fills.
std::vector<Emitted> silentMeasure(std::int64_t length)
{
    Emitted rest;
    // The figure is a whole rest in any signature, as notation writes an empty measure, while
    // length carries the real ticks. In 3/4 the sign is still a whole rest but lasts three
    // quarters.
    rest.figure = NotatedDuration(RhythmicValue::whole);
    rest.length = length;
    rest.isRest = true;
    return {rest};
}

/// Drum hits after the last bass note get measures of their own instead of being dropped.
void extendForDrums(Plan& plan, const std::vector<DrumEvent>& events, const MeasureMap& measureMap)
{
    // With no events this stays at -1, below any measure end, so nothing is added.
    std::int64_t lastTick = -1;
    for (const DrumEvent& event : events) {
        lastTick = std::max(lastTick, event.tick);
    }
    std::int64_t end = 0;
    for (std::size_t m = 1; m <= plan.measures.size(); ++m) {
        end += measureTicks(measureMap.signatureAt(static_cast<std::int64_t>(m)), plan.divisions);
    }
    // A measure's end tick belongs to the next measure, hence the inclusive comparison. If the
    // planned measures end at tick 16, a hit at 15 fits but a hit at 16 needs another measure. The
    // measure limit also bounds the loop for very late hits.
    while (end <= lastTick && static_cast<std::int64_t>(plan.measures.size()) < maximumMeasureNumber) {
        const std::int64_t length = measureTicks(
            measureMap.signatureAt(static_cast<std::int64_t>(plan.measures.size()) + 1), plan.divisions);
        plan.measures.push_back(silentMeasure(length));
        end += length;
    }
}

// Writes the measures of the bass part and records their barlines. It keeps references to the
// score, the plan and both functions, so these must outlive it, and the plan must have its final
// number of measures before construction because the count is read once.
class DocumentWriter {
public:
    DocumentWriter(const Score& score, const Plan& plan, const MusicXMLExport::HarmonyFunction& harmony,
                   const MusicXMLExport::SectionNameFunction& sectionName)
        : score_(score), plan_(plan), measureMap_(score.measureMap()), harmony_(harmony),
          sectionName_(sectionName), measureCount_(static_cast<std::int64_t>(plan.measures.size())),
          sections_(score, measureCount_)
    {
        // marks_ stays empty for a score without marks. The section barlines are used under
        // exactly the opposite condition, so the two sources never mix in one document.
        if (!score.marks.isEmpty()) {
            marks_ = marksMeasures(score.marks, measureCount_, sectionName);
        }
    }

    void writeMeasures(std::string& out)
    {
        for (std::int64_t n = 1; n <= measureCount_; ++n) {
            writeMeasure(out, n, plan_.measures[static_cast<std::size_t>(n - 1)]);
        }
    }

    // These two maps are filled as the measures are written, so they are empty until writeMeasures
    // has run. Measures without a barline text have no entry.
    const std::map<std::int64_t, std::string>& leftBarlines() const { return leftBarlines_; }
    const std::map<std::int64_t, std::string>& rightBarlines() const { return rightBarlines_; }

private:
    // Writes one measure in document order: attributes, left barline and directions, lyrics, the
    // two staves, right barline. The opening items precede the notes so that they apply at the
    // start of the measure.
    void writeMeasure(std::string& out, std::int64_t n, const std::vector<Emitted>& records)
    {
        appendLine(out, 4, "<measure number=\"" + decimal(n) + "\">");
        if (n == 1) {
            appendFirstAttributes(out, score_, plan_.divisions);
            out += tempoSound(score_.tempo.bpm());
        } else {
            // Only a change that falls on this measure writes a new time element; otherwise the
            // signature stays in force as MusicXML carries it forward.
            for (const SignatureChange& change : measureMap_.changes()) {
                if (change.measure == n) {
                    appendLine(out, 6, "<attributes>");
                    appendTime(out, change.signature);
                    appendLine(out, 6, "</attributes>");
                }
            }
        }
        std::string left;
        if (const auto marks = marks_.find(n); marks != marks_.end()) {
            out += marks->second.left + marks->second.directions;
            // Only the barline is kept for the drums. The directions have just gone into the bass
            // part and would otherwise show twice in the score.
            left += marks->second.left;
        }
        if (score_.marks.isEmpty()) {
            sections_.left(out, left, n, sectionName_);
        }
        if (!left.empty()) {
            leftBarlines_[n] = left;
        }
        for (const std::string& text : lyricTexts(score_, n, measureCount_)) {
            out += wordsDirection(text);
        }
        writeStaves(out, n, records);
        std::string right;
        if (const auto marks = marks_.find(n); marks != marks_.end()) {
            right += marks->second.right;
        }
        if (score_.marks.isEmpty()) {
            right += sections_.right(n);
        }
        if (!right.empty()) {
            out += right;
            rightBarlines_[n] = right;
        }
        appendLine(out, 4, "</measure>");
    }

    // Writes the same records twice, once for each staff, with a backup between them. Beams and
    // tuplet marks are worked out once and shared, so the notation and tablature agree.
    void writeStaves(std::string& out, std::int64_t n, const std::vector<Emitted>& records)
    {
        const TimeSignature& signature = measureMap_.signatureAt(n);
        const std::int64_t length = measureTicks(signature, plan_.divisions);
        const auto beams = beamValues(records, signature, length);
        const auto [starts, stops] = tupletMarks(records);
        HarmonyPlacements harmonies = harmonyPlacements(score_, n, signature, length, harmony_);
        // A rest inside a tuplet does not count, so a measure of tuplet rests keeps its written
        // figures. An empty list of records counts as all rest.
        const bool allRest = std::all_of(records.begin(), records.end(),
                                         [](const Emitted& e) { return e.isRest && !e.tuplet; });
        const MeasureContext context{score_, starts, stops, beams};
        const std::int64_t written = measureNotes(out, 1, allRest, harmonies, length, records, context);
        harmonyElements(out, length, harmonies);
        // The position in a MusicXML measure moves on with each note, so it is taken back by the
        // ticks that staff 1 reported before staff 2 starts. Using the returned count rather than
        // the nominal length keeps both staves aligned at the start of the measure.
        appendLine(out, 6, "<backup>");
        appendLine(out, 8, element("duration", written));
        appendLine(out, 6, "</backup>");
        measureNotes(out, 2, allRest, harmonies, length, records, context);
    }

    const Score& score_;
    const Plan& plan_;
    MeasureMap measureMap_;
    const MusicXMLExport::HarmonyFunction& harmony_;
    const MusicXMLExport::SectionNameFunction& sectionName_;
    // Members are initialised in the order of declaration, so measureCount_ has to stay above
    // sections_, whose constructor receives it.
    std::int64_t measureCount_;
    SectionBarlines sections_;
    std::map<std::int64_t, MarksMeasure> marks_;
    std::map<std::int64_t, std::string> leftBarlines_;
    std::map<std::int64_t, std::string> rightBarlines_;
};

// Builds the whole document or throws Failure. The order matters: the plan sets the tick unit, the
// drum events are placed in that unit, and the plan is lengthened for them before anything is
// written.
std::string writeDocument(const Score& score, Timestamp date, const std::optional<std::string>& partName,
                          const MusicXMLExport::HarmonyFunction& harmony,
                          const MusicXMLExport::SectionNameFunction& sectionName,
                          const std::optional<std::string>& drumsName)
{
    if (score.origin != ScoreContent::Origin::written) {
        throw Failure{Failure::Kind::notWritten};
    }
    // Only bass notes count here, so a score that holds nothing but drum hits is refused as empty.
    if (score.notes.empty()) {
        throw Failure{Failure::Kind::empty};
    }
    const double secondsPerQuarter = 60.0 / score.tempo.bpm();
    // At 120 beats per minute a quarter lasts 0.5 seconds. A tempo of zero gives infinity and a
    // negative one a negative length; the negated comparison also catches NaN, which fails every
    // ordering test.
    if (!(secondsPerQuarter > 0) || !std::isfinite(secondsPerQuarter)) {
        throw Failure{Failure::Kind::unrepresentableDurations};
    }
    // Without a drum name the hits are ignored from here on, so they influence neither the choice
    // of divisions nor the number of measures.
    const std::vector<GrooveHit> drums = drumsName ? score.drums : std::vector<GrooveHit>{};
    const MeasureMap measureMap = score.measureMap();
    Plan plan = makePlan(score, secondsPerQuarter, measureMap, drums);
    const std::vector<DrumEvent> events = drumEvents(drums, plan.divisions, secondsPerQuarter);
    extendForDrums(plan, events, measureMap);
    // This one flag governs both the entry in the part list and the part itself. A name without
    // hits gives neither, since a listed part with no body would make the document invalid.
    const bool withDrums = !drums.empty();

    std::string out = documentHead(score, date, partName.value_or("Basse"),
                                   withDrums ? drumsName : std::optional<std::string>{});
    DocumentWriter writer(score, plan, harmony, sectionName);
    writer.writeMeasures(out);
    appendLine(out, 2, "</part>");
    if (withDrums) {
        // Lengths are taken from the lengthened plan, so the drum part has as many measures as the
        // bass part, as a partwise score requires.
        std::vector<std::int64_t> lengths;
        for (std::size_t m = 1; m <= plan.measures.size(); ++m) {
            lengths.push_back(
                measureTicks(measureMap.signatureAt(static_cast<std::int64_t>(m)), plan.divisions));
        }
        // Must follow writeMeasures, which fills the barline maps read here.
        out += drumPart(events, lengths, plan.divisions, measureMap, writer.leftBarlines(),
                        writer.rightBarlines());
    }
    appendLine(out, 0, "</score-partwise>");
    return out;
}

} // namespace

// Gives the refusal as French text for the user. Only the tuplet case reads measure, so that field
// matters for that kind alone.
std::string MusicXMLExport::Failure::message() const
{
    switch (kind) {
    case Kind::notWritten:
        return "seule une partition écrite s'exporte ; convertissez la prise d'abord";
    case Kind::empty:
        return "la partition ne contient aucune note";
    case Kind::unrepresentableDurations:
        return "les durées de cette partition ne s'expriment pas en figures";
    case Kind::tupletAcrossBarLine:
        return "mesure " + decimal(measure) + " : une division irrégulière traverse la barre de mesure";
    }
    return {};
}

// Gives a key for each kind so that a caller can look up its own wording. Unlike message it leaves
// out the measure number, which the caller takes from the failure itself.
std::string MusicXMLExport::Failure::localizationKey() const
{
    switch (kind) {
    case Kind::notWritten:
        return "export.refusal.notWritten";
    case Kind::empty:
        return "export.refusal.empty";
    case Kind::unrepresentableDurations:
        return "export.refusal.unrepresentableDurations";
    case Kind::tupletAcrossBarLine:
        return "export.refusal.tupletAcrossBarLine";
    }
    return {};
}

// Turns a Failure thrown at any depth, planning included, into a returned value, and the text
// built so far is discarded. Other exceptions, such as a failed allocation, still reach the
// caller.
std::variant<std::string, MusicXMLExport::Failure>
MusicXMLExport::exportScore(const Score& score, Timestamp date, const std::optional<std::string>& partName,
                            const HarmonyFunction& harmony, const SectionNameFunction& sectionName,
                            const std::optional<std::string>& drumsName)
{
    try {
        return writeDocument(score, date, partName, harmony, sectionName, drumsName);
    } catch (const Failure& failure) {
        return failure;
    }
}

std::string MusicXMLExport::escaped(std::string_view text)
{
    return xmlEscaped(text);
}

} // namespace qv
