/*
 * Voices a set of fixture charts in each built-in style, for keys and guitar, and compares the
 * resulting text with a stored reference. One chord fills one bar, and both the last keys voicing
 * and the last grip are carried along the chart, so a change at one chord can alter the lines
 * after it. Range and chord-tone checks run while the text is being built. They therefore still
 * apply when the reference is being rewritten, although the comparison is then skipped.
 */
#include "QuorvalenBacking/Catalogue/StyleCatalogue.h"
#include "QuorvalenBacking/Guitar/GuitarHit.h"
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"
#include "QuorvalenBacking/Keys/KeysVoicer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace qv {
namespace {

// Every built-in style voices the keys and the guitar of a few fixture charts: the voicings
// must stay in the instrument's range and on the chord's tones, a grip must sound the third
// on each chord change, and the whole must match what was written when the references were
// made. To remake them, run with QV_WRITE_REFERENCE_KEYS=1.

const std::map<std::string, std::vector<std::string>>& fixtureCharts()
{
    // The map iterates in key order, so the reference text holds blues, jazz and pop in that
    // order, however the entries are arranged here. Renaming a chart can move its block.
    static const std::map<std::string, std::vector<std::string>> charts{
        {"pop", {"C", "Am", "F", "G", "C/E", "F", "Dm7", "G7sus4", "C"}},
        {"jazz", {"Dm9", "G13", "Cmaj7", "Cm7", "F7", "Bbmaj7", "Em7b5", "A7b9", "Dm7", "G7#9b13", "C6"}},
        {"blues", {"E7", "A7", "E7", "B7", "A9", "E7", "C#m7", "F#m7b5", "B7sus4"}},
    };
    return charts;
}

std::set<int> chordPitchClasses(const ChordTones& tones)
{
    // Root and bass are pitch classes already, while the other members are intervals that need the
    // root added. Including the bass lets C/E and other slash chords pass.
    std::set<int> classes{tones.root, tones.bass};
    for (const auto& interval : {tones.third, tones.fifth, tones.soundingFifth(), tones.seventh}) {
        if (interval) {
            classes.insert(tones.pitchClass(*interval));
        }
    }
    for (const int tension : tones.tensions) {
        classes.insert(tones.pitchClass(tension));
    }
    return classes;
}

/// The keys voicings and guitar grips of one style over one chart, as text.
std::string voiceChart(const BackingStyle& style, const std::vector<std::string>& chart)
{
    std::ostringstream text;
    std::optional<std::vector<int>> keys;
    std::optional<GuitarVoicer::Grip> grip;
    // The style's bars repeat when the chart is longer: with two bars, chord 5 (counting from 0)
    // takes bar 5 % 2 = 1.
    const auto bars = GuitarHit::styleBars(style, Meter::fourFour, GuitarPlay::open);
    for (std::size_t bar = 0; bar < chart.size(); ++bar) {
        const ChordTones tones = *ChordTones::make(chart[bar]);
        const std::set<int> allowed = chordPitchClasses(tones);
        const std::string where = style.id + " " + chart[bar];

        // The old voicing goes in and the new one replaces it. Each chart starts with none, so its
        // first chord is placed without a predecessor.
        keys = KeysVoicer::voice(KeysVoicer::pitchClasses(tones, 4), keys);
        EXPECT_GE(keys->front(), KeysVoicer::lowestNote) << where;
        EXPECT_LE(keys->back(), KeysVoicer::highestNote) << where;
        text << chart[bar] << " keys";
        for (const int note : *keys) {
            EXPECT_EQ(allowed.count(note % 12), 1U) << where << " keys note " << note;
            text << ' ' << note;
        }

        bool first = true;
        for (const GuitarHit& hit : bars[bar % bars.size()]) {
            auto next = GuitarVoicer::voice(tones, hit.style, grip, 0, 0, true);
            // A style with no playable grip falls back to a full one. Asking again when the style
            // was already full would only repeat the failed call.
            if (!next && hit.style != GuitarVoicer::Style::full) {
                next = GuitarVoicer::voice(tones, GuitarVoicer::Style::full, grip, 0, 0, true);
            }
            // The previous grip is kept as the starting point for the next hit, and the first flag
            // stays set, so the check for the third passes on to the next hit that does get a
            // grip.
            if (!next) {
                text << " | none";
                continue;
            }
            grip = next;
            std::set<int> sounding;
            text << " |";
            for (const GuitarNote& note : *grip) {
                const int midi = GuitarVoicer::midiOf(note);
                sounding.insert(midi % 12);
                // In standard tuning 40 is the open low E string, and 64 + 12 is the twelfth fret
                // of the high E string.
                EXPECT_GE(midi, 40) << where;
                EXPECT_LE(midi, 64 + 12) << where;
                text << ' ' << note.string << ':' << note.fret;
            }
            for (const int pitchClass : sounding) {
                // A guitar may sound the perfect fifth even where the chord alters it: over Em7b5
                // the root is 4, so 11 passes beside the chord's own 10.
                EXPECT_EQ(allowed.count(pitchClass) + (pitchClass == (tones.root + 7) % 12 ? 1 : 0) > 0, true)
                    << where << " guitar pitch class " << pitchClass;
            }
            // Later hits in the bar may leave the third out. Power chords and chords without a
            // third are exempt.
            if (first && tones.third && hit.style != GuitarVoicer::Style::power) {
                EXPECT_EQ(sounding.count(tones.pitchClass(*tones.third)), 1U)
                    << where << " third on the change";
            }
            first = false;
        }
        text << '\n';
    }
    return text.str();
}

TEST(StyleVoicingTest, EveryStyleVoicesTheFixtureChartsInRangeOnChordTones)
{
    const std::filesystem::path path =
        std::filesystem::path(QV_TEST_DATA_DIR) / "keys" / "style-voicings.txt";
    std::string made;
    for (const StyleEntry& entry : builtInStyles()) {
        // Just the id and kind are set; the other members keep their defaults.
        BackingStyle style;
        style.id = std::string(entry.id);
        style.kind = styleKindNamed(entry.id);
        for (const auto& [name, chart] : fixtureCharts()) {
            made += "# " + style.id + " " + name + "\n" + voiceChart(style, chart);
        }
    }
    // The variable's presence is what counts, so even an empty value rewrites the reference. The
    // temporary stream closes at the end of its statement, before the skip leaves the test.
    if (std::getenv("QV_WRITE_REFERENCE_KEYS") != nullptr) {
        std::ofstream(path) << made;
        GTEST_SKIP() << "reference written";
    }
    std::ifstream in(path);
    ASSERT_TRUE(in.is_open()) << path;
    std::ostringstream reference;
    reference << in.rdbuf();
    std::istringstream expectedLines(reference.str()), madeLines(made);
    // Comparing line by line names the chord that changed. The loop follows the reference, so
    // surplus new lines would go unseen without the size check after it.
    for (std::string expected, actual; std::getline(expectedLines, expected);) {
        ASSERT_TRUE(std::getline(madeLines, actual)) << "missing after: " << expected;
        EXPECT_EQ(actual, expected);
    }
    EXPECT_EQ(made.size(), reference.str().size());
}

} // namespace
} // namespace qv
