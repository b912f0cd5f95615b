/*
 * Reads what belongs to the piece or a track as a whole rather than to single notes: the starting
 * tempo, a track's tuning and the marks of each measure. `readMarks` hands the parts of a master
 * bar to small readers, which write to the shared `ScoreMarks` through `changeMark`, so several
 * marks can gather on one measure. Names and numbers that cannot be read are skipped or given a
 * default, and never stop the import.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"
#include "QuorvalenModels/Text/DecimalInteger.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// The factor is the length of the tempo's beat in quarter notes, which turns beats per minute into
// quarter notes per minute. Unit 2 and unknown units count as a quarter.
double tempoUnitFactor(std::int64_t unit)
{
    switch (unit) {
    case 1:
        return 0.5;
    case 3:
        return 1.5;
    case 4:
        return 2.0;
    case 5:
        return 3.0;
    default:
        return 1.0;
    }
}

const XMLTree* tempoAutomation(const GPIF& document)
{
    const XMLTree* masterTrack = document.root.child("MasterTrack");
    const XMLTree* automations = masterTrack != nullptr ? masterTrack->child("Automations") : nullptr;
    if (automations == nullptr) {
        return nullptr;
    }
    // Holds the first tempo of a later bar, used only when no tempo stands at bar 0.
    const XMLTree* anyBar = nullptr;
    for (const XMLTree* automation : automations->childrenNamed("Automation")) {
        if (automation->textAt("Type") != "Tempo") {
            continue;
        }
        // An automation without a bar counts as being at bar 0. The first such one wins, even
        // after tempos for later bars.
        if (automation->textAt("Bar").value_or("0") == "0") {
            return automation;
        }
        if (anyBar == nullptr) {
            anyBar = automation;
        }
    }
    return anyBar;
}

// The second number of a tempo value cut towards zero; a value that is not a finite
// number within the integers counts as missing (the quarter-note beat).
std::int64_t tempoUnit(double value)
{
    // Converting a double outside the integer range is undefined behaviour. The bound 9.0e18 lies
    // just below the 64-bit maximum of about 9.22e18, and NaN and infinity are caught first.
    if (!std::isfinite(value) || std::abs(value) >= 9.0e18) {
        return 2;
    }
    return static_cast<std::int64_t>(std::trunc(value));
}

// The score model has one segno and one coda, so the double forms fold into the single ones.
// Unknown names give nullopt.
std::optional<ScoreMarks::Jump> jumpNamed(std::string_view text)
{
    using Jump = ScoreMarks::Jump;
    if (text == "DaCapo") {
        return Jump::daCapo;
    }
    if (text == "DaCapoAlCoda" || text == "DaCapoAlDoubleCoda") {
        return Jump::daCapoAlCoda;
    }
    if (text == "DaCapoAlFine") {
        return Jump::daCapoAlFine;
    }
    if (text == "DaSegno" || text == "DaSegnoSegno") {
        return Jump::dalSegno;
    }
    if (text == "DaSegnoAlCoda" || text == "DaSegnoAlDoubleCoda" || text == "DaSegnoSegnoAlCoda"
        || text == "DaSegnoSegnoAlDoubleCoda") {
        return Jump::dalSegnoAlCoda;
    }
    if (text == "DaSegnoAlFine" || text == "DaSegnoSegnoAlFine") {
        return Jump::dalSegnoAlFine;
    }
    return std::nullopt;
}

// Flags are only ever set, so several targets on one measure add up, and an unknown name changes
// nothing.
void applyTarget(ScoreMarks::Mark& mark, std::string_view text)
{
    if (text == "Segno" || text == "SegnoSegno") {
        mark.segno = true;
    } else if (text == "Coda" || text == "DoubleCoda") {
        mark.coda = true;
    } else if (text == "Fine") {
        mark.fine = true;
    }
}

// `toCoda` is a field apart from `jump`, so one does not overwrite the other here. Of several
// named jumps on a measure, the last one stays.
void applyJump(ScoreMarks::Mark& mark, std::string_view text)
{
    if (text == "DaCoda" || text == "DaDoubleCoda") {
        mark.toCoda = true;
    } else if (const auto jump = jumpNamed(text)) {
        mark.jump = jump;
    }
}

// Each change reads the stored mark, changes it and stores it back, so that the score
// model normalises every step.
template <typename Change> void changeMark(ScoreMarks& marks, std::int64_t measure, Change change)
{
    ScoreMarks::Mark mark = marks.mark(measure);
    change(mark);
    marks.setMark(mark, measure);
}

// Start and end are stored as separate changes, so a single measure can carry both.
void readRepeat(const XMLTree& repeat, std::int64_t measure, ScoreMarks& marks)
{
    if (repeat.attribute("start") == "true") {
        changeMark(marks, measure, [](ScoreMarks::Mark& m) { m.repeatStart = true; });
    }
    if (repeat.attribute("end") == "true") {
        const auto countText = repeat.attribute("count");
        const auto count = countText ? parseDecimalInteger(*countText) : std::nullopt;
        // A repeat is played at least twice: a missing or unreadable count, or one below 2,
        // becomes 2, while 3 stays 3.
        changeMark(marks, measure,
                   [&](ScoreMarks::Mark& m) { m.repeatEnd = std::max<std::int64_t>(2, count.value_or(2)); });
    }
}

void readSection(const XMLTree& section, std::int64_t measure, ScoreMarks& marks,
                 const GPIF::TextTransform& transform)
{
    std::optional<std::string> name;
    for (const std::string_view path : {"Text", "Letter"}) {
        const auto text = section.textAt(path);
        // An empty Text does not hide the Letter; the first path with any content names the
        // section.
        if (text && !text->empty()) {
            name = text;
            break;
        }
    }
    if (name) {
        // The transform is optional; without one the name is kept as written.
        const std::string rehearsal = transform ? transform(*name) : *name;
        changeMark(marks, measure, [&](ScoreMarks::Mark& m) { m.rehearsal = rehearsal; });
    }
}

void readDirections(const XMLTree& directions, std::int64_t measure, ScoreMarks& marks)
{
    for (const XMLTree* target : directions.childrenNamed("Target")) {
        const std::string text = target->textAt("").value_or("");
        changeMark(marks, measure, [&](ScoreMarks::Mark& m) { applyTarget(m, text); });
    }
    for (const XMLTree* jump : directions.childrenNamed("Jump")) {
        const std::string text = jump->textAt("").value_or("");
        changeMark(marks, measure, [&](ScoreMarks::Mark& m) { applyJump(m, text); });
    }
}

} // namespace

std::optional<double> GPIF::tempo(const GPIF& document)
{
    const XMLTree* automation = tempoAutomation(document);
    if (automation == nullptr) {
        return std::nullopt;
    }
    const std::string value = automation->textAt("Value").value_or("");
    std::vector<double> numbers;
    for (const std::string_view word : whitespaceWords(value)) {
        // Words that are not numbers are dropped before positions are counted, so the first two
        // numbers are the tempo and its unit wherever they stand.
        if (const auto number = parseDecimalNumber(word)) {
            numbers.push_back(*number);
        }
    }
    // Written as a negation so that NaN is refused along with zero and negative tempos.
    if (numbers.empty() || !(numbers.front() > 0)) {
        return std::nullopt;
    }
    // A lone number is taken in quarter notes. A value of 60 3 gives 60 × 1.5 = 90.
    const std::int64_t unit = numbers.size() == 1 ? 2 : tempoUnit(numbers[1]);
    return numbers.front() * tempoUnitFactor(unit);
}

std::vector<std::int64_t> GPIF::trackTuning(const XMLTree& track)
{
    // The track's own properties come first, then those of its staves in document order.
    std::vector<const XMLTree*> candidates{&track};
    if (const XMLTree* staves = track.child("Staves")) {
        for (const XMLTree* staff : staves->childrenNamed("Staff")) {
            candidates.push_back(staff);
        }
    }
    for (const XMLTree* candidate : candidates) {
        const XMLTree* properties = candidate->child("Properties");
        if (properties == nullptr) {
            continue;
        }
        for (const XMLTree* p : properties->childrenNamed("Property")) {
            if (p->attribute("name") != "Tuning") {
                continue;
            }
            std::vector<std::int64_t> pitches = p->integersAt("Pitches");
            // A tuning without pitches does not end the search, so a later staff can still supply
            // one. An empty result means none was found.
            if (!pitches.empty()) {
                return pitches;
            }
        }
    }
    return {};
}

void GPIF::readMarks(const XMLTree& masterBar, std::int64_t measure, ScoreMarks& marks,
                     const TextTransform& transform)
{
    // A repeat element without attributes says nothing about start or end and is passed over.
    if (const XMLTree* repeat = masterBar.child("Repeat"); repeat != nullptr && !repeat->attributes.empty()) {
        readRepeat(*repeat, measure, marks);
    }
    if (const std::vector<std::int64_t> endings = masterBar.integersAt("AlternateEndings");
        !endings.empty()) {
        // The list replaces the endings stored for the measure rather than adding to them.
        changeMark(marks, measure, [&](ScoreMarks::Mark& m) { m.ending = endings; });
    }
    if (const XMLTree* section = masterBar.child("Section")) {
        readSection(*section, measure, marks, transform);
    }
    if (const XMLTree* directions = masterBar.child("Directions")) {
        readDirections(*directions, measure, marks);
    }
}

} // namespace qv
