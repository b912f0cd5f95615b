/*
 * Flattens one track of a parsed document into a single line of events and has buildScore make a
 * Score of it. TrackWalk goes through the master bars in order, reading the beats of the first
 * voice between a bar's start and end, and closeBar then pads the bar so that the next one starts
 * where the signature says. Grace notes, links, dynamics and the last filling rest are carried
 * from beat to beat, and across bar lines, in its fields. The order of steps within a bar
 * therefore matters.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"
#include "QuorvalenModels/Text/DecimalInteger.h"

#include "BarTiming.h"

#include <algorithm>

namespace qv::GuitarProImport {

namespace {

using GuitarProBars::lookUp;

// The walk of one pitched track: the first voice of every bar, the lowest note of every beat.
class TrackWalk {
public:
    // The index must be valid, as it is used unchecked here; readTrack tests it first.
    TrackWalk(const GPIF& document, std::int64_t trackIndex, bool isPercussion)
        : document_(document), isPercussion_(isPercussion), staff_(staffOffset(document, trackIndex)),
          tuning_(GPIF::trackTuning(*document.trackNodes[static_cast<std::size_t>(trackIndex)]))
    {
        parts.tuning = tuning_;
    }

    void walk(const GPIF::TextTransform& transform)
    {
        const bool anacrusis = GuitarProBars::hasAnacrusis(document_);
        const auto bars = GuitarProBars::masterBars(document_);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const XMLTree& masterBar = *bars[i];
            // A bar without a readable signature counts as 4/4.
            const auto signature =
                GuitarProBars::timeSignature(masterBar).value_or(std::pair<std::int64_t, std::int64_t>{4, 4});
            const auto measure = static_cast<std::int64_t>(i) + 1;
            if (i == 0) {
                readFirstBar(masterBar, signature);
            } else {
                parts.signatures.emplace_back(measure, signature.first, signature.second);
            }
            GPIF::readMarks(masterBar, measure, parts.marks, transform);
            const double length = GuitarProBars::barLength(signature);
            // These three set the frame that readBeat and closeBar rely on. The cursor restarts at
            // the bar's nominal start, so rounding in one bar's beats does not carry into the
            // next.
            barFirst_ = parts.events.size();
            cursor_ = barStart_;
            barEnd_ = barStart_ + length;
            const XMLTree* voice = GuitarProBars::firstVoice(document_, masterBar, staff_, budget_);
            // The beats of a percussion track are not read, so closeBar turns each of its bars
            // into one rest while signatures and marks are still collected.
            if (voice != nullptr && !isPercussion_) {
                readVoice(*voice);
            }
            closeBar(length, i == 0 && anacrusis);
        }
    }

    ScoreParts parts;

private:
    // The key is taken from this bar alone. An absent or unreadable accidental count gives 0, and
    // a mode other than "Minor" counts as major.
    void readFirstBar(const XMLTree& masterBar, std::pair<std::int64_t, std::int64_t> signature)
    {
        parts.numerator = signature.first;
        parts.denominator = signature.second;
        const auto accidentals = masterBar.textAt("Key/AccidentalCount");
        parts.keyAccidentals = accidentals ? parseDecimalInteger(*accidentals).value_or(0) : 0;
        parts.isMinor = masterBar.textAt("Key/Mode") == "Minor";
    }

    void readVoice(const XMLTree& voice)
    {
        for (const std::int64_t beatID : budget_.ids(voice, "Beats")) {
            const XMLTree* beat = lookUp(document_.beats, beatID);
            if (beat == nullptr) {
                continue;
            }
            // A grace beat takes no time: it waits for the next note and leaves the cursor where
            // it is.
            if (beat->child("GraceNotes") != nullptr) {
                readGrace(*beat);
            } else {
                readBeat(*beat);
            }
        }
    }

    // A chord gives the line its lowest note: that is the one a bass plays, and files list
    // a chord's notes in no fixed order (the newer files highest string first, the older
    // ones lowest first), so only the pitch makes every generation of a song agree. A
    // chord of unknown notes keeps its first listed one, as a beat of one note does.
    const XMLTree* lowestNote(const XMLTree& beat)
    {
        const XMLTree* kept = nullptr;
        std::optional<std::int64_t> keptPitch;
        const std::vector<std::int64_t> ids = budget_.ids(beat, "Notes");
        if (ids.size() == 1) {
            return lookUp(document_.notes, ids.front());
        }
        for (const std::int64_t id : ids) {
            const XMLTree* note = lookUp(document_.notes, id);
            if (note == nullptr) {
                continue;
            }
            const std::optional<std::int64_t> pitch = GPIF::notePitch(*note, tuning_);
            // A known pitch replaces an unknown one, and an equal pitch does not replace the one
            // kept. For pitches unknown, 45, 40, 40 the result is the first 40.
            if (kept == nullptr || (pitch && (!keptPitch || *pitch < *keptPitch))) {
                kept = note;
                keptPitch = pitch;
            }
        }
        return kept;
    }

    void readGrace(const XMLTree& beat)
    {
        const XMLTree* note = lowestNote(beat);
        if (note == nullptr) {
            return;
        }
        const GPIF::Event read = GPIF::readNote(*note, std::nullopt, tuning_, cursor_, 0);
        // A note holds one grace, so the latest of several wins, and one without a pitch clears
        // what was pending.
        pendingGrace_.reset();
        if (read.pitch) {
            pendingGrace_ =
                GPIF::Grace{*read.pitch, read.string, read.fret, GPIF::outgoingLink(*note), read.muted};
        }
    }

    // A beat beyond the bar's end (an overfull bar, common in real files) is cut, and a
    // beat that crosses it ends with the bar, so that bars follow the file and no two
    // notes of the line overlap.
    void readBeat(const XMLTree& beat)
    {
        const auto [tuplet, written] = GPIF::readRhythm(beat, document_);
        const XMLTree* note = lowestNote(beat);
        const double room = barEnd_ - cursor_;
        // The tolerance absorbs rounding from summed durations, so a bar that is exactly full is
        // not reported. In a bar of length 4 with the cursor at 3.5, a beat of 1 is shortened to
        // 0.5 and counted as cut; a further one has no room and is dropped. Rests are shortened
        // too, but not counted.
        if (room <= GuitarProBars::tolerance || written > room + GuitarProBars::tolerance) {
            parts.warnings.notesCut += note != nullptr ? 1 : 0;
        }
        if (room <= GuitarProBars::tolerance) {
            return;
        }
        const double length = std::min(written, room);
        if (note != nullptr) {
            GPIF::Event event = noteEvent(beat, *note, tuplet, length);
            if (event.tieDestination) {
                // Must run before the push below, since it expects the filling rest to be the last
                // event.
                holdThroughFiller(event);
            }
            parts.events.push_back(std::move(event));
        } else {
            parts.events.push_back(GPIF::Event::rest(cursor_, length, tuplet));
            // A rest breaks the connection, so the next note receives no link from before it.
            carriedLink_ = NoteLink::none;
        }
        cursor_ += length;
        filler_.reset();
    }

    // A bar shorter than its signature is filled with a rest, but a tie from its last note
    // into the next bar says the note goes on: it is held through the filling rest, so
    // that the tie joins it.
    void holdThroughFiller(const GPIF::Event& tied)
    {
        auto& events = parts.events;
        // Applies only while the filling rest is the last event and has an event before it, that
        // is, for the first beat read in the bar after it.
        if (!filler_ || *filler_ == 0 || *filler_ + 1 != events.size()) {
            return;
        }
        GPIF::Event& held = events[*filler_ - 1];
        if (held.pitch && held.pitch == tied.pitch && held.tuplet == tied.tuplet) {
            // If a note of duration 1 ends at 3 in a bar of length 4, the filling rest lasts 1:
            // the note grows to 2, reaches the bar line, and the rest goes.
            held.duration += events.back().duration;
            events.pop_back();
            // With the rest removed, the new bar's first event lands one index lower. Leaving
            // barFirst_ as it was would hide that event from closeBar.
            barFirst_ = events.size();
        }
    }

    GPIF::Event noteEvent(const XMLTree& beat, const XMLTree& note, std::optional<Tuplet> tuplet,
                          double length)
    {
        GPIF::Event event = GPIF::readNote(note, tuplet, tuning_, cursor_, length);
        const PlayingTechniques beatTechniques = GPIF::beatTechniques(beat);
        if (const auto dynamic = parseDynamic(beat.textAt("Dynamic").value_or(""))) {
            // A dynamic is attached only where it differs from the last one seen, so a run of
            // equal markings yields one.
            if (dynamic != lastDynamic_) {
                event.dynamic = dynamic;
            }
            lastDynamic_ = dynamic;
        }
        // The grace keeps its own outgoing link, so the main note takes the link carried from the
        // note before, even over one that readNote gave it. Without a grace, the carried link only
        // fills an empty one.
        if (pendingGrace_) {
            event.grace = pendingGrace_;
            pendingGrace_.reset();
            event.link = carriedLink_;
        } else if (event.link == NoteLink::none) {
            event.link = carriedLink_;
        }
        event.techniques = event.techniques | beatTechniques;
        // Comes after the beat's techniques are merged, which could otherwise bring slap or pop
        // back onto a note reached by legato or slide.
        if (event.link == NoteLink::legato || event.link == NoteLink::slide) {
            event.techniques = event.techniques.removing(PlayingTechniques::slap | PlayingTechniques::pop);
        }
        // Set last, because it describes how this note leads into the next; setting it earlier
        // would link the note to itself.
        carriedLink_ = GPIF::outgoingLink(note);
        return event;
    }

    void closeBar(double length, bool pickupAllowed)
    {
        auto& events = parts.events;
        const std::size_t first = barFirst_;
        const double start = barStart_;
        const double end = start + length;
        // A short pickup bar is aligned to its end. In a bar of length 4 holding a single beat of
        // 1, the shift is 3: the note moves from 0 to 3 and a rest of 3 goes in front. Moving the
        // cursor to the end then prevents a filling rest.
        if (pickupAllowed && start < cursor_ && cursor_ < end - GuitarProBars::tolerance) {
            const double shift = end - cursor_;
            for (std::size_t k = first; k < events.size(); ++k) {
                events[k].onset += shift;
            }
            events.insert(events.begin() + static_cast<std::ptrdiff_t>(first),
                          GPIF::Event::rest(start, shift));
            cursor_ = end;
        }
        const bool sounds = std::any_of(events.begin() + static_cast<std::ptrdiff_t>(first), events.end(),
                                        [](const GPIF::Event& e) { return e.pitch.has_value(); });
        // A bar without pitches, whether empty or made of several rests, collapses to one rest of
        // the bar's length.
        if (!sounds) {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(first), events.end());
            events.push_back(GPIF::Event::rest(start, length));
            cursor_ = end;
        }
        barStart_ = end;
        filler_.reset();
        if (cursor_ < end - GuitarProBars::tolerance) {
            // Remembers the rest's index so that a tie opening the next bar can absorb it.
            filler_ = events.size();
            events.push_back(GPIF::Event::rest(cursor_, end - cursor_));
        }
    }

    const GPIF& document_;
    bool isPercussion_;
    std::int64_t staff_;
    std::vector<std::int64_t> tuning_;
    double barStart_ = 0;
    double barEnd_ = 0;
    double cursor_ = 0;
    std::optional<GPIF::Grace> pendingGrace_;
    // How the last read note leads into the next one.
    NoteLink carriedLink_ = NoteLink::none;
    std::optional<Dynamic> lastDynamic_;
    std::size_t barFirst_ = 0;          ///< the first event of the bar being read
    std::optional<std::size_t> filler_; ///< the rest that filled the last bar, until a beat follows it
    // One budget serves the whole walk rather than being renewed per bar.
    GuitarProBars::WalkBudget budget_;
};

} // namespace

Outcome<Score, Failure> readTrack(const GPIF& document, std::int64_t trackIndex, bool isPercussion,
                                  const std::string& fallbackTitle, Timestamp date,
                                  const GPIF::TextTransform& transform, ImportWarnings* warnings)
{
    if (trackIndex < 0 || trackIndex >= static_cast<std::int64_t>(document.trackNodes.size())) {
        return Failure::of(Failure::Kind::noTrack);
    }
    TrackWalk walk(document, trackIndex, isPercussion);
    walk.walk(transform);
    const auto& events = walk.parts.events;
    // A pitched track without a single note is an error, while a percussion track passes as bars
    // of rests.
    if (!isPercussion && std::none_of(events.begin(), events.end(), [](const GPIF::Event& e) {
            return e.pitch.has_value();
        })) {
        return Failure::of(Failure::Kind::empty);
    }
    ImportWarnings found = walk.parts.warnings;
    Score score = buildScore(walk.parts, fallbackTitle, date, document, found);
    if (warnings != nullptr) {
        // Adds to what the caller already holds, so one ImportWarnings can collect over several
        // tracks.
        warnings->notesCut += found.notesCut;
        warnings->textsCut = warnings->textsCut || found.textsCut;
    }
    return score;
}

// Gives the index of a track's first staff among the staves of all tracks. A track without listed
// staves counts as one: after tracks with 1, 2 and no listed staves, the fourth starts at 4.
std::int64_t staffOffset(const GPIF& document, std::int64_t trackIndex)
{
    std::int64_t offset = 0;
    const auto count =
        std::min<std::int64_t>(trackIndex, static_cast<std::int64_t>(document.trackNodes.size()));
    for (std::int64_t t = 0; t < count; ++t) {
        const XMLTree* staves = document.trackNodes[static_cast<std::size_t>(t)]->child("Staves");
        const std::size_t staffCount = staves != nullptr ? staves->childrenNamed("Staff").size() : 0;
        offset += std::max<std::int64_t>(1, static_cast<std::int64_t>(staffCount));
    }
    return offset;
}

} // namespace qv::GuitarProImport
