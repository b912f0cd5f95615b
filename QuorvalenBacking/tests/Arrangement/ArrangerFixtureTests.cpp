#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"
#include "QuorvalenBacking/IReal/IRealLinks.h"

#include "Arrangement/ArrangementHash.h"
#include "Arrangement/ArrangementReferences.h"
#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>
#include <fstream>
#include <sstream>
#include <thread>

namespace qv {
namespace {

// Every fixture chart arranged in every style must stay what it was when the references were
// made, and pass the checks every arrangement must pass. A reference line holds the case's
// name, a hash of every bar, event and range, the counts of bars and events, and a hash per bar
// that points a failure to the first bar that changed. To remake the references from the code
// as it is, run with QV_WRITE_REFERENCE_ARRANGEMENTS=1.

namespace fs = std::filesystem;

struct FixtureChart {
    const char* name;
    const char* text;
    Meter meter = Meter::fourFour;
};

const FixtureChart fixtureCharts[] = {
    {"blues", "[A] C7 | F7 | C7 | C7 | F7 | F7 | C7 | A7 | Dm7 | G7 | C7 A7 | Dm7 G7 |"},
    {"song form",
     "[Verse] Am | F | C | G | Am | F | C | G | [Chorus:full,crash] F | G | C | Am | F | G | C Break | C |"
     " [Bridge:half] Dm7 | G7 | Cmaj7 | A7 | Dm7 | G7 | C Stop | C |"},
    {"aaba",
     "[A] Cmaj7 Am7 | Dm7 G7 | Em7 A7 | Dm7 G7 | [B] Gm7 C7 | Fmaj7 | D7 | G7 | [A] Cmaj7 Am7 | Dm7 G7 |"},
    {"waltz", "Dm | Dm/C | Bm7b5 | E7 | Am | Am/G | F#m7b5 | B7 |", Meter::threeFour},
    {"meters", "| C | 3/4 F G | 5/4 Am . . D7 | 7/8 G . . . C | 6/8 Em . | 12/8 Am . D . | 2/4 C | 4/4 G7 |"},
    {"sections and levels",
     "[Intro:drums.vol=-6,keys=off] N.C. | N.C. | [A:double] Em7 | A7 | Dm7 | G7 | [B:off] Cmaj7 | Fmaj7 |"
     " [A] Xq9 | Hmaj | Em7 A7 | Dm7 G7 |"},
    {"compound", "Am . | Dm . | E7 . | Am . |", Meter::sixEight},
    {"guitar schools",
     "[A] C7 | F7 | C7 | C7 | [B:guitar.school=memphis] F7 | F7 | C7 | A7 | [C:guitar.school=rock] Dm7 | G7 |"
     " C7 A7 | Dm7 G7 |"},
};

struct Variation {
    const char* name;
    BackingArrangement::Options options;
};

std::vector<Variation> variations()
{
    BackingArrangement::Options plain = test::standardOptions();
    BackingArrangement::Options full = plain;
    full.countIn = BackingArrangement::CountIn::hiHat;
    full.ending = true;
    full.choruses = 2;
    return {{"plain", plain}, {"count-in, two choruses, ending", full}};
}

bool sortedByTick(const auto& events)
{
    return std::is_sorted(events.begin(), events.end(),
                          [](const auto& a, const auto& b) { return a.tick < b.tick; });
}

bool isChordTone(const ChordTones& tones, int midi)
{
    const int pc = ((midi % 12) + 12) % 12;
    if (pc == tones.root || pc == tones.bass) {
        return true;
    }
    for (const auto interval : {tones.third, tones.fifth, tones.seventh, tones.soundingFifth()}) {
        if (interval && tones.pitchClass(*interval) == pc) {
            return true;
        }
    }
    return std::any_of(tones.tensions.begin(), tones.tensions.end(),
                       [&](int tension) { return tones.pitchClass(tension) == pc; });
}

/// The strum pushes the next bar's first chord within a pulse before its bar line.
bool anticipates(const BackingArrangement& a, const GuitarStrum& strum)
{
    for (const ArrangedBar& bar : a.bars) {
        if (bar.start > strum.tick) {
            return bar.start - strum.tick <= a.division && !bar.chords.empty()
                   && bar.chords.front().symbol == strum.symbol;
        }
    }
    return false;
}

/// The guitar part: sorted, on the neck, audible; chords voiced from their own tones; where a
/// section names a school, nothing rubs a semitone or a minor ninth above a bass note struck
/// with it.
void expectPlayableGuitar(const BackingArrangement& a, bool guardsBass)
{
    EXPECT_TRUE(sortedByTick(a.guitar));
    for (const GuitarStrum& strum : a.guitar) {
        EXPECT_GE(strum.tick, a.songStart);
        EXPECT_GT(strum.duration, 0);
        EXPECT_GE(strum.velocity, 1);
        EXPECT_LE(strum.velocity, 127);
        ASSERT_FALSE(strum.notes.empty()) << strum.tick;
        std::vector<int> strings;
        for (const GuitarNote& note : strum.notes) {
            EXPECT_GE(note.string, 1);
            EXPECT_LE(note.string, 6);
            EXPECT_GE(note.fret, 0);
            EXPECT_LE(note.fret, 17);
            strings.push_back(note.string);
        }
        std::sort(strings.begin(), strings.end());
        EXPECT_EQ(std::adjacent_find(strings.begin(), strings.end()), strings.end()) << "one note per string";
        const auto tones = ChordTones::make(strum.symbol);
        ASSERT_TRUE(tones) << strum.symbol;
        if (guardsBass) {
            // The guard runs before keys and guitar are fitted together; the pushes that fitting
            // adds into the next bar's chord come after it.
            std::size_t rubbing = 0;
            for (const GuitarNote& note : strum.notes) {
                rubbing += std::any_of(a.bass.begin(), a.bass.end(), [&](const NoteEvent& bass) {
                    const auto above = GuitarVoicer::midiOf(note) - bass.midi;
                    return std::abs(bass.tick - strum.tick) < a.division / 8 && (above == 1 || above == 13);
                }) ? 1 : 0;
            }
            EXPECT_TRUE(rubbing == 0 || rubbing == strum.notes.size() || anticipates(a, strum))
                << "strum at " << strum.tick;
        }
        if (strum.notes.size() < 3) {
            continue;
        }
        for (const GuitarNote& note : strum.notes) {
            const int midi = GuitarVoicer::midiOf(note);
            const bool suspended = tones->pitchClass(5) == midi % 12;
            EXPECT_TRUE(isChordTone(*tones, midi) || suspended) << strum.symbol << " strummed with " << midi;
        }
    }
}

/// No two notes of one player group start together on one pitch.
template <typename Note, typename Group>
void expectNoUnisonStarts(const std::vector<Note>& notes, Group group, const char* part)
{
    std::set<std::tuple<std::int64_t, int, int>> starts;
    for (const Note& note : notes) {
        const auto key = std::tuple(note.tick, static_cast<int>(group(note)), static_cast<int>(note.midi));
        EXPECT_TRUE(starts.insert(key).second) << part << " doubles " << note.midi << " at " << note.tick;
    }
}

/// Brass and strings stay in their players' ranges, sorted, inside the song.
void expectPlayableBrassAndStrings(const BackingArrangement& a)
{
    EXPECT_TRUE(sortedByTick(a.brass));
    EXPECT_TRUE(sortedByTick(a.strings));
    for (const BrassNote& note : a.brass) {
        const BrassRange range = brassPlayableRange(note.instrument);
        EXPECT_GE(note.midi, range.low) << note.tick;
        EXPECT_LE(note.midi, range.high) << note.tick;
        EXPECT_GE(note.tick, 0);
        EXPECT_LT(note.tick, a.endTick);
        EXPECT_GE(note.duration, 1);
        EXPECT_GE(note.velocity, 1);
        EXPECT_LE(note.velocity, 127);
    }
    expectNoUnisonStarts(a.brass, [](const BrassNote& note) { return note.instrument; }, "brass");
    for (const StringNote& note : a.strings) {
        EXPECT_GE(note.midi, 36) << note.tick;
        EXPECT_LE(note.midi, 91) << note.tick;
        EXPECT_GE(note.tick, a.songStart);
        EXPECT_LT(note.tick, a.endTick);
        EXPECT_GE(note.duration, 1);
        EXPECT_GE(note.velocity, 1);
        EXPECT_LE(note.velocity, 127);
    }
    expectNoUnisonStarts(a.strings, [](const StringNote& note) { return note.section; }, "strings");
}

/// What every arrangement holds to, whatever the chart and style.
void expectPlayable(const BackingArrangement& a, bool ending, bool guitarSchools = false)
{
    ASSERT_FALSE(a.bars.empty());
    EXPECT_EQ(a.bars.front().start, a.songStart);
    for (std::size_t i = 0; i < a.bars.size(); ++i) {
        const ArrangedBar& bar = a.bars[i];
        const std::int64_t end = i + 1 < a.bars.size() ? a.bars[i + 1].start : a.endTick;
        EXPECT_EQ(end - bar.start, bar.meter.pulses * bar.meter.ticksPerPulse(a.division)) << "bar " << i;
    }
    EXPECT_TRUE(sortedByTick(a.drums));
    EXPECT_TRUE(sortedByTick(a.comping));
    EXPECT_TRUE(sortedByTick(a.bass));
    EXPECT_TRUE(sortedByTick(a.percussion));
    const std::int64_t tail = ending ? 4 * a.division : 0;
    for (const DrumHit& hit : a.drums) {
        EXPECT_GE(hit.tick, 0);
        EXPECT_LT(hit.tick, a.endTick + std::max<std::int64_t>(tail, 1));
        EXPECT_GE(hit.velocity, 1);
        EXPECT_LE(hit.velocity, 127);
    }
    for (const ChordEvent& event : a.comping) {
        EXPECT_GE(event.tick, a.songStart);
        EXPECT_GT(event.duration, 0);
        EXPECT_EQ(event.offsets.size(), event.midi.size());
        EXPECT_EQ(event.velocities.size(), event.midi.size());
        const auto tones = ChordTones::make(event.symbol);
        ASSERT_TRUE(tones) << event.symbol;
        // A chord tone, or the fourth of a chord held suspended before it resolves; inside the
        // keys register, a top note doubled up to 86 at most, give or take the three semitones
        // a voice may move to stay clear of the guitar and bass.
        for (const int note : event.midi) {
            const bool suspended = tones->fifth == 7 && tones->pitchClass(5) == ((note % 12) + 12) % 12;
            EXPECT_TRUE(isChordTone(*tones, note) || suspended) << event.symbol << " voiced with " << note;
            EXPECT_GE(note, 50 - 3);
            EXPECT_LE(note, 86 + 3 + a.style.keysOctave);
        }
        for (const std::uint8_t velocity : event.velocities) {
            EXPECT_GE(velocity, 1);
            EXPECT_LE(velocity, 127);
        }
    }
    expectPlayableGuitar(a, guitarSchools);
    expectPlayableBrassAndStrings(a);
    for (const NoteEvent& note : a.bass) {
        EXPECT_GE(note.tick, a.songStart);
        EXPECT_GT(note.duration, 0);
        EXPECT_LE(note.tick, a.endTick);
        EXPECT_GE(note.velocity, 1);
        EXPECT_LE(note.velocity, 127);
    }
}

TEST(ArrangerFixtureTest, EveryFixtureChartInEveryStyleStaysAsItWas)
{
    test::ArrangementReferences references(fs::path(QV_TEST_DATA_DIR) / "ArrangementReferences.txt",
                                           "QV_WRITE_REFERENCE_ARRANGEMENTS");
    for (const BackingStyle& style : BackingStyle::builtIn()) {
        for (const FixtureChart& fixture : fixtureCharts) {
            const ChordChart chart = test::chartOf(fixture.text, fixture.meter);
            for (const Variation& variation : variations()) {
                const std::string name = style.id + " / " + fixture.name + " / " + variation.name;
                SCOPED_TRACE(name);
                const auto arrangement = test::arranged(chart, style.id, variation.options);
                expectPlayable(arrangement, variation.options.ending,
                               std::string_view(fixture.text).find("guitar.school") != std::string_view::npos);
                references.check(name, arrangement);
            }
        }
    }
    references.finish();
}

TEST(ArrangerFixtureTest, TheSameCallGivesTheSameArrangementAlsoInTwoThreadsAtOnce)
{
    const ChordChart chart = test::chartOf(fixtureCharts[1].text);
    const auto options = variations()[1].options;
    for (const char* style : {"jazz", "funk", "samba", "rock", "blues"}) {
        const auto once = test::ArrangementHash(test::arranged(chart, style, options)).value();
        EXPECT_EQ(test::ArrangementHash(test::arranged(chart, style, options)).value(), once) << style;
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::thread a([&] { first = test::ArrangementHash(test::arranged(chart, style, options)).value(); });
        std::thread b([&] { second = test::ArrangementHash(test::arranged(chart, style, options)).value(); });
        a.join();
        b.join();
        EXPECT_EQ(first, once) << style;
        EXPECT_EQ(second, once) << style;
    }
}

/// The events of `events` that start in [from, to), moved by −from.
template <typename Event>
std::vector<Event> shiftedWindow(const std::vector<Event>& events, std::int64_t from, std::int64_t to)
{
    std::vector<Event> kept;
    for (Event event : events) {
        if (event.tick >= from && event.tick < to) {
            event.tick -= from;
            kept.push_back(event);
        }
    }
    return kept;
}

TEST(ArrangerFixtureTest, AnExcerptHoldsTheArrangementOverItsBars)
{
    const auto whole = test::arranged(test::chartOf(fixtureCharts[5].text), "soul", variations()[1].options);
    ASSERT_FALSE(whole.brass.empty());
    ASSERT_FALSE(whole.strings.empty());
    const auto n = static_cast<std::int64_t>(whole.bars.size());
    const std::int64_t half = whole.division / 2;
    const struct {
        std::int64_t first;
        std::int64_t end;
        std::int64_t lead;
        std::int64_t from;
        std::int64_t to;
    } cases[] = {
        {0, 3, 0, 0, 3},    {2, 5, half, 2, 5}, {n + 4, n + 9, 0, n - 1, n},     {-3, 1, 0, 0, 1},
        {4, 4, half, 4, 5}, {4, 2, 0, 4, 5},    {n - 3, n + 10, half, n - 3, n},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.end << " lead " << c.lead);
        const auto cut = whole.excerpt(c.first, c.end, c.lead);
        const std::int64_t from = whole.bars[static_cast<std::size_t>(c.from)].start - c.lead;
        const std::int64_t to = c.to < n ? whole.bars[static_cast<std::size_t>(c.to)].start : whole.endTick;
        ASSERT_EQ(cut.bars.size(), static_cast<std::size_t>(c.to - c.from));
        EXPECT_EQ(cut.bars.front().start, c.lead);
        EXPECT_EQ(cut.bars.front().source, whole.bars[static_cast<std::size_t>(c.from)].source);
        EXPECT_EQ(cut.songStart, c.lead);
        EXPECT_EQ(cut.endTick, to - from);
        EXPECT_TRUE(cut.countInNotes.empty());
        EXPECT_EQ(cut.comping, shiftedWindow(whole.comping, from, to));
        EXPECT_EQ(cut.bass, shiftedWindow(whole.bass, from, to));
        EXPECT_EQ(cut.percussion, shiftedWindow(whole.percussion, from, to));
        EXPECT_EQ(cut.brass, shiftedWindow(whole.brass, from, to));
        EXPECT_EQ(cut.strings, shiftedWindow(whole.strings, from, to));
        const auto hits = shiftedWindow(whole.drums, from, to);
        ASSERT_EQ(cut.drums.size(), hits.size());
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(cut.drums[i].tick, hits[i].tick);
            EXPECT_EQ(cut.drums[i].chokeTick.has_value(), hits[i].chokeTick.has_value());
            if (hits[i].chokeTick) {
                EXPECT_EQ(*cut.drums[i].chokeTick, *hits[i].chokeTick - from);
            }
        }
        for (const auto& level : cut.sectionLevels) {
            EXPECT_LT(level.start, level.end);
            EXPECT_GE(level.start, 0);
            EXPECT_LE(level.end, cut.endTick);
        }
    }
}

TEST(ArrangerFixtureTest, ExcerptEdges)
{
    BackingArrangement a;
    a.endTick = 4000;
    a.bars = {{1000, Meter::fourFour, {}, 0}, {2000, Meter::fourFour, {}, 1}, {3000, Meter::fourFour, {}, 2}};
    a.countInNotes = {{0, 10, 60, 100}};
    a.drums = {
        DrumHit::struck(990, 42, DrumVoice::hatClosed, 90), DrumHit::struck(1000, 36, DrumVoice::kick, 100),
        DrumHit::struck(1880, 36, DrumVoice::kick, 100), DrumHit::struck(2000, 36, DrumVoice::kick, 100)};
    a.drums[0].chokeTick = 5000;
    a.sectionLevels = {{0, 1000, RenderGroup::keys, -6},
                       {2000, 3000, RenderGroup::drums, -3},
                       {0, 4000, RenderGroup::bass, -1}};
    a.fastLeslie = {{500, 1500}};
    const auto cut = a.excerpt(1, 2, 0);
    ASSERT_EQ(cut.drums.size(), 1U);
    EXPECT_EQ(cut.drums[0].tick, 0);
    EXPECT_EQ(cut.sectionLevels, (std::vector<BackingArrangement::SectionLevel>{
                                     {0, 1000, RenderGroup::drums, -3}, {0, 1000, RenderGroup::bass, -1}}));
    EXPECT_TRUE(cut.fastLeslie.empty());

    const auto led = a.excerpt(0, 1, 120);
    ASSERT_EQ(led.drums.size(), 3U);
    EXPECT_EQ(led.drums[0].tick, 110);
    EXPECT_EQ(led.drums[0].chokeTick, 5000 - 880);
    EXPECT_EQ(led.fastLeslie, (std::vector<BackingArrangement::TickRange>{{0, 620}}));
    EXPECT_TRUE(led.countInNotes.empty());

    const BackingArrangement empty;
    EXPECT_EQ(empty.excerpt(0, 3, 240).songStart, 0);
}

// The playlists of blues and pop songs that the importer reads, arranged in every style: each
// either arranges into a playable arrangement or is refused for a meter the arranger has no
// groove for.
TEST(ArrangerFixtureTest, CorpusSongsArrangeInEveryStyle)
{
    const fs::path corpus = fs::path(QV_CORPORA_DIR) / "ireal";
    if (!fs::exists(corpus)) {
        GTEST_SKIP() << "the shared corpora are not beside the project (" << corpus << ")";
    }
    test::ArrangementReferences references(fs::path(QV_TEST_DATA_DIR) / "CorpusArrangementReferences.txt",
                                           "QV_WRITE_REFERENCE_ARRANGEMENTS");
    for (const auto& [file, count] : {std::pair{"blues50.txt", 54}, std::pair{"pop400.txt", 24}}) {
        std::ifstream in(corpus / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        int taken = 0;
        for (const std::string& link : ireal::findLinks(text.str())) {
            for (const ireal::Song& song : ireal::songs(link)) {
                if (taken++ >= count) {
                    break;
                }
                const Meter meter = Meter::parse(song.meter).value_or(Meter::fourFour);
                const auto parsed = parseChartText(song.grid, song.title, meter);
                const auto* chart = std::get_if<ChordChart>(&parsed);
                ASSERT_NE(chart, nullptr) << song.title;
                for (const BackingStyle& style : BackingStyle::builtIn()) {
                    const std::string name = std::string(file) + " / " + song.title + " / " + style.id;
                    SCOPED_TRACE(name);
                    try {
                        const auto arrangement = test::arranged(*chart, style.id, test::standardOptions());
                        expectPlayable(arrangement, false);
                        references.check(name, arrangement);
                    } catch (const ArrangementError& error) {
                        EXPECT_EQ(error.kind(), ArrangementError::Kind::unsupportedMeter);
                        references.checkLine(name + "\trefused\t" + error.meter().description());
                    }
                }
            }
        }
    }
    references.finish();
}

} // namespace
} // namespace qv
