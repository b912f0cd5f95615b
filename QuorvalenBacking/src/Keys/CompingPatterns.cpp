/*
 * Chooses the rhythms of the accompaniment: which beats of a bar are struck, for how long and how
 * hard. Fixed tables hold the patterns, and stableRandom picks among them from the bar's position
 * and chords, so the same inputs give the same bar. For jazz, jazzCompBar takes the previous
 * pattern number to avoid repeats and may push the next chord early. For other sections,
 * sectionCompHits reshapes given hits to suit the role and clears room for a lead-in.
 */
#include "QuorvalenBacking/Keys/CompingPatterns.h"

#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Parts/StableRandom.h"

#include "Comping/NoChordText.h"

#include <algorithm>
#include <cmath>

namespace qv::CompingPatterns {

namespace {

using Bar = std::vector<CompHit>;

const Bar halfNotes{{0, 1.9, 0.56}, {2, 1.9, 0.5}};

// A set of one-bar patterns whose numbers are base plus row. The bases 0, 50, 100 and 200 lie
// further apart than the books are long, so a pattern number identifies both book and row; a book
// that grew into the next range would break the repeat check in jazzCompBar.
struct JazzBook {
    int base;
    std::vector<Bar> rows;
};

const JazzBook& plainBook()
{
    static const JazzBook book{0,
                               {{{0, 0.4, 0.6}, {1.5, 0.4, 0.56}},
                                {{0.5, 0.4, 0.56}, {2, 0.5, 0.58}},
                                {{1, 0.4, 0.55}, {3, 0.4, 0.56}},
                                {{1.5, 1.2, 0.58}},
                                {{0, 1.6, 0.57}},
                                {{1.5, 0.3, 0.55}, {2.5, 0.5, 0.58}},
                                {{2, 0.9, 0.56}},
                                {{0, 0.4, 0.58}, {2.5, 0.6, 0.57}},
                                {{1, 0.3, 0.52}, {1.5, 0.3, 0.56}, {3, 0.4, 0.55}},
                                {{0.5, 0.3, 0.55}, {3, 0.6, 0.57}}}};
    return book;
}

// Each row strikes at least once before beat 2 and once from beat 2 on, so both chords of the bar
// are heard.
const JazzBook& twoChordBook()
{
    static const JazzBook book{50,
                               {{{0, 0.4, 0.6}, {2, 0.4, 0.58}},
                                {{0, 0.6, 0.58}, {2.5, 0.5, 0.58}},
                                {{0.5, 0.4, 0.56}, {2, 0.6, 0.58}},
                                {{1, 0.4, 0.56}, {2.5, 0.4, 0.57}},
                                {{0, 0.4, 0.58}, {1.5, 0.3, 0.52}, {2.5, 0.5, 0.57}}}};
    return book;
}

// The first row is empty on purpose: the phrase may end in silence.
const JazzBook& phraseEndBook()
{
    static const JazzBook book{100, {{}, {{0, 1.4, 0.52}}, {{1.5, 0.6, 0.5}}}};
    return book;
}

const JazzBook& brushesBook()
{
    static const JazzBook book{200,
                               {{{0, 1.9, 0.52}},
                                {{0, 0.9, 0.52}, {2, 1.9, 0.5}},
                                {{1.5, 2.4, 0.5}},
                                {{0, 3.6, 0.5}},
                                {{0, 1.4, 0.52}, {2.5, 1.4, 0.5}},
                                {{0.5, 1.4, 0.5}, {2, 1.9, 0.5}}}};
    return book;
}

// The root only feeds the random draws. A slash bass is cut off before parsing, and an empty,
// no-chord or unreadable bar counts as 0.
int firstChordRoot(const ArrangedBar& bar)
{
    if (bar.chords.empty() || readsAsNoChord(bar.chords.front().symbol)) {
        return 0;
    }
    const std::string& symbol = bar.chords.front().symbol;
    const auto tones = ChordTones::make(symbol.substr(0, symbol.find('/')));
    return tones ? tones->root : 0;
}

// Scales a draw to a row, so 0.73 over 10 rows gives 7. The remainder brings a draw of exactly 1
// back to row 0. The draw must not be negative and rows must not be zero.
int rowOf(double draw, std::size_t rows)
{
    return static_cast<int>(static_cast<std::int64_t>(draw * static_cast<double>(rows))
                            % static_cast<std::int64_t>(rows));
}

bool hasAnalysis(const SongAnalysis::Bar& analysis)
{
    return !analysis.chords.empty();
}

// A push is likelier into a section start, into a chord whose role is two or resolution, or out of
// a turnaround. Missing analysis on either side simply leaves the lower chance.
double pushChance(const SongAnalysis::Bar& analysis, const SongAnalysis::Bar& nextAnalysis)
{
    if (hasAnalysis(nextAnalysis)) {
        const auto role = nextAnalysis.chords.front().role;
        if (nextAnalysis.sectionStart || role == SongAnalysis::Role::two
            || role == SongAnalysis::Role::resolution) {
            return 0.55;
        }
    }
    return hasAnalysis(analysis) && analysis.turnaround ? 0.55 : 0.3;
}

} // namespace

// Returns the verse bars to rotate through, or nothing when the style has none, in which case
// sectionCompHits softens the given hits instead. The tests on kind come before those on key(), so
// that a specific kind such as metal gets its own bars rather than those of its key.
std::optional<std::vector<Bar>> styleVerseBars(const BackingStyle& style)
{
    if (style.isSteadyGroove()) {
        return std::nullopt;
    }
    if (style.kind == StyleKind::popBallad) {
        return std::vector<Bar>{{{0, 3.6, 0.52}}, {{0, 1.9, 0.52}, {2, 1.9, 0.48}}};
    }
    if (style.kind == StyleKind::punk || style.kind == StyleKind::trainBeat) {
        return std::nullopt;
    }
    if (style.kind == StyleKind::metal) {
        return std::vector<Bar>{{{0, 3.6, 0.58}}};
    }
    const auto key = style.key();
    if (key == StyleKind::rock) {
        return std::vector<Bar>{{{0, 1.9, 0.58}, {2, 1.9, 0.52}}, {{0, 3.6, 0.56}}};
    }
    if (key == StyleKind::blues) {
        return std::vector<Bar>{{{0, 0.9, 0.6}, {2, 0.9, 0.55}}, {{1, 0.5, 0.52}, {3, 0.5, 0.52}}};
    }
    if (key == StyleKind::funk) {
        return std::vector<Bar>{{{0, 0.2, 0.66}, {1.5, 0.2, 0.56}}, {{0.75, 0.2, 0.56}, {2.5, 0.2, 0.6}}};
    }
    if (key == StyleKind::bossa) {
        return std::vector<Bar>{{{0, 1.4, 0.52}, {2.5, 1.4, 0.5}}, {{0.5, 1.4, 0.5}, {2, 1.9, 0.52}}};
    }
    if (key == StyleKind::soul) {
        return std::vector<Bar>{{{1, 0.5, 0.55}, {3, 0.5, 0.55}}, {{1, 0.9, 0.53}, {3, 0.5, 0.53}}};
    }
    if (key == StyleKind::jazz) {
        return std::vector<Bar>{{{0, 0.9, 0.5}}, {{1.5, 0.9, 0.48}}};
    }
    return std::nullopt;
}

std::optional<Bar> halfNoteBar(const BackingStyle& style)
{
    return style.isSteadyGroove() ? std::nullopt : std::optional<Bar>(halfNotes);
}

// A bridge takes half notes unless the groove is steady, a verse takes the style's own bars or a
// softer copy of the hits, and other roles keep the hits as given. The lead-in trimming runs last
// so that it applies to whichever hits were chosen.
Bar sectionCompHits(const Bar& hits, const BackingStyle& style, SectionRole role, std::int64_t sectionBar,
                    bool leadsOn)
{
    Bar shaped = hits;
    const auto halfNote = halfNoteBar(style);
    if (role == SectionRole::bridge && halfNote) {
        shaped = *halfNote;
    } else if (role == SectionRole::verse) {
        if (const auto verses = styleVerseBars(style)) {
            const auto count = static_cast<std::int64_t>(verses->size());
            // The double remainder keeps the row valid for negative section bars: with two rows,
            // bar -1 gives row 1.
            shaped = (*verses)[static_cast<std::size_t>(((sectionBar % count) + count) % count)];
        } else {
            for (CompHit& hit : shaped) {
                hit.velocity *= 0.85;
            }
        }
    }
    if (leadsOn) {
        Bar early;
        for (CompHit hit : shaped) {
            if (hit.beat < 3) {
                // Hits from beat 3 on are dropped and earlier ones end by 2.95, which frees the
                // place of leadInHits. A hit at beat 2 lasting 1.9 is cut to 0.95.
                hit.length = std::min(hit.length, 3 - hit.beat - 0.05);
                early.push_back(hit);
            }
        }
        shaped = early;
    }
    return shaped;
}

// Works in two stages: first a row is chosen from a book, then the end of the bar may be replaced
// by an early strike of the next chord. The caller passes the last result's pattern back as
// previousPattern; without it the repeat check is skipped.
JazzBar jazzCompBar(const ArrangedBar& bar, const ArrangedBar& nextBar, const SongAnalysis::Bar& analysis,
                    const SongAnalysis::Bar& nextAnalysis, std::int64_t barIndex,
                    std::optional<int> previousPattern, bool brushes)
{
    const int root = firstChordRoot(bar);
    const auto chordCount = static_cast<std::int64_t>(bar.chords.size());
    // Each decision has its own salt, so one draw does not settle another: 1 for the phrase-end
    // chance, 2 for its row, 3 for the ordinary row and 4 for the push.
    const auto draw = [&](std::int64_t salt) { return stableRandom({barIndex, root, chordCount, salt}); };
    const bool twoChords = bar.chords.size() == 2 && bar.chords[1].beat == 2;

    JazzBar result;
    // Only the last bar of a phrase qualifies, such as phraseBar 3 of length 4. A turnaround or a
    // two-chord bar is left out because its chords need to be played. This comes before the choice
    // of book, so it applies with brushes as well.
    if (hasAnalysis(analysis) && analysis.phraseBar + 1 == analysis.phraseLength && !analysis.turnaround
        && !twoChords && draw(1) < 0.4) {
        const int row = rowOf(draw(2), 3);
        result.pattern = phraseEndBook().base + row;
        result.hits = phraseEndBook().rows[static_cast<std::size_t>(row)];
    } else {
        const JazzBook& book = brushes ? brushesBook() : twoChords ? twoChordBook() : plainBook();
        const std::size_t rows = book.rows.size();
        int row = rowOf(draw(3), rows);
        // A repeated row moves on to the next and wraps at the end: after pattern 54 in the
        // two-chord book, drawing row 4 again gives row 0.
        if (previousPattern && *previousPattern == book.base + row) {
            row = static_cast<int>(
                ((*previousPattern - book.base + 1) % static_cast<int>(rows) + static_cast<int>(rows))
                % static_cast<int>(rows));
        }
        result.pattern = book.base + row;
        // With brushes a two-chord bar plays its two chords as half notes.
        result.hits = brushes && twoChords ? Bar{{0, 1.9, 0.52}, {2, 1.9, 0.5}}
                                           : book.rows[static_cast<std::size_t>(row)];
    }
    // There is nothing to anticipate when the next bar is empty, opens with the chord already
    // sounding, or has no chord. The empty test must stay first, since the others read the front
    // chord.
    if (nextBar.chords.empty()
        || (!bar.chords.empty() && nextBar.chords.front().symbol == bar.chords.back().symbol)
        || readsAsNoChord(nextBar.chords.front().symbol)) {
        return result;
    }
    if (draw(4) < pushChance(analysis, nextAnalysis)) {
        Bar pushed;
        for (CompHit hit : result.hits) {
            // Hits from 2.75 on would crowd the push at 3.5. The longer brush hits are also
            // shortened to end by 3.4: one at 1.5 lasting 2.4 becomes 1.9.
            if (hit.beat < 2.75) {
                if (brushes) {
                    hit.length = std::min(hit.length, 3.4 - hit.beat);
                }
                pushed.push_back(hit);
            }
        }
        // Both forms ring past the bar line, to 4.5 or, with brushes, to 5.5, so the next chord is
        // already sounding when its bar begins.
        pushed.push_back(brushes ? CompHit{3.5, 2.0, 0.54} : CompHit{3.5, 1.0, 0.6});
        result.hits = pushed;
        result.pushed = true;
    }
    return result;
}

std::array<LeadInHit, 2> leadInHits()
{
    return {{{3, 0.45, 0.62, false}, {3.5, 1.4, 0.76, true}}};
}

// Doubles the highest note an octave up as long as the result stays at or below 86: a top of 74
// adds 86, while 75 adds nothing. The new note is the highest, so ascending input stays ascending.
std::vector<int> addTopOctave(std::vector<int> notes)
{
    if (!notes.empty()) {
        const int top = *std::max_element(notes.begin(), notes.end());
        if (top + 12 <= 86) {
            notes.push_back(top + 12);
        }
    }
    return notes;
}

// Each figure covers two bars in sixteen half-beat positions. The draw uses the phrase's first
// bar, barIndex - k, so all its bars share one figure, and the parity of k selects the half.
// Without analysis phrases are taken as four bars: bar 6 has k 2, draws from bar 4 and plays the
// first half.
Bar chaChaKeysBar(std::int64_t barIndex, const SongAnalysis::Bar& analysis)
{
    static const std::array<std::vector<int>, 5> figures{{{1, 3, 5, 6, 8, 10, 12, 15},
                                                          {0, 2, 3, 5, 7, 9, 11, 12, 14},
                                                          {1, 2, 4, 6, 7, 9, 11, 13, 14},
                                                          {0, 3, 4, 6, 9, 10, 12, 15},
                                                          {1, 3, 4, 6, 8, 11, 12, 14}}};
    const std::int64_t k = hasAnalysis(analysis) ? analysis.phraseBar : barIndex % 4;
    const int figure = rowOf(stableRandom({barIndex - k, 51}), figures.size());
    const std::int64_t half = k % 2;
    Bar hits;
    for (const int p : figures[static_cast<std::size_t>(figure)]) {
        if (p / 8 == half) {
            // Position 11 belongs to the second half and falls on beat 1.5, slightly louder as an
            // off-beat.
            hits.push_back({(p % 8) * 0.5, 0.3, p % 2 == 1 ? 0.6 : 0.56});
        }
    }
    return hits;
}

std::vector<GuitarHit> topStabBar(std::int64_t barIndex)
{
    static const std::array<std::vector<double>, 3> stabs{{{0.5, 2, 3.5}, {1, 2.5, 3}, {0.5, 1.5, 2.5, 3.5}}};
    std::vector<GuitarHit> hits;
    for (const double beat :
         stabs[static_cast<std::size_t>(rowOf(stableRandom({barIndex, 53}), stabs.size()))]) {
        GuitarHit hit;
        hit.beat = beat;
        hit.length = 0.3;
        hit.velocity = 0.46;
        // Strokes alternate as a strumming hand would: 2.5 goes up, 3 goes down.
        hit.direction = beat != std::floor(beat) ? GuitarHit::Direction::up : GuitarHit::Direction::down;
        hit.style = GuitarVoicer::Style::top;
        hits.push_back(hit);
    }
    return hits;
}

const std::array<std::vector<TumbaoNote>, 4>& tumbaoBassBars()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::array<std::vector<TumbaoNote>, 4> bars{{
        {{1.5, 7, 1.4, 96}, {3, -1, 2.4, 104}},
        {{1.5, 0, 1.4, 96}, {3, -1, 2.4, 104}},
        {{0, 0, 0.9, 98}, {1.5, 7, 1.4, 94}, {3, -1, 2.4, 102}},
        {{0, 0, 0.9, 100}, {2, 7, 0.9, 92}, {3, 0, 0.45, 88}, {3.5, -1, 1.9, 96}},
    }};
    return bars;
}

} // namespace qv::CompingPatterns
