/*
 * These tests cover how keys, guitar and bass shape their parts around phrases. Bars are first
 * marked as phrase ends and given counters; those two values then pick the cells of the keys and
 * the hits of the guitar, while the bass uses the counters and the section entries to decide where
 * to lead into the next bar. Styles and analyses are built by hand with only the fields that
 * matter, and most expectations can be traced from the counter and the meter.
 */
#include "QuorvalenBacking/Arrangement/CompingPhrasing.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// Builds a bare style whose other fields keep their defaults. The family is given by the caller
// and not looked up, so a test can show what comes from the style itself and what comes through
// its family.
BackingStyle phrasingStyle(const std::string& id, std::optional<std::string> family = std::nullopt,
                           BassPattern bass = BassPattern::roots8)
{
    BackingStyle style;
    style.id = id;
    style.kind = styleKindNamed(id);
    style.family = family ? styleKindNamed(*family) : std::nullopt;
    style.bass = bass;
    return style;
}

// Lengths {6, 2} give eight bars, numbered 0 to 5 and then 0 to 1 within their phrases.
std::vector<SongAnalysis::Bar> phrasesOf(const std::vector<std::int64_t>& lengths)
{
    std::vector<SongAnalysis::Bar> bars;
    for (const std::int64_t length : lengths) {
        for (std::int64_t b = 0; b < length; ++b) {
            SongAnalysis::Bar bar;
            bar.phraseBar = b;
            bar.phraseLength = length;
            bars.push_back(bar);
        }
    }
    return bars;
}

TEST(CompingPhrasingTest, PhraseEndsAndCounters)
{
    std::vector<PlayedBar> played(10);
    played[6].entersSection = true;
    // Without an analysis the groups of four count from the start of the song, which ends bars 3
    // and 7. The section entered at bar 6 adds an end at bar 5 but does not restart the groups,
    // and the unfinished group at bars 8 and 9 has no end.
    EXPECT_EQ(phraseEnds(played, {}),
              (std::vector<bool>{false, false, false, true, false, true, false, true, false, false}));
    EXPECT_EQ(phraseEnds(std::vector<PlayedBar>(8), phrasesOf({6, 2})),
              (std::vector<bool>{false, false, false, false, false, true, false, true}));
    EXPECT_EQ(phraseCounters(4, {}), (std::vector<std::int64_t>{0, 1, 2, 3}));
    // A new phrase starts on the next multiple of four: after counters 0 to 5 the second phrase
    // begins at 8, not 6, so it opens at the start of a group.
    EXPECT_EQ(phraseCounters(8, phrasesOf({6, 2})), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 8, 9}));
    // An analysis that starts inside a phrase still starts the first group.
    auto late = phrasesOf({4});
    late.erase(late.begin());
    EXPECT_EQ(phraseCounters(3, late), (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(CompingPhrasingTest, KeysFollowThePhraseInFourFourOnly)
{
    const std::vector<std::vector<CompHit>> meterCells{{{0, 1, 0.5}}, {{1, 1, 0.5}}};
    const BackingStyle funk = phrasingStyle("funk");
    const KeysPhrase phrase = *keysPhrase(funk);
    // The phrase is indexed by counter over eight bars, some of them repeated. Counter 8 is
    // included to show that the cycle wraps to its first bar.
    const std::vector<std::size_t> phraseBarByCounter{0, 1, 0, 0, 2, 1, 3, 3, 0};
    for (std::int64_t c = 0; c < 9; ++c) {
        EXPECT_EQ(keysBarCells(funk, Meter::fourFour, c, false, meterCells),
                  phrase.bars[phraseBarByCounter[static_cast<std::size_t>(c)]])
            << c;
    }
    // A phrase end takes precedence over the counter, which alone would give bar 0 of the phrase
    // here.
    EXPECT_EQ(keysBarCells(funk, Meter::fourFour, 3, true, meterCells), phrase.ending);
    // Outside 4/4 the phrase and its ending are both ignored and the meter's cells take turns:
    // counter 3 modulo 2 cells gives cell 1, and counter 4 gives cell 0.
    EXPECT_EQ(keysBarCells(funk, Meter{3, 4, 3, 1}, 3, true, meterCells), meterCells[1]);
    EXPECT_EQ(keysBarCells(funk, Meter{6, 8, 2, 1}, 4, false, meterCells), meterCells[0]);
    // A style without a phrase of its own borrows that of its family, whereas metal below has its
    // own although its family is rock.
    EXPECT_EQ(keysBarCells(phrasingStyle("popBallad", "rock"), Meter::fourFour, 0, false, meterCells),
              keysPhrase(phrasingStyle("rock"))->bars[0]);
    EXPECT_EQ(keysPhrase(phrasingStyle("metal", "rock"))->bars[0], (std::vector<CompHit>{{0, 3.6, 0.72}}));
    EXPECT_FALSE(keysPhrase(phrasingStyle("chaCha")).has_value());
    // With neither a phrase nor a family, even 4/4 falls back to the meter's cells, and the ending
    // flag has no effect.
    EXPECT_EQ(keysBarCells(phrasingStyle("chaCha"), Meter::fourFour, 1, true, meterCells), meterCells[1]);
    // Positions are given in sixteenths and turned into beats, so 3 becomes 3 / 4 = 0.75. The hit
    // at 0 is 0.04 louder than the velocity passed in: 0.58 + 0.04 = 0.62.
    EXPECT_EQ(sixteenthHits({0, 3}, 0.58), (std::vector<CompHit>{{0, 0.2, 0.62}, {0.75, 0.2, 0.58}}));
    EXPECT_EQ(keysPhrase(phrasingStyle("samba"))->bars[0].front().velocity, 0.58 + 0.04);
}

// Regular bars cycle with the counter until the last bar of a phrase, where a closing figure
// replaces them. The figure depends on style and play: open rock has one and palm-muted rock does
// not. The family is no guarantee, since chaCha closes with bossa as its family while punk, with
// rock, has no figure.
TEST(CompingPhrasingTest, GuitarClosesPhrasesWithItsOwnFigure)
{
    const BackingStyle funk = phrasingStyle("funk");
    const auto regular = GuitarHit::styleBars(funk, Meter::fourFour, GuitarPlay::open);
    for (std::int64_t c = 0; c < 4; ++c) {
        EXPECT_EQ(guitarBarHits(funk, Meter::fourFour, GuitarPlay::open, c, false),
                  regular[static_cast<std::size_t>(c) % regular.size()]);
    }
    const auto ending = guitarBarHits(funk, Meter::fourFour, GuitarPlay::open, 0, true);
    EXPECT_EQ(ending, GuitarHit::scratchBar({0, 3, 6, 9, 11, 12, 14, 15}, true));
    struct Case {
        BackingStyle style;
        GuitarPlay play;
        bool figure;
    };
    const std::vector<Case> cases{
        {phrasingStyle("rock"), GuitarPlay::open, true},
        {phrasingStyle("rock"), GuitarPlay::palmMute, false},
        {phrasingStyle("blues"), GuitarPlay::arpeggio, false},
        {phrasingStyle("punk", "rock"), GuitarPlay::open, false},
        {phrasingStyle("chaCha", "bossa"), GuitarPlay::open, true},
        {phrasingStyle("trainBeat"), GuitarPlay::open, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guitarPhraseEnding(c.style, c.play).has_value(), c.figure) << c.style.id;
    }
    const auto metal = *guitarPhraseEnding(phrasingStyle("metal", "rock"), GuitarPlay::open);
    EXPECT_EQ(metal.size(), 7U);
    EXPECT_TRUE(metal.back().dry);
    EXPECT_EQ(metal[1].kind, GuitarInstrument::Kind::etouffee);
    const auto blues = *guitarPhraseEnding(phrasingStyle("blues"), GuitarPlay::open);
    EXPECT_DOUBLE_EQ(blues[5].velocity, 0.6);
    EXPECT_DOUBLE_EQ(blues[6].velocity, 0.8);
    EXPECT_TRUE(blues[7].sixth);
    // Other meters never use the ending.
    EXPECT_EQ(guitarBarHits(funk, Meter{3, 4, 3, 1}, GuitarPlay::open, 0, true),
              GuitarHit::styleBars(funk, Meter{3, 4, 3, 1}, GuitarPlay::open)[0]);
}

/// Two 4/4 bars of one chord each at division 480, the first one walking whole notes.
struct ApproachSong {
    std::vector<ArrangedBar> bars;
    std::vector<PlayedBar> played;
    std::vector<NoteEvent> line;

    ApproachSong(const std::string& first, const std::string& second)
    {
        for (int i = 0; i < 2; ++i) {
            ArrangedBar bar;
            bar.start = i * 1920;
            bar.meter = Meter::fourFour;
            bar.chords = {{0, i == 0 ? first : second}};
            bars.push_back(bar);
        }
        played.resize(2);
        played[1].entersSection = true;
        // Each note is tick, duration, pitch and velocity. The second one sounds from 960 to 1920,
        // right through the last beat, so an approach has to shorten it.
        line = {{0, 960, 36, 90}, {960, 960, 36, 90}, {1920, 1920, 43, 90}};
    }
};

// The approach fills the last beat before the new bar, from 1920 - 480 = 1440, with two eighths
// 240 ticks apart, each lasting 216. Pitches 29 and 30 climb by semitones towards G at 31, an
// octave below the 43 in the line. The three original notes and these two make five.
TEST(CompingPhrasingTest, BassApproachesIntoNewSections)
{
    ApproachSong song("C", "G");
    const auto approached =
        addBassApproaches(song.line, song.bars, song.played, 480, {0, 1}, phrasingStyle("rock"), 0.5);
    ASSERT_EQ(approached.size(), 5U);
    EXPECT_EQ(approached[1].duration, 480) << "the held note stops where the approach starts";
    EXPECT_EQ(approached[2], (NoteEvent{1440, 216, 29, 90}));
    EXPECT_EQ(approached[3], (NoteEvent{1680, 216, 30, 90}));
    struct Case {
        const char* name;
        std::string first;
        BassPattern pattern;
        std::optional<BarHit> secondHit;
    };
    // Reasons to leave the line alone: the bass note does not change between the chords (G/B to
    // Em/B, or Em7 to E), the pattern is walking or funk, or the next bar is a stop.
    const std::vector<Case> unchanged{
        {"same bass", "G/B", BassPattern::roots8, std::nullopt},
        {"same bass note", "Em7", BassPattern::roots8, std::nullopt},
        {"walking", "C", BassPattern::walking, std::nullopt},
        {"funk", "C", BassPattern::funk, std::nullopt},
        {"a stop follows", "C", BassPattern::roots8, BarHit::stop},
    };
    for (const Case& c : unchanged) {
        ApproachSong other(c.first, c.first == "G/B" ? "Em/B" : c.first == "Em7" ? "E" : "G");
        other.played[1].hit = c.secondHit;
        // The style's id is the same in every case, so the pattern passed in is what tells walking
        // and funk apart.
        EXPECT_EQ(addBassApproaches(other.line, other.bars, other.played, 480, {0, 1},
                                    phrasingStyle("x", std::nullopt, c.pattern), 0.5),
                  other.line)
            << c.name;
    }
    // Without a new section the eighth bar of a block leads in too; a swung off-beat moves the
    // second note.
    song.played[1].entersSection = false;
    EXPECT_EQ(addBassApproaches(song.line, song.bars, song.played, 480, {0, 1}, phrasingStyle("rock"), 0.5),
              song.line);
    // Counter 7 is the eighth bar of a block, so an approach is due without a new section. The
    // bossa pattern adds just the off-beat note, hence 3 + 1 = 4 notes. The swing of 0.66 puts it
    // 480 * 0.66 = 316.8 ticks into the beat, rounded to 317.
    const auto swung = addBassApproaches(song.line, song.bars, song.played, 480, {7, 8},
                                         phrasingStyle("bossa", std::nullopt, BassPattern::bossa), 0.66);
    ASSERT_EQ(swung.size(), 4U);
    EXPECT_EQ(swung[2].tick, 1440 + 317);
    EXPECT_EQ(swung[2].midi, 30);
}

} // namespace
} // namespace qv
