/*
 * Turns the bytes of a MusicXML document, plain or compressed, into a Score or a Failure.
 * importScore unpacks and parses the bytes and checks their size and shape, then readDocument
 * fills a Reader, which ScoreBuilder converts in a single build call. The Reader measures time in
 * quarter notes; ScoreBuilder multiplies by quarter_ to get seconds, so the tempo has to be
 * settled before a note is made. Texts cut on the way are noted in a local ImportWarnings that
 * reaches the caller only when the import succeeds.
 */
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"

#include "Interchange/MusicXml/CompressedMusicXml.h"
#include "Interchange/MusicXml/DocumentReading.h"
#include "Interchange/MusicXml/Reader.h"
#include "Interchange/MusicXml/XmlNumbers.h"
#include "QuorvalenModels/Interchange/XmlDocumentShape.h"
#include "QuorvalenModels/Score/NoteSequence.h"
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Transcribing/KeyFinding.h"
#include "QuorvalenModels/Transcribing/TabFingering.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace qv {

using musicxml::Reader;

namespace {

RhythmicValue unitOf(std::int64_t beatType)
{
    for (const RhythmicValue value : allRhythmicValues) {
        if (denominator(value) == beatType) {
            return value;
        }
    }
    return RhythmicValue::quarter;
}

// MusicXML counts strings from 1 and TabPosition from 0, so string 1 at fret 3 becomes {0, 3}.
// With a string count of 4, string 5 has no place and gives nullopt, as does a missing string or
// fret.
std::optional<TabPosition> positionOf(std::optional<std::int64_t> string, std::optional<std::int64_t> fret,
                                      std::size_t stringCount)
{
    // Frets beyond any neck come from broken files: such a place is not kept.
    constexpr std::int64_t maximumFret = 64;
    if (!string || !fret || *string < 1 || *string > static_cast<std::int64_t>(stringCount) || *fret < 0
        || *fret > maximumFret) {
        return std::nullopt;
    }
    return TabPosition{*string - 1, *fret};
}

// Keeps references to the reader, title, normaliser and warnings, so all of them have to outlive
// the builder; importScore uses it as a temporary within one expression.
class ScoreBuilder {
public:
    ScoreBuilder(Reader& reader, const std::string& fallbackTitle, Timestamp date,
                 const MusicXMLImport::LabelNormaliser& normaliser, ImportWarnings& warnings)
        : reader_(reader), fallbackTitle_(fallbackTitle), date_(date), normaliser_(normaliser),
          warnings_(warnings)
    {
    }

    Score build()
    {
        reader_.correctOctave();
        const TimeSignature signature(clampedBeats(reader_.beats), unitOf(reader_.beatType));
        // A missing tempo counts as 120. The clamp to 20 to 400 also keeps the division below away
        // from zero: 120 gives 0.5 seconds for a quarter, 20 gives 3.
        const double bpm = std::clamp(reader_.bpm.value_or(120.0), 20.0, 400.0);
        quarter_ = 60.0 / bpm;
        const Tuning tuning = reader_.recognisedTuning(reader_.tabTransposition());
        // makeNotes checks string numbers against this count through positionOf, so it has to be
        // set before the notes are made.
        stringCount_ = tuning.openNotes().size();

        ScoreContent content;
        content.title = title();
        content.credits = ScoreCredits(cut(reader_.credits.artist), cut(reader_.credits.album),
                                       cut(reader_.credits.words), cut(reader_.credits.music));
        content.tuningID = tuning.id;
        content.tempo = Tempo(bpm, signature);
        content.signatureChanges = MeasureMap::normalizeChanges(reader_.timeChanges, signature);
        content.lyrics = lyrics();
        content.grid = grid(signature, content.signatureChanges);
        content.marks = marks();
        content.origin = ScoreContent::Origin::written;
        std::vector<TranscribedNote> notes =
            TabFingering::completePositions(removingRepeatedDynamics(makeNotes()), tuning);
        // The remainder in C++ takes the sign of the dividend, so 12 is added and the remainder
        // taken again: -2 becomes 10 and 14 becomes 2.
        const std::int64_t chromatic = ((reader_.transposeChromatic % 12) + 12) % 12;
        const KeySignature written =
            KeySignature(std::clamp<std::int64_t>(reader_.fifths, -7, 7), reader_.minor)
                .transposed(chromatic);
        content.keySignature = KeyFinding::inferKey(written, notes);
        sortNotesByOnset(notes);
        content.notes = std::move(notes);
        content.created = content.modified = date_;
        return Score(Uuid::random(), std::move(content));
    }

private:
    std::string title() const
    {
        if (!reader_.title.empty()) {
            return cut(reader_.title);
        }
        return reader_.workTitle.empty() ? fallbackTitle_ : cut(reader_.workTitle);
    }

    // A score refuses to be saved with texts beyond its limits: longer ones are cut, and
    // the user is told.
    std::string cut(std::string text, std::size_t limit = maximumNameBytes) const
    {
        // cutText stands first so that it runs even when the flag is already set; the other way
        // round, || would skip the cut after the first long text.
        warnings_.textsCut = cutText(text, limit) || warnings_.textsCut;
        return text;
    }

    // Length in quarters by which a short first measure is moved right so that it ends at the bar
    // line. In 4/4 a first measure of one quarter gives 4 - 1 = 3; in 6/8 a full measure is 6 * 4
    // / 8 = 3 quarters.
    double pickupShift() const
    {
        const double fullMeasure = static_cast<double>(std::max<std::int64_t>(reader_.beats, 1)) * 4.0
                                   / static_cast<double>(reader_.beatType);
        const auto first = reader_.firstMeasureLength;
        if (first && *first > 0.000001 && *first < fullMeasure - 0.000001 && reader_.measureNumber >= 2) {
            return fullMeasure - *first;
        }
        return 0;
    }

    std::vector<TranscribedNote> makeNotes() const
    {
        std::vector<TranscribedNote> notes;
        const double shift = pickupShift();
        // The gap ahead of a pickup is filled with a rest, 1.5 seconds for a shift of 3 quarters
        // at 120.
        if (shift > 0) {
            notes.push_back(TranscribedNote::rest(0, shift * quarter_));
        }
        for (const Reader::Event& event : reader_.events) {
            addEvent(notes, event, shift);
        }
        return notes;
    }

    void addEvent(std::vector<TranscribedNote>& notes, const Reader::Event& event, double shift) const
    {
        // Taken from the unshifted onset, because the tablature tables of the reader know nothing
        // of the pickup shift.
        const std::int64_t key = musicxml::onsetKey(event.onset);
        std::optional<std::int64_t> string = event.string;
        std::optional<std::int64_t> fret = event.fret;
        if (!string) {
            if (const auto found = reader_.tabByOnset.find(key); found != reader_.tabByOnset.end()) {
                string = found->second.string;
                fret = found->second.fret;
            }
        }
        const double onset = (event.onset + shift) * quarter_;
        const double duration = event.duration * quarter_;
        // Only the entry added last can be extended, and pitch and tuplet have to match: a quarter
        // tied to an eighth at 120 becomes one note of 0.5 + 0.25 = 0.75 seconds. Without a match
        // the event is handled below like an untied one.
        if (event.tieStop && !event.isRest && !notes.empty()) {
            const TranscribedNote& last = notes.back();
            if (!last.isRest() && event.pitch == last.midiNote() && event.tuplet == last.tuplet()) {
                notes.back() = last.withDuration(last.duration() + duration);
                return;
            }
        }
        if (event.isRest) {
            notes.push_back(TranscribedNote::rest(onset, duration, event.tuplet));
            return;
        }
        if (!event.pitch) {
            return;
        }
        TranscribedNote::Fields fields;
        fields.id = Uuid::random();
        fields.midiNote = *event.pitch;
        fields.onset = onset;
        fields.duration = duration;
        fields.velocity = 0.8f;
        fields.confidence = 1.0f;
        fields.isMuted = event.muted;
        fields.position = positionOf(string, fret, stringCount_);
        fields.tuplet = event.tuplet;
        fields.articulation = event.articulation;
        fields.link = event.link;
        fields.techniques = event.techniques;
        fields.dynamic = event.dynamic;
        fields.bend = event.bend;
        if (event.grace) {
            fields.grace = graceOf(*event.grace, key);
        }
        notes.emplace_back(std::move(fields));
    }

    GraceNote graceOf(const musicxml::ReadGrace& grace, std::int64_t key) const
    {
        std::optional<std::int64_t> string = grace.string;
        std::optional<std::int64_t> fret = grace.fret;
        // Without a string in the grace note the tablature supplies one, while a fret the grace
        // note already has is kept. If neither knows the string, positionOf returns an empty
        // position.
        if (!string) {
            if (const auto found = reader_.graceTabByOnset.find(key);
                found != reader_.graceTabByOnset.end()) {
                string = found->second.string;
                fret = fret ? fret : found->second.fret;
            } else {
                fret.reset();
            }
        }
        const NoteLink link = grace.link == NoteLink::shiftSlide ? NoteLink::slide : grace.link;
        return GraceNote(grace.pitch, positionOf(string, fret, stringCount_), link, grace.muted);
    }

    ScoreMarks marks() const
    {
        ScoreMarks marks;
        // Reads the measure's mark, changes one field and stores it back, so a measure with a
        // repeat end and an ending keeps both. Setting a fresh mark would erase what earlier loops
        // stored.
        const auto change = [&marks](std::int64_t measure, const auto& edit) {
            ScoreMarks::Mark mark = marks.mark(measure);
            edit(mark);
            marks.setMark(mark, measure);
        };
        for (const auto& [measure, text] : reader_.rehearsals) {
            // The normaliser may be unset, and then the text is used as read. Cutting comes last
            // because the normaliser may return a longer text.
            const std::string shown = cut(normaliser_ ? normaliser_(text) : text);
            change(measure, [&](auto& mark) { mark.rehearsal = shown; });
        }
        for (const std::int64_t measure : reader_.forwards) {
            change(measure, [](auto& mark) { mark.repeatStart = true; });
        }
        for (const auto& [measure, passes] : reader_.backwards) {
            change(measure, [passes = passes](auto& mark) { mark.repeatEnd = passes; });
        }
        for (const auto& ending : reader_.endings) {
            for (std::int64_t measure = ending.first; measure <= ending.last; ++measure) {
                change(measure, [&](auto& mark) { mark.ending = ending.passes; });
            }
        }
        for (const std::int64_t measure : reader_.segnos) {
            change(measure, [](auto& mark) { mark.segno = true; });
        }
        for (const std::int64_t measure : reader_.codas) {
            change(measure, [](auto& mark) { mark.coda = true; });
        }
        for (const std::int64_t measure : reader_.toCodas) {
            change(measure, [](auto& mark) { mark.toCoda = true; });
        }
        for (const std::int64_t measure : reader_.fines) {
            change(measure, [](auto& mark) { mark.fine = true; });
        }
        std::map<std::int64_t, ScoreMarks::Jump> jumps = reader_.jumps;
        for (const auto& [measure, jump] : reader_.soundJumps) {
            // emplace leaves an existing entry alone, so a jump in reader_.jumps wins over a sound
            // jump at the same measure.
            jumps.emplace(measure, soundJump(jump));
        }
        for (const auto& [measure, jump] : jumps) {
            change(measure, [jump = jump](auto& mark) { mark.jump = jump; });
        }
        return marks;
    }

    // The jump alone does not say where playing ends, so the whole document is consulted: a
    // to-coda mark decides first, then a fine, and without either the jump stays as it is.
    ScoreMarks::Jump soundJump(ScoreMarks::Jump jump) const
    {
        const bool daCapo = jump == ScoreMarks::Jump::daCapo;
        if (!reader_.toCodas.empty()) {
            return daCapo ? ScoreMarks::Jump::daCapoAlCoda : ScoreMarks::Jump::dalSegnoAlCoda;
        }
        if (!reader_.fines.empty()) {
            return daCapo ? ScoreMarks::Jump::daCapoAlFine : ScoreMarks::Jump::dalSegnoAlFine;
        }
        return jump;
    }

    /// Every words text below the staff becomes a line of its measure; several in one
    /// measure are all kept, in document order.
    Lyrics lyrics() const
    {
        Lyrics lyrics;
        for (const auto& [measure, text] : reader_.lyrics) {
            lyrics.setLine(cut(text, maximumLyricLineBytes), measure, -1);
        }
        return lyrics;
    }

    /// Chord symbols on the beat of the signature in force at their measure.
    HarmonicGrid grid(const TimeSignature& signature, const std::vector<SignatureChange>& changes) const
    {
        std::vector<ChordEntry> entries;
        for (const Reader::ReadHarmony& harmony : reader_.harmonies) {
            TimeSignature inForce = signature;
            for (const SignatureChange& change : changes) {
                // The last match wins, which needs the changes in rising order of measure.
                if (change.measure <= harmony.measure) {
                    inForce = change.signature;
                }
            }
            // Beats count from 1: in 6/8 the unit is 0.5 quarters, so a chord 1.5 quarters into
            // the measure lands on 1.5 / 0.5 + 1 = beat 4. The clamp works on the double, since
            // casting a value outside the integer range is undefined.
            const double beat = std::round(harmony.quarters / lengthInQuarters(inForce.unit())) + 1;
            entries.emplace_back(Uuid::random(), harmony.measure,
                                 static_cast<std::int64_t>(std::clamp(beat, 1.0, 1e6)), cut(harmony.symbol));
        }
        return HarmonicGrid(std::move(entries));
    }

    Reader& reader_;
    const std::string& fallbackTitle_;
    Timestamp date_;
    const MusicXMLImport::LabelNormaliser& normaliser_;
    ImportWarnings& warnings_;
    // Seconds per quarter; build replaces this and stringCount_ before either is used.
    double quarter_ = 0.5;
    std::size_t stringCount_ = 4;
};

} // namespace

std::variant<Score, MusicXMLImport::Failure>
MusicXMLImport::importScore(std::span<const std::byte> bytes, const std::string& fallbackTitle,
                            Timestamp date, const LabelNormaliser& normaliser, ImportWarnings* warnings)
{
    // Has to live until the end of the function, because bytes may be pointed at it below.
    std::vector<std::uint8_t> unpacked;
    if (musicxml::isCompressed(bytes)) {
        auto root = musicxml::compressedRootFile(bytes);
        if (!root) {
            return Failure::unreadable;
        }
        unpacked = std::move(*root);
        bytes = std::as_bytes(std::span(unpacked));
    }
    // Counted before parsing, so an oversized document is refused without building a tree, and
    // after unpacking, so a compressed file is judged by its content. Closing tags count as well.
    const auto markup = std::count(bytes.begin(), bytes.end(), std::byte{'<'});
    if (static_cast<std::size_t>(markup) > maximumMarkup) {
        return Failure::tooLarge;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default);
    // load_buffer works on a copy, so the shape check still sees the bytes as they came in.
    if (!parsed || !isSingleRootedXml(document, bytes)) {
        return Failure::unreadable;
    }
    Reader reader;
    if (const auto failure = musicxml::readDocument(document, reader)) {
        return *failure;
    }
    ImportWarnings found;
    Score score = ScoreBuilder(reader, fallbackTitle, date, normaliser, found).build();
    // Measures can only be counted once the score exists, since the count depends on its measure
    // map and end time.
    if (score.measureMap().measuresCovering(score.endTime()) > maximumMeasureNumber) {
        return Failure::unreadable;
    }
    if (warnings != nullptr) {
        warnings->textsCut = warnings->textsCut || found.textsCut;
    }
    return score;
}

std::string_view MusicXMLImport::localizationKey(Failure failure)
{
    switch (failure) {
    case Failure::empty:
        return "scores.import.empty";
    case Failure::tooLarge:
        return "scores.import.tooLarge";
    case Failure::unreadable:
        break;
    }
    return "scores.import.unreadable";
}

} // namespace qv
