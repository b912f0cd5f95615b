/*
 * Collects a MusicXML document into the reader's fields while its elements open and close. start()
 * records the open element and routes it by name; end() hands over the text gathered since the
 * last start tag, then moves the clock and drops the element. Tempo is offered from every part,
 * but notes, marks and attributes are taken only until a second part begins. correctOctave() may
 * rewrite both the pitches and the transposition, and tabTransposition() compares exactly those
 * two with the tablature, so the correction has to come first.
 */
#include "Interchange/MusicXml/Reader.h"

#include "Interchange/MusicXml/Marks.h"
#include "Interchange/MusicXml/XmlNumbers.h"
#include "Interchange/SaturatingMath.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include <algorithm>

namespace qv::musicxml {

using interchange::saturatingAdd;
using interchange::saturatingMultiply;
using interchange::saturatingSubtract;

namespace {
// Tells a present but empty attribute from a missing one; attributeValue() gives an empty view for
// both.
bool has(const Attributes& attributes, std::string_view name)
{
    return attributes.find(name) != attributes.end();
}

// Searches the values for the one whose denominator is `d`; a beat type that no rhythmic value has
// gives nothing.
std::optional<RhythmicValue> unitOfDenominator(std::int64_t d)
{
    for (const RhythmicValue value : allRhythmicValues) {
        if (denominator(value) == d) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

std::int64_t onsetKey(double onset)
{
    // Integer keys let onsets that differ only by floating-point error meet in a map: 0.33333333
    // and 0.33333334 both become 333333.
    return interchange::roundedInteger(onset * 1000000.0);
}

std::vector<std::int64_t> passNumbers(std::string_view text)
{
    std::vector<std::int64_t> passes;
    std::size_t at = 0;
    // `at` may equal the size after a trailing separator; substr then gives an empty piece instead
    // of throwing. "1, 2" is cut into "1", an empty piece and "2", since the comma and the space
    // each end a piece.
    while (at <= text.size()) {
        const std::size_t next = text.find_first_of(", ", at);
        const std::string_view piece =
            text.substr(at, next == std::string_view::npos ? text.npos : next - at);
        if (const auto value = integerValue(piece)) {
            passes.push_back(*value);
        }
        if (next == std::string_view::npos) {
            break;
        }
        at = next + 1;
    }
    return passes;
}

bool Reader::inside(std::string_view name) const
{
    // The path holds the current element too, in start() as well as in end(), so a name also
    // counts as inside itself.
    return std::find(path_.begin(), path_.end(), name) != path_.end();
}

std::string_view Reader::parent() const
{
    // The last entry is the element being handled, so its parent is the one before; the root has
    // none and gives an empty view.
    return path_.size() >= 2 ? std::string_view(path_[path_.size() - 2]) : std::string_view{};
}

void Reader::start(std::string_view name, const Attributes& attributes)
{
    // Text is cleared on a start tag only, so an element with children ends with the text gathered
    // since its last child began. Only the text of leaf elements is meaningful.
    text_.clear();
    path_.emplace_back(name);
    if (name == "part") {
        partCount_ = saturatingAdd(partCount_, 1);
        otherPartMeasure_ = 0;
    } else if (name == "measure" && partCount_ > 1) {
        // Measures of later parts have their own count, restarted with each part, so that
        // measureNumber stays with the first part.
        otherPartMeasure_ = saturatingAdd(otherPartMeasure_, 1);
    } else if (name == "creator") {
        creatorType_ = attributeValue(attributes, "type");
    } else if (name == "miscellaneous-field") {
        miscName_ = attributeValue(attributes, "name");
    }
    readTempo(name, attributes);
    // The count is still 0 ahead of the first part, so elements found there take this path as
    // well.
    if (partCount_ <= 1) {
        startInPart(name, attributes);
    }
}

void Reader::startInPart(std::string_view name, const Attributes& attributes)
{
    // While a harmony is open it takes every element, so its children never reach the branches for
    // marks, attributes or notes.
    if (name == "harmony" || pendingHarmony_) {
        startHarmony(name, attributes);
        return;
    }
    if (name == "measure") {
        measureStart_ = measureEnd_ = position_;
        // Tested before the number grows: the measure that would pass the maximum sets the flag,
        // and from then on all measures share the last number.
        tooLarge = tooLarge || measureNumber >= maximumMeasureNumber;
        measureNumber = std::min(measureNumber + 1, maximumMeasureNumber);
        measureRest_.reset();
    } else if (name == "staff-tuning") {
        // A missing line becomes 0, which the end of staff-tuning rejects. The other fields are
        // reset so that nothing carries over from the string before.
        tuningLine_ = integerValue(attributeValue(attributes, "line")).value_or(0);
        tuningStep_.clear();
        tuningAlter_ = 0;
        tuningOctave_ = 0;
    } else if (name == "transpose") {
        // A transposition is a state, not a step: a later one (a repeat in a later measure,
        // or one per staff) replaces the one in force; staves other than the first are not
        // the bass line.
        const std::string_view number = attributeValue(attributes, "number");
        readingTranspose_ = number.empty() || number == "1";
        pendingChromatic_ = 0;
        pendingOctaves_ = 0;
    } else if (name == "sound") {
        startMark(name, attributes);
    } else if (name == "segno" || name == "coda" || name == "direction" || name == "ending"
               || name == "repeat") {
        startMark(name, attributes);
    } else {
        startNoteContent(name, attributes);
    }
}

void Reader::startMark(std::string_view name, const Attributes& attributes)
{
    const std::int64_t m = measureNumber;
    if (name == "sound") {
        // The segno and coda attributes count only on a sound directly within a direction; the
        // jump attributes below count wherever the sound stands.
        const bool inDirection = parent() == "direction";
        if (inDirection && has(attributes, "segno")) {
            segnos.insert(m);
        }
        if (inDirection && has(attributes, "coda")) {
            codas.insert(m);
        }
        if (has(attributes, "tocoda")) {
            toCodas.insert(m);
        }
        if (has(attributes, "fine")) {
            fines.insert(m);
        }
        if (attributeValue(attributes, "dacapo") == "yes") {
            soundJumps[m] = ScoreMarks::Jump::daCapo;
        }
        // Comes after dacapo and writes the same entry, so dal segno wins when one sound has both.
        if (has(attributes, "dalsegno")) {
            soundJumps[m] = ScoreMarks::Jump::dalSegno;
        }
    } else if (name == "segno" && inside("direction-type")) {
        segnos.insert(m);
    } else if (name == "coda" && inside("direction-type")) {
        codas.insert(m);
    } else if (name == "direction") {
        directionBelow_ = attributeValue(attributes, "placement") == "below";
    } else if (name == "ending") {
        const std::string_view type = attributeValue(attributes, "type");
        if (type == "start") {
            // A start replaces an ending that is still open; a stop with none open is ignored.
            openEnding_ = {m, passNumbers(attributeValue(attributes, "number"))};
        } else if ((type == "stop" || type == "discontinue") && openEnding_) {
            std::vector<std::int64_t> passes = passNumbers(attributeValue(attributes, "number"));
            // The numbers on the stop take precedence; those on the start are used only when the
            // stop gives none.
            if (passes.empty()) {
                passes = openEnding_->second;
            }
            endings.push_back({openEnding_->first, m, std::move(passes)});
            openEnding_.reset();
        }
    } else if (name == "repeat") {
        const std::string_view direction = attributeValue(attributes, "direction");
        if (direction == "forward") {
            forwards.insert(m);
        } else if (direction == "backward") {
            const auto times = integerValue(attributeValue(attributes, "times"));
            // The count is of passes played, at least 2: a missing, unreadable or smaller number
            // becomes 2, while times="3" stays 3.
            backwards[m] = times && *times >= 3 ? *times : 2;
        }
    }
}

void Reader::end(std::string_view name)
{
    const std::string text = std::string(trimmed(text_));
    if (name == "work-title") {
        workTitle = text;
    } else if (name == "movement-title") {
        title = text;
    } else if (name == "creator" && !text.empty()) {
        if (creatorType_ == "composer") {
            credits.music = text;
        } else if (creatorType_ == "lyricist" || creatorType_ == "poet") {
            credits.words = text;
        } else if (creatorType_ == "artist") {
            credits.artist = text;
        }
    } else if (name == "miscellaneous-field" && miscName_ == "album" && !text.empty()) {
        credits.album = text;
    }
    // Tempo is read outside the part check, as in start(), so that later parts can supply one.
    endTempo(name, text);
    if (partCount_ <= 1) {
        endInPart(name, text);
        keepTime(name, text);
    }
    // Popped last, because the handlers above ask inside() about the element that is closing and
    // its ancestors.
    if (!path_.empty()) {
        path_.pop_back();
    }
}

void Reader::endInPart(std::string_view name, std::string_view text)
{
    if (pendingHarmony_) {
        endHarmony(name, text);
    } else if (name == "words") {
        // Words below the staff are lyrics and are never searched for jumps. The placement is that
        // of the latest direction started.
        if (directionBelow_ && !text.empty()) {
            lyrics.emplace_back(measureNumber, std::string(text));
        } else if (!directionBelow_) {
            endMark(name, text);
        }
    } else if (name == "rehearsal") {
        endMark(name, text);
    } else {
        endAttributes(name, text);
        endNoteContent(name, text);
    }
}

void Reader::endMark(std::string_view name, std::string_view text)
{
    if (text.empty()) {
        return;
    }
    if (name == "rehearsal") {
        rehearsals.emplace_back(measureNumber, std::string(text));
    } else {
        classifyWords(text);
    }
}

void Reader::classifyWords(std::string_view text)
{
    // The first match wins. "fine" has to be the whole text, so a longer phrase containing it goes
    // on to jumpFromWords, while "to coda" need only be the beginning. Jumps from words are kept
    // apart from those of sound elements.
    const std::string lower = lowercased(trimmed(text));
    const std::int64_t m = measureNumber;
    if (lower == "\xEE\x81\x87" || lower == "\xEE\x81\x8A") {
        segnos.insert(m);
    } else if (lower == "\xEE\x81\x88" || lower == "\xEE\x81\x89") {
        codas.insert(m);
    } else if (lower == "fine") {
        fines.insert(m);
    } else if (lower.starts_with("to coda") || lower == "to \xE2\x8A\x95") {
        toCodas.insert(m);
    } else if (const auto jump = jumpFromWords(trimmed(text))) {
        jumps[m] = *jump;
    }
}

void Reader::endAttributes(std::string_view name, std::string_view text)
{
    if (name == "divisions") {
        // At least 1, since keepTime() divides by it.
        divisions_ = std::max(realValue(text).value_or(1), 1.0);
    } else if (name == "fifths" && inside("key")) {
        fifths = integerValue(text).value_or(0);
    } else if (name == "mode" && inside("key")) {
        minor = text == "minor";
    } else if (name == "beats" || name == "beat-type" || name == "time") {
        endTime(name, text);
    } else if (name == "tuning-step") {
        tuningStep_ = text;
    } else if (name == "tuning-alter") {
        const double alter = realValue(text).value_or(0);
        // Casting a double outside the integer's range is undefined, so huge values become 0, as
        // does NaN, which fails the comparison. Fractions are cut off: 0.5 gives 0.
        tuningAlter_ = std::abs(alter) < 1e15 ? static_cast<std::int64_t>(alter) : 0;
    } else if (name == "tuning-octave") {
        tuningOctave_ = integerValue(text).value_or(0);
    } else if (name == "staff-tuning") {
        const auto semitone = semitoneOfStep(tuningStep_);
        if (semitone && tuningLine_ >= 1) {
            // MIDI numbering puts C of octave -1 at 0, hence the octave plus one: E in octave 1 is
            // (1 + 1) * 12 + 4 = 28.
            tuning[tuningLine_] = saturatingAdd(
                saturatingAdd(saturatingMultiply(saturatingAdd(tuningOctave_, 1), 12), *semitone),
                tuningAlter_);
        }
    } else if (name == "chromatic" && inside("transpose") && readingTranspose_) {
        pendingChromatic_ = saturatingAdd(pendingChromatic_, integerValue(text).value_or(0));
    } else if (name == "octave-change" && inside("transpose") && readingTranspose_) {
        pendingOctaves_ = saturatingAdd(pendingOctaves_, integerValue(text).value_or(0));
    } else if (name == "transpose" && readingTranspose_) {
        // A chromatic of -2 with an octave-change of -1 gives -2 - 12 = -14, while
        // transposeChromatic keeps the -2. The interval and the clef shift are stored separately
        // and added again whenever either is read, so their order in the file doesn't matter.
        transposeInterval_ = saturatingAdd(pendingChromatic_, saturatingMultiply(pendingOctaves_, 12));
        transposeChromatic = pendingChromatic_;
        transposeSemitones = saturatingAdd(transposeInterval_, clefOctaveShift_);
        readingTranspose_ = false;
    } else if (name == "clef-octave-change" && !clefShifted_) {
        // No clef moves by more than a few octaves; larger numbers are broken files.
        const std::int64_t octaves = std::clamp<std::int64_t>(integerValue(text).value_or(0), -10, 10);
        const std::int64_t shift = octaves * 12;
        // Only downward clefs count: -1 gives -12 and +1 gives 0. The first clef change read
        // settles the shift, and later ones are skipped.
        clefOctaveShift_ = shift < 0 ? shift : 0;
        transposeSemitones = saturatingAdd(transposeInterval_, clefOctaveShift_);
        clefShifted_ = true;
    }
}

void Reader::laterSignature(std::int64_t beatTypeValue)
{
    // A beat type without a matching rhythmic value records no change, leaving the signature
    // before it in force.
    const auto unit = unitOfDenominator(beatTypeValue);
    if (unit) {
        timeChanges.emplace_back(measureNumber, TimeSignature(clampedBeats(laterBeats_), *unit));
    }
}

void Reader::keepTime(std::string_view name, std::string_view text)
{
    // A duration outside a note belongs to a backup or forward, and is kept in quarter notes until
    // that element ends. Clearing it after use keeps one without a duration from repeating the
    // last move.
    if (name == "duration" && !inNote_) {
        pendingShift_ = realValue(text).value_or(0) / divisions_;
    } else if (name == "backup") {
        position_ -= pendingShift_;
        pendingShift_ = 0;
    } else if (name == "forward") {
        position_ += pendingShift_;
        pendingShift_ = 0;
    }
    // Holds the furthest point reached: from position 4, a backup of 4 and a forward of 2 leave
    // position_ at 2 but the end at 4, which is where the next measure starts.
    measureEnd_ = std::max(measureEnd_, position_);
    if (name == "measure") {
        // A whole-measure rest sets the length itself, overriding whatever the positions reached.
        if (measureRest_) {
            measureEnd_ = measureStart_ + *measureRest_;
        }
        if (measureNumber == 1 && !firstMeasureLength) {
            firstMeasureLength = measureEnd_ - measureStart_;
        }
        position_ = measureEnd_;
    }
}

void Reader::correctOctave()
{
    if (clefOctaveShift_ == 0) {
        return;
    }
    std::optional<std::int64_t> lowest;
    for (const Event& event : events) {
        // Pitches backed by tablature are left out here and in the loop below: string and fret
        // already fix how they sound.
        if (!event.isRest && !pitchFromTablature(event) && event.pitch) {
            lowest = std::min(lowest.value_or(*event.pitch), *event.pitch);
        }
    }
    if (!lowest || *lowest >= 18) {
        return;
    }
    for (Event& event : events) {
        if (event.isRest || pitchFromTablature(event)) {
            continue;
        }
        if (event.pitch) {
            // The shift is negative, so this raises the note: with -12, a lowest pitch of 16
            // becomes 28. Zeroing the shift afterwards makes a second call do nothing.
            event.pitch = saturatingAdd(*event.pitch, -clefOctaveShift_);
        }
        if (event.grace) {
            event.grace->pitch = saturatingAdd(event.grace->pitch, -clefOctaveShift_);
        }
    }
    clefOctaveShift_ = 0;
    transposeSemitones = transposeInterval_;
}

std::int64_t Reader::tabTransposition() const
{
    // Each note with a known place votes on whether its pitch equals the open string plus fret as
    // it stands or only with the transposition added. With an open string of 28, fret 3 and a
    // shift of -12, a pitch of 31 votes plain and 19 votes shifted.
    const std::int64_t shift = transposeSemitones;
    if (shift == 0 || tuning.empty()) {
        return 0;
    }
    std::int64_t plain = 0;
    std::int64_t shifted = 0;
    const auto lines = static_cast<std::int64_t>(tuning.size());
    for (const Event& event : events) {
        if (event.isRest || !event.pitch) {
            continue;
        }
        std::optional<StringFret> place;
        // The note's own string and fret come first; otherwise the place another staff gave for
        // the same onset is used.
        if (event.string && event.fret) {
            place = StringFret{*event.string, *event.fret};
        } else if (const auto found = tabByOnset.find(onsetKey(event.onset)); found != tabByOnset.end()) {
            place = found->second;
        }
        if (!place) {
            continue;
        }
        const auto open = tuning.find(saturatingAdd(saturatingSubtract(lines, place->string), 1));
        if (open == tuning.end()) {
            continue;
        }
        const std::int64_t sounding = saturatingAdd(open->second, place->fret);
        plain += *event.pitch == sounding ? 1 : 0;
        shifted += *event.pitch == saturatingAdd(sounding, shift) ? 1 : 0;
    }
    // A tie, including no votes at all, gives 0.
    return shifted > plain ? shift : 0;
}

Tuning Reader::recognisedTuning(std::int64_t shift) const
{
    // A tablature of more strings than a bass has, or tuned outside the MIDI range, is no
    // bass tuning: the standard one is used instead.
    constexpr std::size_t maximumStrings = 8;
    if (tuning.empty() || tuning.size() > maximumStrings) {
        return Tuning::standard();
    }
    std::vector<int> open;
    for (auto line = tuning.rbegin(); line != tuning.rend(); ++line) {
        const std::int64_t note = saturatingAdd(line->second, shift);
        if (note < 0 || note > 127) {
            return Tuning::standard();
        }
        open.push_back(static_cast<int>(note));
    }
    return Tuning::matching(open);
}

bool Reader::pitchFromTablature(const Event& event) const
{
    if (!event.string || !event.fret) {
        return false;
    }
    const auto lines = static_cast<std::int64_t>(tuning.size());
    return tuning.contains(saturatingAdd(saturatingSubtract(lines, *event.string), 1));
}

} // namespace qv::musicxml
