// The tuner's analysis on the tones that made it show wrong notes: noise late in a decay,
// mains hum under a note, slap attacks, long decays. Each case asserts that no shown reading
// names another note and that the held reading stays within a few cents.
#include "PitchTestTones.h"

#include "QuorvalenAudio/Pitch/PitchAnalyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

using namespace testtones;

const double humLevel = std::pow(10.0, -30 / 20.0);

struct Shown {
    double time;
    double frequency;
};

std::vector<Shown> shownReadings(const std::vector<float>& input, double rate,
                                 std::optional<double> knownMains = std::nullopt)
{
    PitchAnalyzer analyzer(rate, knownMains);
    std::vector<Shown> shown;
    std::size_t fed = 0;
    while (fed < input.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(512, input.size() - fed));
        analyzer.push(input.data() + fed, count, [&](const PitchReading& reading) {
            if (reading.frequency)
                shown.push_back(
                    {static_cast<double>(fed + static_cast<std::size_t>(count)) / rate, *reading.frequency});
        });
        fed += static_cast<std::size_t>(count);
    }
    return shown;
}

struct RoomCase {
    std::string name;
    std::vector<float> input;
    double truth;
    double rate;
    double from;       // readings from here on are checked, s
    double until;      // the note must still be shown here, s
    double centsBound; // largest error of a shown reading from `from` to `until`
    double firstBy = std::numeric_limits<double>::infinity(); // the first reading comes by here, s
};

RoomCase noisyLateB0();
RoomCase humUnderE1();
RoomCase humWithE1();
RoomCase hum60WithA1();
RoomCase hum60WithB0();
RoomCase hum60WithB0Found();
RoomCase hum60WithDarkB0();
RoomCase hum60WithWeakB0();
RoomCase hum60WithWeakE1();
RoomCase hum50WithG2();
RoomCase hum50WithSharpG2();
RoomCase humAfterReleasedE1();
RoomCase humAfterReleasedA1();
RoomCase slapA1();
RoomCase sharpSlapG1();
RoomCase sharpSlapG2FromTheFirstSample();
RoomCase slapG2FromTheFirstSample();
RoomCase slapD2FromTheFirstSample();
RoomCase longDecayE1();
RoomCase slapUndertoneA2();
RoomCase slapUndertoneF2();
RoomCase heldD2UnderALateUndertone();
RoomCase attackRisingOverTwoHops();
RoomCase pluckAfterSilence();
RoomCase sineE1FromTheFirstSample();
RoomCase pluckA1FromTheFirstSample();
RoomCase noisySineB0FromTheFirstSample();
RoomCase noisyPluckB0FromTheFirstSample();
RoomCase glideIntoE1();
RoomCase slideIntoE1();
RoomCase slideIntoG2();

// A case is rendered only when its test runs: rendering every case while the tests register
// would cost each run of the test program, whatever test it runs.
struct RoomSource {
    const char* name;
    RoomCase (*render)();
};

void PrintTo(const RoomSource& source, std::ostream* out)
{
    *out << source.name;
}

class PitchAnalyzerRoomTest : public testing::TestWithParam<RoomSource> {};

TEST_P(PitchAnalyzerRoomTest, ShowsNoWrongNoteAndHoldsTheCents)
{
    const RoomCase c = GetParam().render();
    const auto shown = shownReadings(c.input, c.rate);
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.front().time, c.firstBy);
    double last = 0;
    for (const auto& reading : shown) {
        const double error = centsBetween(reading.frequency, c.truth);
        EXPECT_LT(std::fabs(error), 50) << "a wrong note at " << reading.time << " s";
        if (reading.time >= c.from && reading.time <= c.until) {
            EXPECT_LT(std::fabs(error), c.centsBound) << "at " << reading.time << " s";
        }
        last = reading.time;
    }
    EXPECT_GE(last, c.until);
}

RoomCase noisyLateB0()
{
    // A B0 whose decay ends deep in the noise (heard alone for half a second before).
    constexpr double rate = 48000;
    std::vector<float> input(static_cast<std::size_t>(6 * rate), 0.0f);
    addPluck(input, rate, frequencyOf(23), 0.5, 0.1);
    addNoise(input, std::pow(10.0, -50 / 20.0));
    return {"noisy B0 pluck late in its decay", input, frequencyOf(23), rate, 1.0, 3.0, 1.0};
}

RoomCase humUnderE1()
{
    // 50 Hz hum at -30 dBFS alone for a second, then an E1 about 16 dB over it.
    constexpr double rate = 48000;
    std::vector<float> input(static_cast<std::size_t>(5 * rate), 0.0f);
    addHum(input, rate, std::pow(10.0, -30 / 20.0));
    addPluck(input, rate, frequencyOf(28, 3), 1.0, 0.32);
    return {"hum under an E1", input, frequencyOf(28, 3), rate, 1.5, 3.5, 2.0};
}

// Hum that starts with a note whose partials lie a few hertz from the mains harmonics.
RoomCase humWithNote(std::string name, int midi, double cents, double mains, double rate, double tilt = 1.0,
                     double fundamental = 1.0)
{
    std::vector<float> input(static_cast<std::size_t>(3 * rate), 0.0f);
    addHum(input, rate, std::pow(10.0, -30 / 20.0), mains);
    addPluck(input, rate, frequencyOf(midi, cents), 0, 0.32, 6, tilt, fundamental);
    return {std::move(name), input, frequencyOf(midi, cents), rate, 0.5, 2.5, 2.0};
}

RoomCase humWithE1()
{
    // 50 Hz hum at -30 dBFS that starts with an E1 about 16 dB over it: found under the
    // ringing note, it no longer pulls the reading once the note has rung half a second.
    return humWithNote("hum that starts with an E1", 28, -3, 50, 48000);
}

RoomCase hum60WithA1()
{
    // The fundamental 5 Hz under the mains, at 44.1 kHz.
    return humWithNote("60 Hz hum that starts with an A1", 33, 2, 60, 44100);
}

RoomCase hum60WithB0()
{
    // Every partial the mains harmonics have (1.7, 3.5 and 5.2 Hz from 60, 120 and 180 Hz)
    // lies too near for the lines' band: the hum is what stands still beside them.
    return humWithNote("60 Hz hum that starts with a B0", 23, -3, 60, 48000);
}

RoomCase hum60WithB0Found()
{
    // Once the hum is found, the refinement reads on from the stretch freed of it at once:
    // neither the estimates (bent by the notches beside the partials) nor a reading the hum
    // still pulled stand in while it starts again.
    auto c = humWithNote("60 Hz hum that starts with a B0, found under it", 23, 3, 60, 44100);
    c.centsBound = 1.0;
    return c;
}

RoomCase hum60WithDarkB0()
{
    // Partials falling off steeply: through the lines' band, the 6th (5.2 Hz above the hum's
    // 180 Hz) barely moves the phasor followed there, too little to fit it, and the hum is what
    // stands still beside it; found then, it no longer pulls the reading by half a second.
    return humWithNote("60 Hz hum that starts with a dark B0", 23, 2, 60, 44100, 2.0);
}

RoomCase hum60WithWeakB0()
{
    // The fundamental 16 dB weaker than the series has it: with the mains' line beside its
    // octave, the block repeats half as well at B1 while it repeats almost perfectly at B0,
    // which no attack leaves; B1 was shown from the first reading.
    return humWithNote("60 Hz hum that starts with a B0 ten cents flat, its fundamental weak", 23, -10, 60,
                       44100, 1.0, 0.15);
}

RoomCase hum60WithWeakE1()
{
    // Fainter still, the fundamental under the notches of the hum found: once E1 is held, the
    // block repeating less well at E2 while the attack lasts is no attack of E2.
    return humWithNote("60 Hz hum that starts with an E1 three cents sharp, its fundamental weaker", 28, 3,
                       60, 48000, 1.0, 0.1);
}

RoomCase hum50WithG2()
{
    // The fundamental 2 Hz under the mains' second harmonic.
    return humWithNote("50 Hz hum that starts with a G2", 43, 4, 50, 44100);
}

RoomCase hum50WithSharpG2()
{
    // Ten cents sharp, G2 and the hum repeat together only over two of its periods until the
    // hum is found under it (about 0.3 s): the window a hop back, freed of the hum then as
    // well, confirms the first estimate of the note at once.
    auto c = humWithNote("50 Hz hum that starts with a G2 ten cents sharp", 43, 10, 50, 44100);
    c.firstBy = 0.33;
    return c;
}

// Hum alone for a second (found there), then a note 16 dB over it from 1 s, damped at 2.5 s:
// what is left of the hum while the gate still counts the note as ringing is no note.
RoomCase releasedOverHum(std::string name, int midi, double mains, double rate)
{
    std::vector<float> input(static_cast<std::size_t>(4 * rate), 0.0f);
    std::vector<float> note(input.size(), 0.0f);
    addPluck(note, rate, frequencyOf(midi), 1.0, 0.32);
    addHum(input, rate, std::pow(10.0, -30 / 20.0), mains);
    for (std::size_t i = 0; i < input.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        input[i] += static_cast<float>(note[i] * (t < 2.5 ? 1.0 : std::exp(-(t - 2.5) / 0.01)));
    }
    return {std::move(name), input, frequencyOf(midi), rate, 1.5, 2.4, 2.0};
}

RoomCase humAfterReleasedE1()
{
    // The hum alone read 50 Hz, E1 +336 cents, for four readings.
    return releasedOverHum("50 Hz hum after an E1 is damped", 28, 50, 44100);
}

RoomCase humAfterReleasedA1()
{
    return releasedOverHum("60 Hz hum after an A1 is damped", 33, 60, 48000);
}

RoomCase slapA1()
{
    // A bright slap: 24 harmonics, the second strongest, and a click of noise on the attack.
    constexpr double rate = 44100;
    std::vector<float> input(static_cast<std::size_t>(3 * rate), 0.0f);
    addPluck(input, rate, frequencyOf(33, -4), 0.2, 0.5, 24, 0.6);
    addClick(input, rate, 0.2, 0.6);
    return {"slap-like attack on A1", input, frequencyOf(33, -4), rate, 0.5, 2.5, 1.0};
}

RoomCase sharpSlapG1()
{
    // A slap whose attack sounds 45 cents sharp, falling to the note within a few hops: the
    // note is shown from the attack on, never a note the estimates have left.
    constexpr double rate = 44100;
    std::vector<float> input(static_cast<std::size_t>(3 * rate), 0.0f);
    addGlidingPluck(input, rate, frequencyOf(31), 0.2, 0.5, 45, 0.03, 24, 0.6);
    addClick(input, rate, 0.2, 0.6);
    RoomCase c{"slap on G1 whose attack is 45 cents sharp", input, frequencyOf(31), rate, 0.5, 2.5, 1.0};
    c.firstBy = 0.2 + 0.15;
    return c;
}

RoomCase sharpSlapG2FromTheFirstSample()
{
    // Heard from the first sample, no onset makes the note ring, and ten cents sharp with an
    // attack 45 cents sharper still it falls through 100 Hz, on the 50 Hz series: its moving
    // estimates are no hum, which stands still, and the note is shown as soon as they agree.
    constexpr double rate = 44100;
    std::vector<float> input(static_cast<std::size_t>(3 * rate), 0.0f);
    addGlidingPluck(input, rate, frequencyOf(43, 10), 0, 0.5, 45, 0.03, 24, 0.6);
    addClick(input, rate, 0, 0.6);
    RoomCase c{"slap on G2 ten cents sharp, its attack 45 cents sharper, from the first sample",
               input,
               frequencyOf(43, 10),
               rate,
               0.5,
               2.5,
               1.0};
    c.firstBy = 0.15;
    return c;
}

// A slap whose attack sounds 17 cents sharp, falling back within a few hops, heard from the
// first sample: by 0.2 s the reading holds the cent. Until the refinement reads the note, the
// latest fit over all that was heard does, where the mean of the fits before it still held
// their share of the attack; and the refinement's first stretch, which still holds the attack
// that the fit's taper weighs far less, takes over only once it agrees with the fit.
RoomCase slapFromTheFirstSample(std::string name, int midi, double rate)
{
    std::vector<float> input(static_cast<std::size_t>(3 * rate), 0.0f);
    addGlidingPluck(input, rate, frequencyOf(midi, 10), 0, 0.5, 17, 0.03, 24, 0.6);
    addClick(input, rate, 0, 0.6);
    return {std::move(name), input, frequencyOf(midi, 10), rate, 0.2, 2.5, 1.0};
}

RoomCase slapG2FromTheFirstSample()
{
    return slapFromTheFirstSample("slap on G2 whose attack is 17 cents sharp, from the first sample", 43,
                                  48000);
}

RoomCase slapD2FromTheFirstSample()
{
    return slapFromTheFirstSample("slap on D2 whose attack is 17 cents sharp, from the first sample", 38,
                                  44100);
}

RoomCase longDecayE1()
{
    // A clean E1 at 96 kHz ringing 6 s: the gate follows the decay past the old -40 dBFS.
    constexpr double rate = 96000;
    std::vector<float> input(static_cast<std::size_t>(6 * rate), 0.0f);
    addPluck(input, rate, frequencyOf(28, 10), 0, 0.5);
    return {"long E1 decay at 96 kHz", input, frequencyOf(28, 10), rate, 0.3, 5.0, 0.3};
}

// A bright note from 0.2 s (12 harmonics, the second strongest) with an undertone that makes
// its blocks repeat only every `divisor` periods, swelling from `undertoneStart` to its peak
// `peakSeconds` later and dying away.
RoomCase withUndertone(std::string name, int midi, double cents, double rate, int divisor,
                       double undertoneStart, double peakSeconds, double level, double from)
{
    std::vector<float> input(static_cast<std::size_t>(3 * rate), 0.0f);
    const double truth = frequencyOf(midi, cents);
    addPluck(input, rate, truth, 0.2, 0.4, 12, 0.6);
    addUndertone(input, rate, truth, divisor, undertoneStart, peakSeconds, level);
    return {std::move(name), input, truth, rate, from, 2.5, 1.0};
}

RoomCase slapUndertoneA2()
{
    // A slap's attack that sounds A1 and E2 besides A2 (and matches better over two periods)
    // for a quarter of a second: the note is shown from the attack on, not once the undertone
    // has died away.
    auto c = withUndertone("slap on A2 whose attack repeats every two periods", 45, 3, 48000, 2, 0.2, 0.05,
                           0.12, 0.5);
    c.firstBy = 0.2 + 0.15;
    return c;
}

RoomCase slapUndertoneF2()
{
    auto c = withUndertone("slap on F2 whose attack repeats every three periods", 41, -5, 44100, 3, 0.2, 0.05,
                           0.12, 0.5);
    c.firstBy = 0.2 + 0.15;
    return c;
}

RoomCase heldD2UnderALateUndertone()
{
    // Shown from its first periods, then repeating only every two periods for half a second
    // after its attack: the note held goes on being shown.
    return withUndertone("D2 repeating every two periods after it is shown", 38, 2, 48000, 2, 0.5, 0.15, 0.08,
                         0.4);
}

RoomCase attackRisingOverTwoHops()
{
    // A pick's scrape a hop before the string sounds, over a noise floor the scrape rises well
    // out of: the string's own rise is the same attack, whose window is full a window after it.
    constexpr double rate = 44100;
    std::vector<float> input(static_cast<std::size_t>(2.5 * rate), 0.0f);
    addPluck(input, rate, frequencyOf(33), 0.5, 0.1);
    addPluck(input, rate, frequencyOf(33), 0.515, 0.5);
    addNoise(input, 0.01);
    RoomCase c{"an attack that rises over two hops", input, frequencyOf(33), rate, 1.0, 2.0, 1.0};
    c.firstBy = 0.515 + PitchAnalyzer::windowFrames / rate;
    return c;
}

RoomCase pluckAfterSilence()
{
    // Nothing before the attack's hop can pull the estimates, so the note shows as soon as
    // two windows that reach back no further than the hop before it agree.
    constexpr double rate = 48000;
    std::vector<float> input(static_cast<std::size_t>(2.5 * rate), 0.0f);
    addPluck(input, rate, frequencyOf(33), 0.21, 0.5);
    RoomCase c{"a pluck after silence", input, frequencyOf(33), rate, 0.5, 2.0, 1.0};
    c.firstBy = 0.21 + PitchAnalyzer::windowFrames / rate;
    return c;
}

// A note that already sounds when listening starts: its mean leaves out the windows that
// reach back before the first sample, and the refinement takes over from the estimates
// without moving the reading, since it measures no such window either.
RoomCase fromTheFirstSample(std::string name, int midi, double rate, int harmonics, double level = 0.5,
                            double noiseLevel = 0)
{
    std::vector<float> input(static_cast<std::size_t>(2.5 * rate), 0.0f);
    addPluck(input, rate, frequencyOf(midi), 0, level, harmonics);
    if (noiseLevel > 0)
        addNoise(input, noiseLevel);
    return {std::move(name), input, frequencyOf(midi), rate, 0.12, 2.4, 1.0};
}

RoomCase sineE1FromTheFirstSample()
{
    return fromTheFirstSample("an E1 sine heard from the first sample", 28, 48000, 1);
}

RoomCase pluckA1FromTheFirstSample()
{
    return fromTheFirstSample("an A1 pluck heard from the first sample", 33, 44100, 6);
}

// In noise the period match wanders by a cent or two until the refinement's longer window is
// full (about 0.17 s): the estimates fitted to the harmonics of all that was heard hold the
// cent well before.
RoomCase noisySineB0FromTheFirstSample()
{
    return fromTheFirstSample("a noisy B0 sine heard from the first sample", 23, 48000, 1, 0.15,
                              std::pow(10.0, -50 / 20.0));
}

RoomCase noisyPluckB0FromTheFirstSample()
{
    return fromTheFirstSample("a noisy B0 pluck heard from the first sample", 23, 44100, 6, 0.15,
                              std::pow(10.0, -50 / 20.0));
}

RoomCase glideIntoE1()
{
    // A slide from 40 cents sharp, settling with a time constant of 0.15 s (still 1.7 cents
    // sharp at 0.5 s): the reading follows the latest window while the note moves, not the
    // refinement's stretch a good tenth of a second behind it.
    constexpr double rate = 48000;
    std::vector<float> input(static_cast<std::size_t>(2.5 * rate), 0.0f);
    addGlidingPluck(input, rate, frequencyOf(28), 0, 0.5, 40, 0.15);
    return {"a glide into E1", input, frequencyOf(28), rate, 0.5, 2.4, 2.5};
}

// A slide from a fret below that comes to rest within 40 ms, heard from its first sample: once
// the pitch window has left the slide (0.13-0.14 s), the reading holds the cent, neither
// fitted over the slide's end nor averaged with estimates of it nor refined over a stretch
// that reaches back into it.
RoomCase slidingInto(std::string name, int midi, double rate)
{
    std::vector<float> input(static_cast<std::size_t>(2.5 * rate), 0.0f);
    addSlidingPluck(input, rate, frequencyOf(midi), 0, 0.5, 100, 0.04);
    return {std::move(name), input, frequencyOf(midi), rate, 0.15, 2.4, 1.0};
}

RoomCase slideIntoE1()
{
    return slidingInto("a slide into E1 from a fret below", 28, 48000);
}

RoomCase slideIntoG2()
{
    return slidingInto("a slide into G2 from a fret below", 43, 44100);
}

INSTANTIATE_TEST_SUITE_P(
    Families, PitchAnalyzerRoomTest,
    testing::Values(RoomSource{"noisyLateB0", noisyLateB0}, RoomSource{"humUnderE1", humUnderE1},
                    RoomSource{"humWithE1", humWithE1}, RoomSource{"hum60WithA1", hum60WithA1},

                    RoomSource{"hum60WithB0", hum60WithB0}, RoomSource{"hum60WithB0Found", hum60WithB0Found},
                    RoomSource{"hum60WithDarkB0", hum60WithDarkB0},
                    RoomSource{"hum60WithWeakB0", hum60WithWeakB0},
                    RoomSource{"hum60WithWeakE1", hum60WithWeakE1}, RoomSource{"hum50WithG2", hum50WithG2},
                    RoomSource{"hum50WithSharpG2", hum50WithSharpG2},
                    RoomSource{"humAfterReleasedE1", humAfterReleasedE1},
                    RoomSource{"humAfterReleasedA1", humAfterReleasedA1}, RoomSource{"slapA1", slapA1},
                    RoomSource{"sharpSlapG1", sharpSlapG1},
                    RoomSource{"sharpSlapG2FromTheFirstSample", sharpSlapG2FromTheFirstSample},
                    RoomSource{"slapG2FromTheFirstSample", slapG2FromTheFirstSample},
                    RoomSource{"slapD2FromTheFirstSample", slapD2FromTheFirstSample},
                    RoomSource{"longDecayE1", longDecayE1}, RoomSource{"slapUndertoneA2", slapUndertoneA2},
                    RoomSource{"slapUndertoneF2", slapUndertoneF2},
                    RoomSource{"heldD2UnderALateUndertone", heldD2UnderALateUndertone},
                    RoomSource{"attackRisingOverTwoHops", attackRisingOverTwoHops},
                    RoomSource{"pluckAfterSilence", pluckAfterSilence},
                    RoomSource{"sineE1FromTheFirstSample", sineE1FromTheFirstSample},
                    RoomSource{"pluckA1FromTheFirstSample", pluckA1FromTheFirstSample},
                    RoomSource{"noisySineB0FromTheFirstSample", noisySineB0FromTheFirstSample},
                    RoomSource{"noisyPluckB0FromTheFirstSample", noisyPluckB0FromTheFirstSample},
                    RoomSource{"glideIntoE1", glideIntoE1}, RoomSource{"slideIntoE1", slideIntoE1},
                    RoomSource{"slideIntoG2", slideIntoG2}));

// Gaps longer than a hop between `from` and `until` in the shown readings.
double longestGap(const std::vector<Shown>& shown, double rate, double from, double until)
{
    const double hop = PitchAnalyzer::hopFrames / std::min(rate, PitchAnalyzer::highestAnalysisRate);
    double longest = 0, previous = from;
    for (const auto& reading : shown) {
        if (reading.time < from || reading.time > until)
            continue;
        longest = std::max(longest, reading.time - previous - hop);
        previous = reading.time;
    }
    return std::max(longest, until - previous - hop);
}

// Hum at -30 dBFS however it begins: from the first sample, after a second of silence (the
// gate hears an onset and would count it as a ringing note), over a -80 dBFS noise floor or
// none, and around a note played over it. Nothing but the note is ever shown, and the note is.
TEST(PitchAnalyzerHumTest, HumIsNoNoteHoweverItBegins)
{
    struct Case {
        const char* name;
        double mains;
        double rate;
        double humStart;
        bool hasNoiseFloor;
        int midi = 0; // a pluck 16 dB over the hum, none for 0
        double noteStart = 0;
        double noteEnd = 0; // damped here
        std::optional<double> knownMains{};
    };
    const Case cases[] = {
        {"from the first sample", 50, 44100, 0, false},
        {"from the first sample", 60, 48000, 0, true},
        {"after silence", 50, 44100, 1, false},
        {"after silence", 50, 44100, 1, true},
        {"after silence", 50, 48000, 1, false},
        {"after silence", 50, 48000, 1, true},
        {"after silence", 60, 44100, 1, false},
        {"after silence", 60, 44100, 1, true},
        {"after silence", 60, 48000, 1, false},
        {"after silence", 60, 48000, 1, true},
        {"after silence, a note over it", 50, 44100, 1, true, 28, 2.2, 3.5},
        {"after a note played over it", 60, 48000, 0, false, 33, 1.0, 2.5},
        {"after silence, its mains known", 50, 48000, 1, false, 0, 0, 0, 50.0},
    };
    for (const Case& c : cases) {
        std::vector<float> input(static_cast<std::size_t>(4 * c.rate), 0.0f);
        std::vector<float> hum(input.size() - static_cast<std::size_t>(c.humStart * c.rate), 0.0f);
        addHum(hum, c.rate, humLevel, c.mains);
        std::copy(hum.begin(), hum.end(), input.end() - static_cast<std::ptrdiff_t>(hum.size()));
        if (c.midi > 0) {
            std::vector<float> note(input.size(), 0.0f);
            addPluck(note, c.rate, frequencyOf(c.midi), c.noteStart, 0.32);
            for (std::size_t i = 0; i < input.size(); ++i) {
                const double t = static_cast<double>(i) / c.rate;
                input[i] +=
                    static_cast<float>(note[i] * (t < c.noteEnd ? 1.0 : std::exp(-(t - c.noteEnd) / 0.01)));
            }
        }
        if (c.hasNoiseFloor)
            addNoise(input, std::pow(10.0, -80 / 20.0));
        const std::string name = std::string(c.name) + ", " + std::to_string(static_cast<int>(c.mains))
                                 + " Hz at " + std::to_string(static_cast<int>(c.rate))
                                 + (c.hasNoiseFloor ? " over noise" : "");
        const auto shown = shownReadings(input, c.rate, c.knownMains);
        const auto isOffTheNote = [&](const Shown& reading) {
            return c.midi == 0 || std::fabs(centsBetween(reading.frequency, frequencyOf(c.midi))) >= 50;
        };
        const auto wrong = std::find_if(shown.begin(), shown.end(), isOffTheNote);
        if (wrong != shown.end()) {
            ADD_FAILURE() << name << ": " << std::count_if(wrong, shown.end(), isOffTheNote)
                          << " readings off the note, the first " << wrong->frequency << " Hz at "
                          << wrong->time << " s";
        }
        if (c.midi > 0) {
            ASSERT_FALSE(shown.empty()) << name;
            EXPECT_LE(shown.front().time, c.noteStart + 0.35) << name;
        }
    }
}

// A string that sounds on the mains series after silence is a note all the same: it decays.
TEST(PitchAnalyzerHumTest, AStringOnTheMainsSeriesIsStillShown)
{
    struct Case {
        double frequency;
        double rate;
    };
    for (const Case& c : {Case{50, 44100}, Case{60, 48000}, Case{120, 48000}, Case{150, 44100}}) {
        std::vector<float> input(static_cast<std::size_t>(2 * c.rate), 0.0f);
        addPluck(input, c.rate, c.frequency, 0.5, 0.5);
        addNoise(input, std::pow(10.0, -80 / 20.0));
        const auto shown = shownReadings(input, c.rate);
        ASSERT_FALSE(shown.empty()) << c.frequency;
        EXPECT_LE(shown.front().time, 0.5 + 0.15) << c.frequency;
        EXPECT_LT(std::fabs(centsBetween(shown.back().frequency, c.frequency)), 1) << c.frequency;
        EXPECT_LE(longestGap(shown, c.rate, shown.front().time, 1.9), 1e-9) << c.frequency;
    }
}

TEST(PitchAnalyzerOnsetTest, ShowsNothingNewUntilTheWindowHoldsTheNewNoteAlone)
{
    // From silence the first reading comes once the window reaches back no further than the
    // silent hop before the attack's (that window, still partly silent, reads within a few
    // cents); a second note keeps the first one shown until its own window is full.
    for (const double rate : {44100.0, 96000.0}) {
        std::vector<float> input(static_cast<std::size_t>(2 * rate), 0.0f);
        addPluck(input, rate, frequencyOf(33), 0.3, 0.5);
        std::vector<float> second(input.size(), 0.0f);
        addPluck(second, rate, frequencyOf(38), 1.2, 1.0);
        for (std::size_t i = static_cast<std::size_t>(1.2 * rate); i < input.size(); ++i)
            input[i] = second[i] + 0.1f * input[i];
        const double window =
            PitchAnalyzer::windowFrames / std::min(rate, PitchAnalyzer::highestAnalysisRate);
        const double hop = PitchAnalyzer::hopFrames / std::min(rate, PitchAnalyzer::highestAnalysisRate);
        const auto shown = shownReadings(input, rate);
        for (const auto& reading : shown) {
            ASSERT_GE(reading.time, 0.3 + window - hop) << rate;
            const double firstBound = &reading == &shown.front() ? 5 : 1;
            const bool isFirst = std::fabs(centsBetween(reading.frequency, frequencyOf(33))) < firstBound;
            const bool isSecond = std::fabs(centsBetween(reading.frequency, frequencyOf(38))) < 1;
            EXPECT_TRUE(isFirst || isSecond) << reading.time << " s at " << rate;
            if (isSecond) {
                EXPECT_GE(reading.time, 1.2 + window) << rate;
            }
            if (isFirst) {
                EXPECT_LT(reading.time, 1.2 + window + 2 * hop) << rate;
            }
        }
    }
}

TEST(PitchAnalyzerOnsetTest, ADeepNoteWhoseHopsAlternateInLevelIsShownAtOnceAndStays)
{
    // A B0 whose energy gathers at the start of each period (a pulse of 24 equal harmonics),
    // so that hops alternate between a period's attack and its tail.
    for (const double rate : {44100.0, 48000.0}) {
        std::vector<float> input(static_cast<std::size_t>(2 * rate), 0.0f);
        addPluck(input, rate, frequencyOf(23), 0.1, 0.1, 24, 0.0);
        const auto shown = shownReadings(input, rate);
        ASSERT_FALSE(shown.empty());
        EXPECT_LE(shown.front().time, 0.1 + 0.15) << rate;
        EXPECT_LE(longestGap(shown, rate, shown.front().time, 1.9), 1e-9) << rate;
        for (const auto& reading : shown)
            EXPECT_LT(std::fabs(centsBetween(reading.frequency, frequencyOf(23))), 50) << reading.time;
    }
}

TEST(PitchAnalyzerOnsetTest, ANoteStruckAgainAtItsPitchStaysShown)
{
    constexpr double rate = 48000;
    std::vector<float> input(static_cast<std::size_t>(2.5 * rate), 0.0f);
    addPluck(input, rate, frequencyOf(33, 4), 0.1, 0.1);
    addPluck(input, rate, frequencyOf(33, 4), 1.0, 0.5);
    const auto shown = shownReadings(input, rate);
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(longestGap(shown, rate, shown.front().time, 2.4), 1e-9);
    for (const auto& reading : shown) {
        EXPECT_LT(std::fabs(centsBetween(reading.frequency, frequencyOf(33, 4))), reading.time > 1.5 ? 1 : 10)
            << reading.time;
    }
}

TEST(PitchAnalyzerOnsetTest, AHeldNoisyNoteStandsStillToATenthOfACent)
{
    constexpr double rate = 48000;
    std::vector<float> input(static_cast<std::size_t>(3 * rate), 0.0f);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = 0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * frequencyOf(28) * i / rate));
    addNoise(input, std::pow(10.0, -50 / 20.0));
    double previous = 0;
    for (const auto& reading : shownReadings(input, rate)) {
        if (reading.time > 1.0 && previous > 0) {
            EXPECT_LT(std::fabs(centsBetween(reading.frequency, previous)), 0.1) << reading.time;
        }
        previous = reading.frequency;
    }
}

// Mains hum found under a ringing note, and only hum: the analysis takes out the series it
// finds, so a false find would cut into notes.

struct Heard {
    std::optional<double> mains;
    std::optional<double> lastShown; // the reading at the end
};

Heard listen(const std::vector<float>& input, double rate, std::optional<double> knownMains = std::nullopt)
{
    PitchAnalyzer analyzer(rate, knownMains);
    Heard heard;
    analyzer.push(input.data(), static_cast<int>(input.size()),
                  [&](const PitchReading& reading) { heard.lastShown = reading.frequency; });
    heard.mains = analyzer.mains();
    return heard;
}

TEST(MainsHumTest, FindsTheSeriesUnderARingingNote)
{
    struct Case {
        int midi;
        double mains;
        double rate;
    };
    // G2 over 50 Hz: its partials lie 2-6 Hz from the mains harmonics, and with the hum its
    // blocks repeat best over two periods (G1, whose partials sit beside every harmonic); B0
    // has a partial 2-5 Hz from each of the first three harmonics of 60 Hz.
    for (const auto& c : {Case{28, 50, 48000}, Case{33, 60, 44100}, Case{23, 50, 96000}, Case{38, 60, 48000},
                          Case{43, 50, 48000}, Case{23, 60, 48000}}) {
        std::vector<float> input(static_cast<std::size_t>(1.0 * c.rate), 0.0f);
        addHum(input, c.rate, humLevel, c.mains);
        addPluck(input, c.rate, frequencyOf(c.midi), 0, 0.32);
        const auto heard = listen(input, c.rate);
        ASSERT_TRUE(heard.mains) << c.midi << " over " << c.mains << " Hz";
        EXPECT_EQ(*heard.mains, c.mains);
        ASSERT_TRUE(heard.lastShown);
        EXPECT_LT(std::fabs(centsBetween(*heard.lastShown, frequencyOf(c.midi))), 2) << c.midi;
    }
}

TEST(MainsHumTest, NotesWithoutHumFindNone)
{
    // Notes whose partials lie on or near the mains series (G1 35 cents under 50 Hz, a B1
    // tuned 49 cents down to 60 Hz, G2 by 100 Hz, D3 by 150 Hz), the deepest ones, bright
    // ones, one in noise and one after a slap's click.
    struct Case {
        int midi;
        double cents;
        bool isBright;
        bool isNoisy;
        bool hasClick;
    };
    constexpr double rate = 48000;
    for (const auto& c :
         {Case{23, 0, false, false, false}, Case{28, 0, true, false, true}, Case{31, 0, false, true, false},
          Case{31, 35, true, false, false}, Case{35, -49, false, false, false},
          Case{34, 0, true, false, true}, Case{43, 0, false, false, false}, Case{46, 0, true, true, false},
          Case{50, 0, false, false, true}, Case{54, 0, true, false, false}}) {
        std::vector<float> input(static_cast<std::size_t>(0.8 * rate), 0.0f);
        addPluck(input, rate, frequencyOf(c.midi, c.cents), 0.1, 0.5, c.isBright ? 24 : 6,
                 c.isBright ? 0.6 : 1.0);
        if (c.isNoisy)
            addNoise(input, std::pow(10.0, -50 / 20.0));
        if (c.hasClick)
            for (std::size_t i = static_cast<std::size_t>(0.1 * rate);
                 i < static_cast<std::size_t>(0.11 * rate); ++i)
                input[i] += i % 7 < 3 ? 0.4f : -0.3f;
        EXPECT_FALSE(listen(input, rate).mains) << c.midi << " " << c.cents;
    }
}

TEST(MainsHumTest, AMainsKnownFromAnEarlierCaptureIsTakenOutFromTheStart)
{
    constexpr double rate = 48000;
    std::vector<float> input(static_cast<std::size_t>(0.4 * rate), 0.0f);
    addHum(input, rate, humLevel);
    addPluck(input, rate, frequencyOf(28), 0, 0.32);
    const auto heard = listen(input, rate, 50.0);
    ASSERT_EQ(heard.mains, 50.0);
    ASSERT_TRUE(heard.lastShown);
    EXPECT_LT(std::fabs(centsBetween(*heard.lastShown, frequencyOf(28))), 2);
    // Anything but a mains frequency is no mains.
    EXPECT_FALSE(PitchAnalyzer(rate, 55.0).mains());
}

} // namespace
} // namespace qv
