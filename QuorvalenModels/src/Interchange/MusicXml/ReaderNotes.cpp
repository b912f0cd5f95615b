/*
 * Turns the events of note elements into a single melodic line of score events. Opening a note
 * clears the per-note state, the start and end handlers collect its flags and values, and the
 * closing tag hands them to finishNote, which advances the time position and decides whether the
 * note becomes an event. Events come from the first voice of staff 1, while other staves supply
 * string and fret places by onset. Grace notes and dynamics wait in pending fields until a later
 * note takes them, so they outlive the per-note reset.
 */
#include "Interchange/MusicXml/Reader.h"

#include "Interchange/MusicXml/XmlNumbers.h"
#include "Interchange/SaturatingMath.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include <algorithm>
#include <cmath>

namespace qv::musicxml {

using interchange::roundedInteger;
using interchange::saturatingAdd;
using interchange::saturatingMultiply;
using interchange::saturatingSubtract;

namespace {

std::optional<Articulation::Attack> attackNamed(std::string_view name)
{
    if (name == "accent") {
        return Articulation::Attack::accent;
    }
    if (name == "strong-accent") {
        return Articulation::Attack::marcato;
    }
    return std::nullopt;
}

std::optional<Articulation::Length> lengthNamed(std::string_view name)
{
    if (name == "staccato") {
        return Articulation::Length::staccato;
    }
    if (name == "staccatissimo") {
        return Articulation::Length::staccatissimo;
    }
    if (name == "tenuto") {
        return Articulation::Length::tenuto;
    }
    if (name == "detached-legato") {
        return Articulation::Length::portato;
    }
    return std::nullopt;
}

// Describes a bend by its first positive alter; without one there is no bend.
std::optional<Bend> bendOf(const std::vector<double>& alters, bool pre, bool release)
{
    const auto first = std::find_if(alters.begin(), alters.end(), [](double alter) { return alter > 0; });
    if (first == alters.end()) {
        return std::nullopt;
    }
    // Alters count semitones and the bend counts quarter tones, hence the doubling: an alter of 2
    // gives 4. The clamp keeps tiny alters at 1 and large ones at 8.
    const std::int64_t quarterTones = std::clamp<std::int64_t>(roundedInteger(*first * 2), 1, 8);
    Bend::Kind kind = Bend::Kind::bend;
    if (pre && release) {
        kind = Bend::Kind::preBendRelease;
    } else if (pre) {
        kind = Bend::Kind::preBend;
    } else if (release) {
        kind = Bend::Kind::bendRelease;
    }
    return Bend(kind, quarterTones);
}

} // namespace

// Restores the defaults that stand for absent elements: staff 1, voice "1" and no string or fret.
// Without it a note would inherit values from the one before. Pending graces and dynamics are left
// alone because they belong to a note still to come.
void Reader::resetNote()
{
    isRest_ = isChord_ = isGrace_ = tieStop_ = false;
    step_.clear();
    alter_ = 0;
    octave_ = 0;
    duration_ = 0;
    string_.reset();
    fret_.reset();
    notehead_.clear();
    staff_ = 1;
    voice_ = "1";
    actual_ = normal_ = 0;
    slurStop_ = slideStop_ = techniqueStop_ = false;
    articulation_ = Articulation::plain();
    techniques_ = PlayingTechniques();
    bendAlters_.clear();
    bendPre_ = bendRelease_ = false;
}

void Reader::startNoteContent(std::string_view name, const Attributes& attributes)
{
    const std::string_view type = attributeValue(attributes, "type");
    if (name == "note") {
        inNote_ = true;
        resetNote();
    } else if (name == "rest") {
        isRest_ = true;
        isMeasureRest_ = attributeValue(attributes, "measure") == "yes";
    } else if (name == "chord") {
        isChord_ = true;
    } else if (name == "grace") {
        isGrace_ = true;
    } else if (name == "tie") {
        // Stops accumulate because one note may end a tie and begin the next; a later "start" must
        // not erase the stop. Slurs, slides, hammer-ons and pull-offs follow the same rule.
        tieStop_ = tieStop_ || type == "stop";
    } else if (parent() == "dynamics") {
        // Tested before the inNote_ guard, since dynamics may also stand in a direction between
        // notes. An unrecognised mark leaves the pending one in place.
        if (const auto dynamic = parseDynamic(name)) {
            pendingDynamic_ = dynamic;
        }
    } else if (!inNote_) {
        return;
    } else if (name == "bend") {
        inBend_ = true;
    } else if (name == "pre-bend" && inBend_) {
        bendPre_ = true;
    } else if (name == "release" && inBend_) {
        bendRelease_ = true;
    } else if (name == "notehead" && attributeValue(attributes, "parentheses") == "yes") {
        techniques_ = techniques_ | PlayingTechniques::ghost;
    } else if (name == "harmonic") {
        techniques_ = techniques_ | PlayingTechniques::harmonic;
    } else if (name == "artificial" && parent() == "harmonic") {
        // The artificial element is nested in harmonic, whose start has already set the plain
        // flag; that flag is replaced so the two do not stand together.
        techniques_ =
            techniques_.removing(PlayingTechniques::harmonic) | PlayingTechniques::artificialHarmonic;
    } else if (name == "wavy-line" && type != "stop") {
        techniques_ = techniques_ | PlayingTechniques::vibrato;
    } else if (name == "slur") {
        slurStop_ = slurStop_ || type == "stop";
    } else if (name == "slide" || name == "glissando") {
        slideStop_ = slideStop_ || type == "stop";
    } else if (name == "hammer-on" || name == "pull-off") {
        techniqueStop_ = techniqueStop_ || type == "stop";
    } else if (const auto attack = attackNamed(name)) {
        articulation_.attack = *attack;
    } else if (const auto length = lengthNamed(name)) {
        articulation_.length = *length;
    }
}

void Reader::endNoteContent(std::string_view name, std::string_view text)
{
    if (name == "step") {
        step_ = text;
    } else if (name == "alter") {
        alter_ = realValue(text).value_or(0);
    } else if (name == "notehead") {
        notehead_ = text;
    } else if (name == "bend") {
        inBend_ = false;
    } else if (name == "bend-alter" && inBend_) {
        if (const auto value = realValue(text)) {
            bendAlters_.push_back(*value);
        }
    } else if (name == "actual-notes") {
        actual_ = integerValue(text).value_or(0);
    } else if (name == "normal-notes") {
        normal_ = integerValue(text).value_or(0);
    } else if (!inNote_) {
        // Backup and forward elements carry durations too; this guard keeps them out of the note's
        // own fields.
        return;
    } else if (name == "octave") {
        octave_ = integerValue(text).value_or(0);
    } else if (name == "duration") {
        // From divisions to quarter notes: 6 at 4 divisions per quarter is 1.5.
        duration_ = realValue(text).value_or(0) / divisions_;
    } else if (name == "string") {
        string_ = integerValue(text);
    } else if (name == "fret") {
        fret_ = integerValue(text);
    } else if (name == "staff") {
        staff_ = integerValue(text).value_or(1);
    } else if (name == "voice") {
        voice_ = text;
    } else if (name == "other-technical") {
        const std::string technique = lowercased(text);
        if (technique == "slap" || technique == "s" || technique == "t") {
            // Slap and pop exclude each other, so the last one read wins.
            techniques_ = techniques_.removing(PlayingTechniques::pop) | PlayingTechniques::slap;
        } else if (technique == "pop" || technique == "p") {
            techniques_ = techniques_.removing(PlayingTechniques::slap) | PlayingTechniques::pop;
        } else if (technique == "palm mute" || technique == "p.m." || technique == "pm") {
            techniques_ = techniques_ | PlayingTechniques::palmMute;
        }
    } else if (name == "note") {
        finishNote();
    }
}

// Finds the pitch from string and fret where the tuning knows the string, otherwise from step,
// alter and octave. The transposition applies to the written pitch alone, because a tuned string
// already gives the sounding one.
std::optional<std::int64_t> Reader::notePitch() const
{
    std::optional<std::int64_t> pitch;
    const auto lines = static_cast<std::int64_t>(tuning.size());
    const auto open =
        string_ && fret_ ? tuning.find(saturatingAdd(saturatingSubtract(lines, *string_), 1)) : tuning.end();
    if (open != tuning.end()) {
        pitch = saturatingAdd(open->second, *fret_);
    } else if (const auto semitone = semitoneOfStep(step_)) {
        // E in octave 2 is (2 + 1) * 12 + 4 = 40; a transposition of -12 makes it 28.
        const std::int64_t written = saturatingAdd(saturatingMultiply(saturatingAdd(octave_, 1), 12),
                                                   saturatingAdd(*semitone, roundedInteger(alter_)));
        pitch = saturatingAdd(written, transposeSemitones);
    }
    // Numbers far beyond any pitch come from broken files; such a note is dropped.
    if (pitch && std::abs(*pitch) > maximumNoteNumber) {
        return std::nullopt;
    }
    return pitch;
}

// Tells how this note is reached from the one before, judged by the marks that stop on it. A slide
// under a slur or technique is a plain slide, a slide alone is a shift slide.
NoteLink Reader::stopLink() const
{
    if (slideStop_) {
        return slurStop_ || techniqueStop_ ? NoteLink::slide : NoteLink::shiftSlide;
    }
    return slurStop_ || techniqueStop_ ? NoteLink::legato : NoteLink::none;
}

// Needs string_ and fret_ to be set. Pitches are compared rather than string numbers, because a
// high fret on a lower string can sound above an open higher one: 28 + 12 is 40, against an open
// 33.
bool Reader::soundsBelow(const StringFret& kept) const
{
    const auto lines = static_cast<std::int64_t>(tuning.size());
    const auto sounding = [&](std::int64_t string, std::int64_t fret) -> std::optional<std::int64_t> {
        const auto open = tuning.find(saturatingAdd(saturatingSubtract(lines, string), 1));
        return open != tuning.end() ? std::optional(saturatingAdd(open->second, fret)) : std::nullopt;
    };
    const auto mine = sounding(*string_, *fret_);
    const auto theirs = sounding(kept.string, kept.fret);
    // Without the staff's tuning the lower string (the higher number) is taken as lower.
    return mine && theirs ? *mine < *theirs : *string_ > kept.string;
}

// A chord gives the line its lowest note, as every Guitar Pro generation does: the files
// list a chord's notes in any order, and the lowest is the one a bass plays.
void Reader::readChordNote()
{
    const std::optional<std::int64_t> pitch = notePitch();
    if (!pitch) {
        return;
    }
    // A chord among grace notes is reduced within the pending grace and leaves the events
    // untouched.
    if (isGrace_) {
        if (pendingGrace_ && *pitch < pendingGrace_->pitch) {
            pendingGrace_->pitch = *pitch;
            pendingGrace_->string = string_;
            pendingGrace_->fret = fret_;
            pendingGrace_->muted = notehead_ == "x";
        }
        return;
    }
    // The onset test keeps the note from altering an older event when the chord's first note was
    // refused for its timing.
    if (events.empty() || events.back().isRest || !events.back().pitch || events.back().onset != lastOnset_
        || *pitch >= *events.back().pitch) {
        return;
    }
    Event& kept = events.back();
    // Pitch, place, muting and tie follow the lower note; duration, link, dynamic and the rest
    // stay those of the chord's first note. After 43, a 40 replaces it and a following 47 is
    // ignored.
    kept.pitch = pitch;
    kept.string = string_;
    kept.fret = fret_;
    kept.muted = notehead_ == "x";
    kept.tieStop = tieStop_;
}

void Reader::finishNote()
{
    inNote_ = false;
    // A whole-measure rest counts from the start of its measure, so the position returns there
    // before the rest's duration is added.
    if (isRest_ && isMeasureRest_ && staff_ == 1 && !isChord_) {
        measureRest_ = duration_;
        position_ = measureStart_;
    }
    isMeasureRest_ = false;
    const double onset = isChord_ ? lastOnset_ : position_;
    // Time advances before any of the returns below, so that notes left out of the line still move
    // the ones after them. Chord and grace notes take no time of their own.
    if (!isChord_ && !isGrace_) {
        position_ += duration_;
    }
    if (staff_ != 1) {
        if (string_ && fret_ && !isRest_) {
            // A grace shares the onset of the note it precedes; separate maps keep one from
            // overwriting the other's place.
            auto& places = isGrace_ ? graceTabByOnset : tabByOnset;
            const auto kept = places.find(onsetKey(onset));
            if (!isChord_ || (kept != places.end() && soundsBelow(kept->second))) {
                places[onsetKey(onset)] = {*string_, *fret_};
            }
        }
        return;
    }
    // The first voice met on staff 1 is the one imported, whatever its name; a rest can set it
    // too.
    if (!firstVoice_) {
        firstVoice_ = voice_;
    }
    if (voice_ == *firstVoice_ && isChord_ && !isRest_) {
        readChordNote();
        return;
    }
    if (voice_ != *firstVoice_ || isChord_ || (isGrace_ && isRest_)) {
        return;
    }
    const std::optional<std::int64_t> pitch = isRest_ ? std::nullopt : notePitch();
    if (!isRest_ && !pitch) {
        return;
    }
    if (isGrace_) {
        // Of several graces in a row the last one remains, waiting for the next sounding note of
        // this voice.
        pendingGrace_ = ReadGrace{*pitch, string_, fret_, notehead_ == "x", NoteLink::none};
        return;
    }
    lastOnset_ = onset;
    Event event;
    event.link = stopLink();
    if (pendingGrace_ && !isRest_) {
        // A link that stops on the main note began at the grace, so it is stored with the grace
        // and taken off the event.
        event.grace = pendingGrace_;
        event.grace->link = event.link;
        event.link = NoteLink::none;
        pendingGrace_.reset();
    }
    // A rest leaves the pending dynamic for the next note.
    if (!isRest_ && pendingDynamic_) {
        // A mark equal to the last one written is used up without being repeated on the event.
        if (pendingDynamic_ != writtenDynamic_) {
            writtenDynamic_ = pendingDynamic_;
            event.dynamic = pendingDynamic_;
        }
        pendingDynamic_.reset();
    }
    if (!isRest_) {
        event.bend = bendOf(bendAlters_, bendPre_, bendRelease_);
    }
    // Missing tuplet elements leave zeros here, and equal numbers change nothing; 3 in the time of
    // 2 makes a triplet.
    if (actual_ >= 1 && normal_ >= 1 && actual_ != normal_) {
        event.tuplet = Tuplet(actual_ == 1 ? 2 : actual_, normal_);
    }
    event.onset = onset;
    event.duration = duration_;
    event.pitch = pitch;
    event.isRest = isRest_;
    event.string = string_;
    event.fret = fret_;
    event.muted = notehead_ == "x";
    event.articulation = articulation_;
    event.tieStop = tieStop_;
    event.techniques = techniques_;
    // Durations and onsets that no score can hold (none, negative, or too many notes)
    // make the file refused rather than saved as such.
    if (!std::isfinite(onset) || !std::isfinite(duration_) || !(duration_ > 0) || onset < -1e-9) {
        invalidTiming = true;
        return;
    }
    if (events.size() >= maximumImportedNotes) {
        tooLarge = true;
        return;
    }
    events.push_back(std::move(event));
}

} // namespace qv::musicxml
