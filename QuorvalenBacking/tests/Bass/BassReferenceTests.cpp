/*
 * Guards the whole bass chain against unintended change. charts() and styles() are combined with
 * the modes into named cases, songOf lays a chart out in ticks and sections, and stagesOf passes
 * it through generateBassModeLine, BassHumanizer::humanize and BassHumanizer::followDrums, each
 * stage fed by the one before. One test reduces the three stages to a line of hashes and compares
 * it with a stored file; the other checks limits that hold whatever the exact notes are. A
 * deliberate change to the chain therefore needs new references, while the second test still has
 * to pass.
 */
#include "BassTestSupport.h"
#include "Drums/StyleFixtures.h"

#include "QuorvalenBacking/Bass/BassHumanizer.h"
#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Bass/BassModeLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace qv {
namespace {

// Every built-in style in every mode over a few fixed charts, through the form shaping and the
// drummer, must write the lines it wrote when the references were made: any change of a note, a tick
// or a draw shows. To remake the references from the code as it is, run with QV_WRITE_REFERENCE_BASS=1.

constexpr std::int64_t division = 480;

/// A chart in one meter: per bar, its chords with their length in pulses.
struct Chart {
    Meter meter;
    std::vector<std::vector<std::pair<std::string, std::int64_t>>> bars;
};

// The chart names become part of the case names and so of the keys in the reference file; renaming
// one orphans its stored lines.
const std::map<std::string, Chart>& charts()
{
    static const std::map<std::string, Chart> all{
        {"pop",
         {Meter::fourFour,
          {{{"C", 4}},
           {{"Am", 4}},
           {{"F", 4}},
           {{"G", 4}},
           {{"C/E", 4}},
           {{"F", 4}},
           {{"Dm7", 2}, {"G7", 2}},
           {{"C", 4}}}}},
        {"jazz",
         {Meter::fourFour,
          {{{"Dm7", 2}, {"G7", 2}},
           {{"Cmaj7", 4}},
           {{"Cm7", 2}, {"F7", 2}},
           {{"Bbmaj7", 4}},
           {{"Em7b5", 2}, {"A7b9", 2}},
           {{"Dm7", 4}},
           {{"G7sus4", 4}},
           {{"C6", 4}}}}},
        {"blues",
         {Meter::fourFour,
          {{{"E7", 4}},
           {{"E7", 4}},
           {{"A7", 4}},
           {{"N.C.", 4}},
           {{"B7", 4}},
           {{"A7", 4}},
           {{"E7", 3}, {"E7/G#", 1}},
           {{"B7#5", 4}}}}},
        {"waltz", {Meter::threeFour, {{{"F", 3}}, {{"Gm7", 3}}, {{"C7", 2}, {"C7/E", 1}}, {{"F", 3}}}}},
        {"sevenEight", {Meter::sevenEight, {{{"Am", 7}}, {{"G/B", 4}, {"C", 3}}, {{"Dm", 7}}, {{"E7", 7}}}}},
    };
    return all;
}

/// The built-in styles, and jazz once more with brushes.
std::vector<BackingStyle> styles()
{
    std::vector<BackingStyle> all = test::builtInStyleFixtures();
    // Relies on the order of the fixtures, with jazz at index 4. The copy keeps the same id, so
    // cases() has to add "Brushes" to tell the two apart.
    BackingStyle brushes = all[4];
    brushes.brushes = true;
    all.insert(all.begin() + 5, brushes);
    return all;
}

/// The pattern the arranger plays in a meter: the waltz in 3/4, the compound figure in eighths.
BassPattern patternIn(const Meter& meter, const BackingStyle& style)
{
    if (meter.denominator == 4 && meter.pulses == 3) {
        return BassPattern::waltz;
    }
    return meter.denominator == 8 ? BassPattern::compound : style.bass;
}

/// Everything a case needs: the chord segments, the arranged bars and the form.
struct Song {
    std::vector<ChordSegment> segments;
    BassHumanizer::Form form;
    std::set<std::int64_t> closing;
    std::int64_t ticksPerBeat = division;
    BassPattern pattern = BassPattern::roots8;
};

Song songOf(const Chart& chart, const BackingStyle& style, BassMode mode)
{
    Song song;
    song.form.style = style;
    song.form.mode = mode;
    song.form.division = division;
    // A pulse is the quarter divided by the meter's divisor: with a divisor of 1, a 3/4 bar lasts
    // 3 × 480 = 1440 ticks.
    song.ticksPerBeat = division / chart.meter.pulseDivisor;
    song.pattern = patternIn(chart.meter, style);
    const std::int64_t barTicks = chart.meter.pulses * song.ticksPerBeat;
    const std::size_t count = chart.bars.size();
    for (std::size_t bar = 0; bar < count; ++bar) {
        const std::int64_t start = static_cast<std::int64_t>(bar) * barTicks;
        song.form.bars.push_back({start, chart.meter, {}, static_cast<std::int64_t>(bar)});
        // Half of the bars are verse, the next quarter chorus and the rest bridge: in eight bars 0
        // to 3, 4 and 5, 6 and 7; in four bars 0 and 1, 2, 3.
        const SectionRole role = bar < count / 2       ? SectionRole::verse
                                 : bar < count * 3 / 4 ? SectionRole::chorus
                                                       : SectionRole::bridge;
        // The last value marks the final bar of the first half and the next to last bar of the
        // chart: bars 3 and 6 of eight, bars 1 and 2 of four.
        song.form.places.push_back(
            {role, static_cast<std::int64_t>(bar % 4), bar + 1 == count / 2 || bar + 2 == count});
        std::int64_t tick = start;
        for (const auto& [symbol, pulses] : chart.bars[bar]) {
            song.segments.push_back({tick, tick + pulses * song.ticksPerBeat, ChordTones::make(symbol)});
            tick += pulses * song.ticksPerBeat;
        }
        // Has to follow the chord loop, so that back() is the last chord of this bar. Its start is
        // recorded, which in a bar with two chords is not the bar's start.
        if (bar + 1 == count / 2 || bar + 1 == count) {
            song.closing.insert(song.segments.back().start);
        }
    }
    song.form.segments = song.segments;
    song.form.endTick = static_cast<std::int64_t>(count) * barTicks;
    return song;
}

/// The line at each stage: as the mode writes it, shaped by the form, and played with the drums.
struct Stages {
    std::vector<NoteEvent> written;
    std::vector<NoteEvent> shaped;
    std::vector<NoteEvent> played;
};

Stages stagesOf(const Song& song, BassMode mode, std::int64_t version)
{
    BassModeRun run;
    run.segments = song.segments;
    run.pattern = song.pattern;
    run.ticksPerBeat = song.ticksPerBeat;
    run.mode = mode;
    // The swing follows the pattern actually played and not the style, so a walking style in 3/4,
    // which gets the waltz, runs at 0.5.
    run.swing = song.pattern == BassPattern::walking ? 0.66 : 0.5;
    run.version = version;
    run.sectionClosingTicks = song.closing;
    // The first bar can speak for all of them because a chart has a single meter.
    run.pulses = song.form.bars.front().meter.pulses;
    Stages stages;
    stages.written = generateBassModeLine(run);
    stages.shaped = BassHumanizer::humanize(stages.written, song.form);
    BassHumanizer::Drummer drummer;
    for (std::int64_t tick = 0; tick < song.form.endTick; tick += 2 * division) {
        // Kicks fall every two quarters, pushed late by 0, 14 and 7 ticks in turn: 0, 974, 1927,
        // then 2880 on time again. The uneven spots give the bass something to follow.
        drummer.hits.push_back(DrumHit::struck(tick + (tick / division % 3) * 7, 36, DrumVoice::kick, 100));
    }
    drummer.division = division;
    // The version doubles as the seed of the playing stage, so the modes that run at version 0
    // alone share one seed.
    drummer.seed = version;
    drummer.tempo = 100;
    drummer.endTick = song.form.endTick;
    stages.played = BassHumanizer::followDrums(stages.shaped, song.form.bars, drummer);
    return stages;
}

// Folds the four values of each note into one number, in order, so swapped notes or swapped fields
// change the result too. The arithmetic is unsigned, where overflow wraps by definition. Changing
// the order or the constants makes the stored references useless.
std::uint64_t hashOf(const std::vector<NoteEvent>& events)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const NoteEvent& e : events) {
        // Velocity is widened because a braced list in a range-for needs one common type.
        for (const std::int64_t value : {e.tick, e.duration, e.midi, static_cast<std::int64_t>(e.velocity)}) {
            h = (h ^ static_cast<std::uint64_t>(value)) * 0x100000001b3ULL;
        }
    }
    return h;
}

struct Case {
    std::string name;
    std::string chart;
    BackingStyle style;
    BassMode mode;
    std::int64_t version;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const auto& [chart, unused] : charts()) {
        for (const BackingStyle& style : styles()) {
            // Names must be unique, as they are map keys, and free of spaces, as the reference
            // file is split at the first space.
            const std::string name = chart + "-" + style.id + (style.brushes ? "Brushes" : "") + "-";
            for (const BassMode mode :
                 {BassMode::roots, BassMode::arpeggio, BassMode::scale, BassMode::style}) {
                all.push_back({name + std::string(rawValue(mode)), chart, style, mode, 0});
            }
            // The composed line is the mode tried in several versions; the others are listed once,
            // at version 0.
            for (std::int64_t version = 0; version < 4; ++version) {
                all.push_back(
                    {name + "line" + std::to_string(version), chart, style, BassMode::line, version});
            }
        }
    }
    return all;
}

std::string summary(const Stages& stages)
{
    std::ostringstream text;
    // The count is written before std::hex takes effect and so stays decimal. It counts the
    // written stage; a note gained or lost later shows up through the hashes.
    text << stages.written.size() << ' ' << std::hex << hashOf(stages.written) << ' ' << hashOf(stages.shaped)
         << ' ' << hashOf(stages.played);
    return text.str();
}

const std::filesystem::path referencePath = std::filesystem::path(QV_TEST_DATA_DIR) / "bass" / "lines.txt";

TEST(BassReferenceTest, EveryLineMatchesItsReference)
{
    // A sorted map gives the file a stable order, so remade references differ just in the lines
    // that changed.
    std::map<std::string, std::string> made;
    for (const Case& c : cases()) {
        const Song song = songOf(charts().at(c.chart), c.style, c.mode);
        made[c.name] = summary(stagesOf(song, c.mode, c.version));
    }
    if (std::getenv("QV_WRITE_REFERENCE_BASS") != nullptr) {
        std::filesystem::create_directories(referencePath.parent_path());
        std::ofstream out(referencePath);
        for (const auto& [name, line] : made) {
            out << name << ' ' << line << '\n';
        }
        ASSERT_TRUE(out.good());
        // Ends as skipped rather than passed, since nothing was compared.
        GTEST_SKIP() << "references written";
    }
    std::ifstream in(referencePath);
    ASSERT_TRUE(in.is_open()) << referencePath;
    std::map<std::string, std::string> reference;
    for (std::string name, rest; in >> name && std::getline(in, rest);) {
        // getline leaves the separating space at the front of the rest, and substr drops it.
        reference[name] = rest.substr(1);
    }
    // Catches stored cases that no longer exist. It must come before the loop, because
    // reference[name] inserts an empty entry for a name that is not there, which also makes a new
    // case fail.
    EXPECT_EQ(reference.size(), made.size());
    for (const auto& [name, line] : made) {
        EXPECT_EQ(line, reference[name]) << name;
    }
}

void expectMusical(const std::vector<NoteEvent>& events, const Song& song, const std::string& stage)
{
    for (std::size_t k = 0; k < events.size(); ++k) {
        const NoteEvent& e = events[k];
        EXPECT_GE(e.velocity, 1) << stage << " note " << k;
        EXPECT_LE(e.velocity, 127) << stage << " note " << k;
        EXPECT_GT(e.duration, 0) << stage << " note " << k;
        EXPECT_LE(e.tick + e.duration, song.form.endTick) << stage << " note " << k;
        if (k + 1 < events.size()) {
            // Notes may touch but not overlap. Together with the positive length this also demands
            // strictly rising ticks, so two notes can never start at once.
            EXPECT_LE(e.tick + e.duration, events[k + 1].tick) << stage << " note " << k << " overlaps";
        }
    }
}

TEST(BassReferenceTest, LinesAreMusicalInEveryStyleAndMode)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Song song = songOf(charts().at(c.chart), c.style, c.mode);
        const Stages stages = stagesOf(song, c.mode, c.version);
        expectMusical(stages.written, song, "written");
        expectMusical(stages.shaped, song, "shaped");
        expectMusical(stages.played, song, "played");
        for (const NoteEvent& e : stages.written) {
            // The register is asked of the written line; the later stages have to meet the general
            // limits above.
            EXPECT_GE(e.midi, BassLine::lowestNote);
            EXPECT_LE(e.midi, BassLine::highestNote);
        }
        // A scale run goes on from where it is, so it may meet a new chord on a foreign note, such
        // as E over G.
        if (c.mode == BassMode::scale) {
            continue;
        }
        for (const ChordSegment& segment : song.segments) {
            for (const NoteEvent& e : stages.written) {
                // Looks at notes that start exactly with the chord. Stretches with no chord have
                // no tones and are passed over.
                if (e.tick == segment.start && segment.tones) {
                    EXPECT_TRUE(test::isChordTone(*segment.tones, e.midi))
                        << segment.tones->symbol << " at " << e.tick;
                }
            }
        }
    }
}

} // namespace
} // namespace qv
