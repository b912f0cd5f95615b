/*
 * Derives a variant of a set of brass phrases from a seed, leaving the original untouched. varied
 * copies the vocabulary, then lets numbered random decisions swap, delay or shift its hits, riff
 * lines and answer through the helpers. The same seed gives the same variant.
 */
#include "QuorvalenBacking/Parts/BrassVocabulary.h"

#include "QuorvalenBacking/Parts/StableRandom.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using Hit = BrassVocabulary::Hit;
using Note = BrassVocabulary::Note;

// The highest step in the line, used as a ceiling so that shifting never lifts a note above the
// existing peak.
std::int64_t topStep(const std::vector<Note>& notes)
{
    if (notes.empty()) {
        return 5;
    }
    return std::max_element(notes.begin(), notes.end(),
                            [](const Note& a, const Note& b) { return a.step < b.step; })
        ->step;
}

// Delays the last hit by half a beat when it still ends before the bar does and lands
// clear of the other hits.
void delayLastHit(std::vector<Hit>& pattern)
{
    if (pattern.size() < 2) {
        return;
    }
    Hit& last = pattern.back();
    const double moved = last.beat + 0.5;
    if (moved > 3) {
        return;
    }
    const bool crowded = std::any_of(pattern.begin(), pattern.end() - 1,
                                     [moved](const Hit& hit) { return std::fabs(hit.beat - moved) < 0.3; });
    if (!crowded) {
        // A hit on beat 2 with length 1.5 moves to 2.5 and is cut to 3.95 - 2.5 = 1.45.
        last = {moved, std::min(3.95 - moved, last.length), last.velocity};
    }
}

void shiftInnerNotes(std::vector<Note>& line, std::int64_t shift)
{
    if (line.size() < 3) {
        return;
    }
    const std::int64_t top = topStep(line);
    // The first and last notes stay put, so the line keeps its start and its goal.
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        line[i].step = std::clamp<std::int64_t>(line[i].step + shift, 0, top);
    }
}

void anticipateInnerNote(std::vector<Note>& line, double u)
{
    if (line.size() < 3) {
        return;
    }
    const auto span = static_cast<std::int64_t>(line.size()) - 2;
    // Five notes have 3 inner ones, and a draw of 0.5 gives 1, the middle note. The remainder
    // keeps the index in range even for a draw of 1.
    const auto i = static_cast<std::size_t>(static_cast<std::int64_t>(static_cast<double>(span) * u) % span);
    Note& candidate = line[i + 1];
    const double earlier = candidate.beat - 0.5;
    // The note moves only if it stays more than a quarter beat behind its predecessor. Its length
    // grows by the same half beat, so its end does not move.
    if (earlier > line[i].beat + 0.25) {
        candidate.beat = earlier;
        candidate.length += 0.5;
    }
}

void stepAnswer(std::vector<Note>& answer, std::int64_t direction)
{
    const std::int64_t top = topStep(answer);
    for (Note& note : answer) {
        note.step = std::clamp<std::int64_t>(note.step + direction, 0, top);
    }
}

} // namespace

BrassVocabulary BrassVocabulary::varied(std::int64_t seed) const
{
    // Each decision has its own number, so skipping one does not change the draws of the others.
    // Renumbering would change existing variants.
    const auto r = [seed](std::int64_t decision) { return stableRandom({seed, decision, 71}); };
    BrassVocabulary variant = *this;
    if (variant.hits.size() == 2 && r(1) < 0.5) {
        std::swap(variant.hits[0], variant.hits[1]);
    }
    if (r(2) < 0.45) {
        std::for_each(variant.hits.begin(), variant.hits.end(), delayLastHit);
    }
    if (variant.riff.size() == 2 && r(4) < 0.5) {
        std::swap(variant.riff[0], variant.riff[1]);
    }
    // One draw covers three outcomes: below 0.33 down, below 0.66 up, otherwise unchanged.
    const double shiftDraw = r(5);
    if (shiftDraw < 0.66) {
        const std::int64_t shift = shiftDraw < 0.33 ? -1 : 1;
        for (auto& line : variant.riff) {
            shiftInnerNotes(line, shift);
        }
    }
    if (r(6) < 0.4) {
        // Drawn once, so the riff lines share the same relative position.
        const double u = r(7);
        for (auto& line : variant.riff) {
            anticipateInnerNote(line, u);
        }
    }
    if (r(8) < 0.5) {
        stepAnswer(variant.answer, r(9) < 0.5 ? 1 : -1);
    } else if (!variant.answer.empty() && variant.answer.front().beat >= 1) {
        // Happens only when the answer was not stepped. Its first note is at beat 1 or later, so
        // it stays at 0.5 or above.
        for (Note& note : variant.answer) {
            note.beat -= 0.5;
        }
    }
    return variant;
}

} // namespace qv
