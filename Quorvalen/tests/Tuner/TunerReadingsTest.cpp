/*
 * Checks the functions that turn a tuner reading and a tuning into what the screen shows and a
 * screen reader says. Readings are built by hand, so no engine or audio is involved. The note and
 * octave together give a MIDI number, which is matched against the tuning's open strings for the
 * lights, while the cents choose the colour and the wording. Spoken texts are compared through the
 * localizer, so the expectations follow the current language.
 */
#include "Tuner/TunerReadings.h"
#include "Shell/Localization/Localizer.h"
#include "Tuner/TunerPalette.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace TunerReadings;

// The frequency is 55 Hz whatever the note, and the name is kept only with a note. A reading
// without one thus still carries a frequency, which lets a test see that the texts depend on the
// note.
TunerReading listening(std::optional<int> note, std::optional<int> octave, int cents, QString name = {})
{
    TunerReading reading;
    reading.isListening = true;
    reading.detectedNote = note;
    reading.noteOctave = octave;
    reading.cents = cents;
    reading.frequency = 55.0;
    if (note)
        reading.noteName = name;
    return reading;
}

TEST(TunerReadingsTest, ListsTheOpenStringsOfEachTuningLowestFirst)
{
    // Joins each name to its MIDI number, so one comparison covers spelling, pitch and order. Drop
    // D lowers the first string alone, from 28 to 26; half a step down lowers all four by one.
    const auto describe = [](const std::string& id) {
        QStringList parts;
        for (const auto& string : strings(currentTuning(id)))
            parts << string.name + QString::number(string.midi);
        return parts.join(QLatin1Char(' '));
    };
    EXPECT_EQ(describe("standard"), QStringLiteral("E28 A33 D38 G43"));
    EXPECT_EQ(describe("dropD"), QStringLiteral("D26 A33 D38 G43"));
    EXPECT_EQ(describe("halfStepDown"), QStringLiteral("E\u266D27 A\u266D32 D\u266D37 G\u266D42"));
    EXPECT_EQ(describe("fiveString"), QStringLiteral("B23 E28 A33 D38 G43"));
    // A tuning that is no longer built in shows the standard one at the knob's first position.
    EXPECT_EQ(describe("removed"), QStringLiteral("E28 A33 D38 G43"));
    // The index falls back in the same way as the tuning itself, so the knob and the strings shown
    // agree.
    EXPECT_EQ(tuningIndex("removed"), 0);
    EXPECT_EQ(tuningIndex("halfStepDown"), 2);
    EXPECT_EQ(tuningNames().size(), 4);
}

TEST(TunerReadingsTest, DerivesTheScreenAndTheLightsFromTheReading)
{
    const auto& standard = currentTuning("standard");
    const auto aString = strings(standard)[1];
    const auto a1 = listening(9, 1, -3, QStringLiteral("A"));
    // Octave 1 and pitch class 9 give (1 + 1) × 12 + 9 = 33, the open A string. At -3 cents it is
    // within the 5 allowed, so both the light and the note are green.
    EXPECT_EQ(detectedMIDI(a1), 33);
    EXPECT_EQ(ledColor(aString, a1), TunerPalette::green());
    EXPECT_EQ(noteColor(a1), TunerPalette::green());
    EXPECT_EQ(deviationText(a1), QStringLiteral("-3 \u00A2"));
    EXPECT_EQ(frequencyText(a1), QStringLiteral("55.0 Hz"));
    EXPECT_EQ(displayAccessibilityValue(a1, standard),
              localized("a11y.note.9") + QStringLiteral(" 1, ") + localized("a11y.tuner.cents.tuned"));

    // A2 is no open string: no light, but the name still shows.
    const auto a2 = listening(9, 2, 12, QStringLiteral("A"));
    // A2 is MIDI 45. It shares the pitch class of the A string, so comparing pitch classes alone
    // would light it wrongly.
    EXPECT_FALSE(ledColor(aString, a2));
    EXPECT_EQ(displayNoteName(a2, standard), QStringLiteral("A"));
    EXPECT_EQ(noteColor(a2), TunerPalette::amber());
    EXPECT_EQ(deviationText(listening(9, 2, 0)), QStringLiteral("+0 \u00A2"));

    const auto& halfStep = currentTuning("halfStepDown");
    // Pitch class 3 in octave 1 is MIDI 27, the lowest string of this tuning, so the tuning's
    // spelling E♭ replaces the reading's D♯. C2 matches no string and keeps its own name.
    EXPECT_EQ(displayNoteName(listening(3, 1, 0, QStringLiteral("D\u266F")), halfStep),
              QStringLiteral("E\u266D"));
    EXPECT_EQ(displayNoteName(listening(0, 2, 0, QStringLiteral("C")), halfStep), QStringLiteral("C"));
    // The spoken name follows the flat spelling too. The wording gives the direction, so the
    // amount is passed without its sign: -6 becomes "too low" with 6.
    EXPECT_EQ(displayAccessibilityValue(listening(8, 1, -6), halfStep),
              localized("a11y.note.flat.8") + QStringLiteral(" 1, ")
                  + localizedFormat("a11y.tuner.cents.too.low", {std::int64_t{6}}));
    // 5 cents is the last value still spoken as tuned.
    EXPECT_EQ(displayAccessibilityValue(listening(4, 1, 5), standard),
              localized("a11y.note.4") + QStringLiteral(" 1, ") + localized("a11y.tuner.cents.tuned"));

    // Listening without a reading, or not listening at all.
    for (const auto& none : {listening(std::nullopt, std::nullopt, 0), TunerReading{}}) {
        EXPECT_FALSE(detectedMIDI(none));
        EXPECT_FALSE(displayNoteName(none, standard));
        // No value, not 0, because 0 would put the needle on the in-tune mark.
        EXPECT_FALSE(instrumentCents(none));
        EXPECT_EQ(deviationText(none), QStringLiteral(" "));
        EXPECT_EQ(frequencyText(none), QStringLiteral(" "));
        EXPECT_EQ(noteColor(none), TunerPalette::white(0.4));
        EXPECT_EQ(displayAccessibilityValue(none, standard), localized("a11y.tuner.no.signal"));
    }
}

TEST(TunerReadingsTest, SpeaksEachStringWithItsReferenceFrequency)
{
    const auto low = strings(currentTuning("halfStepDown"))[1]; // A♭1
    EXPECT_EQ(stringLabel(low),
              localizedFormat("a11y.tuner.string", {localized("a11y.note.flat.8").toStdString()}));
    // A1 is 55 Hz at A4 = 440. At 442 it is 55 × 442 / 440 = 55.25, shown with one decimal as
    // 55.3.
    EXPECT_EQ(stringValue(strings(currentTuning("standard"))[1], 442),
              QStringLiteral("55.3 ") + localized("a11y.unit.hertz"));
}

} // namespace
} // namespace qv
