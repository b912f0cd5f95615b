#include "BassTestSupport.h"

#include "QuorvalenBacking/Bass/BassHumanizer.h"
#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Bass/BassModeLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace qv {
namespace {

// Every pattern in every mode over a few fixed charts, through the form shaping and the drummer,
// must write the lines it wrote when the references were made: any change of a note, a tick or a
// draw shows. To remake the references from the code as it is, run with QV_WRITE_REFERENCE_BASS=1.

constexpr std::int64_t division = 480;
constexpr std::int64_t barTicks = 4 * division;

/// A chart: per bar, its chords with their length in beats.
using Chart = std::vector<std::vector<std::pair<std::string, std::int64_t>>>;

const std::map<std::string, Chart>& charts()
{
    static const std::map<std::string, Chart> all{
        {"pop",
         {{{"C", 4}}, {{"Am", 4}}, {{"F", 4}}, {{"G", 4}}, {{"C/E", 4}}, {{"F", 4}}, {{"Dm7", 2}, {"G7", 2}}, {{"C", 4}}}},
        {"jazz",
         {{{"Dm7", 2}, {"G7", 2}},
          {{"Cmaj7", 4}},
          {{"Cm7", 2}, {"F7", 2}},
          {{"Bbmaj7", 4}},
          {{"Em7b5", 2}, {"A7b9", 2}},
          {{"Dm7", 4}},
          {{"G7sus4", 4}},
          {{"C6", 4}}}},
        {"blues",
         {{{"E7", 4}}, {{"E7", 4}}, {{"A7", 4}}, {{"N.C.", 4}}, {{"B7", 4}}, {{"A7", 4}}, {{"E7", 3}, {"E7/G#", 1}},
          {{"B7#5", 4}}}},
    };
    return all;
}

std::string styleFor(BassPattern pattern)
{
    switch (pattern) {
    case BassPattern::roots8:
        return "rock";
    case BassPattern::walking:
        return "jazz";
    case BassPattern::boogie:
        return "blues";
    default:
        return std::string(rawValue(pattern));
    }
}

/// Everything a case needs: the chord segments, the arranged bars and the form.
struct Song {
    std::vector<ChordSegment> segments;
    BassHumanizer::Form form;
    std::set<std::int64_t> closing;
};

Song songOf(const Chart& chart, BassPattern pattern, BassMode mode)
{
    Song song;
    song.form.style.id = styleFor(pattern);
    song.form.style.brushes = pattern == BassPattern::walking;
    song.form.mode = mode;
    song.form.division = division;
    for (std::size_t bar = 0; bar < chart.size(); ++bar) {
        const std::int64_t start = static_cast<std::int64_t>(bar) * barTicks;
        song.form.bars.push_back({start, Meter::fourFour, {}, static_cast<std::int64_t>(bar)});
        const SectionRole role = bar < 4 ? SectionRole::verse : bar < 6 ? SectionRole::chorus : SectionRole::bridge;
        song.form.places.push_back({role, static_cast<std::int64_t>(bar % 4), bar == 3 || bar == 5});
        std::int64_t tick = start;
        for (const auto& [symbol, beats] : chart[bar]) {
            song.segments.push_back({tick, tick + beats * division, ChordTones::make(symbol)});
            tick += beats * division;
        }
        if (bar == 3 || bar + 1 == chart.size()) {
            song.closing.insert(song.segments.back().start);
        }
    }
    song.form.segments = song.segments;
    song.form.endTick = static_cast<std::int64_t>(chart.size()) * barTicks;
    return song;
}

/// The line at each stage: as the mode writes it, shaped by the form, and played with the drums.
struct Stages {
    std::vector<NoteEvent> written;
    std::vector<NoteEvent> shaped;
    std::vector<NoteEvent> played;
};

Stages stagesOf(const Song& song, BassPattern pattern, BassMode mode, std::int64_t version)
{
    BassModeRun run;
    run.segments = song.segments;
    run.pattern = pattern;
    run.ticksPerBeat = division;
    run.mode = mode;
    run.swing = pattern == BassPattern::walking ? 0.66 : 0.5;
    run.version = version;
    run.sectionClosingTicks = song.closing;
    Stages stages;
    stages.written = generateBassModeLine(run);
    stages.shaped = BassHumanizer::humanize(stages.written, song.form);
    BassHumanizer::Drummer drummer;
    for (std::int64_t tick = 0; tick < song.form.endTick; tick += 2 * division) {
        drummer.kickTicks.push_back(tick + (tick / division % 3) * 7);
    }
    drummer.division = division;
    drummer.seed = version;
    drummer.tempo = 100;
    drummer.endTick = song.form.endTick;
    stages.played = BassHumanizer::followDrums(stages.shaped, song.form.bars, drummer);
    return stages;
}

std::uint64_t hashOf(const std::vector<NoteEvent>& events)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const NoteEvent& e : events) {
        for (const std::int64_t value : {e.tick, e.duration, e.midi, static_cast<std::int64_t>(e.velocity)}) {
            h = (h ^ static_cast<std::uint64_t>(value)) * 0x100000001b3ULL;
        }
    }
    return h;
}

struct Case {
    std::string name;
    std::string chart;
    BassPattern pattern;
    BassMode mode;
    std::int64_t version;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const auto& [chart, bars] : charts()) {
        for (const BassPattern pattern : allBassPatterns) {
            for (const BassMode mode : {BassMode::roots, BassMode::arpeggio, BassMode::scale, BassMode::style}) {
                all.push_back({chart + "-" + std::string(rawValue(pattern)) + "-" + std::string(rawValue(mode)), chart,
                               pattern, mode, 0});
            }
            for (std::int64_t version = 0; version < 4; ++version) {
                all.push_back({chart + "-" + std::string(rawValue(pattern)) + "-line" + std::to_string(version), chart,
                               pattern, BassMode::line, version});
            }
        }
    }
    return all;
}

std::string summary(const Stages& stages)
{
    std::ostringstream text;
    text << stages.written.size() << ' ' << std::hex << hashOf(stages.written) << ' ' << hashOf(stages.shaped) << ' '
         << hashOf(stages.played);
    return text.str();
}

const std::filesystem::path referencePath = std::filesystem::path(QV_TEST_DATA_DIR) / "bass" / "lines.txt";

TEST(BassReferenceTest, EveryLineMatchesItsReference)
{
    std::map<std::string, std::string> made;
    for (const Case& c : cases()) {
        const Song song = songOf(charts().at(c.chart), c.pattern, c.mode);
        made[c.name] = summary(stagesOf(song, c.pattern, c.mode, c.version));
    }
    if (std::getenv("QV_WRITE_REFERENCE_BASS") != nullptr) {
        std::filesystem::create_directories(referencePath.parent_path());
        std::ofstream out(referencePath);
        for (const auto& [name, line] : made) {
            out << name << ' ' << line << '\n';
        }
        ASSERT_TRUE(out.good());
        GTEST_SKIP() << "references written";
    }
    std::ifstream in(referencePath);
    ASSERT_TRUE(in.is_open()) << referencePath;
    std::map<std::string, std::string> reference;
    for (std::string name, rest; in >> name && std::getline(in, rest);) {
        reference[name] = rest.substr(1);
    }
    EXPECT_EQ(reference.size(), made.size());
    for (const auto& [name, line] : made) {
        EXPECT_EQ(line, reference[name]) << name;
    }
}

bool isChordTone(const ChordTones& tones, std::int64_t midi)
{
    const int pitchClass = static_cast<int>(midi % 12);
    if (pitchClass == tones.bass || pitchClass == tones.root) {
        return true;
    }
    for (const auto& interval : {tones.third, tones.fifth, tones.seventh}) {
        if (interval && tones.pitchClass(*interval) == pitchClass) {
            return true;
        }
    }
    return false;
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
            EXPECT_LE(e.tick + e.duration, events[k + 1].tick) << stage << " note " << k << " overlaps";
        }
    }
}

TEST(BassReferenceTest, LinesAreMusicalInEveryModeAndPattern)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Song song = songOf(charts().at(c.chart), c.pattern, c.mode);
        const Stages stages = stagesOf(song, c.pattern, c.mode, c.version);
        expectMusical(stages.written, song, "written");
        expectMusical(stages.shaped, song, "shaped");
        expectMusical(stages.played, song, "played");
        for (const NoteEvent& e : stages.written) {
            EXPECT_GE(e.midi, BassLine::lowestNote);
            EXPECT_LE(e.midi, BassLine::highestNote);
        }
        if (c.mode == BassMode::scale) {
            continue;
        }
        for (const ChordSegment& segment : song.segments) {
            for (const NoteEvent& e : stages.written) {
                if (e.tick == segment.start && segment.tones) {
                    EXPECT_TRUE(isChordTone(*segment.tones, e.midi)) << segment.tones->symbol << " at " << e.tick;
                }
            }
        }
    }
}

} // namespace
} // namespace qv
