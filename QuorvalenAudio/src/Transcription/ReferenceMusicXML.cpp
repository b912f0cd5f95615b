/*
 * Reads the first part of a MusicXML score into a list of notes whose onsets are counted in
 * quarter notes. The parser calls start, characters and end in document order: start resets or
 * flags state, end interprets the text and moves a running position by notes, backup and forward.
 * finishNote decides whether a note is kept, only takes up time, or lends its tab data to staff 1.
 * Lent data waits in maps keyed by onset, and completeFromOtherStaff applies it once the whole
 * part is read, because the other staff may come after the notes it completes.
 */
#include "ReferenceParsing.h"

#include "QuorvalenModels/Text/TextTrimming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace qv::ReferenceScore {

namespace {

// Only the capital letters match; other text, empty included, gives none, and the note then has no
// written pitch.
std::optional<std::int64_t> stepSemitone(std::string_view step)
{
    static constexpr std::array<std::pair<std::string_view, std::int64_t>, 7> steps{
        {{"C", 0}, {"D", 2}, {"E", 4}, {"F", 5}, {"G", 7}, {"A", 9}, {"B", 11}}};
    for (const auto& [letter, semitone] : steps) {
        if (letter == step) {
            return semitone;
        }
    }
    return std::nullopt;
}

// Notes of different staves at the same position share a key.
std::int64_t onsetKey(double quarters)
{
    // Rounding to millionths of a quarter makes sums that differ in their last bits agree: 0.1 +
    // 0.2 and 0.3 both give 300000. The clamp keeps llround within 64 bits.
    constexpr double limit = 9e18;
    return static_cast<std::int64_t>(std::llround(std::clamp(quarters * 1'000'000, -limit, limit)));
}

// (octave + 1) × 12 + semitone + alter, or none beyond the range of note numbers.
std::optional<std::int64_t> writtenPitch(std::int64_t octave, std::int64_t semitone, double alter,
                                         std::int64_t transpose)
{
    // Worked out in double so that an extreme octave cannot overflow before the check. Octave 3, G
    // (7), alter 1 and transpose -12 give 48 + 7 + 1 - 12 = 44.
    const double pitch = (static_cast<double>(octave) + 1) * 12 + static_cast<double>(semitone)
                         + std::round(alter) + static_cast<double>(transpose);
    if (!std::isfinite(pitch) || std::abs(pitch) > 1e6) {
        return std::nullopt;
    }
    return detail::boundedPitch(static_cast<std::int64_t>(pitch));
}

// Built from stops alone, so the link belongs to the note arrived at, not the one left. A slide
// that ends together with a slur, hammer-on or pull-off is a slide; one that ends without them is
// a shiftSlide.
NoteLink linkFrom(bool slideStop, bool legatoStop)
{
    if (slideStop) {
        return legatoStop ? NoteLink::slide : NoteLink::shiftSlide;
    }
    return legatoStop ? NoteLink::legato : NoteLink::none;
}

// The first part of a partwise score, read in one pass: positions in quarter notes, the
// first voice of staff 1 kept, a second staff lending string, fret and link.
class MusicXMLReader final : public detail::XMLEvents {
public:
    std::vector<Note> notes;

    void start(std::string_view name, const pugi::xml_node& element) override
    {
        text_.clear();
        if (name == "part") {
            ++partCount_;
        }
        if (partCount_ != 1) {
            return;
        }
        const auto typeIsStop = [&] { return std::string_view(element.attribute("type").value()) == "stop"; };
        if (name == "measure") {
            measureEnd_ = position_;
        } else if (name == "note") {
            beginNote();
        } else if (name == "slur") {
            // A note can end one slur and start another, in either order, so the flag holds once a
            // stop is seen.
            slurStop_ = slurStop_ || (inNote_ && typeIsStop());
        } else if (name == "slide" || name == "glissando") {
            slideStop_ = slideStop_ || (inNote_ && typeIsStop());
        } else if (name == "hammer-on" || name == "pull-off") {
            techniqueStop_ = techniqueStop_ || (inNote_ && typeIsStop());
        } else if (name == "rest") {
            isRest_ = true;
        } else if (name == "chord") {
            isChord_ = true;
        } else if (name == "grace") {
            isGrace_ = true;
        } else if (name == "tie") {
            tieStop_ = tieStop_ || typeIsStop();
        } else if (name == "staff-tuning") {
            // A missing or unreadable line becomes 0, which the closing tag refuses to store.
            tuningLine_ = parseDecimalInteger(element.attribute("line").value()).value_or(0);
            tuningStep_.clear();
            tuningAlter_ = 0;
            tuningOctave_ = 0;
        } else if (name == "transpose") {
            inTranspose_ = true;
            transposition_ = 0;
        }
    }

    void characters(std::string_view text) override { text_ += text; }

    void end(std::string_view name) override
    {
        if (partCount_ != 1) {
            return;
        }
        const std::string value = trimmedWhitespace(text_);
        endElement(name, value);
        // A duration outside a note is held until the backup or forward around it closes.
        // Exchanging it for 0 there keeps a later one without a duration from moving by the same
        // amount again.
        if (name == "duration" && !inNote_) {
            pendingShift_ = parseDecimalNumber(value).value_or(0) / divisions_;
        }
        if (name == "backup") {
            position_ -= std::exchange(pendingShift_, 0.0);
        } else if (name == "forward") {
            position_ += std::exchange(pendingShift_, 0.0);
        }
        if (measureEnd_ <= position_) {
            measureEnd_ = position_;
        }
        if (name == "measure") {
            // The next measure starts at the furthest point reached, not where the last voice
            // stopped. After 4 quarters on one staff, a backup of 4 and 2 quarters on another,
            // position_ is 2 but the next measure begins at 4.
            position_ = measureEnd_;
        }
    }

    void completeFromOtherStaff()
    {
        for (Note& note : notes) {
            const std::int64_t key = onsetKey(note.onset);
            if (note.link == NoteLink::none) {
                if (const auto link = linkByOnset_.find(key); link != linkByOnset_.end()) {
                    note.link = link->second;
                }
            }
            const auto tab = tabByOnset_.find(key);
            // Data from the note's own staff wins. The pitch is left alone: only the open string
            // and fret are filled in.
            if (note.openString || tab == tabByOnset_.end()) {
                continue;
            }
            if (const auto open = openStringOf(tab->second.first)) {
                note.openString = *open;
                note.fret = tab->second.second;
            }
        }
    }

private:
    // Clears what the previous note left behind. Staff 1 and voice "1" are assumed for a note that
    // names neither.
    void beginNote()
    {
        inNote_ = true;
        isRest_ = isChord_ = isGrace_ = tieStop_ = slurStop_ = slideStop_ = techniqueStop_ = false;
        step_.clear();
        alter_ = 0;
        octave_ = 0;
        duration_ = 0;
        string_.reset();
        fret_.reset();
        notehead_.clear();
        staff_ = 1;
        voice_ = "1";
    }

    void endElement(std::string_view name, const std::string& value)
    {
        if (name == "divisions") {
            // Kept at 1 or more because durations are divided by it: a duration of 6 at 4
            // divisions is 1.5 quarters.
            divisions_ = std::max(parseDecimalNumber(value).value_or(1), 1.0);
        } else if (name == "step") {
            step_ = value;
        } else if (name == "alter") {
            alter_ = parseDecimalNumber(value).value_or(0);
        } else if (name == "octave") {
            octave_ = parseDecimalInteger(value).value_or(0);
        } else if (name == "duration" && inNote_) {
            duration_ = parseDecimalNumber(value).value_or(0) / divisions_;
        } else if (name == "string" && inNote_) {
            string_ = detail::boundedInteger(value);
        } else if (name == "fret" && inNote_) {
            fret_ = detail::boundedInteger(value);
        } else if (name == "notehead") {
            notehead_ = value;
        } else if (name == "staff" && inNote_) {
            staff_ = parseDecimalInteger(value).value_or(1);
        } else if (name == "voice" && inNote_) {
            voice_ = value;
        } else if (name == "note") {
            finishNote();
        } else {
            endAttribute(name, value);
        }
    }

    void endAttribute(std::string_view name, const std::string& value)
    {
        if (name == "tuning-step") {
            tuningStep_ = value;
        } else if (name == "tuning-alter") {
            // The clamp keeps the conversion from double defined for extreme values.
            tuningAlter_ =
                static_cast<std::int64_t>(std::clamp(parseDecimalNumber(value).value_or(0), -1e6, 1e6));
        } else if (name == "tuning-octave") {
            tuningOctave_ = parseDecimalInteger(value).value_or(0);
        } else if (name == "staff-tuning") {
            const auto semitone = stepSemitone(tuningStep_);
            const auto open =
                semitone ? writtenPitch(tuningOctave_, *semitone, static_cast<double>(tuningAlter_), 0)
                         : std::nullopt;
            if (tuningLine_ >= 1 && open) {
                tuning_[tuningLine_] = *open;
            }
        } else if (name == "chromatic" && inTranspose_) {
            // The parts of one transpose add up: chromatic -2 and octave-change -1 give -14.
            transposition_ = shifted(transposition_, parseDecimalInteger(value).value_or(0));
        } else if (name == "octave-change" && inTranspose_) {
            transposition_ = shifted(transposition_, octaves(value));
        } else if (name == "clef-octave-change" && !clefShifted_) {
            clefShift_ = octaves(value);
            clefShifted_ = true;
        } else if (name == "transpose") {
            inTranspose_ = false;
        }
    }

    static std::int64_t octaves(const std::string& value)
    {
        return 12 * std::clamp<std::int64_t>(parseDecimalInteger(value).value_or(0), -1000, 1000);
    }

    // Kept within the range of note numbers, so that pitches cannot overflow.
    static std::int64_t shifted(std::int64_t semitones, std::int64_t by)
    {
        constexpr std::int64_t limit = 1'000'000;
        return std::clamp(semitones + std::clamp(by, -limit, limit), -limit, limit);
    }

    // The open string of MusicXML string `string` (1 = highest), counted from the lowest line.
    std::optional<std::int64_t> openStringOf(std::int64_t string) const
    {
        if (tuning_.empty()) {
            return std::nullopt;
        }
        const auto line = tuning_.find(static_cast<std::int64_t>(tuning_.size()) - string + 1);
        return line == tuning_.end() ? std::nullopt : std::optional(line->second);
    }

    void finishNote()
    {
        inNote_ = false;
        // Chord and grace notes are dropped and take no time, so a chord leaves only its first
        // note. One on staff 1 can still fix the voice.
        if (isChord_ || isGrace_) {
            if (staff_ == 1) {
                fixVoice();
            }
            return;
        }
        // The position advances before the returns below, because rests, tied notes and notes of
        // other voices or staves take up time too.
        const double onset = position_;
        position_ += duration_;
        if (staff_ != 1) {
            lendToStaffOne(onset);
            return;
        }
        // A note that ends a tie prolongs the one before it and adds none of its own; as fixVoice
        // runs first, it can still fix the voice.
        if (!fixVoice() || isRest_ || tieStop_) {
            return;
        }
        Note note;
        note.onset = onset;
        // String and fret win over the written pitch and need no transposition: fret 3 on an open
        // string of 40 gives 43. Without a tuning for that string the written pitch is used and
        // the fret stays unset here.
        const auto open = string_ && fret_ ? openStringOf(*string_) : std::nullopt;
        if (open) {
            note.pitch = *fret_ + *open;
            note.openString = *open;
            note.fret = fret_;
        } else {
            const auto semitone = stepSemitone(step_);
            const auto pitch = semitone
                                   ? writtenPitch(octave_, *semitone, alter_, clefShift_ + transposition_)
                                   : std::nullopt;
            if (!pitch) {
                return;
            }
            note.pitch = *pitch;
        }
        note.isDead = notehead_ == "x";
        note.link = linkFrom(slideStop_, slurStop_ || techniqueStop_);
        notes.push_back(std::move(note));
    }

    // False when the note belongs to another voice than the first one read; a rest never
    // fixes the voice.
    bool fixVoice()
    {
        if (!firstVoice_ && !isRest_) {
            firstVoice_ = voice_;
        }
        return !firstVoice_ || voice_ == *firstVoice_;
    }

    void lendToStaffOne(double onset)
    {
        if (isRest_ || tieStop_) {
            return;
        }
        const std::int64_t key = onsetKey(onset);
        // The string number is stored as read and becomes an open string only at the end, when the
        // tunings are known. A later note at the same onset replaces the earlier one.
        if (string_ && fret_) {
            tabByOnset_[key] = {*string_, *fret_};
        }
        if (slideStop_ || slurStop_ || techniqueStop_) {
            linkByOnset_[key] = linkFrom(slideStop_, slurStop_ || techniqueStop_);
        }
    }

    int partCount_ = 0;
    std::string text_;
    double divisions_ = 1.0;
    double position_ = 0;
    double measureEnd_ = 0;
    // A transpose element states the transposition in force, so one restated with the
    // attributes of a later measure replaces the earlier rather than adding to it; a clef's
    // octave counts once, however many clefs repeat it.
    std::int64_t transposition_ = 0;
    std::int64_t clefShift_ = 0;
    std::map<std::int64_t, std::int64_t> tuning_;
    std::int64_t tuningLine_ = 0;
    std::string tuningStep_;
    std::int64_t tuningAlter_ = 0;
    std::int64_t tuningOctave_ = 0;
    bool inTranspose_ = false;
    bool clefShifted_ = false;
    bool inNote_ = false;
    bool isRest_ = false;
    bool isChord_ = false;
    bool isGrace_ = false;
    bool tieStop_ = false;
    std::string step_;
    double alter_ = 0;
    std::int64_t octave_ = 0;
    double duration_ = 0;
    std::optional<std::int64_t> string_;
    std::optional<std::int64_t> fret_;
    std::string notehead_;
    std::int64_t staff_ = 1;
    std::string voice_ = "1";
    std::optional<std::string> firstVoice_;
    bool slurStop_ = false;
    bool slideStop_ = false;
    bool techniqueStop_ = false;
    double pendingShift_ = 0;
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> tabByOnset_;
    std::map<std::int64_t, NoteLink> linkByOnset_;
};

} // namespace

std::optional<Reference> readMusicXML(std::span<const std::uint8_t> data, std::string name)
{
    MusicXMLReader reader;
    // A score that yields no notes counts as a failure, just like one that cannot be parsed.
    if (!detail::parseXML(data, reader) || reader.notes.empty() || !detail::onsetsInRange(reader.notes)) {
        return std::nullopt;
    }
    reader.completeFromOtherStaff();
    // The onsets handed on are positions in quarter notes, not seconds.
    return Reference{std::move(reader.notes), false, std::move(name)};
}

} // namespace qv::ReferenceScore
