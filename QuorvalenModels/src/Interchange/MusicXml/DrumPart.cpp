/*
 * Turns timed drum hits into the MusicXML text of part P2. Hits are split into a hand voice and a
 * foot voice, and each measure is written voice by voice, with a backup between them. Within a
 * voice, a measure is cut at its hits into segments and these at the beats into pieces, so that a
 * tuplet ratio can be chosen for each beat. A hit takes the first figure of its segment, and rests
 * fill what is left. Ticks are absolute from the start of the part, and divisions is the number of
 * ticks in a quarter note.
 */
#include "Interchange/MusicXml/DrumPart.h"

#include "Interchange/MusicXml/XmlLines.h"

#include <algorithm>
#include <array>

namespace qv::musicxml {

namespace {

// Tried in this order for a beat that plain figures cannot write; the first ratio that fits every
// piece wins, so 3:2 goes before 6:4.
constexpr std::array<DrumRatio, 6> candidateRatios{{{3, 2}, {6, 4}, {5, 4}, {7, 4}, {7, 8}, {9, 8}}};

// Where a drum stands on the staff; an empty notehead means no notehead element is written.
struct Display {
    std::string_view step;
    int octave;
    std::string_view notehead;
};

Display display(GroovePiece piece)
{
    switch (piece) {
    case GroovePiece::kick:
        return {"F", 4, {}};
    case GroovePiece::snare:
        return {"C", 5, {}};
    case GroovePiece::hiHat:
        return {"G", 5, "x"};
    case GroovePiece::openHiHat:
        return {"G", 5, "circle-x"};
    case GroovePiece::pedalHiHat:
        return {"D", 4, "x"};
    case GroovePiece::tom:
        return {"E", 5, {}};
    case GroovePiece::crash:
        return {"A", 5, "x"};
    case GroovePiece::ride:
        return {"F", 5, "x"};
    case GroovePiece::other:
        return {"C", 5, "x"};
    }
    return {"C", 5, "x"};
}

bool isFoot(GroovePiece piece)
{
    return piece == GroovePiece::kick || piece == GroovePiece::pedalHiHat;
}

// The normal type stays empty when no undotted figure has the length of one normal note, and its
// element is then left out.
struct TimeModification {
    DrumRatio ratio;
    std::optional<std::string_view> normalType;
};

// Hits are keyed by absolute tick, so those sharing a tick form one chord and a measure's hits are
// a contiguous range of the map.
struct Voice {
    int number;
    std::string_view stem;
    std::map<std::int64_t, std::vector<DrumEvent>> hitsByTick;
};

/// One element per chord member, or one rest.
void appendNoteElements(std::string& out, const std::vector<DrumEvent>* chord, const NotatedDuration& figure,
                        std::int64_t duration, const Voice& voice,
                        const std::optional<TimeModification>& modification,
                        const std::vector<std::string_view>& tupletTypes)
{
    const std::size_t count = chord ? chord->size() : 1;
    for (std::size_t i = 0; i < count; ++i) {
        const DrumEvent* event = chord ? &(*chord)[i] : nullptr;
        appendLine(out, 6, "<note>");
        if (i > 0) {
            appendLine(out, 8, "<chord/>");
        }
        if (event) {
            const Display shown = display(event->piece);
            appendLine(out, 8,
                       "<unpitched>" + element("display-step", shown.step)
                           + element("display-octave", shown.octave) + "</unpitched>");
        } else {
            appendLine(out, 8, "<rest/>");
        }
        appendLine(out, 8, element("duration", duration));
        if (event) {
            appendLine(out, 8, "<instrument id=\"P2-" + std::string(name(event->piece)) + "\"/>");
        }
        appendLine(out, 8, element("voice", voice.number));
        appendLine(out, 8, element("type", typeName(figure.value())));
        for (int dot = 0; dot < figure.dots(); ++dot) {
            appendLine(out, 8, "<dot/>");
        }
        if (modification) {
            std::string line = "<time-modification>" + element("actual-notes", modification->ratio.actual)
                               + element("normal-notes", modification->ratio.normal);
            if (modification->normalType) {
                line += element("normal-type", *modification->normalType);
            }
            appendLine(out, 8, line + "</time-modification>");
        }
        if (event) {
            appendLine(out, 8, element("stem", voice.stem));
            if (const Display shown = display(event->piece); !shown.notehead.empty()) {
                appendLine(out, 8, element("notehead", shown.notehead));
            }
        }
        std::string items;
        // Tuplet brackets belong to the chord as a whole, so only its first note carries them,
        // while an accent is set for each drum.
        if (i == 0) {
            for (const std::string_view type : tupletTypes) {
                items += "<tuplet type=\"" + std::string(type) + "\" bracket=\"yes\"/>";
            }
        }
        if (event && event->accented) {
            items += "<articulations><accent/></articulations>";
        }
        if (!items.empty()) {
            appendLine(out, 8, "<notations>" + items + "</notations>");
        }
        appendLine(out, 6, "</note>");
    }
}

// A stretch from start up to but not including end, opened by a chord or, without one, silent.
struct Segment {
    std::int64_t start;
    std::int64_t end;
    std::optional<std::vector<DrumEvent>> chord;
};

// The part of a segment that lies within one beat, counted from 0 in its measure.
struct Piece {
    std::size_t beat;
    std::int64_t length;
};

// Cuts the measure at its hits: with start 0, length 48 and hits at 12 and 36 it gives a rest 0 to
// 12, a chord 12 to 36 and a chord 36 to 48. A voice without hits gives no segments at all, which
// is why drumPart writes a measure rest itself.
std::vector<Segment> segmentsOf(const Voice& voice, std::int64_t start, std::int64_t length)
{
    std::vector<std::int64_t> ticks;
    for (auto it = voice.hitsByTick.lower_bound(start);
         it != voice.hitsByTick.end() && it->first < start + length; ++it) {
        ticks.push_back(it->first);
    }
    std::vector<Segment> segments;
    if (!ticks.empty() && ticks.front() > start) {
        segments.push_back({start, ticks.front(), std::nullopt});
    }
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        std::vector<DrumEvent> chord = voice.hitsByTick.at(ticks[i]);
        // Sorting by name makes the order of different drums in a chord independent of the order
        // in which the hits arrived.
        std::stable_sort(chord.begin(), chord.end(), [](const DrumEvent& a, const DrumEvent& b) {
            return name(a.piece) < name(b.piece);
        });
        segments.push_back(
            {ticks[i], i + 1 < ticks.size() ? ticks[i + 1] : start + length, std::move(chord)});
    }
    return segments;
}

// With 12 divisions, a segment from 8 to 20 in a measure starting at 0 gives 4 ticks in beat 0 and
// 8 in beat 1. Divisions must be positive.
std::vector<Piece> piecesOf(const Segment& segment, std::int64_t measureStart, std::int64_t divisions)
{
    std::vector<Piece> pieces;
    std::int64_t position = segment.start;
    while (position < segment.end) {
        const std::int64_t beat = (position - measureStart) / divisions;
        const std::int64_t beatEnd = measureStart + (beat + 1) * divisions;
        const std::int64_t end = std::min(beatEnd, segment.end);
        pieces.push_back({static_cast<std::size_t>(beat), end - position});
        position = end;
    }
    return pieces;
}

std::optional<std::string_view> normalType(std::int64_t beatLength, const DrumRatio& ratio,
                                           std::int64_t divisions)
{
    if (ratio.normal <= 0 || beatLength % ratio.normal != 0) {
        return std::nullopt;
    }
    // A 12-tick beat under 3:2 has normal notes of 6 ticks, an eighth at 12 divisions; under 7:8
    // the beat does not divide by 8 and there is no type.
    const std::int64_t target = beatLength / ratio.normal;
    for (const RhythmicValue value :
         {RhythmicValue::whole, RhythmicValue::half, RhythmicValue::quarter, RhythmicValue::eighth,
          RhythmicValue::sixteenth, RhythmicValue::thirtySecond, RhythmicValue::sixtyFourth}) {
        if (ticks(NotatedDuration(value), divisions) == target) {
            return typeName(value);
        }
    }
    return std::nullopt;
}

/// Writes the notes of one voice in one measure.
class VoiceWriter {
public:
    VoiceWriter(std::string& out, const Voice& voice, std::int64_t start, std::int64_t length,
                std::int64_t divisions)
        : out_(out), voice_(voice), start_(start), length_(length), divisions_(divisions)
    {
    }

    void write()
    {
        // Every segment is cut before any is written, because the ratio of a beat depends on all
        // its pieces, whichever segment they come from.
        const std::vector<Segment> segments = segmentsOf(voice_, start_, length_);
        std::vector<std::vector<Piece>> pieces;
        for (const Segment& segment : segments) {
            pieces.push_back(piecesOf(segment, start_, divisions_));
        }
        chooseRatios(pieces);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            writeSegment(segments[i], pieces[i], i);
        }
    }

private:
    void chooseRatios(const std::vector<std::vector<Piece>>& pieces)
    {
        // Rounds up so that a short last beat counts: 7/8 at 12 divisions is 42 ticks and gives 4
        // beats, the last of 6 ticks.
        const auto beats = static_cast<std::size_t>((length_ + divisions_ - 1) / divisions_);
        std::vector<std::vector<std::int64_t>> lengths(beats);
        lastPiece_.assign(beats, {0, 0});
        for (std::size_t s = 0; s < pieces.size(); ++s) {
            for (std::size_t p = 0; p < pieces[s].size(); ++p) {
                lengths[pieces[s][p].beat].push_back(pieces[s][p].length);
                // Later pieces overwrite earlier ones, which leaves the position of the beat's
                // final piece for the tuplet stop.
                lastPiece_[pieces[s][p].beat] = {s, p};
            }
        }
        ratios_.assign(beats, std::nullopt);
        for (std::size_t beat = 0; beat < beats; ++beat) {
            const auto allFit = [&](std::optional<DrumRatio> ratio) {
                return std::all_of(lengths[beat].begin(), lengths[beat].end(), [&](std::int64_t length) {
                    return !drumFigures(length, ratio, divisions_).empty();
                });
            };
            // Plain figures win over a ratio. Three pieces of 4 ticks at 12 divisions fail, since
            // a sixteenth takes 3 and leaves 1, and 3:2 then writes each as an eighth.
            if (allFit(std::nullopt)) {
                continue;
            }
            // When no ratio fits either, the beat keeps none and flush writes its ticks.
            for (const DrumRatio& ratio : candidateRatios) {
                if (allFit(ratio)) {
                    ratios_[beat] = ratio;
                    break;
                }
            }
        }
        started_.assign(beats, false);
    }

    void writeSegment(const Segment& segment, const std::vector<Piece>& pieces, std::size_t index)
    {
        // Reset for each segment: the first figure takes the chord, and later figures of the
        // segment are written as rests.
        chordWritten_ = false;
        std::int64_t pending = 0;
        const std::vector<DrumEvent>* chord = segment.chord ? &*segment.chord : nullptr;
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            const Piece& piece = pieces[p];
            const auto& ratio = ratios_[piece.beat];
            if (!ratio) {
                // Neighbouring beats without a ratio are joined, so a hit that lasts four plain
                // quarter beats becomes one whole note rather than four figures.
                pending += piece.length;
                continue;
            }
            // Waiting plain ticks precede this tuplet piece in time and must be written before it.
            flush(pending, chord);
            pending = 0;
            const std::vector<DrumFigure> figures = drumFigures(piece.length, ratio, divisions_);
            const std::int64_t beatLength =
                std::min(divisions_, length_ - static_cast<std::int64_t>(piece.beat) * divisions_);
            const TimeModification modification{*ratio, normalType(beatLength, *ratio, divisions_)};
            const bool lastOfBeat = lastPiece_[piece.beat] == std::pair{index, p};
            for (std::size_t k = 0; k < figures.size(); ++k) {
                std::vector<std::string_view> types;
                // A tuplet opens with the first figure written in the beat and closes with the
                // last figure of its last piece, even if these belong to different segments.
                if (!started_[piece.beat]) {
                    types.emplace_back("start");
                    started_[piece.beat] = true;
                }
                if (lastOfBeat && k + 1 == figures.size()) {
                    types.emplace_back("stop");
                }
                appendNoteElements(out_, chordWritten_ ? nullptr : chord, figures[k].figure, figures[k].ticks,
                                   voice_, modification, types);
                chordWritten_ = chordWritten_ || chord != nullptr;
            }
        }
        flush(pending, chord);
    }

    void flush(std::int64_t pending, const std::vector<DrumEvent>* chord)
    {
        if (pending < 1) {
            return;
        }
        const std::vector<DrumFigure> figures = drumFigures(pending, std::nullopt, divisions_);
        // Ticks that no figure writes still go out with their true duration under a sixteenth's
        // type, so the measure keeps its length.
        if (figures.empty()) {
            appendNoteElements(out_, chordWritten_ ? nullptr : chord,
                               NotatedDuration(RhythmicValue::sixteenth), pending, voice_, std::nullopt, {});
        }
        for (const DrumFigure& figure : figures) {
            appendNoteElements(out_, chordWritten_ ? nullptr : chord, figure.figure, figure.ticks, voice_,
                               std::nullopt, {});
            chordWritten_ = chordWritten_ || chord != nullptr;
        }
        // Needed for the case above, which bypasses the loop that sets the flag.
        chordWritten_ = chordWritten_ || chord != nullptr;
    }

    std::string& out_;
    const Voice& voice_;
    std::int64_t start_;
    std::int64_t length_;
    std::int64_t divisions_;
    std::vector<std::optional<DrumRatio>> ratios_;
    std::vector<std::pair<std::size_t, std::size_t>> lastPiece_;
    std::vector<bool> started_;
    bool chordWritten_ = false;
};

bool hasHitIn(const Voice& voice, std::int64_t start, std::int64_t length)
{
    const auto it = voice.hitsByTick.lower_bound(start);
    return it != voice.hitsByTick.end() && it->first < start + length;
}

void appendAttributes(std::string& out, std::int64_t measure, const TimeSignature& signature,
                      std::int64_t divisions)
{
    appendLine(out, 6, "<attributes>");
    // Divisions, key, clef and staff lines are given once; a later metre change repeats just the
    // time.
    if (measure == 1) {
        appendLine(out, 8, element("divisions", divisions));
        appendLine(out, 8, "<key><fifths>0</fifths></key>");
    }
    appendLine(out, 8,
               "<time>" + element("beats", signature.beats())
                   + element("beat-type", beatType(signature.unit())) + "</time>");
    if (measure == 1) {
        appendLine(out, 8, "<clef><sign>percussion</sign><line>2</line></clef>");
        appendLine(out, 8, "<staff-details><staff-lines>5</staff-lines></staff-details>");
    }
    appendLine(out, 6, "</attributes>");
}

void appendWholeRest(std::string& out, std::int64_t length)
{
    appendLine(out, 6,
               "<note><rest measure=\"yes\"/>" + element("duration", length) + "<voice>1</voice></note>");
}

// Moves the time position back by a full measure so that the second voice starts where the first
// did.
void appendBackup(std::string& out, std::int64_t length)
{
    appendLine(out, 6, "<backup>" + element("duration", length) + "</backup>");
}

} // namespace

// Looks for the plain figures of length * actual / normal and scales each back. For 4 ticks under
// 3:2 at 12 divisions, 4 * 3 / 2 = 6 is an eighth, and 6 * 2 / 3 returns the 4 ticks.
std::vector<DrumFigure> drumFigures(std::int64_t length, std::optional<DrumRatio> ratio,
                                    std::int64_t divisions)
{
    if (length <= 0) {
        return {};
    }
    const std::int64_t actual = ratio ? ratio->actual : 1;
    const std::int64_t normal = ratio ? ratio->normal : 1;
    if ((length * actual) % normal != 0) {
        return {};
    }
    std::vector<DrumFigure> figures;
    std::int64_t total = 0;
    for (const NotatedDuration& figure : decompose(length * actual / normal, divisions)) {
        const std::int64_t plain = *ticks(figure, divisions);
        // Each figure must have whole ticks after scaling, not just their sum.
        if ((plain * normal) % actual != 0) {
            return {};
        }
        figures.push_back({figure, plain * normal / actual});
        total += figures.back().ticks;
    }
    return total == length ? figures : std::vector<DrumFigure>{};
}

// Measures are numbered from 1 and start adds up their lengths, so a hit falls into the measure
// whose tick range holds it. Hits past the last measure are not written.
std::string drumPart(const std::vector<DrumEvent>& events, const std::vector<std::int64_t>& measureLengths,
                     std::int64_t divisions, const MeasureMap& measureMap,
                     const std::map<std::int64_t, std::string>& leftBarlines,
                     const std::map<std::int64_t, std::string>& rightBarlines)
{
    Voice hands{1, "up", {}};
    Voice feet{2, "down", {}};
    for (const DrumEvent& event : events) {
        (isFoot(event.piece) ? feet : hands).hitsByTick[event.tick].push_back(event);
    }
    std::string out;
    appendLine(out, 2, "<part id=\"P2\">");
    std::int64_t start = 0;
    for (std::size_t index = 0; index < measureLengths.size(); ++index) {
        const auto measure = static_cast<std::int64_t>(index + 1);
        const std::int64_t length = measureLengths[index];
        appendLine(out, 4, "<measure number=\"" + decimal(measure) + "\">");
        const bool changes =
            std::any_of(measureMap.changes().begin(), measureMap.changes().end(),
                        [measure](const SignatureChange& c) { return c.measure == measure; });
        if (measure == 1 || changes) {
            appendAttributes(out, measure, measureMap.signatureAt(measure), divisions);
        }
        if (const auto left = leftBarlines.find(measure); left != leftBarlines.end()) {
            out += left->second;
        }
        const bool handsPlay = hasHitIn(hands, start, length);
        const bool feetPlay = hasHitIn(feet, start, length);
        if (handsPlay) {
            VoiceWriter(out, hands, start, length, divisions).write();
        } else {
            appendWholeRest(out, length);
        }
        if (feetPlay) {
            appendBackup(out, length);
            VoiceWriter(out, feet, start, length, divisions).write();
        }
        if (const auto right = rightBarlines.find(measure); right != rightBarlines.end()) {
            out += right->second;
        }
        appendLine(out, 4, "</measure>");
        start += length;
    }
    appendLine(out, 2, "</part>");
    return out;
}

} // namespace qv::musicxml
