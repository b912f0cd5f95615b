/*
 * Builds short brass lines that lead to a target pitch, most of them stopping just beside it.
 * phrase() draws a contour and a rhythm from those offered for the play style, takes onset times
 * from onsets() and signed moves from steps(), then walks backwards from the note next to the
 * goal. Two members carry state between calls: recent holds the codes of the latest pairs, and
 * near holds the last goal pitch. The draws depend only on their arguments, so a phrase is
 * repeatable only if the earlier calls were the same too.
 */
#include "QuorvalenBacking/Brass/BrassPhraseMaker.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {
namespace {

using C = BrassContour;
using R = BrassRhythm;

int contourRaw(BrassContour contour)
{
    return static_cast<int>(contour);
}

int rhythmRaw(BrassRhythm rhythm)
{
    return static_cast<int>(rhythm);
}

int signOf(int value)
{
    return (value > 0) - (value < 0);
}

// Selects the contours whose moves phrase() rewrites from the fifth move on.
bool settlesIntoTrill(BrassContour contour)
{
    return contour == C::thirdsUp || contour == C::thirdsDown || contour == C::arpeggioUp
           || contour == C::arpeggioDown || contour == C::zigzagUp || contour == C::zigzagDown;
}

// Needs a count above zero, because of the modulo. With u = 0.99 and count = 5, 4.95 truncates to
// index 4; the modulo also keeps u = 1.0 in range.
std::size_t drawIndex(double u, std::size_t count)
{
    return static_cast<std::size_t>(u * static_cast<double>(count)) % count;
}

} // namespace

// Hashes three integers to a number in [0, 1) without stored state. Different salts give separate
// draws for the same a and b. The arithmetic is unsigned, so overflow wraps and negative inputs
// are well defined.
double brassPhraseDraw(std::int64_t a, std::int64_t b, std::int64_t salt)
{
    std::uint64_t x = static_cast<std::uint64_t>(a) * 0x9E3779B9ULL
                      + static_cast<std::uint64_t>(b) * 0x85EBCA6BULL
                      + static_cast<std::uint64_t>(salt) * 0xC2B2AE35ULL + 0x12345678ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    // The top 53 bits fit a double exactly, so after scaling by 2^-53 the largest result is still
    // below 1.
    return static_cast<double>((x ^ (x >> 31)) >> 11) * 0x1.0p-53;
}

// Each branch must leave both lists non-empty, since phrase() draws an index into them. Reggae and
// pads return early and ignore the triplets flag.
BrassPhraseMaker::Choices BrassPhraseMaker::choices(std::string_view play, bool triplets)
{
    Choices choices;
    if (play == "reggae" || play == "pads") {
        choices.rhythms = {R::even, R::offbeats, R::dotted};
        choices.contours = {C::arch, C::valley, C::thirdsUp, C::runDown, C::turn};
        return choices;
    }
    choices.rhythms = {R::even, R::dotted, R::syncopated, R::stabRun, R::offbeats};
    if (triplets) {
        // Entered twice to double the odds: two of seven slots rather than one of six.
        choices.rhythms.insert(choices.rhythms.end(), {R::triplets, R::triplets});
    }
    if (play == "stabs") {
        choices.contours = {C::repeatThenGo, C::zigzagUp, C::zigzagDown, C::runUp,    C::runDown,
                            C::sequenceUp,   C::valley,   C::leapBack,   C::thirdsUp, C::enclosure};
    } else if (play == "shout") {
        choices.contours = {C::arpeggioUp, C::arpeggioDown, C::enclosure, C::turn,  C::chromatic,
                            C::thirdsDown, C::sequenceDown, C::arch,      C::runUp, C::zigzagUp};
    } else if (play == "soul") {
        choices.contours = {C::arch, C::thirdsUp, C::thirdsDown, C::runUp,
                            C::turn, C::valley,   C::sequenceUp, C::repeatThenGo};
    } else if (play == "accent") {
        choices.contours = {C::leapBack,     C::runUp,  C::runDown,  C::repeatThenGo, C::thirdsUp, C::arch,
                            C::sequenceDown, C::valley, C::zigzagUp, C::thirdsDown,   C::turn};
    } else if (play == "latin") {
        choices.contours = {C::zigzagUp,   C::zigzagDown, C::thirdsUp,     C::thirdsDown,
                            C::sequenceUp, C::runUp,      C::arpeggioDown, C::enclosure};
    } else {
        // An unlisted play style is offered every contour.
        for (int raw = 0; raw < brassContourCount; ++raw) {
            choices.contours.push_back(static_cast<BrassContour>(raw));
        }
    }
    return choices;
}

// Moves by whole members of the set, not semitones: from 60 in C major, by = -2 goes to 59, then
// 57. The start need not belong to the set, and zero or an empty set returns midi unchanged.
int BrassPhraseMaker::stepIn(int midi, int by, const std::set<int>& pitchClasses)
{
    const int direction = signOf(by);
    for (int moved = 0; moved < std::abs(by); ++moved) {
        // A set with a single pitch class finds its next member 12 semitones away, so the search
        // must reach at least that far.
        for (int distance = 1; distance <= 13; ++distance) {
            if (pitchClasses.contains(brassPitchClass(midi + direction * distance))) {
                midi += direction * distance;
                break;
            }
        }
    }
    return midi;
}

std::vector<BrassPhraseNote>
BrassPhraseMaker::phrase(std::string_view play, bool triplets, const std::set<int>& scale,
                         const std::vector<int>& chord, const std::vector<int>& targets, double span,
                         double end, double step, double level, std::int64_t a, std::int64_t b)
{
    // Returns before recent and near are touched, so a rejected call does not affect later
    // phrases.
    if (span <= 0 || scale.empty() || targets.empty()) {
        return {};
    }
    const Choices offered = choices(play, triplets);
    const std::size_t c0 = drawIndex(brassPhraseDraw(a, b, 11), offered.contours.size());
    const std::size_t r0 = drawIndex(brassPhraseDraw(a, b, 12), offered.rhythms.size());

    std::vector<int> avoid;
    // Dividing by 16 recovers the contour from a stored code; only the last three are avoided.
    for (std::size_t i = recent.size() > 3 ? recent.size() - 3 : 0; i < recent.size(); ++i) {
        avoid.push_back(recent[i] / 16);
    }
    std::optional<std::pair<BrassContour, BrassRhythm>> chosen;
    // The first pass skips recent contours. The second allows them again but still refuses an
    // exact contour and rhythm pair found in recent.
    for (const bool avoiding : {true, false}) {
        for (std::size_t j = 0; j < offered.contours.size() && !chosen; ++j) {
            const BrassContour contour = offered.contours[(c0 + j) % offered.contours.size()];
            if (avoiding && std::ranges::find(avoid, contourRaw(contour)) != avoid.end()) {
                continue;
            }
            for (std::size_t k = 0; k < offered.rhythms.size(); ++k) {
                const BrassRhythm rhythm = offered.rhythms[(r0 + k) % offered.rhythms.size()];
                // Contour 3 with rhythm 2 gives 50, and 50 / 16 is 3 again. This holds only while
                // rhythm values stay below 16.
                const int code = contourRaw(contour) * 16 + rhythmRaw(rhythm);
                if (recent.empty() || std::ranges::find(recent, code) == recent.end()) {
                    chosen = std::pair{contour, rhythm};
                    break;
                }
            }
        }
        if (chosen) {
            break;
        }
    }
    const auto [contour, rhythm] = chosen.value_or(std::pair{offered.contours[c0], offered.rhythms[r0]});
    // Dropping the oldest code before adding one keeps the history at six.
    if (recent.size() >= 6) {
        recent.erase(recent.begin());
    }
    recent.push_back(contourRaw(contour) * 16 + rhythmRaw(rhythm));

    std::vector<BrassOnset> times = onsets(rhythm, span, end, step);
    for (BrassOnset& onset : times) {
        // Leaves a gap of 0.05 beat before the end. An onset 0.25 before the end with length 0.225
        // is cut to 0.2.
        onset.length = std::min(onset.length, end - onset.beat - 0.05);
    }
    if (times.empty()) {
        return {};
    }

    const int goalClass = targets[drawIndex(brassPhraseDraw(a, b, 13), targets.size())];
    static constexpr std::array<int, 6> offsets{-5, -2, 0, 3, 5, 7};
    // The aim stays within a few semitones of the previous goal, so successive phrases keep to a
    // similar register.
    const int aim = std::clamp(near + offsets[drawIndex(brassPhraseDraw(a, b, 14), offsets.size())], 64, 78);
    int goal = aim;
    // Finds the pitch of the target class closest to the aim. The strict comparison gives ties to
    // the lower one: for class 4 and aim 70, both 64 and 76 are 6 away and 64 stays.
    for (int candidate = 60, best = -1; candidate <= 82; ++candidate) {
        if (brassPitchClass(candidate) == brassPitchClass(goalClass)
            && (best < 0 || std::abs(candidate - aim) < best)) {
            goal = candidate;
            best = std::abs(candidate - aim);
        }
    }

    std::vector<int> moves = steps(contour, static_cast<int>(times.size()));
    if (moves.size() >= 5 && settlesIntoTrill(contour)) {
        for (std::size_t k = 4; k < moves.size(); ++k) {
            // For thirdsUp, six moves of 2 become 2, 2, 2, 2, -1, 1. signOf cuts each rewritten
            // move to a single step.
            moves[k] = k % 2 == 0 ? -signOf(moves[k]) : signOf(moves[k]);
        }
    }
    std::set<int> allTwelve;
    for (int pc = 0; pc < 12; ++pc) {
        allTwelve.insert(pc);
    }
    std::set<int> walked = scale;
    if (contour == C::chromatic) {
        walked = allTwelve;
    } else if ((contour == C::arpeggioUp || contour == C::arpeggioDown) && !chord.empty()) {
        walked.clear();
        for (const int pc : chord) {
            walked.insert(brassPitchClass(pc));
        }
    }
    // A line whose last move rises or repeats ends below the goal, and a falling one ends above
    // it, so the goal continues the motion.
    const int direction = moves.empty() || moves.back() >= 0 ? -1 : 1;
    int last = stepIn(goal, direction, scale);
    if (contour == C::chromatic) {
        last = stepIn(goal, direction, allTwelve);
    } else if (contour == C::turn) {
        last = stepIn(goal, -1, scale);
    } else if (contour == C::enclosure) {
        last = goal - 1;
    }
    std::vector<int> notes{last};
    // Each move is undone from the end, which fixes the landing and lets the first note fall where
    // it may. With runUp, goal 67, C major and four onsets, last is 65 and the phrase is 60, 62,
    // 64, 65.
    for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
        notes.insert(notes.begin(), stepIn(notes.front(), -*move, walked));
    }
    const std::size_t count = notes.size();
    // Ends on upper neighbour, goal, lower neighbour: 69, 67, 65 for goal 67 in C major.
    if (contour == C::turn && count >= 3) {
        notes[count - 3] = stepIn(goal, 1, scale);
        notes[count - 2] = goal;
    }
    // Places a scale step above the goal before the semitone below it, such as 69, 66 around 67.
    if (contour == C::enclosure && count >= 2) {
        notes[count - 2] = stepIn(goal, 1, scale);
    }
    // The whole phrase shifts by an octave, so its intervals survive. The low check runs second
    // and sees the shifted notes, so it wins when a line is too wide for both limits.
    if (std::ranges::max(notes) > 82) {
        std::ranges::for_each(notes, [](int& note) { note -= 12; });
    }
    if (std::ranges::min(notes) < 55) {
        std::ranges::for_each(notes, [](int& note) { note += 12; });
    }
    near = goal;

    const bool rising = notes.back() >= notes.front();
    std::vector<BrassPhraseNote> phrase;
    for (std::size_t i = 0; i < count; ++i) {
        const double position = count < 2 ? 1.0 : static_cast<double>(i) / static_cast<double>(count - 1);
        // Rising lines grow from 0.8 to 1.0 of the level and falling ones fade from 1.0 to 0.86. A
        // final rising note on a whole beat reaches 1.04 times the level.
        const double shape = rising ? 0.8 + 0.2 * position : 1.0 - 0.14 * position;
        const double onBeat = times[i].beat - std::trunc(times[i].beat) == 0 ? 1.04 : 1.0;
        // steps() gives one move fewer than there are onsets, so notes and times have equal length
        // and share the index.
        phrase.push_back({times[i].beat, times[i].length, level * shape * onBeat, notes[i]});
    }
    return phrase;
}

} // namespace qv
