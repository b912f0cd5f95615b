/*
 * Writes notes, grace notes, chord symbols and the tablature tuning as indented MusicXML lines.
 * measureNotes walks the records of one measure and staff, and lets harmonyElements, graceElement
 * and noteElement write what falls due, in that order. Staff 1 alone gets the dynamics and
 * articulations, staff 2 alone string and fret, and both get ties and links. harmonyElements
 * removes what it has written from the shared list, so positions have to be passed in rising
 * order. MusicXML fixes the order of a note's children, so the lines inside a note cannot be
 * rearranged freely.
 */
#include "Interchange/MusicXml/NoteWriter.h"

#include "Interchange/MusicXml/Directions.h"
#include "Interchange/MusicXml/XmlLines.h"
#include "Interchange/SaturatingMath.h"

#include <array>

namespace qv::musicxml {

namespace {

constexpr std::array<std::string_view, 7> stepLetters{"C", "D", "E", "F", "G", "A", "B"};

// Each staff has a voice number of its own, so the notes of the two staves are not taken for one
// voice.
int voiceOf(int staff)
{
    return staff == 2 ? 5 : 1;
}

// Notes are written an octave above their sound, plus the tuning's transposition: 40 with a
// transposition of 0 is written as 52.
std::int64_t writtenPitch(std::int64_t midiNote, const Score& score)
{
    return interchange::saturatingAdd(midiNote, 12 + score.tuningTransposition());
}

void appendPitch(std::string& out, const SpelledPitch& spelled, std::int64_t written)
{
    appendLine(out, 8, "<pitch>");
    appendLine(out, 10, element("step", stepLetters[static_cast<std::size_t>(spelled.letter % 7)]));
    if (spelled.alteration != 0) {
        appendLine(out, 10, element("alter", spelled.alteration));
    }
    // The alteration is taken off first, because the octave belongs to the letter: a B sharp
    // written at 60 gives 59 / 12 - 1 = 3, and a C flat at 59 gives 60 / 12 - 1 = 4.
    appendLine(out, 10, element("octave", (written - spelled.alteration) / 12 - 1));
    appendLine(out, 8, "</pitch>");
}

// The staff serves as the number, so a start pairs with the stop on its own staff. extra is
// inserted as it is and has to bring its own leading space.
std::string linkLine(std::string_view name, std::string_view type, int staff, std::string_view extra = {})
{
    std::string text = "<";
    text.append(name).append(" type=\"").append(type).append("\"");
    text.append(extra);
    text.append(" number=\"").append(decimal(staff)).append("\"/>");
    return text;
}

// Legato and slide get a slur, and whatever isSlide accepts gets a slide line; a shiftSlide gets
// no slur here.
void appendLinkLines(std::vector<std::string>& lines, const std::optional<LinkMark>& mark,
                     std::string_view type, int staff)
{
    if (!mark) {
        return;
    }
    if (mark->link == NoteLink::legato || mark->link == NoteLink::slide) {
        lines.push_back(linkLine("slur", type, staff));
    }
    if (isSlide(mark->link)) {
        lines.push_back(linkLine("slide", type, staff, " line-type=\"solid\""));
    }
}

void appendLegatoTechnique(std::vector<std::string>& lines, const std::optional<LinkMark>& mark,
                           std::string_view type, int staff)
{
    if (!mark || mark->link != NoteLink::legato || !mark->technique) {
        return;
    }
    lines.push_back(
        linkLine(*mark->technique == LegatoTechnique::hammerOn ? "hammer-on" : "pull-off", type, staff));
}

// Turns quarter tones into semitones using whole numbers only: 3 gives 1.5 and 4 gives 2. The
// amount is expected not to be negative; a release puts the minus sign in front of the finished
// text.
std::string bendAlter(std::int64_t quarterTones)
{
    std::string text = decimal(quarterTones / 2);
    if (quarterTones % 2 != 0) {
        text += ".5";
    }
    return text;
}

void appendBendLines(std::vector<std::string>& lines, const Bend& bend)
{
    const std::string alter = bendAlter(bend.quarterTones());
    // preBendRelease sets both flags, so it writes the pre-bend and then the release. A
    // bendRelease of 4 quarter tones writes 2 and then -2.
    const bool pre = bend.kind() == Bend::Kind::preBend || bend.kind() == Bend::Kind::preBendRelease;
    const bool release = bend.kind() == Bend::Kind::bendRelease || bend.kind() == Bend::Kind::preBendRelease;
    lines.push_back("<bend>" + element("bend-alter", alter) + (pre ? "<pre-bend/>" : "") + "</bend>");
    if (release) {
        lines.push_back("<bend>" + element("bend-alter", "-" + alter) + "<release/></bend>");
    }
}

std::vector<std::string> technicalLines(const Emitted& record, int staff)
{
    std::vector<std::string> lines;
    if (staff == 2 && record.position) {
        lines.push_back(element("string", record.position->string + 1));
        lines.push_back(element("fret", record.position->fret));
    }
    appendLegatoTechnique(lines, record.linkStop, "stop", staff);
    appendLegatoTechnique(lines, record.linkStart, "start", staff);
    if (staff != 1) {
        return lines;
    }
    if (record.bend) {
        appendBendLines(lines, *record.bend);
    }
    if (record.techniques.contains(PlayingTechniques::artificialHarmonic)) {
        lines.emplace_back("<harmonic><artificial/></harmonic>");
    }
    if (record.techniques.contains(PlayingTechniques::harmonic)) {
        lines.emplace_back("<harmonic><natural/></harmonic>");
    }
    // Slap, pop and palm mute go out as plain text in other-technical, the element MusicXML keeps
    // for techniques without one of their own.
    if (record.techniques.contains(PlayingTechniques::slap)) {
        lines.push_back(element("other-technical", "slap"));
    }
    if (record.techniques.contains(PlayingTechniques::pop)) {
        lines.push_back(element("other-technical", "pop"));
    }
    if (record.techniques.contains(PlayingTechniques::palmMute)) {
        lines.push_back(element("other-technical", "palm mute"));
    }
    return lines;
}

/// A block of lines at indent 10 under `<notations>`; nested blocks open at 10 and hold 12.
struct NotationBlock {
    std::string text;
    void add(std::string_view line) { appendLine(text, 10, line); }
    // An empty list writes no parent element, so callers can pass their lines without testing
    // them.
    void addGroup(std::string_view name, const std::vector<std::string>& lines)
    {
        if (lines.empty()) {
            return;
        }
        appendLine(text, 10, "<" + std::string(name) + ">");
        for (const std::string& line : lines) {
            appendLine(text, 12, line);
        }
        appendLine(text, 10, "</" + std::string(name) + ">");
    }
    void writeTo(std::string& out) const
    {
        if (text.empty()) {
            return;
        }
        appendLine(out, 8, "<notations>");
        out += text;
        appendLine(out, 8, "</notations>");
    }
};

NotationBlock notations(const Emitted& record, bool tupletStart, bool tupletStop, int staff)
{
    NotationBlock block;
    if (tupletStart) {
        block.add("<tuplet type=\"start\"/>");
    }
    if (tupletStop) {
        block.add("<tuplet type=\"stop\"/>");
    }
    if (record.tieStop) {
        block.add("<tied type=\"stop\"/>");
    }
    if (record.tieStart) {
        block.add("<tied type=\"start\"/>");
    }
    // A rest can carry tuplet brackets and ties but no links, ornaments or techniques.
    if (record.isRest) {
        return block;
    }
    std::vector<std::string> links;
    // Stops go before starts: a note that ends one slur and begins the next uses the same number
    // for both, and the old one has to close first.
    appendLinkLines(links, record.linkStop, "stop", staff);
    appendLinkLines(links, record.linkStart, "start", staff);
    for (const std::string& line : links) {
        block.add(line);
    }
    if (staff == 1 && record.techniques.contains(PlayingTechniques::vibrato)) {
        // The wavy line starts and stops on the same note, so the vibrato covers this note alone
        // and no line stays open.
        block.addGroup("ornaments", {"<wavy-line type=\"start\" number=\"1\"/>",
                                     "<wavy-line type=\"stop\" number=\"1\"/>"});
    }
    if (staff == 1 && !record.articulation.isPlain()) {
        std::vector<std::string> names;
        for (const std::string& name : record.articulation.musicXMLNames()) {
            names.push_back("<" + name + "/>");
        }
        block.addGroup("articulations", names);
    }
    block.addGroup("technical", technicalLines(record, staff));
    return block;
}

std::string_view accidentalName(SpelledPitch::Accidental accidental)
{
    switch (accidental) {
    case SpelledPitch::Accidental::flat:
        return "flat";
    case SpelledPitch::Accidental::natural:
        return "natural";
    case SpelledPitch::Accidental::sharp:
        return "sharp";
    }
    return "natural";
}

} // namespace

std::int64_t measureNotes(std::string& out, int staff, bool allRest, HarmonyPlacements& harmonies,
                          std::int64_t measureTicks, const std::vector<Emitted>& records,
                          const MeasureContext& context)
{
    if (allRest) {
        if (staff == 1) {
            harmonyElements(out, 0, harmonies);
        }
        appendLine(out, 6, "<note>");
        appendLine(out, 8, "<rest measure=\"yes\"/>");
        appendLine(out, 8, element("duration", measureTicks));
        appendLine(out, 8, element("voice", voiceOf(staff)));
        appendLine(out, 8, element("staff", staff));
        appendLine(out, 6, "</note>");
        return measureTicks;
    }
    std::int64_t written = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Emitted& record = records[i];
        // Only staff 1 writes chord symbols; they go before the note that starts at or after their
        // position.
        if (staff == 1) {
            harmonyElements(out, written, harmonies);
        }
        // A grace note goes before its main note and takes no time, so written does not move.
        if (record.grace) {
            out += graceElement(*record.grace, record.midiNote, context.score, staff);
        }
        const bool start = record.tuplet && context.tupletStarts.contains(i);
        const bool stop = record.tuplet && context.tupletStops.contains(i);
        out += noteElement(record, context.score, start, stop, context.beams[i], staff);
        written += record.length;
    }
    return written;
}

std::string noteElement(const Emitted& record, const Score& score, bool tupletStart, bool tupletStop,
                        const std::optional<std::string>& beam, int staff)
{
    std::string out;
    if (staff == 1 && record.dynamic && !record.isRest) {
        out += dynamicsDirection(*record.dynamic);
    }
    appendLine(out, 6, "<note>");
    const std::int64_t written = writtenPitch(record.midiNote, score);
    const SpelledPitch spelled =
        record.spelled.value_or(PitchSpelling::spell(written, score.displayedKeySignature().fifths()));
    if (record.isRest) {
        appendLine(out, 8, "<rest/>");
    } else {
        appendPitch(out, spelled, written);
    }
    appendLine(out, 8, element("duration", record.length));
    // The tie element stands for the sound; the matching tied element for the drawn curve comes
    // from notations.
    if (record.tieStop) {
        appendLine(out, 8, "<tie type=\"stop\"/>");
    }
    if (record.tieStart) {
        appendLine(out, 8, "<tie type=\"start\"/>");
    }
    appendLine(out, 8, element("voice", voiceOf(staff)));
    appendLine(out, 8, element("type", typeName(record.figure.value())));
    for (int dot = 0; dot < record.figure.dots(); ++dot) {
        appendLine(out, 8, "<dot/>");
    }
    if (staff == 1 && !record.isRest && spelled.accidentalToDraw) {
        appendLine(out, 8, element("accidental", accidentalName(*spelled.accidentalToDraw)));
    }
    if (record.tuplet) {
        appendLine(out, 8, "<time-modification>");
        appendLine(out, 10, element("actual-notes", record.tuplet->count()));
        appendLine(out, 10, element("normal-notes", record.tuplet->inTimeOf()));
        appendLine(out, 8, "</time-modification>");
    }
    // Ghost is tested first so that a muted ghost note keeps both signs, an x within parentheses.
    if (!record.isRest && record.techniques.contains(PlayingTechniques::ghost)) {
        appendLine(out, 8,
                   std::string("<notehead parentheses=\"yes\">") + (record.isMuted ? "x" : "normal")
                       + "</notehead>");
    } else if (!record.isRest && record.isMuted) {
        appendLine(out, 8, "<notehead>x</notehead>");
    }
    appendLine(out, 8, element("staff", staff));
    if (beam) {
        appendLine(out, 8, "<beam number=\"1\">" + *beam + "</beam>");
    }
    notations(record, tupletStart, tupletStop, staff).writeTo(out);
    appendLine(out, 6, "</note>");
    return out;
}

// Has no duration line, since a grace note takes no time of its own. mainMidiNote only serves to
// tell a hammer-on from a pull-off.
std::string graceElement(const GraceNote& grace, std::int64_t mainMidiNote, const Score& score, int staff)
{
    std::string out;
    const std::int64_t written = writtenPitch(grace.midiNote(), score);
    const SpelledPitch spelled = PitchSpelling::spell(written, score.displayedKeySignature().fifths());
    appendLine(out, 6, "<note>");
    appendLine(out, 8, "<grace slash=\"yes\"/>");
    appendPitch(out, spelled, written);
    appendLine(out, 8, element("voice", voiceOf(staff)));
    appendLine(out, 8, "<type>eighth</type>");
    if (grace.isMuted()) {
        appendLine(out, 8, "<notehead>x</notehead>");
    }
    appendLine(out, 8, element("staff", staff));
    NotationBlock block;
    std::vector<std::string> links;
    // Only the start is written here; the stop comes from the main note's linkStop.
    appendLinkLines(links, LinkMark{grace.link(), std::nullopt}, "start", staff);
    for (const std::string& line : links) {
        block.add(line);
    }
    std::vector<std::string> technical;
    // Moving up to the main note is a hammer-on, moving down a pull-off: a grace note 45 before 47
    // is a hammer-on. Equal pitches get neither.
    if (grace.link() == NoteLink::legato && grace.midiNote() != mainMidiNote) {
        technical.push_back(
            linkLine(grace.midiNote() < mainMidiNote ? "hammer-on" : "pull-off", "start", staff));
    }
    if (staff == 2 && grace.position()) {
        technical.push_back(element("string", grace.position()->string + 1));
        technical.push_back(element("fret", grace.position()->fret));
    }
    block.addGroup("technical", technical);
    block.writeTo(out);
    appendLine(out, 6, "</note>");
    return out;
}

std::string tabStaffDetails(const Tuning& tuning, std::int64_t shift)
{
    const std::vector<int> open = tuning.openNotes();
    if (open.empty()) {
        return {};
    }
    std::string out;
    appendLine(out, 8, "<staff-details number=\"2\">");
    appendLine(out, 10, element("staff-lines", static_cast<std::int64_t>(open.size())));
    for (std::size_t line = 1; line <= open.size(); ++line) {
        const std::int64_t note = open[open.size() - line] + shift;
        const SpelledPitch spelled = PitchSpelling::spell(note, 0);
        appendLine(out, 10, "<staff-tuning line=\"" + decimal(static_cast<std::int64_t>(line)) + "\">");
        appendLine(out, 12,
                   element("tuning-step", stepLetters[static_cast<std::size_t>(spelled.letter % 7)]));
        if (spelled.alteration != 0) {
            appendLine(out, 12, element("tuning-alter", spelled.alteration));
        }
        appendLine(out, 12, element("tuning-octave", (note - spelled.alteration) / 12 - 1));
        appendLine(out, 10, "</staff-tuning>");
    }
    appendLine(out, 8, "</staff-details>");
    return out;
}

// Writes the symbols due at or before position and stops at the first later one, so the list has
// to be sorted by offset.
void harmonyElements(std::string& out, std::int64_t position, HarmonyPlacements& harmonies)
{
    std::size_t written = 0;
    for (; written < harmonies.size() && harmonies[written].first <= position; ++written) {
        const auto& [offset, symbol] = harmonies[written];
        appendLine(out, 6, "<harmony>");
        appendLine(out, 8, "<root>");
        appendLine(out, 10, element("root-step", symbol.rootStep));
        if (symbol.rootAlter != 0) {
            appendLine(out, 10, element("root-alter", symbol.rootAlter));
        }
        appendLine(out, 8, "</root>");
        appendLine(out, 8,
                   "<kind text=\"" + MusicXMLExport::escaped(symbol.text) + "\">" + symbol.kind + "</kind>");
        if (symbol.bassStep) {
            appendLine(out, 8, "<bass>");
            appendLine(out, 10, element("bass-step", *symbol.bassStep));
            if (symbol.bassAlter != 0) {
                appendLine(out, 10, element("bass-alter", symbol.bassAlter));
            }
            appendLine(out, 8, "</bass>");
        }
        // A symbol that falls inside an earlier note is written late and points back: offset 6 at
        // position 8 gives -2.
        if (offset != position) {
            appendLine(out, 8, element("offset", offset - position));
        }
        appendLine(out, 6, "</harmony>");
    }
    // Erased after the loop, because offset and symbol refer into the list while it runs. Each
    // symbol is thus written once.
    harmonies.erase(harmonies.begin(), harmonies.begin() + static_cast<std::ptrdiff_t>(written));
}

} // namespace qv::musicxml
