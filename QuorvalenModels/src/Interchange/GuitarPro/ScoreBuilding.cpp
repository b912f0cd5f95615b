/*
 * Turns the events of one walked track, timed in quarter notes, into a finished Score timed in
 * seconds. NoteMaker converts the events in order and joins tied notes, then buildScore completes
 * their positions, sorts them and adds the title, credits, signatures, key and marks. Values from
 * the file are clamped on the way in, and a missing tempo, tuning or title gets a default. Texts
 * that had to be cut are reported through the warnings.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"

#include "QuorvalenModels/Score/NoteSequence.h"
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Transcribing/KeyFinding.h"
#include "QuorvalenModels/Transcribing/TabFingering.h"

#include <algorithm>

namespace qv::GuitarProImport {

namespace {

// MIDI notes from a file are kept within the MIDI range, so that later arithmetic on
// pitches and frets cannot overflow.
std::int64_t midiNote(std::int64_t pitch)
{
    return std::clamp<std::int64_t>(pitch, 0, 127);
}

RhythmicValue unitFor(std::int64_t denominator)
{
    switch (denominator) {
    case 1:
        return RhythmicValue::whole;
    case 2:
        return RhythmicValue::half;
    case 8:
        return RhythmicValue::eighth;
    case 16:
        return RhythmicValue::sixteenth;
    case 32:
        return RhythmicValue::thirtySecond;
    case 64:
        return RhythmicValue::sixtyFourth;
    case 128:
        return RhythmicValue::oneHundredTwentyEighth;
    // Covers 4 as well as any denominator that is not a supported unit, such as 3.
    default:
        return RhythmicValue::quarter;
    }
}

TimeSignature signatureOf(std::int64_t numerator, std::int64_t denominator)
{
    return TimeSignature(static_cast<int>(std::clamp<std::int64_t>(numerator, 1, 32)), unitFor(denominator));
}

Tuning tuningOf(const std::vector<std::int64_t>& trackTuning)
{
    // The file lists strings from the lowest up and Tuning::matching is given them from the
    // highest down, hence the reverse walk. A track without a tuning gets the standard one.
    if (trackTuning.empty()) {
        return Tuning::standard();
    }
    std::vector<int> highestFirst;
    for (auto it = trackTuning.rbegin(); it != trackTuning.rend(); ++it) {
        highestFirst.push_back(static_cast<int>(midiNote(*it)));
    }
    return Tuning::matching(highestFirst);
}

// The place of a string counted from the lowest string on a tuning of `strings` strings.
std::optional<TabPosition> positionOf(std::optional<std::int64_t> string, std::optional<std::int64_t> fret,
                                      std::size_t strings)
{
    if (!string || !fret) {
        return std::nullopt;
    }
    const auto count = static_cast<std::int64_t>(strings);
    if (*string < 0 || *string >= count) {
        return std::nullopt;
    }
    // Flips the count so that 0 is the highest string: on four strings, the lowest string 0
    // becomes 3 and string 3 becomes 0.
    return TabPosition{count - 1 - *string, *fret};
}

class NoteMaker {
public:
    NoteMaker(double secondsPerQuarter, std::size_t strings) : q_(secondsPerQuarter), strings_(strings) {}

    // Events must arrive in time order, because a tie is joined to whatever note was added last.
    // At 120 bpm q_ is 0.5, so an event at onset 4 with duration 1 starts at 2 s and lasts 0.5 s.
    void add(const GPIF::Event& event)
    {
        if (!event.pitch) {
            notes.push_back(TranscribedNote::rest(event.onset * q_, event.duration * q_, event.tuplet));
            return;
        }
        // A tie that cannot be joined falls through and becomes a note of its own, so its time is
        // not lost.
        if (event.tieDestination && continuesPrevious(event)) {
            TranscribedNote& previous = notes.back();
            previous = previous.withDuration(previous.duration() + event.duration * q_);
            return;
        }
        TranscribedNote::Fields f;
        f.id = Uuid::random();
        f.midiNote = midiNote(*event.pitch);
        f.onset = event.onset * q_;
        f.duration = event.duration * q_;
        f.velocity = 0.8F;
        f.confidence = 1.0F;
        f.isMuted = event.muted;
        f.position = positionOf(event.string, event.fret, strings_);
        f.tuplet = event.tuplet;
        f.articulation = event.articulation;
        f.link = event.link;
        f.techniques = event.techniques;
        f.dynamic = event.dynamic;
        f.bend = event.bend;
        if (event.grace) {
            const GPIF::Grace& grace = *event.grace;
            f.grace =
                GraceNote(midiNote(grace.pitch), positionOf(grace.string, grace.fret, strings_),
                          grace.link == NoteLink::shiftSlide ? NoteLink::slide : grace.link, grace.muted);
        }
        notes.emplace_back(std::move(f));
    }

    std::vector<TranscribedNote> notes;

private:
    bool continuesPrevious(const GPIF::Event& event) const
    {
        // Compares clamped pitches, since the stored note was clamped too. A rest in between or a
        // different tuplet prevents the join. The caller has already checked that the event has a
        // pitch.
        return !notes.empty() && !notes.back().isRest() && notes.back().midiNote() == midiNote(*event.pitch)
               && notes.back().tuplet() == event.tuplet;
    }

    double q_;
    std::size_t strings_;
};

// A score refuses to be saved with a title or credit longer than its limit, so longer
// texts are cut and the user is told.
class TextReader {
public:
    TextReader(const XMLTree& root, ImportWarnings& warnings) : root_(root), warnings_(warnings) {}

    std::string operator()(std::string_view path) const
    {
        std::string text = root_.textAt(path).value_or("");
        // cutText must stay on the left: with the operands swapped, a flag that is already set
        // would short-circuit the call and leave later texts uncut.
        warnings_.textsCut = cutText(text, maximumNameBytes) || warnings_.textsCut;
        return text;
    }

    std::string operator()(std::string_view path, std::string_view fallbackPath) const
    {
        std::string text = (*this)(path);
        return text.empty() ? (*this)(fallbackPath) : text;
    }

private:
    const XMLTree& root_;
    ImportWarnings& warnings_;
};

} // namespace

Score buildScore(const ScoreParts& parts, const std::string& fallbackTitle, Timestamp date,
                 const GPIF& document, ImportWarnings& warnings)
{
    const TimeSignature firstSignature = signatureOf(parts.numerator, parts.denominator);
    // A missing tempo counts as 120, and the result is held between 20 and 400, which also keeps
    // the division by bpm below away from zero.
    const Tempo tempo(std::clamp(GPIF::tempo(document).value_or(120.0), 20.0, 400.0), firstSignature);
    const Tuning tuning = tuningOf(parts.tuning);

    // Takes the string count from the matched tuning, so that positions refer to the tuning the
    // score will carry.
    NoteMaker maker(60.0 / tempo.bpm(), tuning.openNotes().size());
    for (const GPIF::Event& event : parts.events) {
        maker.add(event);
    }
    std::vector<TranscribedNote> notes =
        TabFingering::completePositions(removingRepeatedDynamics(maker.notes), tuning);
    sortNotesByOnset(notes);

    const TextReader text(document.root, warnings);
    ScoreContent content;
    const std::string title = text("Score/Title");
    content.title = title.empty() ? fallbackTitle : title;
    // Words and music each fall back to the combined credit when their own field is empty.
    content.credits =
        ScoreCredits(text("Score/Artist"), text("Score/Album"), text("Score/Words", "Score/WordsAndMusic"),
                     text("Score/Music", "Score/WordsAndMusic"));
    content.tuningID = tuning.id;
    content.tempo = tempo;
    for (const auto& [measure, numerator, denominator] : parts.signatures) {
        content.signatureChanges.emplace_back(measure, signatureOf(numerator, denominator));
    }
    // The walk adds one signature per bar after the first, and they are normalized against the
    // first signature here.
    content.signatureChanges = MeasureMap::normalizeChanges(content.signatureChanges, firstSignature);
    // Must run before the notes are moved into the content below, as it reads them.
    content.keySignature = KeyFinding::inferKey(
        KeySignature(std::clamp<std::int64_t>(parts.keyAccidentals, -7, 7), parts.isMinor), notes);
    content.referenceA4 = 440;
    content.marks = parts.marks;
    content.origin = ScoreContent::Origin::written;
    content.notes = std::move(notes);
    content.created = date;
    content.modified = date;
    content.formatVersion = 1;
    return Score(Uuid::random(), std::move(content));
}

} // namespace qv::GuitarProImport
